// The game's key bindings: the engine's GameImpulse with the game's 77 impulse and 7 binding-mode
// names (Game/GameNames.h), the folder of the current profile for the player's own bindings, and
// the game's handling of a dispatched impulse. The interface manager takes every impulse first;
// while it shows a modal window the impulse goes no further and its state is cleared. Otherwise
// an impulse that reaches the root window itself (no window has the focus) runs the application's
// handler of that impulse. The impulses that steer the vehicle have none: the game reads their
// state every frame. The application makes the object by its class name in InitImpulses.
#pragma once
#include "Engine/impulses/GameImpulse.h"

class BrakkImpulse : public tkx::GameImpulse {
public:
    static constexpr const char* kQuitQuestionString = "quitGame";

    int ImpulseFromName(const CStr& name) override;
    CStr ImpulseName(int impulse) override;
    int ModeFromName(const CStr& name) override;
    CStr ModeName(int mode) override;
    // 1 when the impulse was handled: taken by a modal interface, or by the handler it reached.
    int OnImpulse(const tkx::ImpulseRecord& record, Wnd* target) override;
    // Empty without a current profile.
    CStr GetProfilePath() override;

    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

private:
    // The quit question in the game's message box: the game logic is paused while it is asked;
    // a yes quits.
    bool AskToQuit(const tkx::ImpulseRecord& record);
};
