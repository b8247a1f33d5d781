/*
 * Carries out what follows when a quest's state changes: log lines, application events, the
 * scripts named in the definition and the player's bonuses. States and definitions share one
 * index, the quest id, and a state fetches its definition from the global quest manager at each
 * use, so the handlers here first check that there is one. Two further paths work on the states
 * themselves: the periodic check of time limits and the failing of taken quests that may not go
 * along to the next map.
 */
#include "GameLogic/QuestState.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/script/ScriptServer.h"
#include "Core/script/sArgStack.h"
#include "Engine/tkxapp.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Quest.h"
#include "GameLogic/QuestStateScripts.h"

#include <algorithm>
#include <cstring>

namespace ai {

tkx::Class QuestStateManager::s_class = {"QuestStateManager", sizeof(QuestStateManager),
                                         tkx::CreateInstanceOf<QuestStateManager>, &Object::StaticClass, -1,
                                         g_questStateScriptMethods};

namespace {

// A script text with one of these is code; another is the name of a global function.
constexpr const char* kCodeCharacters = " :.;,(){}[]";
// The player's bonus kinds for a completed quest.
constexpr int kMainQuestBonus = 22;
constexpr int kSideQuestBonus = 24;
// Update calls between two checks of the time limits.
constexpr uint32_t kUpdatesPerTimeCheck = 100;

void LogQuestInfo(const CStr& text)
{
    tkx::LogLine(tkx::LOG_INFO, text);
}

// The format must hold exactly one %s, for the name, and no other conversion.
CStr QuestLine(const char* format, const Quest& quest)
{
    return FormatStr(format, quest.GetName().c_str());
}

// Without an application object the event is dropped.
void PostQuestEvent(int type, int questId)
{
    if (tkx::APP0)
        tkx::APP0->PostEvent(type, questId);
}

// The fast-completion seconds and the task bonus of a completed quest to the local player.
void PayCompletion(const QuestState& state, const Quest& quest)
{
    Player* player = Player::GetLocal();
    if (!player)
        return;
    // The take test must come first, as GetTakeTime asserts it. With a limit of 60000 ms and 45500
    // ms elapsed, 14500 ms remain and the division cuts them to 14 seconds. At or past the limit
    // only this bonus is left out; the one below is still paid.
    if (state.IsTaken() && quest.HasTimeLimit()) {
        const int64_t elapsed = QuestStateManager::GetGameTimeMs() - state.GetTakeTime();
        if (elapsed < quest.GetTimeForComplete())
            player->AddFastCompletionBonus(static_cast<int>((quest.GetTimeForComplete() - elapsed) / 1000));
    }
    player->GiveBonus(quest.IsMain() ? kMainQuestBonus : kSideQuestBonus);
}

}  // namespace

// Game time in milliseconds, the same clock the time limits are measured on; 0 when there is no
// object container.
int64_t QuestStateManager::GetGameTimeMs()
{
    return theObjects ? theObjects->GetGameTime().GetMs() : 0;
}

// Null when no definitions are loaded or the id is outside them.
const Quest* QuestState::GetQuest() const
{
    const QuestManager* quests = m_manager.GetQuestManager();
    return quests ? quests->GetQuest(m_questId) : nullptr;
}

int64_t QuestState::GetTakeTime() const
{
    tkx::Assert(m_taken, "m_bIsTaken");
    return m_takeTime;
}

QuestStateManager::QuestStateManager() = default;

QuestStateManager::~QuestStateManager() = default;

// Not a copy: after the assert the caller gets a new manager without this one's states, and owns
// it.
Object* QuestStateManager::Clone() const
{
    tkx::Assert(false, "0");
    return new QuestStateManager();
}

QuestState* QuestStateManager::GetQuestStateByIndex(int id) const
{
    return id >= 0 && id < GetStateCount() ? m_states[id].get() : nullptr;
}

// An unknown name becomes id -1, which the index check below turns into null.
QuestState* QuestStateManager::GetStateByName(const CStr& name) const
{
    const QuestManager* quests = GetQuestManager();
    return quests ? GetQuestStateByIndex(quests->GetQuestId(name)) : nullptr;
}

const QuestManager* QuestStateManager::GetQuestManager() const
{
    return g_QuestManager;
}

void QuestStateManager::RunQuestScript(const CStr& text, const CStr& chunkName)
{
    ScriptServer* scripts = tkx::g_Kernel ? tkx::g_Kernel->GetScriptServer() : nullptr;
    if (text.IsEmpty() || !scripts)
        return;
    int result = 0;
    // "GiveReward" is called as a global function without arguments, while "GiveReward()" holds
    // brackets and is executed as code. The chunk name serves only the second way.
    if (std::strpbrk(text.c_str(), kCodeCharacters)) {
        result = scripts->Execute(text.c_str(), chunkName.c_str());
    } else {
        sArgStack arguments;
        result = scripts->CallFunction(text.c_str(), arguments, 0);
    }
    // Either way a result other than 0 is an error; its text is logged and the caller is not told.
    if (result != 0)
        tkx::LogLine(tkx::LOG_ERROR, scripts->GetErrorText(result));
}

void QuestStateManager::OnQuestTaken(const QuestState& state)
{
    const Quest* quest = state.GetQuest();
    if (!quest)
        return;
    RunQuestScript(quest->GetOnTake(), CStr("TAKE_") + quest->GetName());
    PostQuestEvent(AE_QUEST_TAKEN, state.GetQuestId());
    LogQuestInfo(QuestLine("Quest '%s' is taken", *quest));
}

void QuestStateManager::OnCompleteStatusChanged(const QuestState& state)
{
    const Quest* quest = state.GetQuest();
    if (!quest)
        return;
    // Here the event is posted before the script runs, whereas a take runs its script first.
    PostQuestEvent(AE_QUEST_SETTLED, state.GetQuestId());
    CStr script;
    // The script text stays empty for any other status, so the call at the end then does nothing.
    switch (state.GetCompleteStatus()) {
    case QuestState::COMPLETE:
        script = quest->GetOnComplete();
        LogQuestInfo(QuestLine("Quest '%s' is complete", *quest));
        PayCompletion(state, *quest);
        break;
    case QuestState::FAILED:
        script = quest->GetOnFail();
        LogQuestInfo(QuestLine("Quest '%s' is failed", *quest));
        break;
    default:
        LogQuestInfo(QuestLine("Something wrong with quest '%s'", *quest));
        break;
    }
    // Runs last, so a completion script finds the bonuses already paid.
    RunQuestScript(script, CStr("CHANGE_COMPLETE_STATUS_") + quest->GetName());
}

void QuestStateManager::OnQuestCanBeGiven(const QuestState& state)
{
    const Quest* quest = state.GetQuest();
    if (!quest)
        return;
    RunQuestScript(quest->GetOnCanBeGiven(), CStr("CAN_BE_GIVEN_") + quest->GetName());
    LogQuestInfo(QuestLine("Quest '%s' can be given now", *quest));
}

void QuestStateManager::Update(float)
{
    // Counts calls, not seconds. A check leaves the counter at 1, the next 100 calls bring it to
    // 101 and the call after them checks again, so an expired limit is noticed up to that many
    // updates late.
    if (m_updateCounter > kUpdatesPerTimeCheck) {
        for (const auto& state : m_states)
            state->CheckTimeLimit();
        m_updateCounter = 0;
    }
    ++m_updateCounter;
}

void QuestStateManager::OnPassToMap(const CStr& destinationMap)
{
    for (int id = 0; id < GetStateCount(); ++id) {
        const QuestState& state = *m_states[id];
        const Quest* quest = state.GetQuest();
        // An empty level list means the quest may go to any map. Quests not taken are left alone.
        if (!state.IsTaken() || !quest || quest->GetLevels().empty())
            continue;
        const tkx::Vector<CStr>& levels = quest->GetLevels();
        // A taken quest listing r1m1 and r1m2 fails on the way to r2m1; one whose list holds the
        // destination is kept.
        if (std::find(levels.begin(), levels.end(), destinationMap) == levels.end())
            FailQuest(quest->GetName());
    }
}

}  // namespace ai
