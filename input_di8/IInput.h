// The input device reads the keyboard, the mouse and at most one game controller and hands
// what it read to the main loop. SDL delivers input on the main thread: the main loop's pump
// turns SDL's input events into platform::InputEvent (platform/input/SdlInputEvent.h) and hands
// each to OnInputEvent. The device keeps a snapshot of the keys, a ring of key events with
// auto-repeat of the last pressed key, running mouse totals and the controller's values; once
// per pass the main loop calls Update, takes the key events with GetLastKbdEvent and reads the
// mouse and controller values with GetParam and its shorthands.
//
// Key events carry the engine scan code (platform/input/KeyCodes.h) and a key word: the low
// byte is the key's engine character (a control code 1..31 of the special keys, a keypad
// character, or the character of the key in the current keyboard layout), the high byte the
// modifier flags below. The device translates through a base and an additional keyboard
// layout (KeyboardLayout.h) that the player switches between.
//
// The application creates the device at start-up with CreateInputDevice, takes a reference and
// calls Init; it releases it at shutdown. Only one device exists at a time, and every operation
// runs on the main thread.
#pragma once
#include "input_di8/KeyWord.h"

#include <cstdint>

namespace platform {
struct InputEvent;
}

namespace tkx {

// Indices of the input values that GetParam reads.
enum InputParam : int {
    INPUT_MOUSE_DX = 0,       // mouse x motion since the previous Update
    INPUT_MOUSE_DY = 1,       // mouse y motion since the previous Update
    INPUT_WHEEL = 2,          // wheel motion since the previous Update, 120 per notch
    INPUT_MOUSE_BUTTONS = 3,  // bit i while mouse button i (0..7) is down
    INPUT_JOY_X = 4,          // controller axes, -1000..1000
    INPUT_JOY_Y = 5,
    INPUT_JOY_Z = 6,
    INPUT_JOY_RX = 7,
    INPUT_JOY_RY = 8,
    INPUT_JOY_RZ = 9,
    INPUT_JOY_BUTTONS = 10,   // bit i while controller button i (0..31) is down
    INPUT_JOY_SLIDER0 = 11,
    INPUT_JOY_SLIDER1 = 12,
    INPUT_JOY_POV0 = 13,      // 13 to 16: point-of-view controls, hundredths of a degree
    INPUT_PARAM_COUNT = 17,
};

// Milliseconds of the clock that stamps key events and times the auto-repeat.
using InputClock = double (*)();

class IInput {
public:
    virtual ~IInput() = default;
    // Reference counting: the count starts at 0; Release destroys the device at 0 or below.
    virtual int Release() = 0;
    virtual int AddRef() = 0;
    // Asks the owner, if any, with the number; 0 without an owner.
    virtual int QueryOwner(int query) = 0;

    // Opens the game controller, loads the keyboard layouts and sets the start language; 1.
    virtual int Init() = 0;
    // Latches the mouse motion since the previous call, reads the controller and makes the
    // auto-repeat events that fell due; once per pass of the main loop.
    virtual void Update() = 0;
    // Auto-repeat interval in milliseconds, kept within 100..1000; returns the stored value.
    virtual int SetKeyRepeatDelay(int milliseconds) = 0;
    // Drops every queued key event; at the next key change every key that is down arrives
    // again as a press. Returns 0.
    virtual int ResetKeyboard() = 0;
    // The oldest key event: key word (character and modifier flags), scan code, 1 for a press
    // or repeat and 0 for a release, and its time in milliseconds. With consume false the
    // event stays queued. False when no event is queued.
    virtual bool GetLastKbdEvent(uint16_t& keyWord, int& scanCode, int& pressed, double& time,
                                 bool consume) = 0;
    virtual int GetMouseDeltaX() = 0;
    virtual int GetMouseDeltaY() = 0;
    virtual int GetWheelDelta() = 0;
    virtual bool IsMouseButtonDown(int button) = 0;
    // One input value (InputParam); an index outside 0..16 logs and gives 0.
    virtual int GetParam(int index) = 0;
    // Activation of the application: while inactive the device ignores input; on activation
    // it takes the keyboard and the mouse buttons as they are now. Returns 1.
    virtual int SetActive(int active) = 0;
    // State byte of a key as of the last keyboard change: bit 7 set while the key is down.
    virtual uint8_t GetKeyState(int scanCode) = 0;
    // Switches key translation between the base (0) and the additional (1) language.
    virtual void ToggleInputLanguage() = 0;
    virtual void SetInputLanguage(int language) = 0;
    virtual int GetInputLanguage() = 0;
    // True when a game controller was opened.
    virtual bool HasJoystick() = 0;

    // One input event from the platform's pump, on the main thread.
    virtual void OnInputEvent(const platform::InputEvent& event) = 0;
};

// Creates the input device with a reference count of 0; without a clock it uses the kernel
// timer. While another device exists this fails an assertion and gives null.
IInput* CreateInputDevice(InputClock clock = nullptr);

}  // namespace tkx
