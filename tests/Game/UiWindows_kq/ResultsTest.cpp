// The results page on the widgets' bench: the rows' fade in time (half a second each, a quarter of
// a second between rows), the skip, a fade of no time, the values of the named statistics and
// the title of a level without a description.
#include "Core/Kernel.h"
#include "Core/ref_ptr.h"
#include "Engine/ui/DialogFile.h"
#include "Game/UiWindows_kq/Results.h"
#include "GameLogic/Statistic/IntMultStatistic.h"
#include "GameLogic/Statistic/IntStatistic.h"
#include "GameLogic/Statistic/StatisticClasses.h"
#include "GameLogic/Statistic/StatisticManager.h"
#include "support/TempFolder.h"
#include "support/ui/UiDoubles.h"

#include <string>

namespace resultstest {

// Checks the page's timing and texts by stepping it with chosen times instead of a running clock.
// Load builds a page whose child windows carry the names listed here, with the fade and pause
// passed in as attributes, and Alpha reads how far a row has faded in. The timing tests start the
// presentation, advance it in steps and compare row and alpha; the last test fills a statistics
// manager of its own and compares the captions. Rows count from 0 in the order of these names.
constexpr const char* kRows[] = {"vehiclesKilled_amount", "vehiclesKilled_score", "humanoidsKilled_amount",
                                 "humanoidsKilled_score", "itemsDestroyed_amount", "itemsDestroyed_score",
                                 "itemsCollected_amount", "itemsCollected_score", "questsCompleted_amount",
                                 "questsCompleted_score", "walkThrough_amount", "levelBonuses_score",
                                 "totalBonuses_score", "title"};

class ResultsTest : public ::testing::Test {
protected:
    // Puts the given time attributes into the page's node, so a test can leave one out. The
    // children start opaque white, which lets the tests see that the start of the presentation
    // lowers their alpha.
    ref_ptr<Results> Load(const std::string& times)
    {
        if (!tkx::g_Kernel->FindClass(Results::StaticClass()->m_name))
            tkx::g_Kernel->RegisterClass(Results::StaticClass());
        std::string children;
        for (const char* name : kRows)
            children += std::string("<Node name='") + name + "' class='Wnd' org='0 0 100 20' textColor='ffffffff'/>";
        const std::string path = folder.Write(
            "results.xml", "<Prefabs><Node name='results' class='Results' org='0 0 800 600' dollarColor='ff80ff80' "
                           "scoreColor='ffffd040' " + times + ">" + children + "</Node></Prefabs>");
        return ref_ptr<Results>(dynamic_cast<Results*>(LoadDialog(path.c_str())));
    }
    // The text alpha of the row's score window, else of its amount window.
    static int Alpha(const Results& results, int row)
    {
        // Row 5 has no score window and rows 6 and 7 have no amount window, so one of the two has
        // to stand in for the other.
        const Wnd* window = results.GetScoreWindow(row) ? results.GetScoreWindow(row) : results.GetAmountWindow(row);
        return int(window->GetTextColor() >> 24);
    }

    test::TempFolder folder;
    dlgtest::UiBench ui;
};

TEST_F(ResultsTest, RowsFadeInOneAfterTheOtherAndAKeyShowsThemAll)
{
    ref_ptr<Results> results = Load("animationTime='0.5' animationPause='0.25'");
    ASSERT_TRUE(results);
    // The page is valid although some rows lack a window, as the three null checks below spell
    // out.
    ASSERT_TRUE(results->HasStateFlag(Wnd::kStateValid));
    EXPECT_EQ(results->GetAmountWindow(6), nullptr);
    EXPECT_EQ(results->GetAmountWindow(7), nullptr);
    EXPECT_EQ(results->GetScoreWindow(5), nullptr);
    results->StartPresentation();
    // A waiting row has alpha 1, not 0.
    for (int row = 0; row < Results::kRowCount; ++row)
        EXPECT_EQ(Alpha(*results, row), 1) << row;
    // Elapsed time -> the row fading and its alpha.
    const struct {
        float dt;
        int row, alpha;
    } steps[] = {{0.25f, 0, 128}, {0.35f, 0, 255}, {0.2f, 1, 26}};
    // The alpha runs from 1 to 255 over half a second. 0.25 s gives 1 + 254 * 0.5 = 128. At 0.6 s
    // row 0 is full and in its pause. At 0.8 s the row's 0.75 s are over, and the 0.05 s left
    // count for row 1: 1 + 254 * 0.1 = 26.4, so 26.
    for (const auto& step : steps) {
        results->AdvancePresentation(step.dt);
        EXPECT_EQ(results->GetCurrentRow(), step.row) << step.dt;
        EXPECT_EQ(Alpha(*results, step.row), step.alpha) << step.dt;
    }
    EXPECT_EQ(Alpha(*results, 2), 1);
    // Ten seconds would cover the remaining rows, yet one call moves on by a single row and row 3
    // stays at its waiting alpha.
    results->AdvancePresentation(10.0f);
    EXPECT_EQ(results->GetCurrentRow(), 2) << "a long frame advances one row";
    EXPECT_EQ(Alpha(*results, 3), 1);
    // Called in the middle of row 2, so it has to fill both the row under way and those not yet
    // begun.
    results->SkipPresentation();
    EXPECT_FALSE(results->IsPresenting());
    for (int row = 0; row < Results::kRowCount; ++row)
        EXPECT_EQ(Alpha(*results, row), 255) << row;
}

TEST_F(ResultsTest, ThePresentationEndsAfterTheEighthRowAndAFadeOfNoTimeShowsEachRowAtOnce)
{
    // The second set leaves out animationTime, which stands for a fade of no time; a division by
    // it must not decide the alpha.
    for (const char* times : {"animationTime='0.5' animationPause='0.25'", "animationPause='0.25'"}) {
        ref_ptr<Results> results = Load(times);
        ASSERT_TRUE(results);
        results->StartPresentation();
        results->AdvancePresentation(0.1f);
        const bool instant = std::string(times).find("animationTime") == std::string::npos;
        // 0.1 s of a fade of 0.5 s gives 1 + 254 * 0.2 = 51.8, rounded to 52. Counting from 0
        // would give 51.
        EXPECT_EQ(Alpha(*results, 0), instant ? 255 : 52) << times;
        // One row per call, so eight calls take the page from row 0 past row 7.
        for (int frame = 0; frame < 8; ++frame)
            results->AdvancePresentation(10.0f);
        EXPECT_FALSE(results->IsPresenting()) << times;
        EXPECT_EQ(Alpha(*results, 7), 255) << times;
        results->AdvancePresentation(10.0f);
        // The row number stops at the count, so a further step must not use it as an index.
        EXPECT_EQ(results->GetCurrentRow(), Results::kRowCount) << "nothing changes afterwards: " << times;
    }
}

TEST_F(ResultsTest, ValuesComeFromTheNamedStatisticsAndAnUndescribedLevelIsMissing)
{
    // Kept for the whole test, since the statistics below are created by kind.
    const statisticclasses::RegisteredKinds kinds;
    ai::StatisticManager statistics;
    ai::g_StatisticManager = &statistics;
    ref_ptr<Results> results = Load("animationTime='0.5' animationPause='0.25'");
    ASSERT_TRUE(results);
    // No level is loaded: the level's statistics have the bare names.
    for (int kill = 0; kill < 3; ++kill)
        statistics.GetStatistic<ai::IntMultStatistic>("EasyEnemyKilled")->Add(100);
    // Row 0 adds up both kinds of enemies: 3 + 1 kills make 4, and 3 * 100 + 1500 make 1800.
    statistics.GetStatistic<ai::IntMultStatistic>("HardEnemyKilled")->Add(1500);
    statistics.GetStatistic<ai::IntStatistic>("BonusTotal")->Add(2500);
    results->FillStatistics();
    results->UpdateTitle();
    ai::g_StatisticManager = nullptr;
    EXPECT_EQ(results->GetAmountWindow(0)->GetCaption(), "4");
    // Two colours of eight digits, one for the dollar sign and one for the number, so @ffffd040 is
    // followed by 1 800.
    EXPECT_EQ(results->GetScoreWindow(0)->GetCaption(), "@ff80ff80#$ @ffffd0401 800");
    // No time was recorded, and the row shows a zero time instead of staying empty.
    EXPECT_EQ(results->GetAmountWindow(5)->GetCaption(), "00:00");
    EXPECT_EQ(results->GetScoreWindow(6)->GetCaption(), "@ff80ff80#$ @ffffd0402 500");
    // The same 2 500 as in row 6: the 1 800 of the kills is not added to the total.
    EXPECT_EQ(results->GetScoreWindow(7)->GetCaption(), "@ff80ff80#$ @ffffd0402 500");
    const CStr title = dynamic_cast<Wnd*>(results->FindChild("title"))->GetCaption();
    EXPECT_NE(title.FindStr(": @ffffffff_MISSING"), -1) << title.c_str();
}

}  // namespace resultstest
