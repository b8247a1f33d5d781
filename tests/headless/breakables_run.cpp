// breakables_run: the demo vehicle "dustHauler" launched at 20 m/s (body and wheels given the
// speed, the wheels not turning, so it slides) along +z across the flat test level (support/demos/
// HeadlessLevel.h: flat collision terrain at height 0, a scene graph for the models' nodes) through
// the game's breakables: a fence of three "woodenCrate"s 5 ahead, an "explosiveBarrel" 8 ahead and
// a "pole" 11 ahead, tied by the
// rope "ropeTest" to a second pole 4 to the side. A fourth crate, "Misplaced", is lifted off the
// ground on purpose. Frames of 0.04 s for 4 s; every 0.5 s it prints the hauler's place and
// speed, the breakables' states, the debris and broken ropes alive and the pole's tilt. It fails
// unless the crates broke into debris and the hauler drove on through them, the barrel was
// destroyed (its blast wave waits for the blast wave class), the pole broke and toppled about its pin, the rope became a broken rope, and the
// placement warning "### obj is sucking!!!" was logged for the misplaced crate alone.
//   breakables_run [GAME_FOLDER]
#include "Core/Kernel.h"
#include "Engine/world/World.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/CompositeObj.h"
#include "GameLogic/Objects/Base/JointedObj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/BreakableObject.h"
#include "GameLogic/Objects/RopeObj.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/Wheel.h"
#include "support/SceneWorldDouble.h"
#include "support/TestLog.h"
#include "support/demos/HeadlessGameLogic.h"
#include "support/demos/HeadlessHauler.h"
#include "support/demos/HeadlessLevel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 0.04f;
constexpr int kFrames = 100;
constexpr int kReportEvery = 12;
constexpr float kGround = 0.0f;
constexpr float kLaunchSpeed = 20.0f;
const CVector kStart(256.0f, 0.0f, 150.0f);
const CVector kFence = kStart + CVector(0.0f, 0.0f, 5.0f);
const CVector kBarrel = kStart + CVector(0.0f, 0.0f, 8.0f);
const CVector kPole = kStart + CVector(0.5f, 0.0f, 11.0f);
const CVector kSecondPole = kPole + CVector(4.0f, 0.0f, 0.0f);
constexpr float kTieHeight = 3.0f;

const std::vector<const char*> kModels = {"hauler_chassis", "hauler_cabin",       "hauler_basket",
                                          "hauler_wheel",   "hauler_shock_absorber", "demo_crate",
                                          "demo_barrel",    "demo_pole",          "demo_crate_broken",
                                          "demo_barrel_broken", "demo_rope"};

template <class Kind> Kind* Make(const char* prototype, const char* name, const CVector& position)
{
    const int id = ai::GetPrototypeManager()->FindPrototypeId(prototype);
    auto* object = dynamic_cast<Kind*>(
        ai::theObjects->GetEntityByObjId(ai::theObjects->CreateNewObject(id, name, ai::INVALID_ID, 1)));
    if (object)
        object->SetPosition(position);
    return object;
}

bool IsGone(ai::ObjId id)
{
    const ai::Obj* obj = ai::theObjects->GetEntityByObjId(id);
    return !obj || !obj->IsAlive();
}

template <class Kind> int LiveCount()
{
    int count = 0;
    const ai::ObjIdTable& objects = ai::theObjects->GetAllObjects();
    for (int32_t slot = objects.GetHead(); slot >= 0; slot = objects.GetRecord(slot).next)
        if (auto* obj = dynamic_cast<Kind*>(objects.GetRecord(slot).obj); obj && obj->IsAlive())
            ++count;
    return count;
}

void Launch(ai::Vehicle& vehicle, float speed)
{
    const CVector velocity(0.0f, 0.0f, speed);
    vehicle.SetLinearVelocity(velocity);
    for (const ai::Vehicle::WheelInfo& info : vehicle.GetWheels())
        if (info.wheel)
            info.wheel->SetLinearVelocity(velocity);
}

ai::RopePost Tie(const char* post, const CVector& at)
{
    ai::RopePost tie;
    tie.serverObjName = post;
    tie.tiePos = at + CVector(0.0f, kTieHeight, 0.0f);
    return tie;
}

// The angle of the pole's axis from the vertical, in degrees.
float Tilt(const ai::BreakableObject& pole)
{
    const CVector up = pole.GetRotation().Rotate(CVector(0.0f, 1.0f, 0.0f));
    return std::acos(std::fmin(1.0f, up.y)) * 57.29578f;
}

bool Run(ai::GameLogic& logic)
{
    World world{WorldServices{}};
    // The scene graph that the models' nodes go to.
    testsupport::SceneWorldDouble scene;
    testsupport::HeadlessLevel level(logic, world);
    if (!level.Load("flat_test", "breakables_run"))
        return false;
    level.Start(kGround);
    const size_t mark = testlog::Mark();
    std::vector<ai::BreakableObject*> fence;
    for (int i = -1; i <= 1; ++i)
        fence.push_back(Make<ai::BreakableObject>("woodenCrate", "", kFence + CVector(1.1f * float(i), 0.0f, 0.0f)));
    auto* barrel = Make<ai::BreakableObject>("explosiveBarrel", "Barrel", kBarrel);
    auto* pole = Make<ai::BreakableObject>("pole", "Pole", kPole);
    auto* secondPole = Make<ai::BreakableObject>("pole", "SecondPole", kSecondPole);
    auto* misplaced = Make<ai::BreakableObject>("woodenCrate", "Misplaced", kStart + CVector(-10.0f, 0.0f, 0.0f));
    auto* rope = Make<ai::RopeObj>("ropeTest", "Rope", kPole);
    ai::Vehicle* hauler = testsupport::NewDemoHauler(kStart, kGround);
    const std::vector<const ai::Obj*> made = {barrel, pole, secondPole, misplaced, rope, hauler, fence[0], fence[1], fence[2]};
    for (const ai::Obj* obj : made)
        if (!obj) {
            std::printf("FAIL: a prototype of the game folder is missing\n");
            return false;
        }
    std::vector<ai::ObjId> crates;
    for (const ai::BreakableObject* crate : fence)
        crates.push_back(crate->GetId());
    const ai::ObjId barrelId = barrel->GetId(), ropeId = rope->GetId();
    rope->AddPost(Tie("Pole", kPole));
    rope->AddPost(Tie("SecondPole", kSecondPole));
    rope->BuildRope();
    misplaced->SetPositioningOnGround(false);
    misplaced->SetPosition(misplaced->GetPosition() + CVector(0.0f, 2.0f, 0.0f));
    hauler->SetPlayerVehicle(true);
    Launch(*hauler, kLaunchSpeed);
    std::printf("rope stretch %.3f, tied to the pole: %d\n", double(rope->GetStretch()),
                int(pole->GetRopeIds().count(rope->GetId())));

    float poleTilt = 0.0f;
    int debrisSeen = 0;
    for (int frame = 1; frame <= kFrames; ++frame) {
        tkx::g_Kernel->Update();
        logic.Update(kFrame, true);
        level.UpdateCells();
        poleTilt = Tilt(*pole);
        debrisSeen = std::max(debrisSeen, LiveCount<ai::CompositeObj>());
        if (frame % kReportEvery == 0 || frame == kFrames) {
            int broken = 0;
            for (const ai::ObjId crate : crates)
                broken += IsGone(crate) ? 1 : 0;
            std::printf("%.2fs hauler z %.2f speed %.2f | crates gone %d barrel gone %d pole state %d tilt %.1f | "
                        "debris %d broken ropes %d ropes %d\n",
                        double(frame) * kFrame, double(hauler->GetPosition().z),
                        double(hauler->GetLinearVelocity().Length()), broken, int(IsGone(barrelId)),
                        pole->GetBreakableState(), double(poleTilt), LiveCount<ai::CompositeObj>(),
                        LiveCount<ai::JointedObj>(), LiveCount<ai::RopeObj>());
        }
    }

    bool ok = true;
    const auto fail = [&ok](const char* text) {
        std::printf("FAIL: %s\n", text);
        ok = false;
    };
    for (const ai::ObjId crate : crates)
        if (!IsGone(crate))
            fail("a crate of the fence did not break");
    if (debrisSeen < int(crates.size()) + 1)
        fail("the crates and the barrel left no debris each");
    if (hauler->GetPosition().z < kFence.z + 2.0f)
        fail("the hauler did not drive through the fence");
    if (!IsGone(barrelId))
        fail("the barrel was not destroyed");
    if (pole->GetBreakableState() != ai::BS_BROKEN || poleTilt < 5.0f)
        fail("the pole did not topple");
    if (!IsGone(ropeId) || LiveCount<ai::JointedObj>() != 1)
        fail("the rope did not break into a broken rope");
    const std::string log = testlog::Since(mark);
    size_t warnings = 0;
    for (size_t at = log.find("### obj is sucking!!!"); at != std::string::npos;
         at = log.find("### obj is sucking!!!", at + 1))
        ++warnings;
    std::printf("placement warnings: %zu (%s)\n", warnings,
                log.find("### obj is sucking!!! Misplaced") != std::string::npos ? "Misplaced" : "not Misplaced");
    if (warnings != 1 || log.find("### obj is sucking!!! Misplaced") == std::string::npos)
        fail("the placement warning was not the misplaced crate's alone");
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool ok = testsupport::RunHeadlessGameLogic(argc, argv, "breakables_run", kModels, &Run);
    std::printf(ok ? "breakables as expected\n" : "breakables not as expected\n");
    return ok ? 0 : 1;
}
