/*
 * Maps SDL's game-controller layout onto fixed slots for axes, buttons and one point-of-view
 * control. OpenFirst starts the SDL subsystem and the object it returns keeps it running until
 * destruction. Poll has to come before Read, which only reports the state SDL gathered at the last
 * update.
 */
#include "platform/input/SdlGameController.h"

#include <SDL.h>

namespace platform {

namespace {

// The position in this table is the axis index in both GetCaps and Read, so reordering it changes
// what callers receive.
constexpr SDL_GameControllerAxis kAxes[kControllerAxisCount] = {
    SDL_CONTROLLER_AXIS_LEFTX,  SDL_CONTROLLER_AXIS_LEFTY,  SDL_CONTROLLER_AXIS_TRIGGERLEFT,
    SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY, SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
};

// The position here is the button index in Read. The table must not outgrow
// kControllerButtonCount, since Read does not check the bound.
constexpr SDL_GameControllerButton kButtons[] = {
    SDL_CONTROLLER_BUTTON_A,           SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,           SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,        SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,   SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_GUIDE,       SDL_CONTROLLER_BUTTON_MISC1,
    SDL_CONTROLLER_BUTTON_PADDLE1,     SDL_CONTROLLER_BUTTON_PADDLE2,
    SDL_CONTROLLER_BUTTON_PADDLE3,     SDL_CONTROLLER_BUTTON_PADDLE4,
    SDL_CONTROLLER_BUTTON_TOUCHPAD,
};

// Point-of-view angle of the D-pad by its pressed directions: index bit 0 up, 1 right, 2 down,
// 3 left. Opposite directions together count as centred.
constexpr uint32_t kPovByDirections[16] = {
    kPovCentred, 0,           9000,  4500,        18000,       kPovCentred, 13500, 9000,
    27000,       31500,       kPovCentred, 0,     22500,       27000,       18000, kPovCentred,
};

constexpr SDL_GameControllerButton kDpad[4] = {
    SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
};

constexpr int kAxisRange = 1000;

// Maps full deflection to 1000 and truncates toward zero: 16384 * 1000 / 32767 gives 500. The
// product stays far inside 32 bits.
int32_t ScaleAxis(Sint16 value)
{
    const int32_t scaled = static_cast<int32_t>(value) * kAxisRange / SDL_JOYSTICK_AXIS_MAX;
    return scaled < -kAxisRange ? -kAxisRange : scaled;
}

}  // namespace

std::unique_ptr<GameController> GameController::OpenFirst()
{
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return nullptr;
    // The index is SDL's device index, valid only for opening. Plain joysticks without a
    // controller mapping are skipped, and a controller that fails to open does not end the search.
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (!SDL_IsGameController(index))
            continue;
        if (SDL_GameController* controller = SDL_GameControllerOpen(index))
            return std::unique_ptr<GameController>(new GameController(controller));
    }
    // Balances the successful init above, as SDL counts subsystem users. On success the destructor
    // does this instead.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    return nullptr;
}

GameController::~GameController()
{
    // The controller has to be closed while its subsystem is still running.
    SDL_GameControllerClose(m_controller);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

GameControllerCaps GameController::GetCaps() const
{
    GameControllerCaps caps;
    for (int axis = 0; axis < kControllerAxisCount; ++axis) {
        caps.hasAxis[axis] = SDL_GameControllerHasAxis(m_controller, kAxes[axis]);
        caps.axisCount += caps.hasAxis[axis] ? 1 : 0;
    }
    // Counts the buttons present, while Read keeps fixed slots. A pad that lacks some of them can
    // therefore report a press at an index equal to or above buttonCount.
    for (SDL_GameControllerButton button : kButtons)
        caps.buttonCount += SDL_GameControllerHasButton(m_controller, button) ? 1 : 0;
    for (SDL_GameControllerButton direction : kDpad) {
        if (SDL_GameControllerHasButton(m_controller, direction))
            caps.povCount = 1;
    }
    caps.forceFeedback = SDL_GameControllerHasRumble(m_controller);
    return caps;
}

bool GameController::Poll()
{
    SDL_GameControllerUpdate();
    return SDL_GameControllerGetAttached(m_controller);
}

GameControllerState GameController::Read() const
{
    GameControllerState state;
    for (int axis = 0; axis < kControllerAxisCount; ++axis)
        state.axes[axis] = ScaleAxis(SDL_GameControllerGetAxis(m_controller, kAxes[axis]));
    int button = 0;
    for (SDL_GameControllerButton sdlButton : kButtons)
        state.buttons[button++] = SDL_GameControllerGetButton(m_controller, sdlButton) ? 0x80 : 0;
    int directions = 0;
    for (int bit = 0; bit < 4; ++bit)
        directions |= SDL_GameControllerGetButton(m_controller, kDpad[bit]) ? 1 << bit : 0;
    // Up and right set bits 0 and 1, so index 3 gives 4500. The other point-of-view slots keep
    // their centred default.
    state.povs[0] = kPovByDirections[directions];
    return state;
}

}  // namespace platform
