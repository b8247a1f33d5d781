/*
 * Fills the results rows from the statistics and fades them in one at a time. ReadFromXmlNode
 * binds the row windows and sets kStateValid only if all were found; OnShow and OnInterfaceEvent
 * check that flag before touching them. OnShow writes the title and the numbers, while the fade is
 * separate: StartPresentation hides the rows, each shown frame calls AdvancePresentation, and
 * SkipPresentation or the end of the last row stops it. Values and alpha do not depend on each
 * other, so the numbers can be refreshed during a fade.
 */
#include "Game/UiWindows_kq/Results.h"

#include "Core/Log.h"
#include "Core/xml/XmlRead.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiManager/WndControls.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/UiMisc/LevelInfoManager.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/Statistic/IntIntRatioStatistic.h"
#include "GameLogic/Statistic/IntMultStatistic.h"
#include "GameLogic/Statistic/IntStatistic.h"
#include "GameLogic/Statistic/StatisticManager.h"
#include "GameLogic/Statistic/TimeStatistic.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

tkx::Class Results::s_class = {"Results", sizeof(Results), tkx::CreateInstanceOf<Results>, &Wnd::StaticClass};

namespace {

constexpr int kRowHidden = 1, kRowOpaque = 255;
// These index both kRowChildren and m_rows, so a change in the order of the rows has to be made
// here too.
constexpr int kTimeRow = 5, kLevelBonusRow = 6, kTotalBonusRow = 7;

// The children of the rows, amount before score; null where the row has none.
constexpr const char* kRowChildren[Results::kRowCount][2] = {
    {"vehiclesKilled_amount", "vehiclesKilled_score"},
    {"humanoidsKilled_amount", "humanoidsKilled_score"},
    {"itemsDestroyed_amount", "itemsDestroyed_score"},
    {"itemsCollected_amount", "itemsCollected_score"},
    {"questsCompleted_amount", "questsCompleted_score"},
    {"walkThrough_amount", nullptr},
    {nullptr, "levelBonuses_score"},
    {nullptr, "totalBonuses_score"},
};

// The multiplying statistics of rows 0, 1, 2 and 4.
const std::initializer_list<const char*> kMultRows[] = {
    {"EasyEnemyKilled", "HardEnemyKilled", "MiniBossesKilled"},
    {"ZombieKilled", "DetonatingZombieKilled"},
    {"MushroomsDestroyed"},
};
// Runs parallel to kMultRows: the sums of entry i go to row kMultRowIndex[i], so both need the
// same length.
constexpr int kMultRowIndex[] = {0, 1, 2};
const std::initializer_list<const char*> kQuestStatistics = {"MainTaskPerformed", "AuxTaskPerformed",
                                                             "CollectionCompleted"};
constexpr int kQuestRow = 4, kItemsCollectedRow = 3;

// The fade's alpha after elapsed seconds of a fade of time seconds; a fade of no time is done.
int RowFadeAlpha(float elapsed, float time)
{
    // Also keeps the division below from dividing by zero.
    if (time <= 0)
        return kRowOpaque;
    // Maps the fade onto 1 to 255: at 0 seconds the result is 1, and 1 second of 2 gives 0.5 * 254
    // + 1 = 128.
    return std::clamp(int(std::lround(elapsed / time * 254.0f + 1.0f)), kRowHidden, kRowOpaque);
}



// Sums of counts and of products of the level's multiplying statistics of the names.
void SumMultiplyingStatistics(const std::initializer_list<const char*>& names, const CStr& level, int& amount, int& score)
{
    // Both outputs are reset here, so callers can reuse their variables. The statistic's key is
    // the name followed directly by the level's name, and one that is not found adds nothing.
    // ai::g_StatisticManager must exist, which FillStatistics checks beforehand.
    amount = score = 0;
    for (const char* name : names)
        if (auto* statistic = ai::g_StatisticManager->GetStatistic<ai::IntMultStatistic>(CStr(name) + level)) {
            amount += statistic->GetCount();
            score += statistic->GetProduct();
        }
}

}  // namespace

Object* Results::Clone() const { return FreshInstance<Results>(); }

bool Results::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!Wnd::ReadFromXmlNode(file, node))
        return false;
    ReadXmlColour(node, "dollarColor", m_dollarColor, "Results::ReadFromXmlNode");
    ReadXmlColour(node, "scoreColor", m_scoreColor, "Results::ReadFromXmlNode");
    ReadXmlColour(node, "titleLblColor", m_titleLblColor, "Results::ReadFromXmlNode");
    ReadXmlColour(node, "titleLevelNameColor", m_titleLevelNameColor, "Results::ReadFromXmlNode");
    ReadXmlSeconds(node, "animationTime", m_animationTime, "Results::ReadFromXmlNode");
    ReadXmlSeconds(node, "animationPause", m_animationPause, "Results::ReadFromXmlNode");
    bool bound = true;
    for (int row = 0; row < kRowCount; ++row) {
        // A null name means the row has no such window and does not count as a failure. One named
        // child that is missing makes bound false for good, yet the loop goes on and binds the
        // rest.
        const auto bind = [&](const char* name) {
            Wnd* child = name ? BindControl<Wnd>(this, name) : nullptr;
            bound = bound && (child || !name);
            return child;
        };
        m_rows[size_t(row)].amount = bind(kRowChildren[row][0]);
        m_rows[size_t(row)].score = bind(kRowChildren[row][1]);
    }
    m_title = BindControl<Wnd>(this, "title");
    bound = bound && m_title;
    SetStateFlag(kStateValid, bound);
    if (!bound)
        tkx::LogLine(tkx::LOG_INFO, "Results was inited with errors");
    // Missing controls do not fail the read; they only leave kStateValid off.
    return true;
}

bool Results::OnShow()
{
    if (HasControls()) {
        UpdateTitle();
        FillStatistics();
    }
    return Wnd::OnShow();
}

bool Results::OnDetach()
{
    // Detaching in the middle of a fade would otherwise leave rows partly transparent for the next
    // showing.
    SkipPresentation();
    return Wnd::OnDetach();
}

// The rows fade in over the intermission, which holds the game paused: on the real frame time.
bool Results::OnInterfaceEvent(const UiEventParam&, int id)
{
    if (HasControls() && id == UIE_FRAME_SHOWN)
        AdvancePresentation(GetRealFrameSeconds());
    return true;
}

void Results::StartPresentation()
{
    m_presenting = true;
    m_currentRow = 0;
    m_elapsed = 0;
    SetAllRowsAlpha(kRowHidden);
}

void Results::SkipPresentation()
{
    // Without a running presentation the rows' alpha is left untouched, so OnDetach can call this
    // every time.
    if (!m_presenting)
        return;
    m_presenting = false;
    SetAllRowsAlpha(kRowOpaque);
}

void Results::AdvancePresentation(float dt)
{
    if (!m_presenting)
        return;
    m_elapsed += dt;
    const float time = m_animationTime, pause = m_animationPause;
    int alpha;
    if (m_elapsed >= time + pause) {
        // Past the last row the presentation ends before SetRowAlpha, which would index beyond
        // m_rows.
        if (++m_currentRow >= kRowCount) {
            m_presenting = false;
            return;
        }
        m_elapsed -= time + pause;
        alpha = RowFadeAlpha(m_elapsed, time);
    } else if (m_elapsed >= time) {
        // The pause after the fade: the row stays fully visible until the next one starts.
        alpha = kRowOpaque;
    } else {
        alpha = RowFadeAlpha(m_elapsed, time);
    }
    SetRowAlpha(m_currentRow, alpha);
}

// Uses m_title without a check, so the controls must have been bound. A level without an entry is
// shown as its name with "_MISSING" appended.
void Results::UpdateTitle()
{
    const CStr level = GetCurrentLevelName();
    IUiManager* ui = RunningUiManager();
    const LevelInfoManager* levels = ui ? ui->GetLevelInfoManager() : nullptr;
    const LevelInfo* info = levels ? levels->GetLevelInfo(level) : nullptr;
    const CStr fullName = info ? info->fullName : FormatStr("%s_MISSING", level.c_str());
    m_title->SetCaption(FormatStr("@%08x%s: @%08x%s", m_titleLblColor, GetUiText("MissionResults").c_str(),
                                  m_titleLevelNameColor, fullName.c_str()));
}

void Results::FillStatistics()
{
    // Without the manager the rows keep the captions they have.
    if (!ai::g_StatisticManager)
        return;
    ai::StatisticManager& statistics = *ai::g_StatisticManager;
    const CStr level = GetCurrentLevelName();
    int amount = 0, score = 0;
    for (size_t i = 0; i < std::size(kMultRows); ++i) {
        SumMultiplyingStatistics(kMultRows[i], level, amount, score);
        SetAmount(kMultRowIndex[i], amount);
        SetScore(kMultRowIndex[i], score);
    }
    // The ratio statistics hold the number of items in the denominator and the money in the
    // numerator; the usual and the rare items are added into one row.
    amount = score = 0;
    for (const char* name : {"UsualItemsPicked", "RareItemsPicked"})
        if (auto* picked = statistics.GetStatistic<ai::IntIntRatioStatistic>(CStr(name) + level)) {
            amount += picked->GetDenominator();
            score += picked->GetNumerator();
        }
    SetAmount(kItemsCollectedRow, amount);
    SetScore(kItemsCollectedRow, score);
    SumMultiplyingStatistics(kQuestStatistics, level, amount, score);
    SetAmount(kQuestRow, amount);
    SetScore(kQuestRow, score);
    if (Wnd* time = m_rows[kTimeRow].amount) {
        const auto* spent = statistics.GetStatistic<ai::TimeStatistic>(CStr("GameTime") + level);
        // Shown as hours and minutes, with the seconds cut off: 5430000 ms is 90 whole minutes,
        // "01:30". A missing statistic gives "00:00".
        const int64_t minutes = spent ? spent->GetMilliseconds() / 60000 : 0;
        time->SetCaption(FormatStr("%02d:%02d", int(minutes / 60), int(minutes % 60)));
    }
    // The same statistic name is used twice: with the level's name appended it is the level's
    // bonus, alone it is the total of the game.
    const auto* levelBonus = statistics.GetStatistic<ai::IntStatistic>(CStr("BonusTotal") + level);
    SetScore(kLevelBonusRow, levelBonus ? levelBonus->GetCount() : 0);
    const auto* totalBonus = statistics.GetStatistic<ai::IntStatistic>(CStr("BonusTotal"));
    SetScore(kTotalBonusRow, totalBonus ? totalBonus->GetCount() : 0);
}

// A row without an amount window is skipped, so callers need not know which rows have one.
void Results::SetAmount(int row, int value)
{
    if (Wnd* window = m_rows[size_t(row)].amount) {
        CStr text;
        FormatGroupedNumber(value, text);
        window->SetCaption(text);
    }
}

void Results::SetScore(int row, int value)
{
    if (Wnd* window = m_rows[size_t(row)].score) {
        CStr text;
        FormatGroupedNumber(value, text);
        // Two colour codes in one caption, one for the dollar sign and one for the number.
        window->SetCaption(FormatStr("@%08x#$ @%08x%s", m_dollarColor, m_scoreColor, text.c_str()));
    }
}

// Either window can be null, as in the time row, which has no score, and the bonus rows, which
// have no amount.
void Results::SetRowAlpha(int row, int alpha)
{
    const Row& windows = m_rows[size_t(row)];
    if (windows.score)
        SetWndTextAlpha(windows.score, alpha);
    if (windows.amount)
        SetWndTextAlpha(windows.amount, alpha);
}

void Results::SetAllRowsAlpha(int alpha)
{
    for (int row = 0; row < kRowCount; ++row)
        SetRowAlpha(row, alpha);
}
