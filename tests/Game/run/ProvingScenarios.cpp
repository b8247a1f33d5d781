// The proving ground, the level of every kind of object the other levels leave out. The first
// scenario checks what its live world made and looks at it: the row of camp, barricade and rope
// north of the start, the lamp lit at night, the tornado lifting the hauler, the trader towing its
// trailer away under its fluttering flag and its cab dented, the rope fallen into a jointed rope
// once a pole breaks and the detonating zombies of their yard. The second sets the rocket raider
// on the player's hauler and looks at its gun pod's rocket and at a mortar volley. The third wakes
// the ship boss on its loop and the radar boss's throws. The fourth sets the other raiders and the
// trader on the hauler, prints the role and tactics each takes and pulls the droppers' triggers.
// The fifth fires the raiders' plasma and stun guns and the hauler's lightning gun, the sixth the
// hauler's jumper, booster and mine pusher by their keys and the maniac's rocket volley. The last
// takes the hauler on from demo to demo2 and into its gate, whose passage leads to the proving
// ground.
#include "Core/Random.h"
#include "Core/math/MathUtil.h"
#include "Engine/CameraParams.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/Weather/WeatherManager.h"
#include "GameLogic/Objects/Base/JointedObj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/BreakableObject.h"
#include "GameLogic/Objects/Guns/CompoundGun.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Guns/Mine.h"
#include "GameLogic/Objects/Guns/MortarShell.h"
#include "GameLogic/Objects/Guns/MortarVolleyLauncher.h"
#include "GameLogic/Objects/Guns/PlasmaBunch.h"
#include "GameLogic/Objects/Guns/Rocket.h"
#include "GameLogic/Objects/Guns/Sprout.h"
#include "GameLogic/Objects/Guns/Thunderbolt.h"
#include "GameLogic/Objects/Guns/ThunderboltLauncher.h"
#include "GameLogic/Objects/LightObj.h"
#include "GameLogic/Objects/Monsters/Boss05.h"
#include "GameLogic/Objects/Monsters/Boss06.h"
#include "GameLogic/Objects/Monsters/DetonationZombie.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/RopeObj.h"
#include "GameLogic/Objects/SpecialWare.h"
#include "GameLogic/Objects/TemporaryLocation.h"
#include "GameLogic/Objects/Tornado.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Roles/ChaseTactics.h"
#include "GameLogic/Roles/VehicleRoleSimpleMotion.h"
#include "GameRun.h"

#include <SDL_scancode.h>

#include <algorithm>
#include <cmath>
#include <cxxabi.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace gamerun {

namespace {

ai::Obj* ProvingObject(const char* name)
{
    return ai::theObjects->GetEntityByObjName(name);
}

ai::Vehicle* ProvingVehicle(const char* name)
{
    return dynamic_cast<ai::Vehicle*>(ProvingObject(name));
}

// How many live objects of the class there are.
int ProvingCount(tkx::Class* cl)
{
    int count = 0;
    for (ai::Obj* obj : ai::ObjectsOf<ai::Obj>())
        count += obj->IsKindOf(cl) && obj->IsAlive() ? 1 : 0;
    return count;
}

// The first live object of the class; null without one.
ai::PhysicObj* ProvingFirst(tkx::Class* cl)
{
    for (ai::Obj* obj : ai::ObjectsOf<ai::Obj>()) {
        if (obj->IsKindOf(cl) && obj->IsAlive())
            return dynamic_cast<ai::PhysicObj*>(obj);
    }
    return nullptr;
}

// The class name of the object, readable.
template <class T> std::string ProvingClassName(const T& object)
{
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : typeid(object).name();
}

// A still camera at the point, looking at the target.
void ProvingLook(CameraParams& camera, const CVector& from, const CVector& target)
{
    camera.WorldOrigin = from;
    EulerFromDirection(from, target, camera.RotYaw, camera.RotPitch, camera.RotRoll);
}

}  // namespace

TEST_F(GameRun, TheProvingGroundHoldsEveryKindOfObjectAndPlaysThem)
{
    ASSERT_NO_FATAL_FAILURE(StartTesterOn("proving"));
    ai::Vehicle* hauler = PlayerVehicle();
    ASSERT_NE(hauler, nullptr);
    hauler->SetGodMode(true);
    for (const char* slot : {"THORNS", "MINE_PUSHER", "JUMPER", "NITRO"})
        EXPECT_NE(hauler->FindPart(CStr(slot)), nullptr) << "the hauler's upgrade slot " << slot;
    EXPECT_NE(dynamic_cast<ai::LightObj*>(ProvingObject("ProvingLamp")), nullptr);
    EXPECT_NE(ProvingObject("ProvingBarricade"), nullptr) << "a barricade of probability 1 stays";
    EXPECT_NE(dynamic_cast<ai::RopeObj*>(ProvingObject("ProvingRope")), nullptr);
    EXPECT_NE(dynamic_cast<ai::Tornado*>(ProvingObject("ProvingTornado")), nullptr);
    EXPECT_NE(ProvingObject("DetonationYardSpawn"), nullptr);
    int wares = 0;
    for (const auto& [id, child] : ProvingObject("ProvingChest")->GetChildren())
        wares += child->IsKindOf(ai::SpecialWare::StaticClass()) ? 1 : 0;
    EXPECT_EQ(wares, 2) << "the chest holds the two special wares";
    ai::Vehicle* rockets = ProvingVehicle("ProvingRockets");
    ASSERT_NE(rockets, nullptr);
    EXPECT_NE(dynamic_cast<ai::CompoundGun*>(rockets->GetPartByName(CStr("CABIN_SMALL_GUN"))), nullptr);
    ai::Vehicle* trader = ProvingVehicle("ProvingTrader");
    ASSERT_NE(trader, nullptr);
    ASSERT_TRUE(trader->TrailerExists()) << "the level's trader tows its trailer";
    ASSERT_NE(ClearWeather(), nullptr);
    CameraParams& camera = game().GetCamera();
    game().GetGameCamera().cameraMode = GameCameraState::kStillMode;

    // The row north of the start: lamp, camp, barricade and rope.
    ProvingLook(camera, CVector(262.0f, 4.0f, 86.0f), CVector(248.0f, 1.5f, 128.0f));
    StepFrames(kShotFrames);
    Shot("proving_row", true);

    // Night: noon falls in the night phase, the weather casts no shadows and the lamp is lit.
    WeatherManager* weather = ClearWeather();
    const float hour = 3600.0f;
    weather->SetPhaseTime(Weather::kSunrise, 20.0f * hour);
    weather->SetPhaseTime(Weather::kDay, 21.0f * hour);
    weather->SetPhaseTime(Weather::kSunset, 22.0f * hour);
    weather->SetPhaseTime(Weather::kNight, 23.0f * hour);
    weather->ApplyCurrentWeather();
    ASSERT_EQ(weather->GetTimeOfDay(), Weather::kNight);
    ProvingLook(camera, CVector(246.0f, 3.0f, 92.0f), CVector(236.0f, 1.5f, 106.0f));
    StepFrames(4);
    Shot("proving_lamp_night", true);
    weather->SetPhaseTime(Weather::kSunrise, 5.0f * hour);
    weather->SetPhaseTime(Weather::kDay, 8.0f * hour);
    weather->SetPhaseTime(Weather::kSunset, 18.0f * hour);
    weather->SetPhaseTime(Weather::kNight, 21.0f * hour);
    weather->ApplyCurrentWeather();

    // The hauler set down in the tornado's field is caught and lifted off the ground.
    const auto* tornado = dynamic_cast<const ai::PhysicObj*>(ProvingObject("ProvingTornado"));
    hauler->SetGamePositionOnGround(tornado->GetPosition() + CVector(6.0f, 0.0f, 0.0f));
    const float groundHeight = hauler->GetPosition().y;
    ProvingLook(camera, CVector(318.0f, 6.0f, 178.0f), CVector(330.0f, 4.0f, 200.0f));
    StepFrames(kShotFrames);
    Shot("proving_tornado", true);
    std::printf("the hauler in the tornado from %.1f up to %.1f\n", double(groundHeight), double(hauler->GetPosition().y));
    EXPECT_GT(hauler->GetPosition().y, groundHeight + 1.0f) << "caught and lifted";

    // The trader drives north, its trailer behind.
    const CVector traderStart = trader->GetPosition();
    trader->SetDestination(traderStart + CVector(0.0f, 0.0f, 60.0f));
    StepFramesInTime(3 * kSecondOfFrames);
    ai::Vehicle* trailer = trader->GetTrailer();
    ASSERT_NE(trailer, nullptr);
    std::printf("trader from %.1f to %.1f, trailer at %.1f\n", double(traderStart.z),
                double(trader->GetPosition().z), double(trailer->GetPosition().z));
    EXPECT_GT(trader->GetPosition().z - traderStart.z, 5.0f) << "the trader drives on";
    EXPECT_LT(trailer->GetPosition().z, trader->GetPosition().z) << "the trailer follows behind";
    const auto* flag = dynamic_cast<const ai::Sprout*>(trader->GetPartByName(CStr("CABIN_SMALL_GUN")));
    ASSERT_NE(flag, nullptr) << "the trader flies its flag";
    EXPECT_TRUE(flag->IsFlowing()) << "the flag flutters in the trader's wind";
    ProvingLook(camera, trader->GetPosition() + CVector(-14.0f, 3.0f, -4.0f),
                trader->GetPosition() + CVector(0.0f, 1.0f, -3.0f));
    StepFrames(2);
    Shot("proving_trailer", true);

    // Two hits on the front of the trader's cab dent its hull group; the roof lamp's group stays.
    ai::VehiclePart* cab = trader->FindPart(CStr("CABIN"));
    ASSERT_NE(cab, nullptr);
    ASSERT_EQ(cab->GetGroups().size(), 2u) << "dmgCabin's hull and lamp groups";
    const CMatrix toWorld = cab->GetNode()->GetWorldMatrix();
    ai::PartHit hit;
    hit.point = toWorld.TransformNormal(CVector(0.0f, 0.7f, 0.8f)) + CVector(toWorld.m41, toWorld.m42, toWorld.m43);
    hit.normal = toWorld.TransformNormal(CVector(0.0f, 0.0f, -1.0f));
    hit.direction = toWorld.TransformNormal(CVector(0.0f, 0.0f, 1.0f));
    hit.damage = 30.0f;
    cab->ProcessHit(hit);
    cab->ProcessHit(hit);
    std::printf("trader's cab: hull %.0f of %.0f, lamp %.0f of %.0f\n", double(cab->GetGroups()[0].health),
                double(cab->GetGroups()[0].maximum), double(cab->GetGroups()[1].health),
                double(cab->GetGroups()[1].maximum));
    EXPECT_LT(cab->GetGroups()[0].health, cab->GetGroups()[0].maximum) << "the hull is dented";
    EXPECT_EQ(cab->GetGroups()[1].health, cab->GetGroups()[1].maximum);
    ProvingLook(camera, trader->GetPosition() + CVector(2.0f, 2.5f, 7.0f), cab->GetPosition());
    StepFrames(2);
    Shot("proving_trader_dented", true);

    // The west pole breaks: the rope falls as a jointed rope from the east pole.
    auto* pole = dynamic_cast<ai::BreakableObject*>(ProvingObject("RopePostWest"));
    ASSERT_NE(pole, nullptr);
    pole->SetState(2);
    StepFramesInTime(kSecondOfFrames);
    EXPECT_EQ(ProvingObject("ProvingRope"), nullptr) << "the rope left its jointed rope";
    EXPECT_GE(ProvingCount(ai::JointedObj::StaticClass()), 1);
    ProvingLook(camera, CVector(256.0f, 5.0f, 124.0f), CVector(258.0f, 1.0f, 150.0f));
    StepFrames(2);
    Shot("proving_rope_fallen", true);

    // The hauler at the detonating zombies' yard, the camera behind it: they rise at once.
    hauler->SetGamePositionOnGround(CVector(110.0f, 0.0f, 290.0f));
    ProvingLook(camera, CVector(116.0f, 4.0f, 280.0f), CVector(100.0f, 1.0f, 300.0f));
    StepFramesInTime(2);
    std::printf("%d detonating zombies\n", ProvingCount(ai::DetonationZombie::StaticClass()));
    EXPECT_EQ(ProvingCount(ai::DetonationZombie::StaticClass()), 2) << "the spawn's two";
    StepFrames(2);
    Shot("proving_detonation_zombies", true);
}

TEST_F(GameRun, TheProvingGroundsRaidersFireRocketsVolleysAndTheGunPod)
{
    ASSERT_NO_FATAL_FAILURE(StartTesterOn("proving"));
    ai::Vehicle* hauler = PlayerVehicle();
    ASSERT_NE(hauler, nullptr);
    hauler->SetGodMode(true);
    ai::Vehicle* rockets = ProvingVehicle("ProvingRockets");
    ai::Vehicle* barrier = ProvingVehicle("ProvingBarrier");
    ASSERT_NE(rockets, nullptr);
    ASSERT_NE(barrier, nullptr);
    auto* pod = dynamic_cast<ai::CompoundGun*>(rockets->GetPartByName(CStr("CABIN_SMALL_GUN")));
    ASSERT_NE(pod, nullptr);
    // The rocket raider east of the hauler, the mortar raider south-west of it, facing its way.
    rockets->SetGamePositionOnGround(hauler->GetPosition() + CVector(40.0f, 0.0f, 10.0f));
    barrier->SetGamePositionOnGround(hauler->GetPosition() + CVector(30.0f, 0.0f, -40.0f));
    StepFrames(2);
    rockets->StartAttack(hauler, nullptr);
    ASSERT_NE(ClearWeather(), nullptr);
    CameraParams& camera = game().GetCamera();
    game().GetGameCamera().cameraMode = GameCameraState::kStillMode;

    // A sub-gun of the pod has fired once its charge is short of full.
    int frame = 2;
    tkx::Set<CStr> podFired;
    const auto step = [&] {
        StepFrames(1);
        ++frame;
        for (const auto& [id, sub] : pod->GetSubParts())
            if (const auto* gun = dynamic_cast<const ai::Gun*>(sub.part))
                if (gun->GetShellsInCurrentCharge() < gun->GetChargeSize())
                    podFired.insert(id);
    };
    while (frame < 500 && !ProvingFirst(ai::Rocket::StaticClass()))
        step();
    ai::PhysicObj* rocket = ProvingFirst(ai::Rocket::StaticClass());
    ASSERT_NE(rocket, nullptr) << "the rocket raider fires in " << frame << " frames";
    std::printf("%6.2f s  a rocket leaves the raider\n", double(frame) * 0.04);
    // From beside the raider, the rocket just out of the gun pod on its cabin.
    ProvingLook(camera, rockets->GetPosition() + CVector(-7.0f, 3.0f, 2.0f), rocket->GetPosition());
    StepFrames(1);
    Shot("proving_gun_pod", true);
    for (int i = 0; i < 6; ++i)
        step();
    if (ProvingFirst(ai::Rocket::StaticClass()))
        rocket = ProvingFirst(ai::Rocket::StaticClass());
    ProvingLook(camera, rocket->GetPosition() + CVector(0.0f, 4.0f, -14.0f), rocket->GetPosition());
    StepFrames(1);
    Shot("proving_rocket", true);

    // The volley mortar, aimed at the hauler for two seconds, fires a shell from each barrel at once.
    auto* mortar = dynamic_cast<ai::MortarVolleyLauncher*>(barrier->GetPartByName(CStr("CABIN_BIG_GUN")));
    ASSERT_NE(mortar, nullptr);
    for (int i = 0; i < 2 * kSecondOfFrames; ++i) {
        mortar->AimAt(hauler->GetPosition(), 0.04f);
        step();
    }
    mortar->SetFiring(true);
    step();
    for (int i = 0; i < 12; ++i)
        step();
    const int shells = ProvingCount(ai::MortarShell::StaticClass());
    std::printf("%6.2f s  %d mortar shells in the air\n", double(frame) * 0.04, shells);
    ASSERT_EQ(shells, 3) << "the volley mortar fires one shell from each of its three barrels";
    // From beside the shells' way, half a second into their flight.
    ai::PhysicObj* shell = ProvingFirst(ai::MortarShell::StaticClass());
    const CVector across =
        (hauler->GetPosition() - barrier->GetPosition()).Cross(CVector(0.0f, 1.0f, 0.0f)).Normalized();
    ProvingLook(camera, shell->GetPosition() + across * 5.0f + CVector(0.0f, 1.0f, 0.0f), shell->GetPosition());
    StepFrames(1);
    Shot("proving_mortar_volley", true);

    for (const auto& id : podFired)
        std::printf("%6.2f s  the gun pod's %s has fired\n", double(frame) * 0.04, id.c_str());
    EXPECT_TRUE(podFired.count(CStr("b_rockets"))) << "the rocket came from the compound gun's launcher";
}

TEST_F(GameRun, TheProvingGroundsBossesWakeTheShipOnItsLoopAndTheRadarThrowing)
{
    ASSERT_NO_FATAL_FAILURE(StartTesterOn("proving"));
    ai::Vehicle* hauler = PlayerVehicle();
    ASSERT_NE(hauler, nullptr);
    hauler->SetGodMode(true);
    auto* ship = dynamic_cast<ai::Boss05*>(ProvingObject("ProvingShipBoss"));
    auto* radar = dynamic_cast<ai::Boss06*>(ProvingObject("ProvingRadarBoss"));
    ASSERT_NE(ship, nullptr);
    ASSERT_NE(radar, nullptr);
    ASSERT_EQ(ship->GetBasePoints().size(), 4u) << "the level's ship_loop";
    ASSERT_EQ(radar->GetThrowLocationIds().size(), 2u) << "the level's throw places";
    ASSERT_NE(ClearWeather(), nullptr);
    CameraParams& camera = game().GetCamera();
    game().GetGameCamera().cameraMode = GameCameraState::kStillMode;

    // The hauler just behind the ship boss, which drives ahead of it.
    hauler->SetGamePositionOnGround(ship->GetPosition() + CVector(0.0f, 0.0f, -8.0f));
    ship->ActivateBoss();
    ship->StartMoving();
    ASSERT_TRUE(ship->IsMovingAlongPath());
    const CVector shipStart = ship->GetPosition();
    StepFrames(4 * kSecondOfFrames);
    std::printf("ship boss from %.1f %.1f to %.1f %.1f\n", double(shipStart.x), double(shipStart.z),
                double(ship->GetPosition().x), double(ship->GetPosition().z));
    EXPECT_GT((ship->GetPosition() - shipStart).Length(), 5.0f) << "it drives its loop";
    ProvingLook(camera, ship->GetPosition() + CVector(-12.0f, 6.0f, -10.0f), ship->GetPosition());
    StepFrames(1);
    Shot("proving_ship_boss", true);

    hauler->SetGamePositionOnGround(CVector(150.0f, 0.0f, 360.0f));
    // The throws draw the raider kind: the same draws on every run.
    tkx::SRand(ScenarioGame::kRandomSeed);
    radar->StartThrowing();
    int frames = StepWhile([&] { return radar->GetThrownVehicles().empty(); }, 300);
    ASSERT_FALSE(radar->GetThrownVehicles().empty()) << "a raider thrown in " << frames << " frames";
    const auto* thrown = dynamic_cast<ai::PhysicObj*>(ai::theObjects->GetEntityByObjId(radar->GetThrownVehicles()[0]));
    ASSERT_NE(thrown, nullptr);
    std::printf("%6.2f s  the radar boss throws %s\n", double(frames) * 0.04,
                thrown->GetPrototypeInfo()->GetName().c_str());
    ProvingLook(camera, thrown->GetPosition() + CVector(-6.0f, -6.0f, -26.0f), thrown->GetPosition());
    StepFrames(2);
    Shot("proving_radar_boss_throw", true);
}

TEST_F(GameRun, TheProvingGroundsRaidersAndTraderTakeTheirRoles)
{
    ASSERT_NO_FATAL_FAILURE(StartTesterOn("proving"));
    ai::Vehicle* hauler = PlayerVehicle();
    ASSERT_NE(hauler, nullptr);
    hauler->SetGodMode(true);
    ASSERT_NE(ClearWeather(), nullptr);
    const struct {
        const char* name;
        const char* role;
        CVector offset;
    } attackers[] = {{"ProvingMeat8", "roleMeat8", CVector(30.0f, 0.0f, 20.0f)},
                     {"ProvingCheater", "roleCheater", CVector(-30.0f, 0.0f, 20.0f)},
                     {"ProvingBarrier", "roleBarrier", CVector(0.0f, 0.0f, 40.0f)},
                     {"ProvingManiac", "roleManiac", CVector(40.0f, 0.0f, 50.0f)},
                     {"ProvingMines", "roleMines", CVector(-40.0f, 0.0f, 50.0f)},
                     {"ProvingTrader", "roleCoward", CVector(20.0f, 0.0f, -20.0f)}};
    std::vector<ai::Vehicle*> vehicles;
    for (const auto& attacker : attackers) {
        ai::Vehicle* vehicle = ProvingVehicle(attacker.name);
        ASSERT_NE(vehicle, nullptr) << attacker.name;
        vehicle->SetGamePositionOnGround(hauler->GetPosition() + attacker.offset);
        vehicles.push_back(vehicle);
    }
    StepFrames(2);
    for (size_t i = 0; i < vehicles.size(); ++i) {
        vehicles[i]->StartAttack(hauler, nullptr);
        const ai::Obj* role = vehicles[i]->GetRole();
        ASSERT_NE(role, nullptr) << attackers[i].name;
        EXPECT_EQ(role->GetPrototypeInfo()->GetName(), CStr(attackers[i].role)) << attackers[i].name;
    }
    StepFramesInTime(4 * kSecondOfFrames);
    for (size_t i = 0; i < vehicles.size(); ++i) {
        const ai::Obj* role = vehicles[i]->GetRole();
        ASSERT_NE(role, nullptr) << attackers[i].name << " keeps its role";
        const auto* motion = dynamic_cast<const ai::VehicleRoleSimpleMotion*>(role);
        const ai::ChaseTactics* tactics = motion ? motion->GetChaseTactics() : nullptr;
        const CVector offset = vehicles[i]->GetPosition() - hauler->GetPosition();
        std::printf("%-15s %-12s %-34s at %5.1f %5.1f from the hauler\n", attackers[i].name,
                    role->GetPrototypeInfo()->GetName().c_str(),
                    tactics ? ProvingClassName(*tactics).c_str() : ProvingClassName(*role).c_str(), double(offset.x),
                    double(offset.z));
    }

    // The droppers' triggers pulled: a smoke screen, a nail bed and a mine behind their raiders.
    for (const char* name : {"ProvingMeat8", "ProvingCheater", "ProvingMines"}) {
        auto* dropper = dynamic_cast<ai::Gun*>(ProvingVehicle(name)->GetPartByName(CStr("CABIN_BIG_GUN")));
        ASSERT_NE(dropper, nullptr) << name;
        dropper->SetFiring(true);
    }
    StepFramesInTime(kSecondOfFrames);
    const int smoke = ProvingCount(ai::SmokeScreenLocation::StaticClass());
    const int nails = ProvingCount(ai::NailLocation::StaticClass());
    const int mines = ProvingCount(ai::Mine::StaticClass());
    std::printf("dropped: %d smoke screens, %d nail beds, %d mines\n", smoke, nails, mines);
    EXPECT_GE(smoke, 1);
    EXPECT_GE(nails, 1);
    EXPECT_GE(mines, 1);

    CameraParams& camera = game().GetCamera();
    game().GetGameCamera().cameraMode = GameCameraState::kStillMode;
    ProvingLook(camera, hauler->GetPosition() + CVector(-30.0f, 35.0f, -30.0f),
                hauler->GetPosition() + CVector(0.0f, 0.0f, 15.0f));
    StepFrames(2);
    Shot("proving_raider_roles", true);
}

TEST_F(GameRun, TheProvingGroundsPlasmaStunAndLightningGunsFire)
{
    ASSERT_NO_FATAL_FAILURE(StartTesterOn("proving"));
    ai::Vehicle* hauler = PlayerVehicle();
    ASSERT_NE(hauler, nullptr);
    hauler->SetGodMode(true);
    ASSERT_NE(ClearWeather(), nullptr);
    CameraParams& camera = game().GetCamera();
    game().GetGameCamera().cameraMode = GameCameraState::kStillMode;
    const CVector side = hauler->GetDirection().Cross(CVector(0.0f, 1.0f, 0.0f)).Normalized();
    const struct {
        const char* raider;
        const char* bunch;
        const char* picture;
        CVector offset;
    } shooters[] = {{"ProvingCheater", "plasmaBunch", "proving_plasma", side * 25.0f},
                    {"ProvingMines", "stunBunch", "proving_stun", side * -25.0f}};
    for (const auto& shooter : shooters) {
        ai::Vehicle* raider = ProvingVehicle(shooter.raider);
        ASSERT_NE(raider, nullptr) << shooter.raider;
        raider->SetDirection(shooter.offset.Normalized() * -1.0f);
        raider->SetGamePositionOnGround(hauler->GetPosition() + shooter.offset);
    }
    StepFrames(2);

    // Each raider's small gun, turned on the hauler ahead for a second, fires its bunch.
    for (const auto& shooter : shooters) {
        ai::Vehicle* raider = ProvingVehicle(shooter.raider);
        auto* gun = dynamic_cast<ai::Gun*>(raider->GetPartByName(CStr("CABIN_SMALL_GUN")));
        ASSERT_NE(gun, nullptr) << shooter.raider;
        for (int i = 0; i < kSecondOfFrames; ++i) {
            gun->AimAt(hauler->GetPosition(), 0.04f);
            StepFrames(1);
        }
        const ai::PhysicObj* bunch = nullptr;
        for (int frame = 0; frame < kSecondOfFrames && !bunch; ++frame) {
            gun->AimAt(hauler->GetPosition(), 0.04f);
            gun->SetFiring(true);
            StepFrames(1);
            const ai::PhysicObj* first = ProvingFirst(ai::PlasmaBunch::StaticClass());
            if (first && first->GetPrototypeInfo()->GetName() == CStr(shooter.bunch))
                bunch = first;
        }
        gun->SetFiring(false);
        ASSERT_NE(bunch, nullptr) << shooter.raider << " fires no " << shooter.bunch;
        // From the hauler's rear, the raider and the hauler both in sight, the bunch between them.
        const CVector middle = (raider->GetPosition() + hauler->GetPosition()) * 0.5f;
        ProvingLook(camera, middle - hauler->GetDirection() * 22.0f + CVector(0.0f, 9.0f, 0.0f), middle);
        StepFrames(4);
        Shot(shooter.picture, true);
    }

    // The hauler's lightning gun throws a bolt at the raiders on its side of the hauler.
    auto* lightning = dynamic_cast<ai::ThunderboltLauncher*>(hauler->GetPartByName(CStr("CABIN_SPECIAL_WEAPON")));
    ASSERT_NE(lightning, nullptr);
    for (const auto& shooter : shooters)
        ProvingVehicle(shooter.raider)->SetGamePositionOnGround(hauler->GetPosition() + shooter.offset * 0.6f);
    StepFrames(2);
    int bolts = 0;
    for (int frame = 0; frame < kSecondOfFrames && bolts == 0; ++frame) {
        lightning->SetFiring(true);
        StepFrames(1);
        bolts = ProvingCount(ai::Thunderbolt::StaticClass());
    }
    lightning->SetFiring(false);
    ASSERT_GT(bolts, 0) << "the lightning gun throws no bolt";
    std::printf("the lightning gun's bolt has %zu targets\n", lightning->GetTargets().size());
    EXPECT_EQ(lightning->GetTargets().size(), 1u) << "one raider stands on the gun's side";
    const CVector middle = hauler->GetPosition() + shooters[0].offset * 0.3f;
    ProvingLook(camera, middle - hauler->GetDirection() * 20.0f + CVector(0.0f, 10.0f, 0.0f), middle);
    StepFrames(1);
    Shot("proving_lightning", true);
}

TEST_F(GameRun, TheProvingGroundsHaulerJumpsBoostsAndLaysAMineAndAManiacFiresItsVolley)
{
    ASSERT_NO_FATAL_FAILURE(StartTesterOn("proving"));
    ai::Vehicle* hauler = PlayerVehicle();
    ASSERT_NE(hauler, nullptr);
    hauler->SetGodMode(true);
    ASSERT_NE(ClearWeather(), nullptr);
    CameraParams& camera = game().GetCamera();
    const auto gun = [&](const char* slot) { return dynamic_cast<ai::Gun*>(hauler->GetPartByName(CStr(slot))); };
    for (const char* slot : {"JUMPER", "NITRO", "MINE_PUSHER"})
        ASSERT_NE(gun(slot), nullptr) << slot;
    StepFramesInTime(kSecondOfFrames);

    // Key 6, the jumper's group: the hauler leaps.
    const float groundHeight = hauler->GetPosition().y;
    float highest = groundHeight;
    PressKey(SDL_SCANCODE_6, true);
    for (int i = 0; i < kSecondOfFrames; ++i) {
        StepFramesInTime(1);
        highest = std::max(highest, hauler->GetPosition().y);
        if (i == 6) {
            game().GetGameCamera().cameraMode = GameCameraState::kStillMode;
            ProvingLook(camera, hauler->GetPosition() + CVector(-14.0f, 2.0f, 0.0f), hauler->GetPosition());
            StepFrames(1);
            Shot("proving_jump", true);
            game().SetCameraMode(GameCameraState::kFollowMode);
        }
    }
    PressKey(SDL_SCANCODE_6, false);
    std::printf("the jump lifts the hauler from %.2f to %.2f\n", double(groundHeight), double(highest));
    EXPECT_GT(highest, groundHeight + 1.0f) << "the jumper lifts the hauler";
    EXPECT_LT(gun("JUMPER")->GetShellsInCurrentCharge(), gun("JUMPER")->GetChargeSize());
    StepFramesInTime(2 * kSecondOfFrames);

    // W with key 7, the booster's group, then key 2, the mine pusher's: a mine behind.
    PressKey(SDL_SCANCODE_W, true);
    PressKey(SDL_SCANCODE_7, true);
    StepFramesInTime(kSecondOfFrames);
    PressKey(SDL_SCANCODE_7, false);
    PressKey(SDL_SCANCODE_2, true);
    StepFramesInTime(kSecondOfFrames / 2);
    PressKey(SDL_SCANCODE_2, false);
    PressKey(SDL_SCANCODE_W, false);
    EXPECT_LT(gun("NITRO")->GetShellsInCurrentCharge(), gun("NITRO")->GetChargeSize()) << "the booster fired";
    const int mines = ProvingCount(ai::Mine::StaticClass());
    std::printf("the hauler laid %d mines\n", mines);
    EXPECT_GE(mines, 1);

    // The maniac's rocket volley, aimed at the hauler for two seconds.
    ai::Vehicle* maniac = ProvingVehicle("ProvingManiac");
    ASSERT_NE(maniac, nullptr);
    CVector heading = hauler->GetDirection();
    heading.y = 0.0f;
    const CVector ahead = heading.Normalized() * 45.0f;
    maniac->SetDirection(ahead.Normalized() * -1.0f);
    maniac->SetGamePositionOnGround(hauler->GetPosition() + ahead);
    StepFrames(2);
    auto* volley = dynamic_cast<ai::Gun*>(maniac->GetPartByName(CStr("CABIN_BIG_GUN")));
    ASSERT_NE(volley, nullptr);
    int rockets = 0;
    for (int i = 0; i < 3 * kSecondOfFrames && rockets < 2; ++i) {
        volley->AimAt(hauler->GetPosition(), 0.04f);
        if (i >= 2 * kSecondOfFrames)
            volley->SetFiring(true);
        StepFrames(1);
        rockets = ProvingCount(ai::Rocket::StaticClass());
    }
    volley->SetFiring(false);
    std::printf("the maniac's volley: %d rockets in the air\n", rockets);
    ASSERT_GE(rockets, 2) << "a volley is more than one rocket";
    // From behind the maniac, looking down the rockets' way to the hauler.
    game().GetGameCamera().cameraMode = GameCameraState::kStillMode;
    const CVector side = ahead.Cross(CVector(0.0f, 1.0f, 0.0f)).Normalized();
    ProvingLook(camera, maniac->GetPosition() + ahead * 0.25f + side * 5.0f + CVector(0.0f, 4.0f, 0.0f),
                hauler->GetPosition());
    StepFrames(3);
    Shot("proving_volley", true);
}

TEST_F(GameRun, Demo2sGateLeadsToTheProvingGround)
{
    // demo2 has no player of its own: the hauler comes from demo.
    ASSERT_NO_FATAL_FAILURE(StartTesterOnDemo());
    ai::theObjects->PassToMap(CStr("demo2"), CStr("arrive"), 0, true);
    StepWhile([&] { return !LoggedInOrder({"New position is set to passed vehicle: "}); }, 20);
    ai::Vehicle* hauler = PlayerVehicle();
    ASSERT_NE(hauler, nullptr);
    const auto* gate = dynamic_cast<const ai::PhysicObj*>(ProvingObject("ProvingGate"));
    ASSERT_NE(gate, nullptr);
    hauler->SetGamePositionOnGround(gate->GetPosition());
    const int frames = StepWhile([&] { return !ProvingObject("ProvingLamp"); }, 3 * kSecondOfFrames);
    const std::vector<std::string> log = Log();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) {
                                return line.find("in location 'ProvingGate'") != std::string::npos &&
                                       line.ends_with("caused passage to map 'proving' to location 'arrive'");
                            }),
              1);
    ASSERT_NE(ProvingObject("ProvingLamp"), nullptr) << "the proving ground loaded in " << frames << " frames";
    ASSERT_NE(PlayerVehicle(), nullptr);
    const CVector arrival = PlayerVehicle()->GetPosition();
    std::printf("through the gate in %d frames, the hauler at %.1f %.1f of the proving ground\n", frames,
                double(arrival.x), double(arrival.z));
    EXPECT_LT(std::hypot(arrival.x - 256.0f, arrival.z - 64.0f), 12.0f) << "at the arrival location";
}

}  // namespace gamerun
