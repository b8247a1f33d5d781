// The scripted quests of a level: a forest of quest definitions read from a quests file, each with
// its nested sub-quests, the quests that must be settled before it can be given, the rule that
// settles it from its sub-quests, a time limit, the maps it may be carried on to and four script
// hooks. The game logic makes the one QuestManager at the start of a game (g_QuestManager) and
// loads it from the level's own quests file or, failing that, the global one; the quest states
// (QuestState.h) and the interface find quests by name and read their fields. The definitions do
// not change while a file is loaded; saved games name quests, never their ids.
//
// The file: a root "quests" whose "quest" children are the top-level quests; a "quest" nests
// further "quest" elements to any depth. Attributes, all optional: "Name", "Automatic",
// "SubQuestsCondition" ("and", "or" or "xor"), "CheckAll", "ConditionToGive" (a text holding
// "all" or "any" and "complete", "failed" or "taken"), "PrecedingQuests" and "Levels" (lists),
// "OnComplete", "OnFail", "OnTake", "OnCanBeGiven" (a global function's name or script code),
// "TimeForComplete" (game milliseconds from the take; only a value above 0 limits) and "IsMain".
// The root's first "MutuallyExclusives" child holds "mutex" elements whose "quests" list a group
// of which only one quest may be completed.
//
// Ids are given in post-order of the file: nested quests before the quest that holds them.
// Main thread only.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/ref_ptr.h"
#include "Core/stringtkx.h"
#include "GameLogic/LevelManagers.h"

#include <cstdint>
#include <memory>

namespace ai {

class QuestManager;

// SubQuestsCondition.
enum QuestSubQuestsCondition : int32_t { SUBQUESTS_AND = 0, SUBQUESTS_OR = 1, SUBQUESTS_XOR = 2 };
// ConditionToGive: which of the preceding quests, and in which state.
enum QuestGiveQuantifier : int32_t { GIVE_WHEN_ALL = 0, GIVE_WHEN_ANY = 1 };
enum QuestGiveState : int32_t { GIVE_ON_COMPLETE = 0, GIVE_ON_FAILED = 1, GIVE_ON_TAKEN = 2 };

class Quest {
public:
    struct ConditionToGive {
        QuestGiveQuantifier quantifier = GIVE_WHEN_ALL;
        QuestGiveState state = GIVE_ON_COMPLETE;
    };

    // Reads the element and its nested quests, which join the manager as they are read; false
    // only when a nested quest fails.
    bool LoadFromXml(QuestManager& manager, tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);
    // The ids of the parent, the sub-quests and the preceding quests from their names; this quest
    // joins the following quests of each preceding one.
    void ResolveLinks(QuestManager& manager);

    int GetId() const { return m_id; }
    int GetParentId() const { return m_parentId; }
    bool IsAutomatic() const { return m_automatic; }
    const tkx::Vector<int>& GetSubQuests() const { return m_subQuests; }
    QuestSubQuestsCondition GetSubQuestsCondition() const { return m_subQuestsCondition; }
    bool IsCheckAll() const { return m_checkAll; }
    const tkx::Vector<int>& GetFollowingQuests() const { return m_followingQuests; }
    const tkx::Vector<int>& GetPrecedingQuests() const { return m_precedingQuests; }
    const ConditionToGive& GetConditionToGive() const { return m_conditionToGive; }
    const CStr& GetName() const { return m_name; }
    const CStr& GetParentName() const { return m_parentName; }
    const tkx::Vector<CStr>& GetSubQuestNames() const { return m_subQuestNames; }
    const tkx::Vector<CStr>& GetPrecedingQuestNames() const { return m_precedingQuestNames; }
    const CStr& GetOnComplete() const { return m_onComplete; }
    const CStr& GetOnFail() const { return m_onFail; }
    const CStr& GetOnTake() const { return m_onTake; }
    const CStr& GetOnCanBeGiven() const { return m_onCanBeGiven; }
    // -1 by default; a value of 0 or less is no limit.
    int64_t GetTimeForComplete() const { return m_timeForComplete; }
    bool HasTimeLimit() const { return m_timeForComplete > 0; }
    const tkx::Vector<CStr>& GetLevels() const { return m_levels; }
    bool IsMain() const { return m_main; }

private:
    friend class QuestManager;

    void ReadTimeForComplete(const tkx::cmn::XmlNode* element);

    int m_id = -1;
    int m_parentId = -1;
    bool m_automatic = false;
    tkx::Vector<int> m_subQuests;
    QuestSubQuestsCondition m_subQuestsCondition = SUBQUESTS_AND;
    bool m_checkAll = false;
    tkx::Vector<int> m_followingQuests;
    tkx::Vector<int> m_precedingQuests;
    ConditionToGive m_conditionToGive;
    CStr m_name;
    CStr m_parentName;
    tkx::Vector<CStr> m_subQuestNames;
    tkx::Vector<CStr> m_precedingQuestNames;
    CStr m_onComplete;
    CStr m_onFail;
    CStr m_onTake;
    CStr m_onCanBeGiven;
    int64_t m_timeForComplete = -1;
    tkx::Vector<CStr> m_levels;
    bool m_main = false;
};

class QuestManager final : public IQuestFile, public tkx::KernelHeap {
public:
    // A group of mutually exclusive quests, in ascending id order.
    using Mutex = tkx::Set<int>;

    QuestManager() = default;
    QuestManager(const QuestManager&) = delete;
    QuestManager& operator=(const QuestManager&) = delete;
    virtual ~QuestManager() = default;

    // Replaces every definition with the file's. False when the file does not read, has no root
    // "quests" or a quest element fails; group and loop errors are logged and asserted only.
    bool LoadFromXmlFile(const CStr& path);
    bool LoadFromFile(const CStr& path) override { return LoadFromXmlFile(path); }
    // Takes the quest, appends it and gives its new id.
    int AddQuest(std::unique_ptr<Quest> quest);
    // Null for an id outside 0..count-1.
    const Quest* GetQuest(int id) const;
    int GetQuestCount() const { return static_cast<int>(m_quests.size()); }
    // The first quest of that exact name; -1 for none.
    int GetQuestId(const CStr& name) const;
    // The first group that holds the id; null for none.
    const Mutex* FindMutex(int id) const;
    void Clear();

private:
    friend class Quest;

    void ResolveLinks();
    void WarnAboutNames() const;
    void ReadMutexes(tkx::cmn::XmlFile* file, const tkx::cmn::XmlNode* root);
    void CheckPrecedingLoops() const;
    void ReportLoop(const tkx::Vector<int>& stack, int looping) const;

    tkx::Vector<std::unique_ptr<Quest>> m_quests;
    tkx::Vector<Mutex> m_mutexes;
};

// The game's quest definitions from GameLogic::Init to Done; null outside them.
extern QuestManager* g_QuestManager;

// A quests or quest-state file and its root "quests" (a null element when the root is another);
// null with the info line "No file: " and the reader's text when it does not read.
ref_ptr<tkx::cmn::XmlFile> ReadQuestsFile(const CStr& path, ref_ptr<tkx::cmn::XmlNode>& root);

}  // namespace ai
