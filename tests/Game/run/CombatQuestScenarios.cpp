// The raiders of Dust Town's infection zone and the town's combat quests in the running game: the
// zone's band, each raider rebuilt from the price lists for the player's worth; a hunt and a
// destroy quest that a level script asks the town for and takes through the quests' script
// method "Take" (no window offers them yet), their enemies made at the zone and brought down.
// The player sees the quest item and the hunt's end in the fading messages (66564).
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/math/MathUtil.h"
#include "Core/script/ScriptServer.h"
#include "Engine/CameraParams.h"
#include "GameLogic/DynamicQuestLists.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/DynamicQuestDestroy.h"
#include "GameLogic/Objects/DynamicQuestHunt.h"
#include "GameLogic/Objects/InfectionTeam.h"
#include "GameLogic/Objects/InfectionZone.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/RadioManager.h"
#include "GameLogic/Objects/Town.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameRun.h"

#include <algorithm>
#include <map>
#include <string>

namespace gamerun {

namespace {

constexpr int kHuntKind = 1;
constexpr int kDestroyKind = 0;
constexpr int kHuntCompleteNotification = 1;
// The demo's zone drops out at four points; the hauler at the start is within 250 of them all.
constexpr float kShortRadar = 60.0f;
// The picture of the band: from the hauler's side of the first raider, above the ground.
constexpr float kCameraDistance = 18.0f;
constexpr float kCameraHeight = 6.0f;

ai::Town* DustTown()
{
    return dynamic_cast<ai::Town*>(ai::theObjects->GetEntityByObjName("DustTown"));
}

ai::InfectionZone* TownZone()
{
    return dynamic_cast<ai::InfectionZone*>(ai::theObjects->GetEntityByObjName("TownInfection"));
}

bool RunScript(const std::string& script)
{
    auto* scripts = tkx::g_Kernel->GetScriptServer();
    const int code = scripts->Execute(script.c_str(), "combat_quest_scenario");
    EXPECT_EQ(code, SCRIPT_OK) << script << ": " << scripts->GetErrorText(code).c_str();
    return code == SCRIPT_OK;
}

// What a level script does: Dust Town's quest of the kind.
bool GenerateQuest(int kind)
{
    return RunScript("GET_GLOBAL_OBJECT(\"g_ObjContainer\"):GetEntityByObjName(\"DustTown\"):GenerateDynamicQuestExplicit(" +
                     std::to_string(kind) + ")");
}

// The quest created for Dust Town since the mark (66546, dispatched in the next pass), taken by
// its script method "Take"; null when there is none.
ai::DynamicQuest* TakeCreatedQuest(const std::vector<SentEvent>& events, size_t mark)
{
    int id = -1;
    for (size_t i = mark; i < events.size(); ++i)
        if (events[i].type == ai::AE_DYNAMIC_QUEST_CREATED && events[i].i1 == DustTown()->GetId())
            id = events[i].i0;
    auto* quest = dynamic_cast<ai::DynamicQuest*>(ai::theObjects->GetEntityByObjId(id));
    if (!quest || !RunScript("GET_GLOBAL_OBJECT(\"g_ObjContainer\"):GetEntityByObjId(" + std::to_string(id) + "):Take()"))
        return nullptr;
    return quest;
}

// The vehicle's parts by slot, each with the names of its affixes.
std::string DescribeParts(const ai::Vehicle& vehicle)
{
    ai::IAffixRegistry* affixes = ai::GetObjServices().affixes;
    std::string text;
    for (const auto& [slot, part] : vehicle.GetParts()) {
        text += std::string(" ") + slot.c_str() + "=" + part->GetPrototypeInfo()->GetName().c_str();
        for (const tkx::Vector<int32_t>* list : {&part->GetPrefixes(), &part->GetSuffixes()})
            for (int32_t id : *list)
                if (const ai::IAffix* affix = affixes ? affixes->GetAffix(id) : nullptr)
                    text += std::string("+") + affix->GetName();
    }
    return text;
}

void LogVehicle(const char* what, const ai::Vehicle& vehicle)
{
    const CVector& at = vehicle.GetPosition();
    tkx::LogLine(tkx::LOG_INFO, FormatStr("%s '%s' (%s) at %.0f %.0f:%s", what, vehicle.GetName().c_str(),
                                          vehicle.GetPrototypeInfo()->GetName().c_str(), at.x, at.z,
                                          DescribeParts(vehicle).c_str()));
}

// Enough damage from the source to kill the vehicle.
void Wreck(ai::Vehicle& vehicle, ai::ObjId source)
{
    ai::DamageInfo damage;
    damage.source = source;
    damage.hurtsFriends = true;
    damage.damage = 100000.0f;
    damage.damageType = ai::DT_PIERCING;
    damage.partName = "CHASSIS";
    vehicle.TakeDamage(damage);
}

// The vehicles of the team the quest made for its enemies.
std::vector<ai::Vehicle*> QuestTeamVehicles(const ai::DynamicQuest& quest)
{
    std::vector<ai::Vehicle*> vehicles;
    auto* team = dynamic_cast<ai::Team*>(ai::theObjects->GetEntityByObjName((quest.GetName() + "_team").c_str()));
    for (int i = 0; team && i < team->GetNumVehicles(); ++i)
        vehicles.push_back(team->GetVehicle(i));
    return vehicles;
}

// The index of the zone's drop-out point nearest the vehicle on the ground.
size_t NearestDropOut(const ai::InfectionZone& zone, const ai::Vehicle& vehicle)
{
    const auto& points = zone.GetDropOutPoints();
    auto distance = [&](const ai::InfectionZone::DropOutPoint& point) {
        const float dx = point.at.x - vehicle.GetPosition().x;
        const float dz = point.at.y - vehicle.GetPosition().z;
        return dx * dx + dz * dz;
    };
    return size_t(std::min_element(points.begin(), points.end(),
                                   [&](const auto& a, const auto& b) { return distance(a) < distance(b); }) -
                  points.begin());
}

}  // namespace

// The radar is short, so the zone's points beyond it are chosen: the band drops out at the next
// frame the zone thinks, each raider with a cabin, a basket and guns bought for its share.
TEST_F(GameRun, TheTownInfectionSendsTunedRaiders)
{
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"}, {"profile", "tester"}, {"timer_timestepvalue", "40"},
                                     {"currentRadarScanRadius", std::to_string(int(kShortRadar))}},
                       .arguments = {"-con", "-map", "demo"},
                       .prepare = [](const std::filesystem::path& folder) { WriteTesterProfile(folder); }}));
    Step();
    ai::InfectionZone* zone = TownZone();
    ASSERT_NE(zone, nullptr);
    ASSERT_TRUE(RunScript("GET_GLOBAL_OBJECT(\"g_ObjContainer\"):GetEntityByObjName(\"TownInfection\"):ResetTimeOut()"));
    StepWhile([&] { return !zone->GetTeam() || zone->GetTeam()->GetNumVehicles() == 0; }, kSecondOfFrames);
    ai::InfectionTeam* band = zone->GetTeam();
    ASSERT_TRUE(band && band->GetNumVehicles() > 0) << "the band dropped out";
    EXPECT_GE(band->GetNumVehicles(), 2);
    EXPECT_LE(band->GetNumVehicles(), 3);
    for (int i = 0; i < band->GetNumVehicles(); ++i) {
        const ai::Vehicle& raider = *band->GetVehicle(i);
        LogVehicle("raider", raider);
        const CStr frame = raider.GetPrototypeInfo()->GetName();
        EXPECT_TRUE(frame == CStr("raiderFrameLight") || frame == CStr("raiderFrameHeavy")) << frame.c_str();
        for (const char* slot : {"CABIN", "BASKET"}) {
            const ai::VehiclePart* part = raider.GetPartByName(CStr(slot));
            ASSERT_NE(part, nullptr) << slot;
            EXPECT_EQ(std::string(part->GetPrototypeInfo()->GetName().c_str()).rfind("raider", 0), 0u) << slot;
        }
        const float dx = raider.GetPosition().x - zone->GetDropOutPoints()[NearestDropOut(*zone, raider)].at.x;
        const float dz = raider.GetPosition().z - zone->GetDropOutPoints()[NearestDropOut(*zone, raider)].at.y;
        EXPECT_LT(dx * dx + dz * dz, 15.0f * 15.0f) << "at a drop-out point";
    }
    EXPECT_EQ(CountInLog("Error: invalid"), 0);

    // A second of play: the band settles and sets off towards the hauler; then the clock stops.
    CVAR(timer_timestepvalue).SetFromString("40", false);
    StepFrames(kSecondOfFrames);
    CVAR(timer_timestepvalue).SetFromString("0", false);
    const CVector target = band->GetVehicle(0)->GetPosition();
    CVector towardsHauler = PlayerVehicle()->GetPosition() - target;
    towardsHauler.y = 0.0f;
    towardsHauler = towardsHauler * (kCameraDistance / towardsHauler.Length());
    game().GetGameCamera().cameraMode = GameCameraState::kStillMode;
    CameraParams& camera = game().GetCamera();
    camera.WorldOrigin = target + towardsHauler + CVector(0.0f, kCameraHeight, 0.0f);
    EulerFromDirection(camera.WorldOrigin, target, camera.RotYaw, camera.RotPitch, camera.RotRoll);
    StepFrames(kShotFrames);
    Shot("raiders_drop_out", true);
}

// Each enemy the player's hauler brings down pays the reward; the last completes the hunt.
TEST_F(GameRun, AHuntQuestPaysPerKill)
{
    ASSERT_NO_FATAL_FAILURE(StartTesterOnDemo());
    ai::Player* player = ai::Player::GetLocal();
    ai::InfectionZone* zone = TownZone();
    ASSERT_TRUE(player && PlayerVehicle() && zone && DustTown());
    const size_t mark = game().events.size();
    ASSERT_TRUE(GenerateQuest(kHuntKind));
    Step();
    auto* hunt = dynamic_cast<ai::DynamicQuestHunt*>(TakeCreatedQuest(game().events, mark));
    ASSERT_NE(hunt, nullptr);
    const int questId = hunt->GetId();
    const int reward = hunt->GetReward();
    EXPECT_GT(reward, 0);
    const std::vector<ai::Vehicle*> enemies = QuestTeamVehicles(*hunt);
    ASSERT_EQ(int(enemies.size()), hunt->GetRemainingEnemies());
    EXPECT_GE(enemies.size(), 2u);
    EXPECT_LE(enemies.size(), 4u);
    EXPECT_FLOAT_EQ(hunt->GetTimeLimit(), float(enemies.size()) * 60.0f * 0.5f);
    std::map<size_t, int> uses;
    for (const ai::Vehicle* enemy : enemies) {
        LogVehicle("enemy", *enemy);
        ++uses[NearestDropOut(*zone, *enemy)];
    }
    for (const auto& [point, count] : uses)
        EXPECT_LE(count, ai::DynamicQuestHunt::kMostEnemiesAtOnePoint) << "point " << point;
    Step();

    // What a kill pays without the hunt: the demo's raider hauler brought down.
    auto* raider = dynamic_cast<ai::Vehicle*>(ai::theObjects->GetEntityByObjName("DemoTarget"));
    ASSERT_NE(raider, nullptr);
    int money = player->GetMoney();
    Wreck(*raider, PlayerVehicle()->GetId());
    StepFrames(3);
    const int prize = player->GetMoney() - money;
    for (ai::Vehicle* enemy : enemies) {
        money = player->GetMoney();
        Wreck(*enemy, PlayerVehicle()->GetId());
        StepFrames(3);
        EXPECT_EQ(player->GetMoney(), money + prize + reward) << "the kill's prize " << prize;
    }
    StepFrames(2);
    ASSERT_EQ(ai::theObjects->GetEntityByObjId(questId), hunt);
    EXPECT_EQ(hunt->GetStatus(), ai::DQS_COMPLETE);
    EXPECT_EQ(hunt->GetRemainingEnemies(), 0);
    EXPECT_EQ(std::count(game().events.begin(), game().events.end(),
                         SentEvent{ai::AE_UI_NOTIFICATION, kHuntCompleteNotification, questId}),
              1);
}

// The wanted raider bears one of the level's two names (the other went to the reward's
// candidate); destroyed by another vehicle, it pays half and the radio speaks.
TEST_F(GameRun, ADestroyQuestsWantedRaiderIsNamed)
{
    ASSERT_NO_FATAL_FAILURE(StartTesterOnDemo());
    ai::Player* player = ai::Player::GetLocal();
    auto* other = dynamic_cast<ai::Vehicle*>(ai::theObjects->GetEntityByObjName("DemoNomad"));
    ASSERT_TRUE(player && PlayerVehicle() && other && DustTown());
    ASSERT_EQ(ai::GetDestroyQuestTargetNames().size(), 2u);
    const size_t created = game().events.size();
    ASSERT_TRUE(GenerateQuest(kDestroyKind));
    Step();
    auto* destroy = dynamic_cast<ai::DynamicQuestDestroy*>(TakeCreatedQuest(game().events, created));
    ASSERT_NE(destroy, nullptr);
    EXPECT_TRUE(ai::GetDestroyQuestTargetNames().empty()) << "both names used";
    auto* wanted = dynamic_cast<ai::Vehicle*>(ai::theObjects->GetEntityByObjId(destroy->GetTargetObjId()));
    ASSERT_NE(wanted, nullptr);
    EXPECT_TRUE(wanted->GetName() == CStr("RustyBaron") || wanted->GetName() == CStr("IronJaw"))
        << wanted->GetName().c_str();
    LogVehicle("wanted", *wanted);
    EXPECT_TRUE(player->IsQuestItemPresent(CStr("quest_wanted")));
    const int reward = destroy->GetReward();
    EXPECT_GE(reward, 100);
    Step();

    const size_t mark = game().events.size();
    Wreck(*wanted, other->GetId());
    StepFrames(3);
    EXPECT_EQ(destroy->GetStatus(), ai::DQS_COMPLETE);
    EXPECT_EQ(destroy->GetReward(), reward / 2 - reward / 2 % 5 + (reward / 2 % 5 ? 5 : 0));
    EXPECT_EQ(std::count(game().events.begin() + std::ptrdiff_t(mark), game().events.end(),
                         SentEvent{ai::AE_RADIO_REQUEST, 1, ai::RADIO_SAMPLE}),
              1);
    EXPECT_FALSE(player->IsQuestItemPresent(CStr("quest_wanted")));
}

}  // namespace gamerun
