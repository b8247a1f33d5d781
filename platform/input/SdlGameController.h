// One game controller through SDL's game-controller layer, read the way the input device
// reports a joystick: six axes (X, Y, Z, X, Y and Z rotation) scaled to -1000..1000, two
// sliders, four point-of-view controls in hundredths of a degree (0xFFFFFFFF when centred or
// absent) and 32 buttons. SDL's standard layout is mapped onto that shape:
//   axes     left stick X, Y; left trigger as Z; right stick X, Y as X and Y rotation; right
//            trigger as Z rotation (triggers read 0..1000); no sliders
//   buttons  0 A, 1 B, 2 X, 3 Y, 4 left shoulder, 5 right shoulder, 6 back, 7 start,
//            8 left stick, 9 right stick, 10 guide, 11 misc, 12 to 15 paddles, 16 touchpad
//   POV 0    the D-pad
// SDL reads controllers on the main thread only.
#pragma once
#include <cstdint>
#include <memory>

struct _SDL_GameController;

namespace platform {

constexpr int kControllerAxisCount = 6;
constexpr int kControllerSliderCount = 2;
constexpr int kControllerPovCount = 4;
constexpr int kControllerButtonCount = 32;
constexpr uint32_t kPovCentred = 0xFFFFFFFF;

struct GameControllerCaps {
    int axisCount = 0;
    int buttonCount = 0;
    int povCount = 0;
    bool forceFeedback = false;  // the controller can rumble
    bool hasAxis[kControllerAxisCount] = {};
};

struct GameControllerState {
    int32_t axes[kControllerAxisCount] = {};
    int32_t sliders[kControllerSliderCount] = {};
    uint32_t povs[kControllerPovCount] = {kPovCentred, kPovCentred, kPovCentred, kPovCentred};
    uint8_t buttons[kControllerButtonCount] = {};  // 0x80 while down
};

class GameController {
public:
    // Opens the first attached game controller that SDL can open; null when there is none or
    // SDL's controller subsystem cannot start.
    static std::unique_ptr<GameController> OpenFirst();
    ~GameController();
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    GameControllerCaps GetCaps() const;
    // Brings SDL's controller state up to date; false once the controller is disconnected.
    bool Poll();
    GameControllerState Read() const;

private:
    explicit GameController(_SDL_GameController* controller) : m_controller(controller) {}

    _SDL_GameController* m_controller;
};

}  // namespace platform
