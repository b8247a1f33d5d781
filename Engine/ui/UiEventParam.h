// The parameter of an interface event of the game's registry, typed by the event's source: the
// impulse record of an input impulse, the application event of an application message, or the
// data of a direct dispatch (the frame time in seconds, a float, for the two frame ticks; the
// load kind, an int, for the level start). Only the field of the source is set.
#pragma once
#include "Engine/ApplicationEvent.h"

namespace tkx {
struct ImpulseRecord;
}

struct UiEventParam {
    const tkx::ImpulseRecord* impulse = nullptr;
    const tkx::ApplicationEvent* message = nullptr;
    const void* data = nullptr;

    // The message's first int payload; 0 without a message.
    int FirstInt() const { return message ? message->m_payload.i[0] : 0; }
    // The frame time of a frame tick; 0 without data.
    float FrameTime() const { return data ? *static_cast<const float*>(data) : 0.0f; }
    // The int the data points to (the load kind of the level start); 0 without data.
    int DataInt() const { return data ? *static_cast<const int*>(data) : 0; }
};
