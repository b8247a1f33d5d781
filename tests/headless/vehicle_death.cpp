// vehicle_death: three demo vehicles "dustHauler" of the game folder's prototypes stand side by
// side on the flat test level and are killed at once by a PIERCING, a BLAST and an ENERGY damage
// larger than their health. The check prints the order of death and the objects the deaths left
// (splinters, rag dolls, wrecks, chests) 1 s after the deaths and after LifeTimeAfterDestroy. It
// fails unless all three die and each sets off the prototype's blast wave, the blast wreck is gone
// at once with its parts flying, the piercing and energy wrecks stand after 1 s, and wrecks and
// splinters are gone after their life time.
//   vehicle_death [GAME_FOLDER]
#include "Core/Kernel.h"
#include "Engine/world/World.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/Base/RagDollObj.h"
#include "GameLogic/Objects/BlastWave.h"
#include "GameLogic/Objects/Chest.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/VehicleSplinter.h"
#include "support/SceneWorldDouble.h"
#include "support/demos/HeadlessCheck.h"
#include "support/demos/HeadlessHauler.h"
#include "support/demos/HeadlessLevel.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr float kFrame = 0.04f;
constexpr int kSettleFrames = 25;
constexpr float kGround = 0.0f;
constexpr float kSpacing = 15.0f;
const CVector kSpot(512.0f, 0.0f, 512.0f);
const char* const kTypeNames[] = {"PIERCING", "BLAST", "ENERGY"};

const std::vector<const char*> kModels = {"hauler_chassis", "hauler_cabin", "hauler_basket", "hauler_wheel",
                                          "hauler_shock_absorber", "demo_shard", "demo_crate"};

struct Counts {
    int blastWaves = 0;
    int splinters = 0;
    int ragDolls = 0;
    int wrecks = 0;
    int chests = 0;
};

Counts CountObjects()
{
    Counts counts;
    for (const ai::Obj* obj : ai::ObjectsOf<const ai::Obj>()) {
        if (obj->GetFlags() & ai::OF_REMOVED)
            continue;
        counts.blastWaves += dynamic_cast<const ai::BlastWave*>(obj) != nullptr;
        counts.splinters += dynamic_cast<const ai::VehicleSplinter*>(obj) != nullptr;
        counts.ragDolls += dynamic_cast<const ai::RagDollObj*>(obj) != nullptr;
        counts.chests += dynamic_cast<const ai::Chest*>(obj) != nullptr;
        const auto* vehicle = dynamic_cast<const ai::Vehicle*>(obj);
        counts.wrecks += vehicle && vehicle->IsDead();
    }
    return counts;
}

void Print(const char* when, const Counts& counts)
{
    std::printf("%s: %d splinter(s), %d rag doll(s), %d wreck(s), %d chest(s)\n", when, counts.splinters,
                counts.ragDolls, counts.wrecks, counts.chests);
}

void Frames(testsupport::HeadlessLevel& level, int frames)
{
    for (int frame = 0; frame < frames; ++frame) {
        level.Step(kFrame);
    }
}

bool KillThree(ai::GameLogic& logic)
{
    // The current scene world, so that the parts have their model nodes; it outlives the level.
    testsupport::SceneWorldDouble scene;
    World world{WorldServices{}};
    testsupport::HeadlessLevel level(logic, world);
    if (!level.Load("flat_test", "vehicle_death"))
        return false;
    level.Start(kGround);
    std::vector<ai::ObjId> haulers;
    for (int i = 0; i < 3; ++i) {
        ai::Vehicle* hauler = testsupport::NewDemoHauler(kSpot + CVector(kSpacing * float(i), 0.0f, 0.0f), kGround);
        if (!hauler) {
            std::printf("FAIL: no dustHauler\n");
            return false;
        }
        haulers.push_back(hauler->GetId());
    }
    Frames(level, kSettleFrames);
    for (int i = 0; i < 3; ++i) {
        auto* hauler = static_cast<ai::Vehicle*>(ai::theObjects->GetEntityByObjId(haulers[size_t(i)]));
        ai::DamageInfo damage;
        damage.damage = float(hauler->GetIntHealth()) * 2.0f + 100.0f;
        damage.damageType = i;
        damage.partName = "CABIN";
        std::printf("%s %.0f at the cabin of %s (health %d)\n", kTypeNames[i], double(damage.damage),
                    hauler->GetName().c_str(), hauler->GetIntHealth());
        hauler->TakeDamage(damage);
    }
    bool ok = true;
    const auto expect = [&ok](bool holds, const char* text) {
        if (!holds)
            std::printf("FAIL: %s\n", text);
        ok = ok && holds;
    };
    std::vector<bool> dead(3, false);
    int waves = 0;
    for (int frame = 0; frame < 2; ++frame) {
        Frames(level, 1);
        waves = std::max(waves, CountObjects().blastWaves);
        for (int i = 0; i < 3; ++i) {
            const ai::Obj* hauler = ai::theObjects->GetEntityByObjId(haulers[size_t(i)]);
            if (!dead[size_t(i)] && (!hauler || hauler->IsDead())) {
                dead[size_t(i)] = true;
                std::printf("frame %d: the %s hauler died%s\n", frame + 1, kTypeNames[i],
                            hauler && !(hauler->GetFlags() & ai::OF_REMOVED) ? ", its wreck stays" : " and is gone");
            }
        }
    }
    expect(dead[0] && dead[1] && dead[2], "all three haulers die");
    std::printf("%d blast wave(s)\n", waves);
    expect(waves == 3, "each death sets off the prototype's blast wave");
    Frames(level, int(1.0f / kFrame) - 2);
    const Counts second = CountObjects();
    Print("1 s after the deaths", second);
    expect(second.wrecks == 2, "the piercing and energy wrecks stand, the blast wreck is gone");
    // The blast hauler's chassis and basket fly (its cabin, the part hit, is blown off); the
    // piercing hauler's cabin adds a third on a coin toss.
    expect(second.splinters >= 2, "the blast hauler's parts fly as splinters");
    const float lifeTime = ai::g_GlobalProperties.m_lifeTimeAfterDestroy;
    Frames(level, int(lifeTime / kFrame) + 5);
    const Counts after = CountObjects();
    std::printf("LifeTimeAfterDestroy %.1f s\n", double(lifeTime));
    Print("after LifeTimeAfterDestroy", after);
    expect(after.wrecks == 0 && after.splinters == 0, "wrecks and splinters are gone after their life time");
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    return testsupport::RunHeadlessCheck(argc, argv, "vehicle_death", kModels, KillThree,
                                         {"vehicle_death: ok", "vehicle_death: FAILED"});
}
