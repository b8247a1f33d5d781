/*
 * Handles going back and opening the options itself and leaves the other buttons to the shared
 * menu actions. Clicks arrive through OnEvent after the modal window has declined them, while the
 * closing key comes by a separate path, OnInterfaceEvent.
 */
#include "Game/UiWindows_kq/EscMenu.h"

#include "Engine/ui/WndKeys.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/UiWindows_kq/GameMenuActions.h"
#include "Game/uiWindows/WindowSkeleton.h"

tkx::Class EscMenu::s_class = {"EscMenu", sizeof(EscMenu), tkx::CreateInstanceOf<EscMenu>, &ModalWnd::StaticClass};

Object* EscMenu::Clone() const { return FreshInstance<EscMenu>(); }

bool EscMenu::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    const bool read = ModalWnd::ReadFromXmlNode(file, node);
    gamemenu::SetUpMiddleBackground(*this);
    return read;
}

bool EscMenu::OnKey(int keyCode, int scanCode, bool down)
{
    // Only the press is swallowed; the release still reaches the modal window.
    if (keyCode == kKeyEscape && down)
        return true;
    return ModalWnd::OnKey(keyCode, scanCode, down);
}

bool EscMenu::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    if (ModalWnd::OnEvent(sender, senderId, type, param))
        return true;
    if (type != WE_CLICK)
        return false;
    if (senderId == gamemenu::kBack) {
        gamemenu::Close(*this);
        return true;
    }
    if (senderId == gamemenu::kOptions) {
        gamemenu::OpenOptions(*this);
        return true;
    }
    // The result tells whether the id was one of the shared actions, so an unknown button stays
    // unhandled.
    return gamemenu::RunSharedAction(*this, senderId);
}

bool EscMenu::OnInterfaceEvent(const UiEventParam&, int id)
{
    // The event can also arrive while the menu is off screen, when there is nothing to hide.
    if (id == UIE_MODE_GAME_MENU && IsUnderUiRoot(*this))
        HideSelf(this);
    return true;
}
