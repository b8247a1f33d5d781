/*
 * Builds the tree of entries behind the in-game menu and finds a level in it by name.
 * BuildGameMenuTree fills the root it is given and hangs the two hidden levels below it through
 * MenuItem::Add, which links both ways: the parent owns the child, the child keeps a plain pointer
 * back. A root with children must therefore stay where it is in memory, or their parent pointers
 * would dangle.
 */
#include "Game/uiWindows/MiscWindows/GameMenuTree.h"

#include <deque>

namespace {

constexpr const char* kRootName = "main";

// Shared by the single-player and the multiplayer levels: the quits, a line between spacers and
// the way back to the game.
void AddQuitsAndResume(MenuItem& level)
{
    level.Add("Quit to Main Menu", MenuItem::kButton, kMenuQuitToMainMenu);
    level.Add("Quit to Windows", MenuItem::kButton, kMenuQuit);
    level.Add("", MenuItem::kSpacer, 0);
    level.Add("", MenuItem::kLine, 0);
    level.Add("", MenuItem::kSpacer, 0);
    level.Add("ResumeGame", MenuItem::kButton, kMenuResume);
}

void AddMultiplayerLevel(MenuItem& level)
{
    level.Add("MultiplayerOptions", MenuItem::kButton, kMenuMultiplayerOptions);
    level.Add("Audioplayer", MenuItem::kButton, kMenuMusicPlayer);
    level.Add("Options", MenuItem::kButton, kMenuOptions);
    AddQuitsAndResume(level);
}

void AddDeathLevel(MenuItem& level)
{
    level.Add("GameOver", MenuItem::kText, 0);
    level.Add("", MenuItem::kLine, 0);
    level.Add("", MenuItem::kSpacer, 0);
    level.Add("Load Last Game", MenuItem::kButton, kMenuLoadLastGame);
    level.Add("Load Game", MenuItem::kButton, kMenuLoadGame);
    level.Add("Start Game From Begin", MenuItem::kButton, kMenuStartFromBegin);
    level.Add("Quit to Main Menu", MenuItem::kButton, kMenuQuitToMainMenu);
    level.Add("Quit to Windows", MenuItem::kButton, kMenuQuit);
}

}  // namespace

MenuItem& MenuItem::Add(const char* text, int widget, int command, bool shown)
{
    auto child = std::make_unique<MenuItem>();
    child->caption = text;
    child->kind = widget;
    child->commandId = command;
    child->visible = shown;
    child->parent = this;
    // The list holds pointers, so its growth moves no entry and the returned reference stays good
    // while siblings are added.
    children.push_back(std::move(child));
    return *children.back();
}

void BuildGameMenuTree(MenuItem& root)
{
    // Nothing is cleared first: a second call on the same root would append all its entries again.
    root.caption = kRootName;
    root.commandId = kMenuSubmenu;
    root.Add("SaveGame", MenuItem::kButton, kMenuSaveGame);
    root.Add("Load Game", MenuItem::kButton, kMenuLoadGame);
    root.Add("Audioplayer", MenuItem::kButton, kMenuMusicPlayer);
    root.Add("Options", MenuItem::kButton, kMenuOptions);
    AddQuitsAndResume(root);
    AddMultiplayerLevel(root.Add("Multiplayer", MenuItem::kButton, kMenuSubmenu, false));
    AddDeathLevel(root.Add("DeathMenu", MenuItem::kButton, kMenuSubmenu, false));
}

MenuItem* FindMenu(MenuItem& root, const CStr& name)
{
    // The root is nobody's child, so the search below would never compare it.
    if (name == kRootName)
        return &root;
    std::deque<MenuItem*> levels {&root};
    while (!levels.empty()) {
        MenuItem* level = levels.front();
        levels.pop_front();
        for (const std::unique_ptr<MenuItem>& entry : level->children)
            if (entry->caption == name)
                return entry.get();
        // Queued only after the whole level was compared: "Load Game" gives the entry of "main",
        // not the one in "DeathMenu". Leaves are queued too and add nothing.
        for (const std::unique_ptr<MenuItem>& entry : level->children)
            levels.push_back(entry.get());
    }
    return nullptr;
}
