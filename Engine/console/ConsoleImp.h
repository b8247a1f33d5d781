// The engine's console behind IConsole: the scroll-back ring (ConsoleText), the edit line with its
// history (ConsoleInputLines), the sorted lists of commands and variables, and the values read
// from the configuration file for variables not registered yet. Its own commands (conClear,
// conDump, conCVarList, conCmdList, conDebug, conExec, conScript) it handles itself.
//
// Internal to the console's sources and tests; the rest of the engine sees IConsole.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"
#include "Engine/console/ConsoleInputLines.h"
#include "Engine/console/ConsoleText.h"
#include "Core/console/IConsole.h"
#include "Core/console/IConsoleCommandHandler.h"
#include "input_di8/KeyWord.h"

#include <cstdint>

namespace tkx {

class ConsoleImp : public IConsole, public IConsoleCommandHandler {
public:
    enum State : int32_t { STATE_NOT_INITIALISED = 0, STATE_CLOSED = 3, STATE_OPEN = 4 };


    static constexpr int kCellWidth = 10;
    static constexpr int kLineHeight = 14;

    ConsoleImp();
    ~ConsoleImp() override;

    static Class s_class;
    static Class* StaticClass() { return &s_class; }
    Class* GetClass() const override { return &s_class; }
    Object* Clone() const override;

    void RegisterCommand(const char* name, int commandId, IConsoleCommandHandler* handler) override;
    void RegisterVariable(CVar* variable, IConsoleCommandHandler* hook) override;
    void UnregisterVariable(CVar* variable) override;
    void Init(int screenWidth, int screenHeight) override;
    void Clear() override;
    void Resize(int screenWidth, int screenHeight) override;
    void Print(const CStr& text) override;
    void SetDebug(bool on) override { m_debug = on; }
    void SetDebugLines(int count) override { m_debugLines = count; }
    bool DumpToFile(const char* path) override;
    void ScrollUp(int lines) override;
    void ScrollDown(int lines) override;
    bool IsOpen() const override;
    bool SetOpen(bool open) override;
    bool ToggleOpen() override;
    void SetScreenSize(float fraction) override;
    int InputLine(const CStr& text) override;
    void ExecuteCommand(const CStr& line) override;
    bool LoadConfig(const char* path) override;
    bool SaveConfig(const char* path) override;
    CVar* FindVariable(const CStr& name) const override;
    void SetNetworkGameQuery(NetworkGameQuery query) override { m_isNetworkGame = query; }
    void Render() override;
    bool RenderFrame() override;

    // Focus changes open and close the console; keys go to the line editor, the wheel scrolls.
    int32_t OnEvent(const ApplicationEvent& event) override;

    // The built-in commands.
    void OnConsoleCommand(int commandId, Tokenizer& arguments) override;
    bool OnConsoleVariable(CVar& variable, Tokenizer& arguments) override { return false; }

    // One key of the line editor: the key code word of a key-down event.
    void KeyDown(int code);
    // Types each line of the console file into the line editor and enters it; '#' lines are skipped.
    // Files run from files nest at most kMaxExecDepth deep; a deeper one is logged and skipped.
    void ExecFile(const char* path);
    static constexpr int kMaxExecDepth = 16;
    // Runs a typed line as a Lua chunk named "console_string"; refused during a network game.
    void RunScriptLine(const CStr& line);
    // Empty for 0; otherwise "(chunk @ line): error name\nmessage" from the last script error.
    static CStr FormatScriptError(int code);
    // Tab: completes the first word of the edit line from the names of commands and variables.
    void CompleteCommand();
    // Control+Tab on a Lua line: the word at the caret through _GET_MOST_APPROPRIATE_GLOBAL_NAME.
    void CompleteScriptWord();

    int GetState() const { return m_state; }
    const ConsoleText& GetText() const { return m_text; }
    const ConsoleInputLines& GetInput() const { return m_input; }
    float GetScreenSize() const { return m_sizeFraction; }
    bool GetDebug() const { return m_debug; }
    int GetDebugLines() const { return m_debugLines; }
    // The height of the panel or overlay drawn last (ConsoleRender.cpp).
    int GetDrawnHeight() const { return m_drawnHeight; }

private:
    struct Command {
        CStr m_name;
        int m_id;
        IConsoleCommandHandler* m_handler;
    };
    struct StoredValue {
        CStr m_name;
        CStr m_value;
    };

    void RegisterBuiltins();
    void ExecuteVariable(CVar& variable, Tokenizer& arguments);
    void PrintValueLine(const CVar& variable);
    // Enter: echoes the edit line, keeps it in the history and dispatches it.
    void EnterLine();
    // The keys that act only without modifiers; false when the code is none of them.
    bool PlainKey(int code);
    bool ControlKey(int code);
    void Paste();
    void TypeCharacters(const char* text);
    const StoredValue* FindStoredValue(const char* name) const;

    int32_t m_state = STATE_NOT_INITIALISED;
    ConsoleText m_text;
    int32_t m_screenWidth = 0;
    int32_t m_screenHeight = 0;
    float m_sizeFraction = 0.5f;
    bool m_debug = false;
    int32_t m_debugLines = 5;
    ConsoleInputLines m_input;
    Vector<Command> m_commands;
    Vector<CVar*> m_variables;
    Vector<StoredValue> m_storedValues;
    NetworkGameQuery m_isNetworkGame = nullptr;
    int m_execDepth = 0;

    void RenderPanel();
    void RenderOverlay();
    // Up to count characters of the text (0: all of it) in fixed cells from x.
    void DrawCharacters(float x, float y, uint32_t colour, const char* text, int count) const;
    // Up to count lines of the scroll-back from the display line back, one line higher each,
    // the display line at y.
    void DrawScrollBack(float x, float y, int count) const;
    int m_drawnHeight = 0;
};

}  // namespace tkx
