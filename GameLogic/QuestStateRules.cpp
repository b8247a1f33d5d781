// One quest's rules: taking, settling, the SubQuestsCondition, the ConditionToGive and the time
// limit.
#include "Core/Log.h"
#include "GameLogic/Quest.h"
#include "GameLogic/QuestState.h"

#include <algorithm>

namespace ai {

namespace {

void LogRuleError(const CStr& text)
{
    tkx::LogLine(tkx::LOG_ERROR, text);
}

// Tells whether one preceding quest meets the required state. A missing state never passes, so
// under GIVE_WHEN_ALL it holds the following quest back.
bool PassesCondition(const QuestState* state, QuestGiveState required)
{
    if (!state)
        return false;
    switch (required) {
    case GIVE_ON_COMPLETE:
        return state->GetCompleteStatus() == QuestState::COMPLETE;
    case GIVE_ON_FAILED:
        return state->GetCompleteStatus() == QuestState::FAILED;
    case GIVE_ON_TAKEN:
        return state->IsTaken();
    }
    return false;
}

}  // namespace

// Taking twice is refused silently, taking an unavailable quest with an error line. The effect on
// other quests is left to the caller, as in TakeQuest, which runs Recalc after a true result.
bool QuestState::Take()
{
    if (m_taken)
        return false;
    if (!m_canBeGiven) {
        const Quest* quest = GetQuest();
        LogRuleError(CStr("Error: attempt to take a quest which cannot be given: '") + (quest ? quest->GetName() : CStr()) + "'");
        return false;
    }
    // The flag and time are set before the notification, so a script hook that asks about this
    // quest already sees it taken, and a nested Take does nothing.
    m_taken = true;
    m_takeTime = QuestStateManager::GetGameTimeMs();
    m_manager.OnQuestTaken(*this);
    return true;
}

// A quest with sub-quests is refused even when already settled, because its status may only follow
// from theirs in RecalcCompleteStatus. The quest need not be taken.
bool QuestState::Complete()
{
    const Quest* quest = GetQuest();
    if (quest && !quest->GetSubQuests().empty()) {
        LogRuleError(CStr("Error: the status COMPLETE is set directly for the non-leaf quest: '") + quest->GetName() + "'");
        return false;
    }
    if (m_completeStatus != NOT_COMPLETE)
        return false;
    m_completeStatus = COMPLETE;
    m_manager.OnCompleteStatusChanged(*this);
    return true;
}

// Unlike Complete, this also works on a quest with sub-quests. Its open sub-quests fail only once
// Recalc runs for it.
bool QuestState::Fail()
{
    if (m_completeStatus != NOT_COMPLETE)
        return false;
    m_completeStatus = FAILED;
    m_manager.OnCompleteStatusChanged(*this);
    return true;
}

// Looks up to the parent first and, if the quest is still open, down to the sub-quests. A settled
// status is final, so each quest is notified at most once here.
void QuestState::RecalcCompleteStatus()
{
    const Quest* quest = GetQuest();
    if (m_completeStatus != NOT_COMPLETE || !quest)
        return;
    const QuestManager& quests = *m_manager.GetQuestManager();
    if (const QuestState* parent = m_manager.GetQuestStateByIndex(quest->GetParentId())) {
        const Quest* parentQuest = quests.GetQuest(parent->m_questId);
        const bool xorParent = parentQuest && parentQuest->GetSubQuestsCondition() == SUBQUESTS_XOR;
        // A completed "and" or "or" parent leaves its open sub-quests open; only "xor" closes them
        // on completion.
        if (parent->m_completeStatus == FAILED || (xorParent && parent->m_completeStatus == COMPLETE))
            m_completeStatus = FAILED;
    }
    const tkx::Vector<int>& subQuests = quest->GetSubQuests();
    if (m_completeStatus == NOT_COMPLETE && !subQuests.empty()) {
        int complete = 0;
        int failed = 0;
        for (int id : subQuests) {
            const QuestState* sub = m_manager.GetQuestStateByIndex(id);
            const CompleteStatus status = sub ? sub->m_completeStatus : NOT_COMPLETE;
            // The increment sits inside the condition and must stay ahead of the "xor" test, or
            // completed sub-quests of the other kinds would not be counted.
            if (status == COMPLETE && ++complete > 1 && quest->GetSubQuestsCondition() == SUBQUESTS_XOR)
                LogRuleError(CStr("Error in quest runtime: Two subquests are complete for XOR quest '") + quest->GetName() + "'");
            failed += status == FAILED;
        }
        const int count = static_cast<int>(subQuests.size());
        const bool open = complete + failed < count;
        switch (quest->GetSubQuestsCondition()) {
        case SUBQUESTS_AND:
            // With one sub-quest complete, one failed and one open, the quest fails at once; with
            // IsCheckAll it waits until the third is settled.
            if (!(quest->IsCheckAll() && open))
                m_completeStatus = complete == count ? COMPLETE : failed > 0 ? FAILED : NOT_COMPLETE;
            break;
        case SUBQUESTS_OR:
            // The same three sub-quests complete an "or" quest at once, or after the third settles
            // with IsCheckAll. It fails only when all have failed.
            if (!(quest->IsCheckAll() && open))
                m_completeStatus = failed == count ? FAILED : complete > 0 ? COMPLETE : NOT_COMPLETE;
            break;
        case SUBQUESTS_XOR:
            // IsCheckAll has no say here: the first completed sub-quest settles the quest, and
            // Recalc then fails the open ones.
            m_completeStatus = failed == count ? FAILED : complete > 0 ? COMPLETE : NOT_COMPLETE;
            break;
        }
    }
    if (m_completeStatus != NOT_COMPLETE)
        m_manager.OnCompleteStatusChanged(*this);
}

// The flag is worked out anew on every call, so it can also turn back to false, which is not
// announced.
void QuestState::RecalcCanBeGiven()
{
    const Quest* quest = GetQuest();
    if (!quest)
        return;
    const bool before = m_canBeGiven;
    const tkx::Vector<int>& preceding = quest->GetPrecedingQuests();
    const Quest::ConditionToGive& condition = quest->GetConditionToGive();
    const auto passes = [&](int id) { return PassesCondition(m_manager.GetQuestStateByIndex(id), condition.state); };
    // The empty list needs its own branch, since any_of over nothing is false and such a quest
    // would never become available.
    if (preceding.empty())
        m_canBeGiven = true;
    else if (condition.quantifier == GIVE_WHEN_ALL)
        m_canBeGiven = std::all_of(preceding.begin(), preceding.end(), passes);
    else
        m_canBeGiven = std::any_of(preceding.begin(), preceding.end(), passes);
    // Only the change from false to true counts, so repeated evaluations neither announce nor take
    // again. Take needs the flag set above. PropagateCanBeGiven evaluates the following quests
    // after this call, so those waiting for GIVE_ON_TAKEN see the automatic take.
    if (m_canBeGiven && !before) {
        m_manager.OnQuestCanBeGiven(*this);
        if (quest->IsAutomatic())
            Take();
    }
}

void QuestState::CheckTimeLimit()
{
    const Quest* quest = GetQuest();
    if (!m_taken || !quest || !quest->HasTimeLimit() || m_completeStatus != NOT_COMPLETE)
        return;
    // The limit itself is still in time: taken at 1000 with a limit of 60000, the quest is open at
    // 61000 and fails at a check from 61001 on.
    if (QuestStateManager::GetGameTimeMs() - m_takeTime > quest->GetTimeForComplete())
        Fail();
}

}  // namespace ai
