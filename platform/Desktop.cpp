/*
 * Wraps SDL's clipboard, event queue and message box, and starts the browser as a child process.
 * The clipboard and quit functions first check that the SDL subsystem they use is running. Message
 * text goes to standard error when IsHeadless finds no display or SDL cannot show the box. OpenUrl
 * starts nothing unless IsWebAddress accepts the address.
 */
#include "platform/Desktop.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace platform {

namespace {
bool VideoIsUp()
{
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}
}  // namespace

std::string GetClipboardText()
{
    if (!VideoIsUp() || !SDL_HasClipboardText())
        return {};
    // SDL allocates this text, so it is copied and then released with SDL_free.
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

bool SetClipboardText(const char* text)
{
    return VideoIsUp() && SDL_SetClipboardText(text ? text : "") == 0;
}

bool QuitRequested()
{
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0)
        return false;
    // Pumping turns a signal SDL caught into its quit event.
    SDL_PumpEvents();
    return SDL_HasEvent(SDL_QUIT) == SDL_TRUE;
}

bool IsWebAddress(const std::string& address)
{
    const auto startsWith = [&address](const char* scheme) {
        const size_t length = std::strlen(scheme);
        return address.size() > length &&
               std::equal(scheme, scheme + length, address.begin(),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    // Bytes of 0x80 and up fail whether char is signed or not.
    const bool printable = std::all_of(address.begin(), address.end(), [](char c) { return c > ' ' && c < 0x7f; });
    return printable && (startsWith("http://") || startsWith("https://"));
}

bool OpenUrl(const std::string& address)
{
    if (!IsWebAddress(address))
        return false;
    std::string program = "xdg-open";
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv, environ) != 0)
        return false;
    // Waiting blocks until the child ends, so it gets its own thread; without it the ended child
    // would stay a zombie. The exit status is dropped, so true means only that the program
    // started.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}

bool IsHeadless()
{
    // Checked first, so these drivers count as headless even when DISPLAY is set.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
        return true;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return !(display && *display) && !(wayland && *wayland);
}

void ShowMessageBox(const char* text, const char* caption, MessageBoxKind kind)
{
    if (IsHeadless()) {
        std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
        return;
    }
    Uint32 flags = kind == MessageBoxKind::Error     ? SDL_MESSAGEBOX_ERROR
                   : kind == MessageBoxKind::Warning ? SDL_MESSAGEBOX_WARNING
                                                     : SDL_MESSAGEBOX_INFORMATION;
    if (SDL_ShowSimpleMessageBox(flags, caption ? caption : "", text ? text : "", nullptr) != 0)
        std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
}

}  // namespace platform
