// The diagnostics of scripts: the assertion, the window's move, the dumps into files and into the
// log, and the switches without an effect.
#include "NativesFixture.h"

#include "Core/cvar/EngineConfig.h"
#include "Engine/ApplicationDoubles.h"
#include "Game/Natives/DiagnosticNatives.h"
#include "support/CVarOverride.h"

#include <filesystem>
#include <fstream>

namespace nativestest {
namespace {

// Checks the diagnostic natives by what they leave behind: assertion texts, window placements, log
// lines and files in the fixture's folder. Called from code, these natives return 1 when they
// accept their arguments and -1 when they refuse. The recorders gather everything until they are
// cleared or go out of scope, so the order of the calls and the extent of each capture decide what
// an expectation sees.
TEST_F(NativesTest, AssertFailsOnFalseNearZeroAndEveryOtherKind)
{
    // A number fails when its magnitude is at most about 0.0001: 0.00005 and -0.0001 fail while
    // -0.0002 passes. Values that are neither numbers nor booleans fail whatever they hold.
    const struct {
        const char* call;
        bool fails;
    } cases[] = {
        {"Assert('text')", true}, {"Assert(0.00005)", true},  {"Assert(-0.0001)", true}, {"Assert(false)", true},
        {"Assert(nil)", true},    {"Assert(CVector())", true}, {"Assert(1)", false},      {"Assert(true)", false},
        {"Assert(-0.0002)", false},
    };
    for (const auto& c : cases) {
        // Runs succeeds for the failing cases as well: the assertion is reported, but the script
        // goes on.
        EXPECT_TRUE(Runs(c.call));
        // The reported text is the fixed word exprValue, not the expression the script passed.
        EXPECT_EQ(asserts.texts(), c.fails ? std::vector<std::string>{"exprValue"} : std::vector<std::string>{})
            << c.call;
        asserts.clear();
    }
    EXPECT_TRUE(Runs("assert(select('#', Assert()) == 0)"));
    EXPECT_TRUE(asserts.texts().empty()) << "a wrong count refuses before the test";
}

TEST_F(NativesTest, SetWindowPosMovesAWindowOnlyOutOfFullScreen)
{
    auto owned = std::make_unique<apptest::WindowSystemDouble>();
    // The game takes ownership below, so the reference is kept to read the recorded placements
    // after the pointer has been moved away.
    apptest::WindowSystemDouble& windows = *owned;
    void* window = windows.CreateMainWindow("game", 800, 600, false);
    game.UseWindows(std::move(owned), window);
    {
        // This override ends with its block, before the second override of the same variable
        // begins.
        test::CVarOverride fullScreen(CVAR(r_fullScreen), "yes");
        EXPECT_EQ(Call(n_SetWindowPos, 40.0f, 30.0f), -1);
        EXPECT_TRUE(windows.placed.empty());
    }
    test::CVarOverride windowed(CVAR(r_fullScreen), "no");
    // The coordinates lose their fractions toward zero: -30.2 becomes -30, where rounding down
    // would give -31.
    EXPECT_EQ(Call(n_SetWindowPos, 40.7f, -30.2f), 1);
    ASSERT_EQ(windows.placed.size(), 1u);
    EXPECT_EQ(windows.placed[0].left, 40);
    EXPECT_EQ(windows.placed[0].top, -30);
    // The right and bottom fields carry the size and not an edge: with the left side at 40, an
    // edge would be 840.
    EXPECT_EQ(windows.placed[0].right, 800) << "the width kept";
    EXPECT_EQ(windows.placed[0].bottom, 600) << "the height kept";
    EXPECT_EQ(Call(n_SetWindowPos, 40.0f), -1);
    // A string of digits is not converted to a number.
    EXPECT_EQ(Call(n_SetWindowPos, "40", 30.0f), -1);
}

TEST_F(NativesTest, TheLogDumpsStandBetweenTheirBanners)
{
    {
        // The capture is confined to this block so that the sound dump below is compared against
        // its own lines only.
        test::LogCapture lines;
        EXPECT_EQ(Call(n_DumpOpenFiles), 1);
        EXPECT_EQ(lines.texts(), (std::vector<std::string>{"********** DUMPING OPEN FILES ********************",
                                                           "********** END DUMPING OPEN FILES ****************"}));
    }
    test::LogCapture lines;
    EXPECT_EQ(Call(n_DumpSoundInfo), 1);
    EXPECT_EQ(lines.texts(), (std::vector<std::string>{"********** DUMPING SOUND INFO ********************",
                                                       "Current sound nodes rendering: ",
                                                       "********** END DUMPING SOUND INFO ****************"}));
    EXPECT_EQ(Call(n_DumpSoundInfo, 1.0f), -1);
    EXPECT_EQ(Call(n_DumpOpenFiles, "all"), -1);
    EXPECT_EQ(Call(n_CheckMemory), 1);
    EXPECT_EQ(Call(n_VTuneSwitch), 1);
    EXPECT_EQ(Call(n_VTuneSwitch, true), -1);
}

TEST_F(PlayerNativesTest, TheSceneAndThePhysicsAreDumpedIntoTheNamedFiles)
{
    game.UseWorld(true);
    // Kept as named strings because the natives receive a bare pointer from c_str(), which is
    // valid only while these live.
    const std::string scene = (folder.path() / "scene.txt").string();
    const std::string physics = (folder.path() / "physics.xml").string();
    EXPECT_EQ(Call(n_DumpSceneGraph, scene.c_str()), 1);
    EXPECT_EQ(Call(n_DumpPhysicInfo, physics.c_str()), 1);
    // file_size throws when the file does not exist, so a dump that was never written also fails
    // here.
    EXPECT_TRUE(std::filesystem::file_size(scene) > 0);
    std::ifstream file(physics);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<Root"), std::string::npos) << text;
    EXPECT_EQ(Call(n_DumpSceneGraph, 1.0f), -1);
    EXPECT_EQ(Call(n_DumpPhysicInfo), -1);
}

}  // namespace
}  // namespace nativestest
