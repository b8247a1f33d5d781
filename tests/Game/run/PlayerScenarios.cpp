// The player in the running game: on the demo level the live world gives "Player1" its hauler,
// and a level script pays the player through g_Player; the application hears of each payment in
// order and the log shows the money. The player's upgrade manager mounts bought guns on the
// hauler, and a script paints the hauler's cabin with a custom skin.
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/file/FileServer.h"
#include "Core/math/MathUtil.h"
#include "Engine/CameraParams.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Cabin.h"
#include "GameLogic/Objects/Chassis.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/UpgradeManager.h"
#include "GameRun.h"

#include <filesystem>

namespace gamerun {

namespace {

namespace fs = std::filesystem;

void CopyPlayerScript(const fs::path& folder, const char* name)
{
    fs::copy_file(Options().source / "tests/data/game/scripts" / name, folder / "data/scripts" / name,
                  fs::copy_options::overwrite_existing);
    tkx::g_Kernel->GetFileServer()->AddFile((std::string("data\\scripts\\") + name).c_str());
}

ai::Player* FirstPlayer()
{
    return ai::g_GameLogic->GetPlayers().empty() ? nullptr
                                                 : dynamic_cast<ai::Player*>(ai::g_GameLogic->GetPlayers()[0]);
}

// The camera still, behind and above the vehicle.
void LookAt(CTessark3d& game, const ai::Vehicle& vehicle)
{
    game.GetGameCamera().cameraMode = GameCameraState::kStillMode;
    CameraParams& camera = game.GetCamera();
    camera.WorldOrigin = vehicle.GetPosition() + CVector(0.0f, 5.0f, -12.0f);
    EulerFromDirection(camera.WorldOrigin, vehicle.GetPosition(), camera.RotYaw, camera.RotPitch, camera.RotRoll);
}

}  // namespace

TEST_F(GameRun, ALevelScriptPaysThePlayerOfTheDemoLevel)
{
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"}, {"profile", "tester"}, kStoppedClock},
                       .arguments = {"-con", "-map", "demo"},
                       .prepare = [](const fs::path& folder) {
                           WriteTesterProfile(folder);
                           CopyPlayerScript(folder, "player_money.lua");
                       }}));
    Step();
    ASSERT_EQ(game().GetGameMode(), CTessark3d::kGameModeGame);
    ai::Player* player = FirstPlayer();
    ASSERT_NE(player, nullptr);
    ai::Vehicle* hauler = player->GetVehicle();
    ASSERT_NE(hauler, nullptr) << "the live world gives Player1 its vehicle";
    EXPECT_STREQ(hauler->GetPrototypeInfo()->GetName().c_str(), "dustHauler");
    EXPECT_TRUE(hauler->IsPlayerVehicle());
    game().events.clear();

    Console(R"(/conScript data\scripts\player_money.lua)");
    Step();
    // 500 given and 200 taken with their notices, 50 without; the easy enemy's bonus (10) and
    // the common find's share (6 of 10 with the seeded draw, after the vehicles' surroundings
    // timers, the level's objects and the towns' stocking and quest offers drew theirs); the unknown kind pays
    // nothing. The sent
    // notices come at once, the posted changes (66558: new, previous) at the next dispatch.
    const std::vector<SentEvent> expected = {
        {66563, 16, 500},   {66559, 500, 0},    {66563, 17, 200},   {66559, -200, 0},
        {66563, 24, 10},    {66563, 24, 6},     {66558, 500, 0},    {66558, 300, 500},
        {66558, 350, 300},  {66558, 360, 350},  {66558, 366, 360},
    };
    EXPECT_EQ(game().events, expected);
    EXPECT_EQ(player->GetMoney(), 366);
    EXPECT_TRUE(LoggedInOrder({"player_money: money 366", "player_money: vehicle true", "player_money: fuel 100 of 100",
                               "player_money: game time 000:00:00"}));

    // Seen from behind and above, the hauler stands on the ground where the live world put it;
    // the still camera stays where it is put.
    LookAt(game(), *hauler);
    StepFrames(kShotFrames);
    Shot("player_vehicle", true);
}

TEST_F(GameRun, UpgradesMountGunsAndAScriptPaintsTheHaulerOfTheDemoLevel)
{
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"}, {"profile", "tester"}, kStoppedClock},
                       .arguments = {"-con", "-map", "demo"},
                       .prepare = [](const fs::path& folder) {
                           WriteTesterProfile(folder);
                           CopyPlayerScript(folder, "player_skin.lua");
                       }}));
    Step();
    ASSERT_EQ(game().GetGameMode(), CTessark3d::kGameModeGame);
    ai::Player* player = FirstPlayer();
    ASSERT_NE(player, nullptr);
    ai::Vehicle* hauler = player->GetVehicle();
    ASSERT_NE(hauler, nullptr);
    // The level's hauler handed its player the colours and the mask of its cab's own skin: the
    // cab's first row is painted through the trade mask, which sets the charisma's mask part.
    const ai::CustomSkinInfo levelSkin = player->GetCustomSkin();
    tkx::LogLine(tkx::LOG_INFO, CStr("scenario: the level's hauler gave its player skin ") + CStr(levelSkin.skin) +
                                    " with mask " + CStr(levelSkin.mask) + ", charisma from the mask " +
                                    CStr(player->GetCharisma().GetIncreaseFromMask()));
    EXPECT_EQ(levelSkin.skin, 0);
    EXPECT_EQ(levelSkin.mask, 0);
    EXPECT_EQ(player->GetCharisma().GetIncreaseFromMask(), ai::Charisma::GetMaskIncrease(0));
    auto* upgrades = dynamic_cast<ai::UpgradeManager*>(player->GetUpgradeManager());
    ASSERT_NE(upgrades, nullptr) << "the player made its manager from the demo prototype";
    EXPECT_EQ(upgrades->GetLevel(ai::UPGRADE_HEALTH), 1);

    player->Money().Set(10000);
    upgrades->BuyNextLevel(ai::UPGRADE_BASE_GUN);
    upgrades->BuyNextLevel(ai::UPGRADE_HEALTH);
    EXPECT_EQ(player->GetMoney(), 10000 - 1000 - 5000);
    const ai::VehiclePart* gun = hauler->GetPartByName(CStr("CABIN_BIG_GUN"));
    ASSERT_NE(gun, nullptr);
    EXPECT_STREQ(gun->GetPrototypeInfo()->GetName().c_str(), "haulerCannon");
    EXPECT_FLOAT_EQ(hauler->GetChassis()->GetHealth().GetMax(), 300.0f * 1.25f);

    Console(R"(/conScript data\scripts\player_skin.lua)");
    Step();
    EXPECT_TRUE(LoggedInOrder({"player_skin: painted"}));
    EXPECT_EQ(player->GetCustomSkin().skin, 0);
    const ai::Cabin* cabin = hauler->GetCabin();
    ASSERT_NE(cabin, nullptr);
    EXPECT_EQ(cabin->GetSkin(), cabin->GetSkinCount() - 10) << "the cabin shows its first custom row";

    // From behind and above: the cabin in the trade mask's red, green and blue stripes, the
    // bought cannon on its roof.
    LookAt(game(), *hauler);
    StepFrames(kShotFrames);
    Shot("custom_skin", true);

    // A new cab set in the painted hauler wears the player's custom skin at once.
    const int cabinPrototype = ai::GetPrototypeManager()->GetPrototypeIdByName("haulerCabin");
    auto* fresh = dynamic_cast<ai::Cabin*>(ai::theObjects->GetEntityByObjId(
        ai::theObjects->CreateNewObject(cabinPrototype, "", ai::INVALID_ID, -1)));
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh->GetSkin(), fresh->GetSkinCount() - 10);
    ai::Cabin* old = hauler->GetCabin();
    hauler->SetPart("CABIN", fresh, false);
    old->Remove();
    tkx::LogLine(tkx::LOG_INFO, CStr("scenario: the new cab shows skin row ") + CStr(fresh->GetSkin()));
    EXPECT_EQ(fresh->GetSkin(), fresh->GetSkinCount() - 10) << "the new cab shows the player's custom row";
}

}  // namespace gamerun
