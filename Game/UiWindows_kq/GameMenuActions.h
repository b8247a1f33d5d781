// What the escape and death menus do: each choice hides the menu and posts an application event
// or runs a console command; the menus keep no state. A menu's registry id names it to the
// interface manager. Exit and quit ask first (a yes-no box, pausing outside network games);
// only a yes goes on.
#pragma once

class CStr;
class Wnd;
namespace tkx::cmn {
class XmlNode;
}

namespace gamemenu {

// The menu's buttons.
constexpr int kBack = 1000, kRestart = 1001, kLoad = 1002, kOptions = 1003, kExit = 1004, kQuit = 1005;

// The child "middleBg": its stretched background wraps vertically.
void SetUpMiddleBackground(Wnd& menu);
// Posts 65689 (the end of black and white), then hides the menu.
void Close(Wnd& menu);
// Close, then "/map " and the level now loaded (empty without a world).
void Restart(Wnd& menu);
// Hides the menu and posts 65645: the play screen opens.
void LoadGame(Wnd& menu);
// Hides the menu and posts 65685: the options open.
void OpenOptions(Wnd& menu);
// Close, then "/map " and the level.
void LoadLevel(Wnd& menu, const CStr& level);
// After a yes to "ExitCurGame": Close, then 65650 back to the main menu. False when refused.
bool ExitToMainMenu(Wnd& menu);
// After a yes to "quitGameWithSaveWarn": Close, then the quit event. False when refused.
bool Quit(Wnd& menu);
// Without the question.
void ExitToMainMenuNow(Wnd& menu);
void QuitNow(Wnd& menu);
// The shared buttons' actions (1001, 1002, 1004, 1005); false for any other id.
bool RunSharedAction(Wnd& menu, int buttonId);

}  // namespace gamemenu
