// The application event is the engine's one message record: input, activation, display-mode and
// focus changes, interface notifications and game messages all travel as ApplicationEvent
// values, queued by the application and handed to event listeners (Core/IEventListener.h). The type
// says how the 16-byte payload reads: four 32-bit integers, eight 16-bit integers or sixteen
// bytes. Engine types lie below 0x10000, the game's from AE_GAME_FIRST up.
#pragma once
#include "Core/AIParam.h"
#include "Core/stringtkx.h"

#include <cstdint>
#include <memory>

namespace tkx {

class IEventListener;

// An object an event hands to its receiver (the LAN locator's server description). The event
// owns it: it lives while a queued or dispatched copy of the event or a receiver holds it, and
// an event the queue drops takes it along.
struct ApplicationEventObject {
    virtual ~ApplicationEventObject() = default;
};

enum ApplicationEventType : int32_t {
    AE_QUIT = 1,
    AE_ACTIVATE = 2,                 // i0 active (nonzero) or inactive
    AE_SWITCH_DISPLAY_MODE = 3,      // i0 width, i1 height, i2 full screen (nonzero)
    AE_DISPLAY_MODE_CHANGED = 4,
    AE_FOCUS_LOST = 5,               // i0 the listener receiving the focus
    AE_FOCUS_GAINED = 6,             // i0 the listener that had the focus
    AE_KEY_DOWN = 7,                 // s0 key code word, byte 3 scan code
    AE_KEY_UP = 8,
    AE_MOUSE_MOVE = 9,               // s0 x, s1 y, s2 dx, s3 dy
    AE_LBUTTON = 10,                 // s0 x, s1 y, s2 pressed, s3 a Control key held
    AE_RBUTTON = 11,
    AE_MBUTTON = 12,
    AE_MOUSE_WHEEL = 15,             // s0 x, s1 y, s2 notches
    AE_JOY_BUTTON_0 = 16,            // + n for joystick button n (0..9): s0 pressed
    AE_MOUSE_MOVE_ON_UI = 38,        // mouse motion over the interface: s0 x, s1 y, s2 dx, s3 dy
    AE_KEY_BINDINGS_CHANGED = 46,    // i0 the impulse whose bindings changed, -1 for all
    AE_GAME_FIRST = 0x10000,
};

struct ApplicationEvent {
    union Payload {
        int32_t i[4];
        int16_t s[8];
        uint8_t b[16];
    };

    double m_time = 0.0;  // seconds
    int32_t m_type = 0;
    CStr m_text;
    AIParam m_param;
    Payload m_payload {};
    // The other listener of AE_FOCUS_LOST and AE_FOCUS_GAINED: a pointer does not fit i0.
    IEventListener* m_listener = nullptr;
    std::shared_ptr<const ApplicationEventObject> m_object;
};

}  // namespace tkx
