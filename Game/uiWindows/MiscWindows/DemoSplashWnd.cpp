/*
 * Handles the splash dialog's clicks and silences the game when the dialog becomes active. A click
 * is offered to ModalWnd first, then looked up by control id in one constant table, which
 * AddressOfButton also uses to find the string id of the address. The address comes from the
 * window station's strings and goes to the platform layer, and the dialog ends with result 0
 * whether or not the address could be opened.
 */
#include "Game/uiWindows/MiscWindows/DemoSplashWnd.h"

#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/WndStation.h"
#include "Game/UiManager/WndControls.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "platform/Desktop.h"
#include "sound/ISoundManager.h"

tkx::Class DemoSplashWnd::s_class = {"DemoSplashWnd", sizeof(DemoSplashWnd), tkx::CreateInstanceOf<DemoSplashWnd>,
                                     &ModalWnd::StaticClass};

namespace {

constexpr int kSplashClick = 1;

struct SplashAddressButton {
    int controlId;
    const char* stringId;
};
// A new address button needs a row here and nothing else in this code, since both lookups walk the
// table.
constexpr SplashAddressButton kSplashAddressButtons[] = {
    {300100, "Dustrover URL"},
    {300101, "Pell URL"},
    {300102, "Orlet URL"},
};

}  // namespace

Object* DemoSplashWnd::Clone() const { return AssertedFreshInstance<DemoSplashWnd>(); }

bool DemoSplashWnd::Init()
{
    // The child is looked up on the first pass only; a later call judges the pointer already held
    // and sets the flag again.
    if (!HasStateFlag(kStateInitialised))
        m_btnVostel = dynamic_cast<ButtonWnd*>(FindChild("btnVostel"));
    const bool valid = m_btnVostel != nullptr;
    SetStateFlag(kStateValid, valid);
    if (!valid)
        tkx::LogLine(tkx::LOG_ERROR, "DemoSplashWnd: error - fail to init because of a bad resource");
    return valid;
}

CStr DemoSplashWnd::AddressOfButton(int controlId)
{
    const WndStation* station = GetWndStation();
    for (const SplashAddressButton& button : kSplashAddressButtons) {
        if (button.controlId != controlId)
            continue;
        CStr address;
        // A missing station and a missing string are treated alike: one log line and an empty
        // address.
        if (!station || !station->GetString(CStr(button.stringId), address)) {
            tkx::LogLine(tkx::LOG_ERROR, CStr("DemoSplashWnd: no address string ") + button.stringId);
            return CStr();
        }
        return address;
    }
    return CStr();
}

bool DemoSplashWnd::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    if (ModalWnd::OnEvent(sender, senderId, type, param))
        return true;
    if (type != kSplashClick)
        return false;
    for (const SplashAddressButton& button : kSplashAddressButtons) {
        if (button.controlId != senderId)
            continue;
        const CStr address = AddressOfButton(senderId);
        // An empty address is skipped without a message, because AddressOfButton has logged the
        // reason already.
        if (!address.IsEmpty() && !platform::OpenUrl(address.c_str()))
            tkx::LogLine(tkx::LOG_ERROR, "DemoSplashWnd: cannot open '" + address + "' (only http and https addresses)");
        EndModal(0);
        return true;
    }
    if (senderId != kCloseButton)
        return false;
    EndModal(0);
    return true;
}

bool DemoSplashWnd::OnActivate(bool active)
{
    if (active && tkx::APP0) {
        tkx::APP0->StopMusic();
        // Only the sounds depend on snd_Enable; the music has been stopped regardless of it.
        if (tkx::ISoundManager* sound = tkx::APP0->GetSoundManager(); sound && CVAR(snd_Enable).GetB())
            sound->StopAll();
    }
    return ModalWnd::OnActivate(active);
}
