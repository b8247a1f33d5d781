/*
 * Turns a quests file into a flat list of definitions whose index is the quest id, then links them
 * by id. Reading comes first and works with names only: each quest element reads its attributes,
 * recurses into its nested quests and hands those to the manager before it is added itself. Once
 * the list is complete, names are resolved to ids, which lets a quest refer to one that stands
 * later in the file. The mutex groups and the loop search come after that, since the first looks
 * quests up by name and the second walks the following links that resolving fills in.
 */
#include "GameLogic/Quest.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/NumberText.h"
#include "Core/TextConvert.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"

#include <algorithm>
#include <cstring>

namespace ai {

QuestManager* g_QuestManager = nullptr;

namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

constexpr const char* kCriticalError = "Critical error, see log";

void LogQuestError(const CStr& text)
{
    tkx::LogLine(tkx::LOG_ERROR, text);
}

// An absent attribute reads as an empty text, so callers treat the two alike.
CStr Attribute(const XmlNode* element, const char* name)
{
    CStr value;
    tkx::cmn::ReadXmlString(value, element, name);
    return value;
}

bool Contains(const CStr& text, const char* word)
{
    return std::strstr(text.c_str(), word) != nullptr;
}

// The whole text must equal one of the words. An unknown word is logged and counts as "and"; the
// caller passes no empty text, so a missing attribute keeps the default without a line.
QuestSubQuestsCondition ParseSubQuestsCondition(const CStr& text)
{
    static constexpr struct {
        const char* word;
        QuestSubQuestsCondition condition;
    } kConditions[] = {{"and", SUBQUESTS_AND}, {"or", SUBQUESTS_OR}, {"xor", SUBQUESTS_XOR}};
    for (const auto& entry : kConditions)
        if (text == entry.word)
            return entry.condition;
    LogQuestError(CStr("Error: undefined quest type: ") + text);
    return SUBQUESTS_AND;
}

// Case-sensitive substring tests in a fixed order, so "any taken", "all_failed" and "anyfailed"
// all read; a missing word is logged once and gives its default.
Quest::ConditionToGive ParseConditionToGive(const CStr& text)
{
    Quest::ConditionToGive condition;
    // No attribute is a normal case: the default, all preceding quests complete, stands without a
    // log line.
    if (text.IsEmpty())
        return condition;
    const CStr message = CStr("Error loading quests: incorrect condition: ") + text;
    // "all" is tested before "any", so a text holding both means all. Each half falls back on its
    // own: "any" alone gives any and complete with one line, while a text with neither kind of
    // word logs the same line twice.
    if (Contains(text, "all"))
        condition.quantifier = GIVE_WHEN_ALL;
    else if (Contains(text, "any"))
        condition.quantifier = GIVE_WHEN_ANY;
    else
        LogQuestError(message);
    if (Contains(text, "complete"))
        condition.state = GIVE_ON_COMPLETE;
    else if (Contains(text, "failed"))
        condition.state = GIVE_ON_FAILED;
    else if (Contains(text, "taken"))
        condition.state = GIVE_ON_TAKEN;
    else
        LogQuestError(message);
    return condition;
}

}  // namespace

ref_ptr<XmlFile> ReadQuestsFile(const CStr& path, ref_ptr<XmlNode>& root)
{
    CStr error;
    ref_ptr<XmlFile> document(tkx::cmn::ReadXmlFile(path.c_str(), &error));
    if (!document) {
        tkx::LogLine(tkx::LOG_INFO, CStr("No file: ") + path + " " + error);
        return nullptr;
    }
    // The empty node is a holder that FirstChild fills. When the root has another name it stays
    // null, which the caller must test with IsNull; a file that does not read leaves the caller's
    // root untouched.
    root = document->CreateNode(tkx::cmn::XML_EMPTY);
    document->FirstChild(root.get(), "quests");
    return document;
}

bool Quest::LoadFromXml(QuestManager& manager, XmlFile* file, XmlNode* element)
{
    // The name is read before the children, because they copy it as their parent's name and the
    // error lines quote it.
    tkx::cmn::ReadXmlString(m_name, element, "Name");
    tkx::cmn::ReadXmlBool(m_automatic, element, "Automatic");
    const CStr subQuestsCondition = Attribute(element, "SubQuestsCondition");
    if (!subQuestsCondition.IsEmpty())
        m_subQuestsCondition = ParseSubQuestsCondition(subQuestsCondition);
    tkx::cmn::ReadXmlBool(m_checkAll, element, "CheckAll");
    m_subQuests.clear();
    m_followingQuests.clear();
    m_precedingQuests.clear();
    m_subQuestNames.clear();
    m_precedingQuestNames.clear();
    m_conditionToGive = ParseConditionToGive(Attribute(element, "ConditionToGive"));
    tkx::SplitParamList(Attribute(element, "PrecedingQuests").c_str(), m_precedingQuestNames);
    tkx::cmn::ReadXmlString(m_onComplete, element, "OnComplete");
    tkx::cmn::ReadXmlString(m_onFail, element, "OnFail");
    tkx::cmn::ReadXmlString(m_onTake, element, "OnTake");
    tkx::cmn::ReadXmlString(m_onCanBeGiven, element, "OnCanBeGiven");
    ReadTimeForComplete(element);
    tkx::SplitParamList(Attribute(element, "Levels").c_str(), m_levels);

    // One node serves as cursor and result: each step looks for the sibling of the node it holds
    // and then overwrites it.
    const ref_ptr<XmlNode> child(file->CreateNode(tkx::cmn::XML_EMPTY));
    for (bool found = element->FirstChild(child.get(), "quest"); found; found = child->NextSibling(child.get(), "quest")) {
        // Logged for each nested quest, not once per parent; loading goes on with the "and" rule.
        if (subQuestsCondition.IsEmpty())
            LogQuestError(CStr("Error loading quest: the quest '") + m_name + "' has children but there is no quest condition");
        auto nested = std::make_unique<Quest>();
        if (!nested->LoadFromXml(manager, file, child.get())) {
            LogQuestError(CStr("Error: couldn't load quest from XML File. The quest is child of quest '") + m_name + "'");
            return false;
        }
        // Both names must be settled before the move, which leaves nested null. The nested quest
        // gets its id in AddQuest, ahead of this quest, whose own id is still -1 here.
        m_subQuestNames.push_back(nested->m_name);
        nested->m_parentName = m_name;
        manager.AddQuest(std::move(nested));
    }
    tkx::cmn::ReadXmlBool(m_main, element, "IsMain");
    return true;
}

// A signed 64-bit decimal; an absent or empty text keeps -1, and so does one that is no number
// or does not fit, with a line.
void Quest::ReadTimeForComplete(const XmlNode* element)
{
    const CStr text = Attribute(element, "TimeForComplete");
    if (text.IsEmpty())
        return;
    // The number goes into a local first, so a failed read cannot disturb the -1 in the field.
    int64_t value = 0;
    if (tkx::ReadLeadingInt64(text.c_str(), value) == tkx::NumberStatus::Read)
        m_timeForComplete = value;
    else
        LogQuestError(CStr("Error loading quest '") + m_name + "': TimeForComplete '" + text + "' is not a 64-bit number");
}

// Needs every quest to be in the manager already, and runs once per load: it appends to the id
// lists without clearing them.
void Quest::ResolveLinks(QuestManager& manager)
{
    // A top-level quest has no parent to look up: a quest of empty name must not become one.
    m_parentId = m_parentName.IsEmpty() ? -1 : manager.GetQuestId(m_parentName);
    for (const CStr& name : m_subQuestNames)
        m_subQuests.push_back(manager.GetQuestId(name));
    for (const CStr& name : m_precedingQuestNames) {
        const int preceding = manager.GetQuestId(name);
        // An unknown name is logged and dropped, so the preceding and following lists hold valid
        // ids only. The loop search indexes m_quests with them unchecked.
        if (preceding < 0) {
            LogQuestError(CStr("Error: quest '") + name + "' does not exist");
            continue;
        }
        m_precedingQuests.push_back(preceding);
        manager.m_quests[preceding]->m_followingQuests.push_back(m_id);
    }
}

bool QuestManager::LoadFromXmlFile(const CStr& path)
{
    // Clearing first restarts the ids at 0 and means that a file that does not read leaves the
    // manager empty, not with the former quests.
    Clear();
    ref_ptr<XmlNode> root;
    ref_ptr<XmlFile> document = ReadQuestsFile(path, root);
    if (!document)
        return false;
    if (root->IsNull()) {
        LogQuestError("QuestManager::LoadFromXmlFile error - cannot find root node \"quests\"");
        return false;
    }
    const ref_ptr<XmlNode> element(document->CreateNode(tkx::cmn::XML_EMPTY));
    for (bool found = root->FirstChild(element.get(), "quest"); found; found = element->NextSibling(element.get(), "quest")) {
        auto quest = std::make_unique<Quest>();
        if (!quest->LoadFromXml(*this, document.get(), element.get())) {
            LogQuestError("Error: couldn't load quest from XML file. The quest is root quest.");
            return false;
        }
        AddQuest(std::move(quest));
    }
    // Resolving must precede the loop search, which sees no links before it. The mutexes need only
    // the names, so they could not be read before the whole quest list is in.
    WarnAboutNames();
    ResolveLinks();
    ReadMutexes(document.get(), root.get());
    CheckPrecedingLoops();
    return true;
}

// The id is the quest's position in the list, so quests are appended and never removed singly. A
// quest A that nests B and C gives B 0, C 1 and A 2.
int QuestManager::AddQuest(std::unique_ptr<Quest> quest)
{
    quest->m_id = GetQuestCount();
    m_quests.push_back(std::move(quest));
    return m_quests.back()->m_id;
}

const Quest* QuestManager::GetQuest(int id) const
{
    return id >= 0 && id < GetQuestCount() ? m_quests[id].get() : nullptr;
}

// A linear scan in id order: with the same name at ids 2 and 5 the answer is 2. The -1 for no
// match may go straight to GetQuest, which gives null for it.
int QuestManager::GetQuestId(const CStr& name) const
{
    for (const auto& quest : m_quests)
        if (quest->m_name == name)
            return quest->m_id;
    return -1;
}

// The pointer leads into m_mutexes, so it must not be kept across a Clear or a new load.
const QuestManager::Mutex* QuestManager::FindMutex(int id) const
{
    for (const Mutex& mutex : m_mutexes)
        if (mutex.count(id))
            return &mutex;
    return nullptr;
}

void QuestManager::Clear()
{
    m_quests.clear();
    m_mutexes.clear();
}

void QuestManager::ResolveLinks()
{
    for (const auto& quest : m_quests)
        quest->ResolveLinks(*this);
}

// Lookups by name find the first quest: an empty or repeated name is most likely a slip.
void QuestManager::WarnAboutNames() const
{
    // The first holder of a name finds itself and stays silent; the later ones warn. With one name
    // at ids 1 and 4, only quest 4 is reported.
    for (const auto& quest : m_quests) {
        if (quest->m_name.IsEmpty())
            tkx::LogLine(tkx::LOG_INFO, CStr("Warning: quest id=") + CStr(quest->m_id) + " has no name");
        else if (GetQuestId(quest->m_name) != quest->m_id)
            tkx::LogLine(tkx::LOG_INFO, CStr("Warning: quest name '") + quest->m_name + "' is used more than once");
    }
}

void QuestManager::ReadMutexes(XmlFile* file, const XmlNode* root)
{
    const ref_ptr<XmlNode> groups(file->CreateNode(tkx::cmn::XML_EMPTY));
    // The groups are optional: a file without them is left with no mutex and no log line.
    if (!root->FirstChild(groups.get(), "MutuallyExclusives"))
        return;
    const ref_ptr<XmlNode> element(file->CreateNode(tkx::cmn::XML_EMPTY));
    for (bool found = groups->FirstChild(element.get(), "mutex"); found; found = element->NextSibling(element.get(), "mutex")) {
        tkx::Vector<CStr> names;
        tkx::SplitParamList(Attribute(element.get(), "quests").c_str(), names);
        Mutex group;
        for (const CStr& name : names) {
            const int id = GetQuestId(name);
            if (id < 0) {
                LogQuestError(CStr("Error: Loading QuestManager: invalid quest name '") + name + "' in mutex");
                tkx::Assert(false, kCriticalError);
                continue;
            }
            // Only finished groups are searched, as this one joins m_mutexes after its last name.
            // A name repeated within one mutex is therefore not reported and the set merges it. A
            // quest of two groups enters both, but FindMutex gives the earlier one.
            if (FindMutex(id)) {
                LogQuestError(CStr("Error: Loading QuestManager: quest name ") + name + " exists in multiple mutexes");
                tkx::Assert(false, kCriticalError);
            }
            group.insert(id);
        }
        // A mutex whose names are all unknown, or that lists none, leaves no group behind.
        if (!group.empty())
            m_mutexes.push_back(std::move(group));
    }
}

// A depth-first search along the following links from every quest not yet finished. A link back
// into the stack is a loop: it is reported and passed over, so the search always ends.
void QuestManager::CheckPrecedingLoops() const
{
    const int count = GetQuestCount();
    tkx::Set<int> notFinished;
    for (int id = 0; id < count; ++id)
        notFinished.insert(id);
    tkx::Vector<bool> onStack(count, false);
    // Each quest remembers its next link to follow, so when the search returns to it from a deeper
    // quest it resumes there instead of starting over.
    tkx::Vector<size_t> nextLink(count, 0);
    tkx::Vector<int> stack;
    while (!notFinished.empty()) {
        const int start = *notFinished.begin();
        stack.push_back(start);
        onStack[start] = true;
        while (!stack.empty()) {
            const int top = stack.back();
            const tkx::Vector<int>& following = m_quests[top]->m_followingQuests;
            size_t& link = nextLink[top];
            // Links to finished quests are skipped: everything reachable from those has been
            // searched and its loops reported.
            while (link < following.size() && !notFinished.count(following[link]))
                ++link;
            if (link == following.size()) {
                // A quest is finished only when all its links are used up; its stack flag is
                // cleared in the same step, to keep onStack equal to the stack's content.
                stack.pop_back();
                onStack[top] = false;
                notFinished.erase(top);
                continue;
            }
            // The link is advanced before the step, so a loop is reported once and not met again
            // on return. If 1 follows 0 and 0 follows 1, the stack is 0, 1 when the link back to 0
            // is found; 1 and then 0 are popped as finished.
            const int next = following[link++];
            if (onStack[next])
                ReportLoop(stack, next);
            else {
                stack.push_back(next);
                onStack[next] = true;
            }
        }
        tkx::Assert(std::find(onStack.begin(), onStack.end(), true) == onStack.end(), "questIdsOnStack.empty()");
    }
}

// The looping quest, the stack from its top down to that quest, the looping quest again: each
// quest lists the one after it in its PrecedingQuests.
void QuestManager::ReportLoop(const tkx::Vector<int>& stack, int looping) const
{
    LogQuestError("Error: loop in quests.xml (check PrecedingQuests):");
    LogQuestError(m_quests[looping]->m_name);
    // Quests that merely lead into the loop are left out: with the stack 0, 1, 2 and a link from 2
    // back to 1, the names logged are 1, 2, 1. A quest that precedes itself is logged twice in a
    // row.
    for (auto it = stack.rbegin(); it != stack.rend() && *it != looping; ++it)
        LogQuestError(m_quests[*it]->m_name);
    LogQuestError(m_quests[looping]->m_name);
    tkx::Assert(false, kCriticalError);
}

}  // namespace ai
