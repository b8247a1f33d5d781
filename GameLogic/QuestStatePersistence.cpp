// The quest states in XML: the level's quest-state file and the "QuestManager" element of a
// saved game.
#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/NumberText.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/tkxapp.h"
#include "GameLogic/Quest.h"
#include "GameLogic/QuestState.h"

#include <algorithm>

namespace ai {

namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// Logs at error level. The loaders below report through it and carry on with a default or the next
// record.
void LogStateError(const CStr& text)
{
    tkx::LogLine(tkx::LOG_ERROR, text);
}

// One table serves both directions, so every word that saving writes is a word that loading
// accepts. A new status needs a row here, otherwise it is saved as "not_complete" with an error
// line.
constexpr struct {
    const char* text;
    QuestState::CompleteStatus status;
} kStatusNames[] = {
    {"not_complete", QuestState::NOT_COMPLETE},
    {"complete", QuestState::COMPLETE},
    {"failed", QuestState::FAILED},
};

}  // namespace

const char* QuestState::CompleteStatusToString(CompleteStatus status)
{
    for (const auto& entry : kStatusNames)
        if (entry.status == status)
            return entry.text;
    return nullptr;
}

// On a false return the caller's status is left as it was, so the caller has to choose the
// fallback itself.
bool QuestState::CompleteStatusFromString(const CStr& text, CompleteStatus& status)
{
    for (const auto& entry : kStatusNames)
        if (text == entry.text) {
            status = entry.status;
            return true;
        }
    return false;
}

bool QuestState::SaveToXml(XmlFile*, XmlNode* element) const
{
    const Quest* quest = GetQuest();
    tkx::Assert(quest != nullptr, "q");
    // The name is the record's only key, since the id is not written. Loading looks the quest up
    // by it.
    element->SetAttribute("Name", quest ? quest->GetName().c_str() : "");
    element->SetAttribute("CanBeGiven", m_canBeGiven ? "1" : "0");
    element->SetAttribute("IsTaken", m_taken ? "1" : "0");
    // An untaken quest has no TakeTime, and its state keeps the default 0 after a load.
    if (m_taken)
        element->SetAttribute("TakeTime", CStr(m_takeTime).c_str());
    const char* status = CompleteStatusToString(m_completeStatus);
    if (!status) {
        LogStateError("Error: undefined quest complete status: ");
        status = CompleteStatusToString(NOT_COMPLETE);
    }
    element->SetAttribute("CompleteStatus", status);
    return true;
}

// Fills a fresh state, which ReadStates creates with the id -1. Only an unknown quest name rejects
// the record; a bad time or status is logged and the rest is kept.
bool QuestState::LoadFromXml(XmlFile*, XmlNode* element)
{
    CStr name;
    tkx::cmn::ReadXmlString(name, element, "Name");
    const QuestManager* quests = m_manager.GetQuestManager();
    // The id comes from the current definitions, so a record still finds its quest when the ids
    // have shifted since the save.
    m_questId = quests ? quests->GetQuestId(name) : -1;
    if (m_questId < 0) {
        LogStateError(CStr("Error loading quest info: the quest '") + name + "' does not exist.");
        return false;
    }
    tkx::cmn::ReadXmlBool(m_canBeGiven, element, "CanBeGiven");
    tkx::cmn::ReadXmlBool(m_taken, element, "IsTaken");
    if (m_taken) {
        CStr takeTime;
        tkx::cmn::ReadXmlString(takeTime, element, "TakeTime");
        // An empty TakeTime is passed over without a message and leaves the time at 0.
        if (!takeTime.IsEmpty() && tkx::ReadLeadingInt64(takeTime.c_str(), m_takeTime) != tkx::NumberStatus::Read)
            LogStateError(CStr("Error loading quest info: the quest '") + name + "' has a TakeTime that is no 64-bit number: " +
                  takeTime);
    }
    CStr status;
    tkx::cmn::ReadXmlString(status, element, "CompleteStatus");
    if (!CompleteStatusFromString(status, m_completeStatus)) {
        LogStateError(CStr("Error: undefined quest complete status: ") + status);
        m_completeStatus = NOT_COMPLETE;
    }
    return true;
}

void QuestState::PostLoadEvents() const
{
    // Without an application object there is nobody to post to, and the load goes on without
    // events.
    if (!tkx::APP0)
        return;
    if (m_taken)
        tkx::APP0->PostEvent(AE_QUEST_TAKEN, m_questId);
    if (m_completeStatus != NOT_COMPLETE)
        tkx::APP0->PostEvent(AE_QUEST_SETTLED, m_questId);
}

bool QuestStateManager::SaveToXml(XmlFile* file, XmlNode* element) const
{
    for (const auto& state : m_states) {
        const ref_ptr<XmlNode> child(file->CreateNode(tkx::cmn::XML_ELEMENT, "quest"));
        element->AppendChild(child.get());
        state->SaveToXml(file, child.get());
    }
    return true;
}

// The order matters. All states must stand before the events go out, and availability is worked
// out last because each evaluation reads the states of the preceding quests. A root loaded with
// CanBeGiven true is not announced as available again, while one loaded as false turns true here
// and is taken at once if it is automatic.
bool QuestStateManager::LoadFromXml(XmlFile* file, XmlNode* element)
{
    ReadStates(file, element);
    AnnounceLoadedStates();
    std::deque<int> roots;
    if (const QuestManager* quests = GetQuestManager())
        for (int id = 0; id < quests->GetQuestCount(); ++id)
            if (quests->GetQuest(id)->GetPrecedingQuests().empty())
                roots.push_back(id);
    PropagateCanBeGiven(std::move(roots));
    return true;
}

// One new state per quest, then the first record of each quest from the element.
void QuestStateManager::ReadStates(XmlFile* file, XmlNode* element)
{
    // This destroys the old states, so a QuestState pointer obtained before a load must not be
    // used after it.
    m_states.clear();
    const QuestManager* quests = GetQuestManager();
    const int count = quests ? quests->GetQuestCount() : 0;
    // A state's position in the vector equals its quest id. The code below indexes m_states by id
    // and relies on this.
    for (int id = 0; id < count; ++id)
        m_states.push_back(std::make_unique<QuestState>(*this, id));
    if (!element || element->IsNull())
        return;
    tkx::Vector<bool> read(count, false);
    // This single node serves as the cursor: each step of the loop stores the next "quest" element
    // in it.
    const ref_ptr<XmlNode> child(file->CreateNode(tkx::cmn::XML_EMPTY));
    int position = 0;
    for (bool found = element->FirstChild(child.get(), "quest"); found; found = child->NextSibling(child.get(), "quest")) {
        // Rejected records are counted too, so the number in the message is the place among the
        // "quest" elements.
        ++position;
        // The record is read into a separate state, so a rejected or repeated one leaves the state
        // already in m_states untouched.
        auto state = std::make_unique<QuestState>(*this, -1);
        if (!state->LoadFromXml(file, child.get())) {
            LogStateError(CStr("Error: couldn't load quest info from XML file. The quest is ") + CStr(position) + "th in the file");
            continue;
        }
        const int id = state->GetQuestId();
        // The first record wins. With two records for id 4, the second is logged and dropped.
        if (read[id]) {
            LogStateError(CStr("Error in quest info file: the record for the quest id=") + CStr(id) + " occurs more than once");
            continue;
        }
        read[id] = true;
        m_states[id] = std::move(state);
    }
}

// Taken quests in the order of their take times (never taken ones first, ties in id order).
void QuestStateManager::AnnounceLoadedStates() const
{
    tkx::Vector<const QuestState*> order;
    for (const auto& state : m_states)
        order.push_back(state.get());
    // With take times 900, 0 and 400 for the ids 0, 1 and 2, the events go out for 1, 2 and then
    // 0.
    std::stable_sort(order.begin(), order.end(),
                     [](const QuestState* a, const QuestState* b) { return a->m_takeTime < b->m_takeTime; });
    for (const QuestState* state : order)
        state->PostLoadEvents();
}

bool QuestStateManager::LoadFromXmlFile(const CStr& path)
{
    // Existing states win over the file: the answer is true without opening it, which keeps the
    // progress when another level is loaded.
    if (!m_states.empty())
        return true;
    ref_ptr<XmlNode> root;
    ref_ptr<XmlFile> document = ReadQuestsFile(path, root);
    // A failed read leaves the manager without states, so a later call can still load them.
    if (!document)
        return false;
    LoadFromXml(document.get(), root.get());
    return true;
}

}  // namespace ai
