// The extra text lines of a frame: a fixed list that every frame's drawing empties.
#include "ApplicationDoubles.h"
#include "support/CVarOverride.h"

namespace apptest {
namespace {

using namespace tkx;

class FrameTextLinesTest : public ApplicationTest {};

TEST_F(FrameTextLinesTest, FiftyFirstLineIsDroppedAndTheNextFrameStartsEmpty)
{
    TestApplication& application = Started();
    int countAfterUpdate = -1;
    std::string lastKept;
    application.onUpdate = [&] {
        for (int i = 1; i <= 51; ++i)
            (i % 2 ? application.AddStatLine(CStr(i)) : application.AddDebugText(CStr(i)));
        countAfterUpdate = application.GetFrameTextLines().GetCount();
        lastKept = application.GetFrameTextLines().GetLine(FrameTextLines::kCapacity - 1).c_str();
    };
    ASSERT_TRUE(application.Frame());
    EXPECT_EQ(countAfterUpdate, 50);
    EXPECT_EQ(lastKept, "50");
    EXPECT_EQ(application.GetFrameTextLines().GetCount(), 0);
    EXPECT_STREQ(application.GetFrameTextLines().GetLine(0).c_str(), "");

    application.onUpdate = [&] {
        application.AddStatLine(CStr("next"));
        countAfterUpdate = application.GetFrameTextLines().GetCount();
    };
    ASSERT_TRUE(application.Frame());
    EXPECT_EQ(countAfterUpdate, 1);
}

TEST_F(FrameTextLinesTest, AFrameThatDrawsNothingEmptiesTheListToo)
{
    // Not started: no device, so the frame's drawing ends at once. It is drawn here, on the main
    // thread.
    const test::CVarOverride mainThread(CVAR(mt_render_in_separate_thread), "no");
    TestApplication& application = Make();
    application.AddStatLine(CStr("stale"));
    application.Render();
    EXPECT_EQ(application.GetFrameTextLines().GetCount(), 0);
}

}  // namespace
}  // namespace apptest
