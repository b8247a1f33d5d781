// The base object's side of game events: subscriptions by other objects and the two events that
// every object handles.
#include "Core/Assert.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"

#include <algorithm>

namespace ai {

namespace {

// The id of the event subscribed to travels in m_param1, while m_eventId says only whether to
// subscribe or unsubscribe.
int SubscribedEventId(const GameEvent& event)
{
    tkx::Assert(event.m_param1.GetType() == tkx::AIPARAM_ID, "evn.m_param1.GetType() == tkx::AIPARAM_ID");
    return event.m_param1.AsInt();
}

}  // namespace

// A false result tells the caller that the base object did not handle the event.
bool Obj::ProcessEvent(const GameEvent& event)
{
    switch (event.m_eventId) {
    case GE_SUBSCRIBE: Subscribe(event); return true;
    case GE_UNSUBSCRIBE: Unsubscribe(event); return true;
    default: return false;
    }
}

void Obj::Subscribe(const GameEvent& event)
{
    AddEventRecipient(SubscribedEventId(event), event.m_sender);
}

void Obj::Unsubscribe(const GameEvent& event)
{
    RemoveEventRecipient(SubscribedEventId(event), event.m_sender);
}

void Obj::AddEventRecipient(int eventId, ObjId subscriber)
{
    // The parent hears every event anyway.
    if (subscriber == m_parentId)
        return;
    for (EventRecipients& record : m_eventRecipients) {
        if (record.eventId != eventId)
            continue;
        // There is one record per event id and each subscriber is listed in it once, so
        // subscribing twice still takes a single unsubscribe to undo.
        if (std::find(record.recipients.begin(), record.recipients.end(), subscriber) == record.recipients.end())
            record.recipients.push_back(subscriber);
        return;
    }
    EventRecipients record;
    record.eventId = eventId;
    record.recipients.push_back(subscriber);
    m_eventRecipients.push_back(record);
}

void Obj::RemoveEventRecipient(int eventId, ObjId subscriber)
{
    for (EventRecipients& record : m_eventRecipients) {
        if (record.eventId != eventId)
            continue;
        const auto listed = std::find(record.recipients.begin(), record.recipients.end(), subscriber);
        if (listed != record.recipients.end())
            record.recipients.erase(listed);
        // The search can stop here because an event id has one record. A record left empty stays
        // until PurgeEventRecipients drops it.
        return;
    }
}

void Obj::PurgeEventRecipients()
{
    // Without a container no id resolves, so the purge then empties the whole list.
    auto resolves = [](ObjId id) { return theObjects && theObjects->GetEntityByObjId(id); };
    for (size_t r = 0; r < m_eventRecipients.size();) {
        tkx::Vector<ObjId>& list = m_eventRecipients[r].recipients;
        for (size_t i = 0; i < list.size();) {
            if (resolves(list[i])) {
                ++i;
                continue;
            }
            // The last id fills the gap and i stays put, so the moved id is tested next. With A
            // gone, the list A, B, C becomes C, B; the order of recipients is not kept.
            list[i] = list.back();
            list.pop_back();
        }
        if (!list.empty()) {
            ++r;
            continue;
        }
        // Records are dropped the same way; the test avoids assigning the last record to itself.
        if (r + 1 != m_eventRecipients.size())
            m_eventRecipients[r] = m_eventRecipients.back();
        m_eventRecipients.pop_back();
    }
}

}  // namespace ai
