/*
 * Holds the command and variable lists and the open or closed state, and dispatches entered lines.
 * Keys from window events and text from InputLine both pass through KeyDown; a line entered with a
 * leading slash or backslash reaches ExecuteCommand, which looks through the commands first and
 * the variables second. Printing, scrolling and opening do nothing in STATE_NOT_INITIALISED, so
 * Init has to come before them, while commands and variables can be registered earlier.
 */
#include "Engine/console/ConsoleImp.h"

#include "Core/Tokenizer.h"
#include "Core/cvar/CVar.h"
#include "Engine/ApplicationEvent.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/console/CreateConsole.h"

#include <algorithm>
#include <cstdint>

namespace tkx {

Class ConsoleImp::s_class = {"ConsoleImp", sizeof(ConsoleImp), CreateInstanceOf<ConsoleImp>, &IConsole::StaticClass};

IConsole* CreateConsole()
{
    return new ConsoleImp();
}

namespace {
constexpr float kSmallestScreenSize = 0.2f;
constexpr float kLargestScreenSize = 1.0f;
constexpr float kInitialScreenSize = 0.5f;
}  // namespace

ConsoleImp::ConsoleImp() = default;
ConsoleImp::~ConsoleImp() = default;

Object* ConsoleImp::Clone() const
{
    return new ConsoleImp();
}

void ConsoleImp::RegisterCommand(const char* name, int commandId, IConsoleCommandHandler* handler)
{
    Command command {CStr(name ? name : ""), commandId, handler};
    // The list stays sorted by name, and a duplicate name goes behind the entries already there,
    // so ExecuteCommand finds the one registered first.
    auto place = std::upper_bound(m_commands.begin(), m_commands.end(), command.m_name,
                                  [](const CStr& name, const Command& entry) { return name < entry.m_name; });
    m_commands.insert(place, std::move(command));
}

void ConsoleImp::RegisterVariable(CVar* variable, IConsoleCommandHandler* hook)
{
    if (!variable)
        return;
    // A null hook leaves the variable's present hook in place.
    if (hook)
        variable->SetChangeHook(hook);
    // The stored entry is kept after use, so registering a variable of that name again applies the
    // value again.
    if (const StoredValue* stored = FindStoredValue(variable->GetName().c_str()))
        variable->SetFromString(stored->m_value.c_str(), true);
    // The list holds bare pointers that it does not own: a variable has to be unregistered before
    // it is destroyed, or FindVariable would read freed memory.
    auto place = std::upper_bound(m_variables.begin(), m_variables.end(), variable,
                                  [](const CVar* added, const CVar* entry) { return added->GetName() < entry->GetName(); });
    m_variables.insert(place, variable);
}

void ConsoleImp::UnregisterVariable(CVar* variable)
{
    // Looked up by pointer, so another variable with the same name stays; an unknown pointer is
    // ignored.
    auto entry = std::find(m_variables.begin(), m_variables.end(), variable);
    if (entry != m_variables.end())
        m_variables.erase(entry);
}

CVar* ConsoleImp::FindVariable(const CStr& name) const
{
    for (CVar* variable : m_variables)
        if (variable->GetName() == name)
            return variable;
    return nullptr;
}

const ConsoleImp::StoredValue* ConsoleImp::FindStoredValue(const char* name) const
{
    for (const StoredValue& stored : m_storedValues)
        if (stored.m_name == name)
            return &stored;
    return nullptr;
}

void ConsoleImp::Init(int screenWidth, int screenHeight)
{
    RegisterBuiltins();
    // Reset must precede Resize: it sets the line count to 0, so the new layout takes over no old
    // lines. The state changes last, so nothing is printed before the ring has a width.
    m_text.Reset();
    m_sizeFraction = kInitialScreenSize;
    Resize(screenWidth, screenHeight);
    m_state = STATE_CLOSED;
}

void ConsoleImp::Resize(int screenWidth, int screenHeight)
{
    m_screenWidth = screenWidth;
    m_screenHeight = screenHeight;
    m_text.Resize(screenWidth, kCellWidth);
}

void ConsoleImp::Clear()
{
    m_text.Clear();
}

void ConsoleImp::Print(const CStr& text)
{
    if (m_state != STATE_NOT_INITIALISED)
        m_text.Print(text.c_str());
}

void ConsoleImp::ScrollUp(int lines)
{
    if (m_state != STATE_NOT_INITIALISED)
        m_text.ScrollUp(lines);
}

void ConsoleImp::ScrollDown(int lines)
{
    if (m_state != STATE_NOT_INITIALISED)
        m_text.ScrollDown(lines);
}

bool ConsoleImp::IsOpen() const
{
    return m_state != STATE_NOT_INITIALISED && m_state != STATE_CLOSED;
}

bool ConsoleImp::SetOpen(bool open)
{
    if (m_state == STATE_NOT_INITIALISED)
        return false;
    // True means that the console is initialised, not that the state changed.
    m_state = open ? STATE_OPEN : STATE_CLOSED;
    return true;
}

bool ConsoleImp::ToggleOpen()
{
    if (m_state == STATE_NOT_INITIALISED)
        return false;
    m_state = m_state == STATE_CLOSED ? STATE_OPEN : STATE_CLOSED;
    return true;
}

void ConsoleImp::SetScreenSize(float fraction)
{
    // 0.05 becomes 0.2 and 3 becomes 1.
    m_sizeFraction = std::clamp(fraction, kSmallestScreenSize, kLargestScreenSize);
}

int ConsoleImp::InputLine(const CStr& text)
{
    // Enters, and so runs, whatever is already on the edit line, so that the given text starts on
    // an empty one.
    KeyDown(KEYCHAR_ENTER);
    // Each byte is passed sign-extended, as a key code word: bytes of 128 and more carry
    // modifier bits then and are not typed.
    TypeCharacters(text.c_str());
    KeyDown(KEYCHAR_ENTER);
    return 1;
}

void ConsoleImp::TypeCharacters(const char* text)
{
    for (const char* c = text; *c; ++c)
        KeyDown(static_cast<int16_t>(static_cast<signed char>(*c)));
}

void ConsoleImp::ExecuteCommand(const CStr& line)
{
    WaitForRenderThread();
    // The first character is dropped whatever it is, so callers must pass the prefix: "/name 3"
    // gives the tokens "name" and "3".
    Tokenizer arguments(line.IsEmpty() ? "" : line.c_str() + 1);
    const CStr name(arguments.GetToken(0));
    for (const Command& command : m_commands) {
        if (command.m_name == name) {
            // A matching command ends the search even without a handler, so it hides a variable of
            // the same name. Returning at once also means the loop does not go on over a list that
            // the handler may have changed.
            if (command.m_handler)
                command.m_handler->OnConsoleCommand(command.m_id, arguments);
            return;
        }
    }
    if (CVar* variable = FindVariable(name)) {
        ExecuteVariable(*variable, arguments);
        return;
    }
    Print("No command or variable found\n");
}

void ConsoleImp::ExecuteVariable(CVar& variable, Tokenizer& arguments)
{
    if (variable.IsReadOnly()) {
        Print(variable.GetName() + " is a read-only variable\n");
        PrintValueLine(variable);
        return;
    }
    IConsoleCommandHandler* hook = variable.GetChangeHook();
    // The hook is asked before the change, even when only the name was typed; its false refuses
    // the change, and the present value is printed instead.
    if ((hook && !hook->OnConsoleVariable(variable, arguments)) || arguments.CountTokens() <= 1) {
        PrintValueLine(variable);
        return;
    }
    // String and colour values take every remaining token, joined by single blanks.
    const bool wholeRest = variable.GetKind() == CVAR_STRING || variable.GetKind() == CVAR_COLOR;
    // For "/name a b c" there are four tokens: a string takes 1 to 3 and becomes "a b c", while
    // other kinds stop at token 1 and ignore the rest.
    const int last = wholeRest ? arguments.CountTokens() - 1 : 1;
    CStr text(arguments.GetToken(1));
    for (int token = 2; token <= last; ++token)
        text += CStr(" ") + arguments.GetToken(token);
    variable.SetFromString(text.c_str(), false);
    // The value is read back from the variable, so the message shows what it now holds rather than
    // what was typed.
    Print(variable.GetName() + " changed to \"" + variable.GetS() + "\"\n");
}

void ConsoleImp::PrintValueLine(const CVar& variable)
{
    const char* defaultText = variable.GetDefault() ? variable.GetDefault() : "";
    Print(CStr("\"") + variable.GetName() + "\" = \"" + variable.GetS() + "\" default: \"" + defaultText + "\"\n");
}

int32_t ConsoleImp::OnEvent(const ApplicationEvent& event)
{
    switch (event.m_type) {
    case AE_FOCUS_LOST:
        SetOpen(false);
        return 1;
    case AE_FOCUS_GAINED:
        SetOpen(true);
        return 1;
    case AE_KEY_DOWN:
        KeyDown(static_cast<uint16_t>(event.m_payload.s[0]));
        return 1;
    case AE_KEY_UP:
        return 1;
    case AE_MOUSE_WHEEL: {
        // Positive notches scroll back; -3 becomes ScrollDown(3), and 0 moves nothing.
        const int notches = event.m_payload.s[2];
        if (notches > 0)
            ScrollUp(notches);
        else
            ScrollDown(-notches);
        return 1;
    }
    default:
        return 0;
    }
}

}  // namespace tkx
