// The entries of the in-game menu as a tree: each menu level is an entry whose children are the
// entries shown on that level, in order. A leaf's command id is the control id its widget gets
// and names what choosing it does (GameMenuWnd.h); a submenu entry has the command kMenuSubmenu and
// its name as caption. The root "main" holds the single-player entries and the two hidden levels
// "Multiplayer" and "DeathMenu", which only GameMenuWnd::OpenLevel reaches.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

#include <memory>

// The commands: the control ids of the entries' widgets (GameMenuWnd.h says what each does).
enum GameMenuCommand {
    kMenuSubmenu = 101,
    kMenuBack = 102,
    kMenuMultiplayerOptions = 103,
    kMenuSaveGame = 104,
    kMenuLoadGame = 105,
    kMenuMusicPlayer = 106,
    kMenuLoadLastGame = 107,
    kMenuQuitToMainMenu = 108,
    kMenuQuit = 109,
    kMenuOptions = 110,
    kMenuResume = 111,
    kMenuStartFromBegin = 112,
};

struct MenuItem : tkx::KernelHeap {
    // The widget an entry gets.
    enum Kind { kButton = 0, kCheck = 1, kSlider = 2, kText = 3, kSpacer = 4, kLine = 5 };
    // The string id of the text (a submenu's own name).
    CStr caption;
    int commandId = 0;
    MenuItem* parent = nullptr;
    tkx::Vector<std::unique_ptr<MenuItem>> children;
    int kind = kButton;
    // Created with the disabled style.
    bool disabled = false;
    // Hidden entries get no widget.
    bool visible = true;

    bool IsSubmenu() const { return commandId == kMenuSubmenu; }
    // Appends a child entry and gives it back.
    MenuItem& Add(const char* caption, int kind, int commandId, bool visible = true);
};

// The menu's entries below the root, which becomes "main".
void BuildGameMenuTree(MenuItem& root);
// "main" is the root; any other name is the first entry of that caption, every entry of a level
// compared before the levels below it. Null when none has it.
MenuItem* FindMenu(MenuItem& root, const CStr& name);
