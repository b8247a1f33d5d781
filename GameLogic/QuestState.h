// The run-time side of the scripted quests (Quest.h): for every quest definition one QuestState
// says whether the quest can be given, whether and when it was taken and whether it is complete
// or failed. The QuestStateManager ("g_QuestStateManager" to scripts) holds them and applies the
// rules: settled preceding quests make a quest available and an automatic one is taken at once;
// settled sub-quests settle their parent by its "and", "or" or "xor"; a failed quest and a
// completed "xor" quest fail their open sub-quests; completing a member of a mutually exclusive
// group fails the others; time limits fail slow quests; a passage to a map outside a taken
// quest's "Levels" fails it.
//
// Every change runs the quest's script hook, writes its log line and posts the interface an
// application event (66538 taken, 66539 settled, both with the quest id); completing a quest pays
// the local player a bonus. The states start from the level's quest-state file, stay through map
// passages and come back from a saved game's "QuestManager" element, where a "quest" element per
// state holds "Name", "CanBeGiven", "IsTaken", "TakeTime" (only when taken) and
// "CompleteStatus" ("not_complete", "complete" or "failed"). After a load the taken and settled
// quests are announced again, in the order they were taken. Main thread only.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/Object.h"
#include "Core/stringtkx.h"
#include "GameLogic/LevelManagers.h"
#include "GameLogic/Objects/Base/ContainerServices.h"

#include <cstdint>
#include <deque>
#include <memory>

namespace ai {

class Quest;
class QuestManager;
class QuestStateManager;

// The application events the quest states post.
constexpr int AE_QUEST_TAKEN = 66538;
constexpr int AE_QUEST_SETTLED = 66539;

class QuestState {
public:
    enum CompleteStatus : int32_t { NOT_COMPLETE = 0, COMPLETE = 1, FAILED = 2 };

    QuestState(QuestStateManager& manager, int questId) : m_manager(manager), m_questId(questId) {}

    // Rules (QuestStateRules.cpp); each change true when it changed the state. Taking needs the
    // quest to be available and not taken; completing needs a leaf; both settle an open quest
    // only.
    bool Take();
    bool Complete();
    bool Fail();
    // The parent's and the sub-quests' statuses settle an open quest.
    void RecalcCompleteStatus();
    // The ConditionToGive over the preceding quests; a flag turning true is announced and takes
    // an automatic quest.
    void RecalcCanBeGiven();
    // A taken open quest past its TimeForComplete fails.
    void CheckTimeLimit();

    int GetQuestId() const { return m_questId; }
    // Null while the definitions lack the id.
    const Quest* GetQuest() const;
    CompleteStatus GetCompleteStatus() const { return m_completeStatus; }
    bool IsTaken() const { return m_taken; }
    bool CanBeGiven() const { return m_canBeGiven; }
    // Game milliseconds of the take; asserts that the quest is taken.
    int64_t GetTakeTime() const;

    // Persistence (QuestStatePersistence.cpp). Loading needs a quest of the element's name.
    bool SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) const;
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);
    // 66538 when taken, then 66539 when settled.
    void PostLoadEvents() const;
    static const char* CompleteStatusToString(CompleteStatus status);
    // False for a text that is none of the three words.
    static bool CompleteStatusFromString(const CStr& text, CompleteStatus& status);

private:
    friend class QuestStateManager;

    QuestStateManager& m_manager;
    int m_questId = -1;
    CompleteStatus m_completeStatus = NOT_COMPLETE;
    bool m_taken = false;
    bool m_canBeGiven = false;
    int64_t m_takeTime = 0;
};

class QuestStateManager final : public Object,
                                public IQuestStates,
                                public ILevelDataFile,
                                public IQuestPassageCheck {
public:
    QuestStateManager();
    ~QuestStateManager() override;
    // The states are never copied: asserts and gives an empty manager.
    Object* Clone() const override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

    // What scripts call (QuestStateScripts.cpp): a name without a state logs the method's error
    // and does nothing, or answers false.
    void TakeQuest(const CStr& name);
    void CompleteQuest(const CStr& name);
    void CompleteQuestIfTaken(const CStr& name);
    void FailQuest(const CStr& name);
    void FailQuestIfTaken(const CStr& name);
    bool IsQuestTaken(const CStr& name);
    bool IsQuestComplete(const CStr& name);
    bool IsQuestFailed(const CStr& name);
    // Available, not taken and open.
    bool CanQuestBeGiven(const CStr& name);
    // False without a message for a name no quest has.
    bool IsQuestMain(const CStr& name) const;

    // Null for an id outside the states.
    QuestState* GetQuestStateByIndex(int id) const;
    QuestState* GetStateByName(const CStr& name) const;
    int GetStateCount() const { return static_cast<int>(m_states.size()); }
    // The definitions the states follow: g_QuestManager.
    const QuestManager* GetQuestManager() const;
    // The object container's game clock; 0 without a container.
    static int64_t GetGameTimeMs();

    // Rules over the states (QuestStateRecalc.cpp). After a take or a change of status: the
    // quest and each of its ancestors in turn settle from their sub-quests, pass availability on
    // to their following quests, fail their open sub-quests when failed or "xor", and fail the
    // other members of their group when complete.
    void Recalc(int questId);
    // Each id in turn has its availability evaluated; its following quests join the back of the
    // queue unless already waiting there.
    void PropagateCanBeGiven(std::deque<int> queue);
    // The time limits are checked on every 101st call.
    void Update(float dt) override;
    // Fails every taken quest bound to a non-empty list of maps without the destination.
    void OnPassToMap(const CStr& destinationMap);
    void CheckPassage(const CStr& destinationMap) override { OnPassToMap(destinationMap); }

    // Notifications of a state's change: the hook, the log line and the interface event.
    void OnQuestTaken(const QuestState& state);
    void OnCompleteStatusChanged(const QuestState& state);
    void OnQuestCanBeGiven(const QuestState& state);

    // Persistence (QuestStatePersistence.cpp). Loading replaces every state with one per quest,
    // from the "quest" children of the element (a null element gives the defaults), announces
    // them and makes the quests without preceding quests available.
    bool SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) const;
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);
    // Only while the manager has no states; false when the file does not read.
    bool LoadFromXmlFile(const CStr& path);
    bool LoadFromFile(const CStr& path) override { return LoadFromXmlFile(path); }

private:
    // A text with a blank or punctuation runs as code under the chunk name, another is a global
    // function's name; an error is logged with the script server's text.
    static void RunQuestScript(const CStr& text, const CStr& chunkName);
    // The state of the name, or the method's error line and null.
    QuestState* StateForMethod(const CStr& name, const char* method) const;
    void ReadStates(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);
    void AnnounceLoadedStates() const;
    void FailOtherMembers(const QuestState& completed);

    tkx::Vector<std::unique_ptr<QuestState>> m_states;
    uint32_t m_updateCounter = 0;
};

}  // namespace ai
