// The console: a text window over the top of the screen that keeps a scroll-back of printed
// text, knows every console command and variable by name and executes lines typed into it,
// passed by code ("/conScript data\scripts\core.lua") or read from console files. A line that
// begins with '/' or '\' names a command or a variable; any other typed line is a Lua chunk.
//
// The application creates the console (Engine/console/CreateConsole.h) and hands it to the
// engine configuration, which publishes it to scripts as the global object "console" and
// registers the engine's variables with it. Other modules print to it and register their own
// commands and variables. Printing, scrolling, opening, dumping and drawing do nothing before
// Init. Main thread only, except the drawing.
#pragma once
#include "Core/Object.h"
#include "Core/IEventListener.h"

namespace tkx {

class CVar;
class IConsoleCommandHandler;

class IConsole : public Object, public IEventListener {
public:
    static Class s_class;
    static Class* StaticClass() { return &s_class; }

    virtual Class* GetInterfaceClass() const;

    // Commands stay sorted by name; a second registration of a name never receives the command.
    virtual void RegisterCommand(const char* name, int commandId, IConsoleCommandHandler* handler) = 0;
    // The hook, when given, becomes the variable's change hook; a value stored by a loaded
    // configuration file for that name is applied (forced). The variable is not owned.
    virtual void RegisterVariable(CVar* variable, IConsoleCommandHandler* hook) = 0;
    virtual void UnregisterVariable(CVar* variable) = 0;

    // Registers the built-in commands and lays the text out for the screen; the console is closed.
    virtual void Init(int screenWidth, int screenHeight) = 0;
    // Blanks the scroll-back.
    virtual void Clear() = 0;
    virtual void Resize(int screenWidth, int screenHeight) = 0;
    virtual void Print(const CStr& text) = 0;
    // The overlay of the last lines drawn while the console is closed, and its line count.
    virtual void SetDebug(bool on) = 0;
    virtual void SetDebugLines(int count) = 0;
    // The scroll-back as plain text; false before Init or when the file cannot be written.
    virtual bool DumpToFile(const char* path) = 0;
    virtual void ScrollUp(int lines) = 0;
    virtual void ScrollDown(int lines) = 0;
    virtual bool IsOpen() const = 0;
    // False before Init.
    virtual bool SetOpen(bool open) = 0;
    virtual bool ToggleOpen() = 0;
    // The part of the screen height the open console covers, kept within 0.2..1.
    virtual void SetScreenSize(float fraction) = 0;
    // Draws the open console, or the overlay of the last lines while it is closed, through the
    // application's text output and the render device (render side). RenderFrame draws it alone
    // into a frame of its own and presents; false when the device can't draw or present.
    virtual void Render() = 0;
    virtual bool RenderFrame() = 0;
    // Types the line into the console and enters it, as if typed: echoed, kept in the history
    // and executed (whatever stood in the edit line is entered first). Returns 1.
    virtual int InputLine(const CStr& text) = 0;
    // Executes a command or variable line; its first character (the '/') is skipped unread.
    virtual void ExecuteCommand(const CStr& line) = 0;
    // The configuration file: every registered variable as an attribute of its element config.
    virtual bool LoadConfig(const char* path) = 0;
    virtual bool SaveConfig(const char* path) = 0;
    // Exact, case-sensitive; null when no registered variable has the name.
    virtual CVar* FindVariable(const CStr& name) const = 0;

    // Whether a network game runs (Lua lines typed at the console are refused then); the game
    // logic installs it. Without one no network game runs.
    using NetworkGameQuery = bool (*)();
    virtual void SetNetworkGameQuery(NetworkGameQuery query) = 0;
};

}  // namespace tkx
