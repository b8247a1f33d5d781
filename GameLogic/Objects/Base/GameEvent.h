// The game event record: an event id, a recipient, a sender, two delays and two parameters.
// Objects build them in Obj::SendEvent and hand them to the game event queue (ObjServices.h),
// which delivers each one once both delays have run out.
#pragma once
#include "Core/AIParam.h"
#include "GameLogic/Objects/Base/ObjId.h"

namespace ai {

enum eGameEvent : int32_t {
    GE_UNKNOWN = 0,
    GE_SUBSCRIBE = 2,
    GE_UNSUBSCRIBE = 3,
    GE_OBJECT_DIE = 8,
};

// Recipient of an event for every object.
constexpr ObjId BROADCAST_ID = -10;

struct GameEvent {
    int32_t m_eventId = -1;
    ObjId m_recipient = INVALID_ID;  // -1: none, never queued
    ObjId m_sender = INVALID_ID;
    float m_timeOut = 0.0f;          // seconds still to pass
    int32_t m_frameDelay = 1;        // updates still to pass
    float m_timeStamp = 0.0f;
    int32_t m_debugNum = 0;
    tkx::AIParam m_param1;
    tkx::AIParam m_param2;
};

}  // namespace ai
