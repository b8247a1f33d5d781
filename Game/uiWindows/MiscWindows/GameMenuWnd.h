// The in-game menu (window 23): a modal column of buttons under the game's logo, centred on the
// screen, made in code from the menu tree (GameMenuTree.h) each time the menu opens. In a
// single-player game the menu-book key opens it at "main" (save, load, the music player,
// options, the two quits, resume); in a network game the game-menu key opens it at
// "Multiplayer" through the interface manager (OpenLevel). Showing it enters the interface's
// menu mode (65688); every choice closes it and posts its application event: 65693 the
// multiplayer options, 65644 the save window, 65645 the load screen, 65694 the music player,
// 65684 the last save, 65685 the options, 65650 the main menu, 1 quit; resume, Escape at the
// home level and the choices that leave the game end the menu mode (65689) as they close. The
// quits ask first; any answer but yes keeps the menu at its level. "Start Game From Begin"
// runs "/map " with firstLevel.
#pragma once
#include "Engine/ui/ModalWnd.h"
#include "Game/uiWindows/MiscWindows/GameMenuTree.h"

class GameMenuWnd : public ModalWnd {
public:
    // The window and the tree; the valid flag when the window could be created.
    GameMenuWnd();
    ~GameMenuWnd() override;
    // A bare instance: no tree, no window.
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Subscribes the window to the menu-book key (3).
    bool Init() override;
    // Posts 65688, then the base.
    bool OnAttach() override;
    // Escape: up one level, or out of the menu at the home level; nothing in "DeathMenu".
    bool OnKey(int keyCode, int scanCode, bool down) override;
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;
    // The keys come here while the menu is the active window.
    bool OnActivate(bool active) override;
    bool OnBeginModal() override;
    // The menu-book key pressed in a single-player game being played opens the menu at "main",
    // and closes it while it is on screen.
    bool OnInterfaceEvent(const UiEventParam& param, int id) override;

    // The level of the name (FindMenu) becomes the shown and the home level; false, with
    // nothing changed, when no submenu has the name. The widgets follow at once while shown.
    bool OpenLevel(const CStr& name);
    // The widgets of the current level in place of the old ones, and the window's size.
    void Rebuild();

    const MenuItem* GetCurrentMenu() const { return m_currentMenu; }
    const MenuItem* GetHomeMenu() const { return m_homeMenu; }

private:
    // The interface screen the menu is centred on, and the menu's width.
    static constexpr float kScreenWidth = 1024, kScreenHeight = 768, kMenuWidth = 320;
    static constexpr uint32_t kMenuTextColour = 0xff404040;
    static constexpr const char* kDeathLevel = "DeathMenu";

    struct Bare {};
    explicit GameMenuWnd(Bare) {}
    bool CreateGameMenuWnd();

    // Rebuild's steps (GameMenuLayout.cpp).
    void RemoveWidgets();
    void AddLogo();
    // The entry's widget in the row at y; the row's height, 32 when the widget can't be made.
    float AddEntryWidget(const MenuItem& entry, int index, float y);
    void AddBackButton(float y);
    void FitToWidgets();
    float Border() const;

    // The choices (GameMenuWnd.cpp).
    bool RunCommand(int command, int userIndex);
    void Resume();
    void Up();
    // A quit of the game: asked first (false when refused), or at once.
    void LeaveGame(bool (*askAndLeave)(Wnd&), void (*leave)(Wnd&));
    bool InDeathMenu() const;

    MenuItem m_rootMenu;
    MenuItem* m_currentMenu = &m_rootMenu;
    MenuItem* m_homeMenu = &m_rootMenu;
};
