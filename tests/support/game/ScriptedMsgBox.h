// A stand-in of the game's message box for tests: a message box of the class name "MsgBox" that
// needs no template and ends with the answer the test set as soon as it runs. A test registers
// it (Registered, for its lifetime) in place of the game's class where the interface manager
// makes message boxes by that class name; the game never registers it.
#pragma once
#include "Core/Kernel.h"
#include "Game/uiWindows/CommonWindows/MsgBox.h"

namespace test {

class ScriptedMsgBox final : public MsgBox {
public:
    ScriptedMsgBox() { Create(CStr("MsgBox"), WS_VISIBLE, {312, 309, 400, 150}, 0); }

    bool Setup(const CStr&, const CStr&, int) override { return true; }

    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;

    bool OnBeginModal() override
    {
        ++shown;
        return EndModal(answer);
    }

    // The class registered under "MsgBox" while it lives, answering with the answer; the class
    // it replaced comes back after it.
    class Registered {
    public:
        explicit Registered(int answer) : m_replaced(tkx::g_Kernel->FindClass(s_class.m_name))
        {
            ScriptedMsgBox::answer = answer;
            shown = 0;
            if (m_replaced)
                tkx::g_Kernel->UnregisterClass(m_replaced);
            tkx::g_Kernel->RegisterClass(&s_class);
        }
        ~Registered()
        {
            tkx::g_Kernel->UnregisterClass(&s_class);
            if (m_replaced)
                tkx::g_Kernel->RegisterClass(m_replaced);
        }
        Registered(const Registered&) = delete;
        Registered& operator=(const Registered&) = delete;

    private:
        tkx::Class* m_replaced;
    };

    static inline int answer = ModalWnd::kAnswerOk;
    // The boxes run since the registration.
    static inline int shown = 0;
};

inline tkx::Class ScriptedMsgBox::s_class = {"MsgBox", sizeof(ScriptedMsgBox), tkx::CreateInstanceOf<ScriptedMsgBox>,
                                             &MsgBox::StaticClass};

}  // namespace test
