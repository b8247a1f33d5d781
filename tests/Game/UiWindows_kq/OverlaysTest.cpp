// The countdown, the quest counter and the money on the widgets' bench: the clock's text and
// colours, its end, a threshold that leaves no span to blend over, the counter's range and its
// bar without a maximum, and the money's text in a colour of a small alpha.
#include "Core/Kernel.h"
#include "Core/ref_ptr.h"
#include "Engine/ui/DialogFile.h"
#include "Game/UiWindows_kq/QuestCounter.h"
#include "Game/UiWindows_kq/ScoreWnd.h"
#include "Game/UiWindows_kq/TimerWnd.h"
#include "support/TempFolder.h"
#include "support/ui/UiDoubles.h"

#include <string>

namespace overlaystest {

// Builds one widget from a line of markup, drives it by hand and reads back its texts, colours and
// widths. Load writes the node to a file in the temporary folder and has the dialog loader create
// the window; Timer goes through Load with fixed attributes and leaves the threshold to the test.
// The tests pass their own time steps to Tick, or change the counter and the score directly, so
// the expected values don't depend on real time.
class OverlaysTest : public ::testing::Test {
protected:
    template <class T> ref_ptr<T> Load(const std::string& node)
    {
        // The kernel is global and outlives a test, so the class may be registered already.
        if (!tkx::g_Kernel->FindClass(T::StaticClass()->m_name))
            tkx::g_Kernel->RegisterClass(T::StaticClass());
        const std::string path = folder.Write("overlay.xml", "<Prefabs>" + node + "</Prefabs>");
        // A node of another class gives null here, and the tests stop on it with ASSERT_TRUE.
        return ref_ptr<T>(dynamic_cast<T*>(LoadDialog(path.c_str())));
    }
    ref_ptr<TimerWnd> Timer(const char* threshold)
    {
        return Load<TimerWnd>(std::string("<Node name='t' class='TimerWnd' org='0 0 100 40' startColor='ffffffff' "
                                          "finishColor='ff000000' twinkleColor='00ff0000' twinkleFrequency='1' "
                                          "textRect='0 0 100 40' twinkleThreshold='") +
                              threshold + "'/>");
    }

    test::TempFolder folder;
    dlgtest::UiBench ui;
};

TEST_F(OverlaysTest, TheCountdownShowsMinutesAndSecondsBlendsThenBlinksAndEndsOnce)
{
    ref_ptr<TimerWnd> timer = Timer("0.2");
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->GetTime(), 0.0f) << "inactive";
    timer->Start(125.5f);
    // 125.46 s are left, shown with the fraction dropped. The blend stands at 0.9996, and 254.9
    // has to round to ff: cutting it off would give fe.
    timer->Tick(0.04f);
    EXPECT_EQ(timer->GetCaption(), "02:05");
    EXPECT_EQ(timer->GetTextColor(), 0xffffffffu) << "the start colour at the start";
    timer->SetTime(75.3f);
    // A step of no time recomputes the colour without moving the clock. 127.5 rounds up to 128,
    // hence 80 in the channels.
    timer->Tick(0.0f);
    // Half way between the start and the threshold (25.1 s): half way between the colours.
    EXPECT_EQ(timer->GetTextColor(), 0xff808080u);
    timer->SetTime(10.0f);
    timer->Tick(0.1f);
    EXPECT_EQ(timer->GetTextColor(), 0xff000000u) << "below the threshold: the finish colour first";
    timer->Tick(0.5f);
    EXPECT_EQ(timer->GetTextColor(), 0x00ff0000u) << "then the blink colour after half a period";
    // 9.4 s are left, so this step runs past the end and the timer goes inactive without Stop.
    timer->Tick(20.0f);
    EXPECT_FALSE(timer->IsActive());
    timer->Stop();
    EXPECT_FALSE(timer->IsActive());
}

TEST_F(OverlaysTest, AThresholdOfOneOrAStartOfNothingKeepsTheStartColour)
{
    // Both cases put the threshold on the start, 1 * 10 = 10 s and 0 * 0 = 0 s, so dividing by the
    // span would divide by zero.
    for (const float start : {10.0f, 0.0f}) {
        ref_ptr<TimerWnd> timer = Timer(start > 0 ? "1" : "0");
        ASSERT_TRUE(timer);
        timer->Start(start);
        // Above both thresholds, so the blink colours can't take over.
        timer->SetTime(20.0f);
        timer->Tick(0.04f);
        EXPECT_EQ(timer->GetTextColor(), 0xffffffffu) << start;
    }
}

TEST_F(OverlaysTest, TheCounterStaysInItsRangeAndDrawsNoBarWithoutAMaximum)
{
    ref_ptr<QuestCounter> counter = Load<QuestCounter>(
        "<Node name='q' class='QuestCounter' org='0 0 400 40' barRect='0 0 300 20' curValColor='ff00ff00' "
        "remainValColor='ffff0000'/>");
    ASSERT_TRUE(counter);
    counter->Setup(5);
    // 7 is cut to the maximum of 5: nothing remains, and the bar is 300 * 5 / 5 wide.
    counter->IncValue(7);
    EXPECT_EQ(counter->GetValue(), 5);
    // Eight digits of colour, then the number: @ff00ff00 and 5.
    EXPECT_EQ(counter->GetDoneText(), "@ff00ff005");
    EXPECT_EQ(counter->GetRemainingText(), "@ffff00000");
    EXPECT_EQ(counter->FilledWidth(), 300.0f);
    counter->IncValue(-10);
    EXPECT_EQ(counter->GetValue(), 0);
    EXPECT_EQ(counter->FilledWidth(), 0.0f);
    counter->Setup(0);
    counter->IncValue(3);
    EXPECT_EQ(counter->GetValue(), 0);
    EXPECT_EQ(counter->FilledWidth(), 0.0f) << "no maximum, no bar";
}

TEST_F(OverlaysTest, TheMoneyIsGroupedAfterADollarSignInItsColourOfEightDigits)
{
    ref_ptr<ScoreWnd> score =
        Load<ScoreWnd>("<Node name='s' class='ScoreWnd' org='0 0 300 30' valColor='0f80ff80' tipColor='ffffd040'/>");
    ASSERT_TRUE(score);
    score->SetScore(1234567);
    EXPECT_EQ(score->GetValueText(), "@0f80ff80#$ 1 234 567");
    // rfind from position 0 can match at the start alone, so this tests a prefix.
    EXPECT_EQ(std::string(score->GetLabelText().c_str()).rfind("@ffffd040Score", 0), 0u) << "the label in its colour";
}

}  // namespace overlaystest
