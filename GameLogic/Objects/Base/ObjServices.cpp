/*
 * Holds the one shared set of service pointers, built on first use, and turns subscription
 * requests into queued events.
 */
#include "GameLogic/Objects/Base/ObjServices.h"

#include "GameLogic/Objects/Base/GameEvent.h"

namespace ai {

ObjServices& GetObjServices()
{
    static ObjServices services;
    return services;
}

void QueueSubscription(int kind, ObjId subscriber, ObjId publisher, int watchedEvent)
{
    IGameEventQueue* queue = GetObjServices().events;
    if (!queue)
        return;
    GameEvent event;
    event.m_eventId = kind;
    // The event goes to the publisher; the subscriber is named as its sender.
    event.m_recipient = publisher;
    event.m_sender = subscriber;
    event.m_param1 = tkx::AIParam(watchedEvent);
    queue->AddEvent(event);
}

}  // namespace ai
