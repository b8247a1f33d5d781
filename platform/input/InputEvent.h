// Input as the platform delivers it to the input device: key presses and releases by engine
// scan code, mouse motion, buttons and wheel. The main loop's pump turns each SDL event into
// this form (SdlInputEvent.h) and hands it to the device, so that code above the platform never
// sees SDL's records.
#pragma once

namespace platform {

enum class InputEventKind { Key, MouseMotion, MouseButton, MouseWheel };

struct InputEvent {
    InputEventKind kind = InputEventKind::Key;
    int scanCode = 0;      // Key: engine scan code (platform/input/KeyCodes.h)
    bool pressed = false;  // Key, MouseButton
    int button = 0;        // MouseButton: 0 left, 1 right, 2 middle, 3 to 7 further buttons
    int dx = 0, dy = 0;    // MouseMotion: relative motion in pixels
    int wheel = 0;         // MouseWheel: 120 per notch, positive away from the user
};

}  // namespace platform
