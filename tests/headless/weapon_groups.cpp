// weapon_groups: the player of the game folder's prototypes takes a demo vehicle "dustHauler" with
// the machine gun "testMG" in CABIN_SMALL_GUN on the flat test level; the vehicle joins its weapon
// groups, the gun its default group 0 (a small gun). A second dustHauler of another side stands
// 40 units ahead. For 3 s of 0.04 s frames the check aims the gun at the target as the player's
// aiming would and holds group 0's fire button; the game logic's frame runs the player, whose
// weapon groups fire the gun. The check prints every shot with the shells it emitted, the hits and
// the target's health, the charge's recharges between the bursts, and at the end the player's
// weapon-group element. It fails unless the gun fires in more than one burst, its bullets take
// health from the target, and the element holds the gun in group 0.
//   weapon_groups [GAME_FOLDER]
#include "Core/Kernel.h"
#include "Core/xml/XmlFile.h"
#include "Engine/world/World.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Guns/GunPrototypeInfo.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Statistic/IntIntRatioStatistic.h"
#include "GameLogic/Statistic/IntStatistic.h"
#include "GameLogic/Statistic/StatisticManager.h"
#include "GameLogic/WeaponGroupManager.h"
#include "support/StringFile.h"
#include "support/demos/HeadlessCheck.h"
#include "support/demos/HeadlessHauler.h"
#include "support/demos/HeadlessLevel.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 0.04f;
constexpr int kSettleFrames = 25;
constexpr int kFiringFrames = 75;
constexpr float kGround = 0.0f;
constexpr float kTargetDistance = 40.0f;
constexpr int kGroup = 0;
const CVector kSpot(512.0f, 0.0f, 512.0f);
const CVector kAimHeight(0.0f, 1.0f, 0.0f);
const char* const kSlot = "CABIN_SMALL_GUN";

const std::vector<const char*> kModels = {"hauler_chassis", "hauler_cabin",          "hauler_basket",
                                          "hauler_wheel",   "hauler_shock_absorber", "hauler_cannon",
                                          "hauler_cannongun", "hauler_machinegun", "hauler_machinegungun"};

struct Record {
    int shots = 0;
    // The shells the player's statistics counted.
    int bullets = 0;
    int bursts = 0;
    int healthLost = 0;
    std::string element;
};

// The player's statistics: the shells its guns emitted and the hits among them.
int ShellsEmitted()
{
    const auto* shells = ai::g_StatisticManager->GetStatistic<ai::IntStatistic>("ShellsEmitted");
    return shells ? shells->GetCount() : 0;
}

int Hits()
{
    const auto* ratio = ai::g_StatisticManager->GetStatistic<ai::IntIntRatioStatistic>("HitRatio");
    return ratio ? ratio->GetNumerator() : 0;
}

std::string WeaponGroupElement(ai::Player& player)
{
    tkx::cmn::XmlFile* document = tkx::g_Kernel->CreateXmlFile();
    document->AddRef();
    ref_ptr<tkx::cmn::XmlNode> element = ai::NewElement(document, "WeaponGroupManager");
    player.GetWeaponGroups().SaveToXml(document, element.get());
    document->AppendChild(element.get());
    test::StringFile file;
    file.Open("", tkx::FILE_WRITE);
    document->Save(&file);
    document->Release();
    return file.bytes();
}

Record HoldFireButton(ai::GameLogic& logic, testsupport::HeadlessLevel& level, ai::Player& player,
                      ai::Vehicle& shooter, ai::Vehicle& target, ai::Gun& gun)
{
    Record record;
    const int startHealth = target.GetIntHealth();
    bool recharging = false;
    bool rechargedSinceShot = false;
    for (int frame = 0; frame < kFiringFrames; ++frame) {
        const CVector aim = target.GetPosition() + kAimHeight;
        ai::VehiclePlayerDuties& duties = shooter.GetPlayerDuties();
        duties.aimPoint = aim;
        duties.aimTargetId = target.GetId();
        gun.AimAt(aim, kFrame);
        player.SetFireButton(kGroup, true);
        const float healthBefore = target.GetHealthValue().GetValue();
        const int shellsBefore = ShellsEmitted();
        const int hitsBefore = Hits();
        level.Step(kFrame);
        const double time = double(float(frame + 1) * kFrame);
        const int made = ShellsEmitted() - shellsBefore;
        if (made > 0) {
            if (record.shots == 0 || rechargedSinceShot)
                ++record.bursts;
            rechargedSinceShot = false;
            ++record.shots;
            record.bullets += made;
            std::printf("%5.2f s  burst %d shot %d: %d shell(s) of %s emitted, %d hit; target health %.2f -> %.2f, "
                        "charge %u\n",
                        time, record.bursts, record.shots, made, gun.GetGunPrototype()->GetShellPrototypeName().c_str(),
                        Hits() - hitsBefore, double(healthBefore), double(target.GetHealthValue().GetValue()),
                        gun.GetShellsInCurrentCharge());
        }
        const bool nowRecharging = gun.GetChargeState() == ai::CS_RECHARGING;
        if (nowRecharging && !recharging) {
            std::printf("%5.2f s  burst %d ends: the charge recharges\n", time, record.bursts);
            rechargedSinceShot = true;
        }
        recharging = nowRecharging;
    }
    player.SetFireButton(kGroup, false);
    level.Step(kFrame);
    std::printf("button released: the gun %s\n", gun.IsFiring() ? "still fires" : "stops");
    record.healthLost = startHealth - target.GetIntHealth();
    record.element = WeaponGroupElement(player);
    std::printf("the player's weapon-group element:\n%s\n", record.element.c_str());
    return record;
}

bool Check(const Record& record)
{
    bool ok = true;
    const auto expect = [&ok](bool holds, const char* text) {
        if (!holds)
            std::printf("FAIL: %s\n", text);
        ok = ok && holds;
    };
    expect(record.bursts >= 2, "the held button fires more than one burst");
    expect(record.bullets == record.shots && record.shots > 0, "every shot emits its shell");
    expect(record.healthLost > 0, "the bullets take health from the target");
    expect(record.element.find("weaponParts=\"CABIN_SMALL_GUN\"") != std::string::npos,
           "the element holds the gun's slot");
    return ok;
}

ai::Player* NewPlayer(ai::GameLogic& logic)
{
    const int prototype = ai::GetPrototypeManager()->FindPrototypeId(CStr("player"));
    ai::Obj* obj = ai::theObjects->GetEntityByObjId(ai::theObjects->CreateNewObject(prototype, "", ai::INVALID_ID, -1));
    auto* player = dynamic_cast<ai::Player*>(obj);
    if (player)
        logic.AddPlayer(player);
    return player;
}

bool FireGroup(ai::GameLogic& logic)
{
    World world{WorldServices{}};
    testsupport::HeadlessLevel level(logic, world);
    if (!level.Load("flat_test", "weapon_groups"))
        return false;
    level.Start(kGround);
    ai::Player* player = NewPlayer(logic);
    ai::Vehicle* shooter = testsupport::NewDemoHauler(kSpot, kGround);
    ai::Gun* gun = shooter ? testsupport::MountGameGun(*shooter, "testMG", kSlot) : nullptr;
    if (!player || !gun) {
        std::printf("FAIL: no player, or no dustHauler with testMG in %s\n", kSlot);
        return false;
    }
    player->AddChild(shooter);
    ai::Vehicle* target = testsupport::NewDemoHauler(kSpot + shooter->GetDirection() * kTargetDistance, kGround);
    if (!target) {
        std::printf("FAIL: no target dustHauler\n");
        return false;
    }
    target->SetBelong(shooter->GetBelong() + 1);
    for (int frame = 0; frame < kSettleFrames; ++frame)
        level.Step(kFrame);
    std::printf("player's vehicle %s: %s in group %d; target %.1f units ahead, health %d\n",
                shooter->GetName().c_str(), kSlot, player->GetWeaponGroups().FindGroupOfGun(CStr(kSlot)),
                double((target->GetPosition() - shooter->GetPosition()).Length()), target->GetIntHealth());
    return Check(HoldFireButton(logic, level, *player, *shooter, *target, *gun));
}

}  // namespace

int main(int argc, char** argv)
{
    return testsupport::RunHeadlessCheck(argc, argv, "weapon_groups", kModels, FireGroup,
                                         {"weapon_groups: ok", "weapon_groups: FAILED"});
}
