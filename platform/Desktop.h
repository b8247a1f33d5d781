// The desktop services the kernel offers: clipboard text, message boxes, the quit request and
// web addresses opened in the system's browser.
// With no video subsystem running (headless runs, tests), the clipboard is empty and message
// boxes only print their text to standard error and answer OK.
#pragma once
#include <string>

namespace platform {

// The clipboard's text; empty when there is none or no video subsystem is up.
std::string GetClipboardText();

// Puts the text on the clipboard; false when that is not possible.
bool SetClipboardText(const char* text);

enum class MessageBoxKind { Information, Warning, Error };

// Shows a modal message box and returns when it is closed.
void ShowMessageBox(const char* text, const char* caption, MessageBoxKind kind);

// True when a quit request waits in the event queue (SIGINT and SIGTERM become one, as does the
// last window's closing); the request stays there for the main loop. False while SDL's events
// are not running.
bool QuitRequested();

// Starts "xdg-open" (found on PATH) with the address as its one argument, without a shell, and
// reaps it in the background. Only "http://" and "https://" addresses of printable ASCII are
// opened; false for any other text or when the program can't be started.
bool OpenUrl(const std::string& address);
// Whether OpenUrl would open the address.
bool IsWebAddress(const std::string& address);

// True when no real display is available (SDL's offscreen or dummy driver, or no DISPLAY).
bool IsHeadless();

}  // namespace platform
