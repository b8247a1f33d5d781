/*
 * Passes keys and clicks to the modal window except for Escape, which it swallows, and offers
 * clicks left unhandled there to the actions shared with the other game menu.
 */
#include "Game/UiWindows_kq/DeathMenu.h"

#include "Engine/ui/WndKeys.h"
#include "Game/UiWindows_kq/GameMenuActions.h"
#include "Game/uiWindows/WindowSkeleton.h"

tkx::Class DeathMenu::s_class = {"DeathMenu", sizeof(DeathMenu), tkx::CreateInstanceOf<DeathMenu>,
                                 &ModalWnd::StaticClass};

Object* DeathMenu::Clone() const { return FreshInstance<DeathMenu>(); }

bool DeathMenu::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    // The background is set up even when the base read fails; the caller still gets the base's
    // result.
    const bool read = ModalWnd::ReadFromXmlNode(file, node);
    gamemenu::SetUpMiddleBackground(*this);
    return read;
}

bool DeathMenu::OnKey(int keyCode, int scanCode, bool down)
{
    // Press and release are both swallowed, so the modal window sees neither.
    if (keyCode == kKeyEscape)
        return true;
    return ModalWnd::OnKey(keyCode, scanCode, down);
}

bool DeathMenu::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    if (ModalWnd::OnEvent(sender, senderId, type, param))
        return true;
    return type == WE_CLICK && gamemenu::RunSharedAction(*this, senderId);
}
