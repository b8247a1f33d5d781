// The message box's controls, its shared pattern and its life; the layout is MsgBoxLayout.cpp.
#include "Game/uiWindows/CommonWindows/MsgBox.h"

#include "Core/Kernel.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/LineWnd.h"
#include "Game/UiManager/WndControls.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/WindowSkeleton.h"

tkx::Class MsgBox::s_class = {"MsgBox", sizeof(MsgBox), tkx::CreateInstanceOf<MsgBox>, &ModalWnd::StaticClass};

Wnd* MsgBox::s_pattern = nullptr;
int MsgBox::s_instanceCount = 0;

namespace {

constexpr const char* kTitleName = "wndTitle";
constexpr const char* kMessageName = "wndMsg";
constexpr const char* kUpLineName = "wndUpLine";
constexpr const char* kDownLineName = "wndDownLine";
constexpr const char* kButtonPrefix = "button_";
constexpr const char* kFrameName = "wndFrame";
constexpr const char* kBackgroundName = "wndBg";

}  // namespace

MsgBox::MsgBox() { ++s_instanceCount; }

MsgBox::~MsgBox()
{
    DestroyControls();
    // The count still includes this box, so 1 means that no other box is left to use the pattern.
    if (s_instanceCount == 1) {
        delete s_pattern;
        s_pattern = nullptr;
    }
    --s_instanceCount;
}

void MsgBox::DestroyControls()
{
    // The layout can leave controls detached from the box, so they are deleted through the bound
    // pointers and not left to the window tree. A control that was not found is null, and deleting
    // null does nothing.
    Wnd* controls[] = {m_wndTitle, m_wndMsg, m_wndUpLine, m_wndDownLine, m_buttons[0],
                       m_buttons[1], m_buttons[2], m_wndFrame, m_wndBg};
    for (Wnd* control : controls)
        delete control;
    m_wndTitle = m_wndMsg = m_wndFrame = m_wndBg = nullptr;
    m_wndUpLine = m_wndDownLine = nullptr;
    for (ButtonWnd*& button : m_buttons)
        button = nullptr;
}

Object* MsgBox::Clone() const { return FreshInstance<MsgBox>(); }

bool MsgBox::BindControls()
{
    m_wndTitle = BindControl<Wnd>(this, kTitleName);
    m_wndMsg = BindControl<Wnd>(this, kMessageName);
    m_wndUpLine = BindControl<LineWnd>(this, kUpLineName);
    m_wndDownLine = BindControl<LineWnd>(this, kDownLineName);
    m_wndFrame = BindControl<Wnd>(this, kFrameName);
    m_wndBg = BindControl<Wnd>(this, kBackgroundName);
    bool bound = m_wndTitle && m_wndMsg && m_wndUpLine && m_wndDownLine && m_wndFrame && m_wndBg;
    for (int i = 0; i < kButtonCount; ++i) {
        m_buttons[i] = BindControl<ButtonWnd>(this, (CStr(kButtonPrefix) + CStr(i)).c_str());
        // A missing button does not stop the loop: the later ones are still bound, and so still
        // reach DestroyControls.
        bound = m_buttons[i] && bound;
    }
    return bound;
}

bool MsgBox::MakePattern()
{
    if (s_pattern)
        return true;
    Object* made = tkx::g_Kernel->New("Wnd");
    Wnd* pattern = dynamic_cast<Wnd*>(made);
    if (!pattern || !CloneWndFromPattern(this, pattern)) {
        // The object is deleted through the uncast pointer, so it goes even when it is not a Wnd.
        // s_pattern stays null, and a later box can try again.
        delete made;
        return false;
    }
    s_pattern = pattern;
    return true;
}

bool MsgBox::Init()
{
    if (HasStateFlag(kStateInitialised))
        return FinishInit(this, HasStateFlag(kStateValid), "MsgBox");
    const bool bound = BindControls();
    // The pattern has to be copied before Layout runs, since laying out an empty box leaves only
    // the frame and the background attached.
    const bool valid = MakePattern() && bound;
    if (!FinishInit(this, valid, "MsgBox"))
        return false;
    m_message = CStr();
    m_title = CStr();
    Layout();
    return true;
}

bool MsgBox::Setup(const CStr& message, const CStr& title, int style)
{
    if (IsCreated() || HasStateFlag(kStateValid) || !s_pattern || !CloneWndFromPattern(s_pattern, this) || !Init())
        return false;
    m_style = style;
    // Init has just emptied both texts and laid out an empty box, so the real ones are stored
    // after it and the layout runs a second time.
    m_message = message;
    m_title = title;
    Layout();
    return true;
}

bool MsgBox::EndModal(int result)
{
    // Only the low two bits of the style count: style 5 gives 5 & 3 = 1, a one-button box, so a
    // cancel of 3 answers 1. With three buttons the 3 stands, which is also the id of the third
    // button.
    if (result == kAnswerCancel && ButtonSet() == kOneButton)
        result = kAnswerOk;
    else if (result == kAnswerCancel && ButtonSet() == kTwoButtons)
        result = kAnswerNo;
    return ModalWnd::EndModal(result);
}
