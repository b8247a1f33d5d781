/*
 * Queues game events and passes them on once their delays have run out. AddEvent, PostEvent and
 * LoadFromXml append to one list; Update ages the whole list, then walks it from the front,
 * handing due events to Deliver and erasing them. The constructor fills the table that translates
 * between event names and ids. SetGlobal makes an instance the game's queue, and its destructor
 * withdraws it again.
 */
#include "GameLogic/Objects/Base/ProcessManager.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/timer/Timer.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Core/xml/XmlWrite.h"
#include "Core/ref_ptr.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"

namespace ai {

ProcessManager* theProcessManager = nullptr;

namespace {

constexpr const char* kUnknownName = "Unknown";
// Below this a time delay has run out.
constexpr float kDueTime = 0.00001f;

struct EventNameEntry {
    const char* name;
    int id;
};
constexpr EventNameEntry kEventNames[] = {
#define SKIDRAIL_GAME_EVENT_NAME(name, id) {#name, id},
    SKIDRAIL_GAME_EVENTS(SKIDRAIL_GAME_EVENT_NAME)
#undef SKIDRAIL_GAME_EVENT_NAME
};

// The timer's count is scaled by 0.001, so 2500 becomes 2.5; without a kernel or timer the stamp
// is 0.
float TimerSeconds()
{
    tkx::Timer* timer = tkx::g_Kernel ? tkx::g_Kernel->GetTimer() : nullptr;
    return timer ? static_cast<float>(timer->GetTime()) * 0.001f : 0.0f;
}

// Both delays must have run out. An event with 0.05 seconds and 1 frame, aged by 0.03 and 1, has
// 0.02 seconds left and waits; the next such step makes it due.
bool IsDue(const GameEvent& event)
{
    return event.m_timeOut < kDueTime && event.m_frameDelay <= 0;
}

}  // namespace

ProcessManager::ProcessManager()
{
    for (const EventNameEntry& entry : kEventNames)
        RegisterEventName(entry.name, entry.id);
    // Runs after the registration above and requires a name for each id from 1 to GE_EVENT_COUNT,
    // without gaps.
    for (int id = 1; id <= GE_EVENT_COUNT; ++id)
        tkx::Assert(CStr::Compare(GetEventNameById(id), kUnknownName) != 0,
                    "GetEventName( ( eGameEvent )eventId ) != STR_UNKNOWN");
}

ProcessManager::~ProcessManager()
{
    // Only the instance that is still global clears the pointers, so destroying another manager
    // leaves the game's queue in place.
    if (theProcessManager == this) {
        theProcessManager = nullptr;
        if (GetObjServices().events == this)
            GetObjServices().events = nullptr;
    }
}

void ProcessManager::SetGlobal()
{
    theProcessManager = this;
    GetObjServices().events = this;
}

// A name may be registered once; the id is not checked, and GetEventNameById gives the first name
// entered for it.
void ProcessManager::RegisterEventName(const char* name, int id)
{
    tkx::Assert(GetEventIdByName(name) == GE_UNKNOWN, "GetEventId( eventName ) == GE_UNKNOWN");
    m_names.push_back({id, CStr(name)});
}

int ProcessManager::GetEventIdByName(const char* name) const
{
    // A null name is compared as an empty string.
    for (const EventName& entry : m_names)
        if (CStr::Compare(entry.name.c_str(), name ? name : "") == 0)
            return entry.id;
    return GE_UNKNOWN;
}

// The pointer leads into the table entry's own string, so do not keep it across a call to
// RegisterEventName.
const char* ProcessManager::GetEventNameById(int id) const
{
    for (const EventName& entry : m_names)
        if (entry.id == id)
            return entry.name.c_str();
    return kUnknownName;
}

void ProcessManager::AddEvent(const GameEvent& event)
{
    if (event.m_recipient == INVALID_ID)
        return;
    // The stamps go on the queued copy, since the caller's event is const.
    m_queue.push_back(event);
    m_queue.back().m_timeStamp = TimerSeconds();
    m_queue.back().m_debugNum = ++m_eventDebugNum;
}

void ProcessManager::PostEvent(int eventId, ObjId recipient, ObjId sender, float timeOut,
                               const tkx::AIParam& param1, const tkx::AIParam& param2, int frameDelay)
{
    GameEvent event;
    event.m_eventId = eventId;
    event.m_recipient = recipient;
    event.m_sender = sender;
    event.m_timeOut = timeOut;
    event.m_frameDelay = frameDelay;
    event.m_param1 = param1;
    event.m_param2 = param2;
    AddEvent(event);
}

void ProcessManager::Update(float timeStep, int frames, int)
{
    // Ageing is finished before the first delivery, so an event queued by a handler keeps its full
    // delay until the next Update, while one without delay goes out in this same walk.
    for (GameEvent& event : m_queue) {
        event.m_timeOut -= timeStep;
        event.m_frameDelay -= frames;
    }
    // Handlers only append, so the current element stays valid during its delivery and the
    // events they queue are reached before the end.
    for (auto event = m_queue.begin(); event != m_queue.end();) {
        if (!IsDue(*event)) {
            ++event;
            continue;
        }
        // Counted before delivery and whatever its outcome, so an event whose recipient is gone
        // counts too.
        ++m_numProcessedEvents;
        Deliver(*event);
        // Erased only after Deliver returns, because the handler works on a reference to this
        // element.
        event = m_queue.erase(event);
    }
}

// An event for an object that no longer exists is dropped silently, as is any event while there is
// no object container.
void ProcessManager::Deliver(const GameEvent& event)
{
    if (!theObjects)
        return;
    if (event.m_recipient != BROADCAST_ID) {
        if (Obj* recipient = theObjects->GetEntityByObjId(event.m_recipient))
            recipient->ProcessEvent(event);
        return;
    }
    tkx::LogLine(tkx::LOG_INFO, "Broadcast event!");
    for (Obj* obj : ObjectsOf<Obj>())
        obj->ProcessEvent(event);
}

void ProcessManager::SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) const
{
    tkx::cmn::WriteXmlAttrInt(node, "NumProcessedEvents", m_numProcessedEvents);
    tkx::cmn::WriteXmlAttrInt(node, "EventDebugNum", m_eventDebugNum);
    for (const GameEvent& event : m_queue) {
        ref_ptr<tkx::cmn::XmlNode> element(file->CreateNode(tkx::cmn::XML_ELEMENT, "Event"));
        event.SaveToXml(file, element.get(), *this);
        node->AppendChild(element.get());
    }
}

// Events are pushed directly rather than through AddEvent, so they get no new stamp and the
// sequence counter stays as read.
void ProcessManager::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    tkx::cmn::ReadXmlInt(m_numProcessedEvents, node, "NumProcessedEvents");
    tkx::cmn::ReadXmlInt(m_eventDebugNum, node, "EventDebugNum");
    // One empty node serves as a cursor that FirstChild and NextSibling set to each Event in turn.
    ref_ptr<tkx::cmn::XmlNode> element(file->CreateNode(tkx::cmn::XML_EMPTY));
    for (bool found = node->FirstChild(element.get(), "Event"); found;
         found = element->NextSibling(element.get(), "Event")) {
        GameEvent event;
        event.LoadFromXml(file, element.get(), *this);
        m_queue.push_back(event);
    }
}

}  // namespace ai
