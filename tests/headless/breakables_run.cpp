// breakables_run: the demo vehicle "dustHauler" driven through the game's breakables on flat_test
// (support/demos/BreakablesCourse.h: a fence of crates, an explosive barrel, a pole tied by a rope
// to a second pole, and a crate "Misplaced" lifted off the ground). Frames of 0.04 s for 4 s;
// every 0.5 s it prints the hauler's place and speed, the breakables' states, the debris and
// broken ropes alive and the pole's tilt; at 1 s the barrel beside the fence is set off and every
// frame with a blast wave alive is printed. It fails unless the crates broke into debris and the
// hauler drove on through them, the barrel was destroyed and its blast wave gone after its frames, the
// pole broke onto its pin (the broken rope, tied to it, holds it upright), the rope
// became a broken rope, and the placement warning "### obj is sucking!!!" was logged for the
// misplaced crate alone.
//   breakables_run [GAME_FOLDER]
#include "Engine/world/World.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/CompositeObj.h"
#include "GameLogic/Objects/Base/JointedObj.h"
#include "GameLogic/Objects/BlastWave.h"
#include "GameLogic/Objects/BreakableObject.h"
#include "GameLogic/Objects/RopeObj.h"
#include "GameLogic/Objects/Vehicle.h"
#include "support/SceneWorldDouble.h"
#include "support/TestLog.h"
#include "support/demos/BreakablesCourse.h"
#include "support/demos/HeadlessCheck.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr float kFrame = 0.04f;
constexpr int kFrames = 100;
constexpr int kReportEvery = 12;
// The barrel beside the fence goes off once the hauler is through.
constexpr int kSetOffFrame = 25;

using testsupport::LiveCount;

bool Run(ai::GameLogic& logic)
{
    World world{WorldServices{}};
    // The scene graph that the models' nodes go to.
    testsupport::SceneWorldDouble scene;
    testsupport::BreakablesCourse course(logic, world);
    const size_t mark = testlog::Mark();
    if (!course.Start("breakables_run"))
        return false;
    ai::Vehicle& hauler = course.GetHauler();
    const ai::BreakableObject& pole = course.GetPole();

    int debrisSeen = 0;
    int waveFrames = 0;
    for (int frame = 1; frame <= kFrames; ++frame) {
        if (frame == kSetOffFrame)
            course.SetOffBarrel();
        course.Step(kFrame);
        debrisSeen = std::max(debrisSeen, LiveCount<ai::CompositeObj>());
        if (const int waves = LiveCount<ai::BlastWave>()) {
            ++waveFrames;
            std::printf("%.2fs blast waves %d\n", double(frame) * kFrame, waves);
        }
        if (frame % kReportEvery == 0 || frame == kFrames)
            std::printf("%.2fs hauler z %.2f speed %.2f | crates gone %d barrel gone %d pole state %d tilt %.1f | "
                        "debris %d broken ropes %d ropes %d\n",
                        double(frame) * kFrame, double(hauler.GetPosition().z),
                        double(hauler.GetLinearVelocity().Length()), course.CratesGone(),
                        int(course.IsBarrelGone()), pole.GetBreakableState(), double(course.PoleTilt()),
                        LiveCount<ai::CompositeObj>(), LiveCount<ai::JointedObj>(), LiveCount<ai::RopeObj>());
    }

    bool ok = true;
    const auto fail = [&ok](const char* text) {
        std::printf("FAIL: %s\n", text);
        ok = false;
    };
    constexpr int kCrates = 3;
    if (course.CratesGone() != kCrates)
        fail("a crate of the fence did not break");
    if (debrisSeen < kCrates + 1)
        fail("the crates and the barrel left no debris each");
    if (hauler.GetPosition().z < course.GetFenceZ() + 2.0f)
        fail("the hauler did not drive through the fence");
    if (!course.IsBarrelGone())
        fail("the barrel was not destroyed");
    // Made between two frames, the wave joins the main space in the next and is gone in the one after.
    if (waveFrames != 1)
        fail("the barrel's blast wave did not live for one frame after the one it was made in");
    if (pole.GetBreakableState() != ai::BS_BROKEN)
        fail("the pole did not break");
    if (!course.IsRopeGone() || LiveCount<ai::JointedObj>() != 1)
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
    return testsupport::RunHeadlessCheck(argc, argv, "breakables_run", testsupport::BreakablesCourse::Models(), Run,
                                         {"breakables as expected", "breakables not as expected"});
}
