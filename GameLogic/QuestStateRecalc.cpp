// The rules across quests: a change climbs from the quest through its ancestors and spreads
// availability along the following links.
#include "Core/Log.h"
#include "GameLogic/Quest.h"
#include "GameLogic/QuestState.h"

namespace ai {

void QuestStateManager::Recalc(int questId)
{
    tkx::LogLine(tkx::LOG_INFO, "\tRecalc begin...");
    const QuestManager* quests = GetQuestManager();
    // Repeated names can make a quest its own ancestor: the climb stops after as many steps as
    // there are quests.
    int steps = quests ? quests->GetQuestCount() : 0;
    for (int id = questId; steps-- > 0; ) {
        QuestState* state = GetQuestStateByIndex(id);
        const Quest* quest = quests->GetQuest(id);
        if (!state || !quest)
            break;
        state->RecalcCompleteStatus();
        PropagateCanBeGiven(std::deque<int>{id});
        if (quest->GetSubQuestsCondition() == SUBQUESTS_XOR || state->GetCompleteStatus() == QuestState::FAILED)
            for (int sub : quest->GetSubQuests())
                if (QuestState* subState = GetQuestStateByIndex(sub))
                    subState->RecalcCompleteStatus();
        if (state->GetCompleteStatus() == QuestState::COMPLETE)
            FailOtherMembers(*state);
        id = quest->GetParentId();
    }
    tkx::LogLine(tkx::LOG_INFO, "\tRecalc end...");
}

// A quest waiting in the queue is evaluated once there after every change that appended it
// again, so it is not appended twice: a lattice of quests costs one evaluation per quest and
// path length instead of one per path.
void QuestStateManager::PropagateCanBeGiven(std::deque<int> queue)
{
    const QuestManager* quests = GetQuestManager();
    const int count = GetStateCount();
    if (!quests || count == 0)
        return;
    tkx::Vector<bool> waiting(count, false);
    for (int id : queue)
        if (id >= 0 && id < count)
            waiting[id] = true;
    // A loop of PrecedingQuests (reported at the load) would go round for ever.
    int64_t budget = int64_t(count) * count + count;
    while (!queue.empty()) {
        const int id = queue.front();
        queue.pop_front();
        QuestState* state = GetQuestStateByIndex(id);
        const Quest* quest = quests->GetQuest(id);
        if (!state || !quest)
            continue;
        waiting[id] = false;
        if (budget-- == 0) {
            tkx::LogLine(tkx::LOG_ERROR, "Error: quests stop being given at a loop of PrecedingQuests");
            return;
        }
        state->RecalcCanBeGiven();
        for (int following : quest->GetFollowingQuests()) {
            if (following < 0 || following >= count || waiting[following])
                continue;
            waiting[following] = true;
            queue.push_back(following);
        }
    }
}

void QuestStateManager::FailOtherMembers(const QuestState& completed)
{
    const QuestManager::Mutex* group = GetQuestManager()->FindMutex(completed.GetQuestId());
    if (!group)
        return;
    for (int member : *group) {
        QuestState* state = GetQuestStateByIndex(member);
        if (member == completed.GetQuestId() || !state || state->GetCompleteStatus() != QuestState::NOT_COMPLETE)
            continue;
        state->m_completeStatus = QuestState::FAILED;
        OnCompleteStatusChanged(*state);
        Recalc(member);
    }
}

}  // namespace ai
