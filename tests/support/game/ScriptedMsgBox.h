// A stand-in of the game's message box for tests: a modal window of the class name "MsgBox" that
// ends with the answer the test set as soon as it runs. A test registers it (Registered, for its
// lifetime) where the interface manager makes message boxes by that class name; the game never
// registers it.
#pragma once
#include "Core/Kernel.h"
#include "Engine/ui/ModalWnd.h"

namespace test {

class ScriptedMsgBox final : public ModalWnd {
public:
    ScriptedMsgBox() { Create(CStr("MsgBox"), WS_VISIBLE, {312, 309, 400, 150}, 0); }

    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;

    bool OnBeginModal() override
    {
        ++shown;
        return EndModal(answer);
    }

    // The class registered under "MsgBox" while it lives, answering with the answer.
    class Registered {
    public:
        explicit Registered(int answer)
        {
            ScriptedMsgBox::answer = answer;
            shown = 0;
            tkx::g_Kernel->RegisterClass(&s_class);
        }
        ~Registered() { tkx::g_Kernel->UnregisterClass(&s_class); }
        Registered(const Registered&) = delete;
        Registered& operator=(const Registered&) = delete;
    };

    static inline int answer = ModalWnd::kAnswerOk;
    // The boxes run since the registration.
    static inline int shown = 0;
};

inline tkx::Class ScriptedMsgBox::s_class = {"MsgBox", sizeof(ScriptedMsgBox), tkx::CreateInstanceOf<ScriptedMsgBox>,
                                             &ModalWnd::StaticClass};

}  // namespace test
