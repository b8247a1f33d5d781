// The console's class record and the methods scripts call on the global object "console".
#include "Engine/console/IConsole.h"

#include "Core/script/ScriptContext.h"
#include "Core/script/ScriptMethod.h"

namespace tkx {

namespace {

// Index 0 holds the object the method was called on, so the script's own arguments start at index
// 1 in the methods below.
IConsole* Self(ScriptContext& context)
{
    return static_cast<IConsole*>(context.GetObject(0, "IConsole"));
}

// The returned 1 is no count of results: this method pushes nothing and returns it, just as
// InputLineMethod does after pushing one value.
int ClearMethod(ScriptContext& context)
{
    Self(context)->Clear();
    return 1;
}

// The text is printed as it stands: no formatting takes place.
int PrintFMethod(ScriptContext& context)
{
    IConsole* console = Self(context);
    console->Print(context.GetString(1));
    return 1;
}

int InputLineMethod(ScriptContext& context)
{
    IConsole* console = Self(context);
    context.PushInt(console->InputLine(context.GetString(1)));
    return 1;
}

int ExecuteCommandMethod(ScriptContext& context)
{
    IConsole* console = Self(context);
    console->ExecuteCommand(context.GetString(1));
    return 1;
}

// Does not flip the state: the argument is the state wanted, so Toggle(true) on an open console
// asks for open again. The script receives SetOpen's own result.
int ToggleMethod(ScriptContext& context)
{
    IConsole* console = Self(context);
    context.PushBool(console->SetOpen(context.GetBool(1)));
    return 1;
}

int SetScreenSizeMethod(ScriptContext& context)
{
    IConsole* console = Self(context);
    console->SetScreenSize(context.GetFloat(1));
    return 1;
}

// The type texts must agree with the wrappers: "float sz" goes with GetFloat(1), the "bool" result
// with PushBool. The class record takes this table without a count, so the entry of nulls has to
// stay last.
const ScriptMethod kConsoleMethods[] = {
    {"Clear", SCRIPT_METHOD_CONTEXT, {ClearMethod}, 0, "void", "", "Clear console buffer"},
    {"PrintF", SCRIPT_METHOD_CONTEXT, {PrintFMethod}, 0, "void", "const CStr& s", "Basic console output"},
    {"InputLine", SCRIPT_METHOD_CONTEXT, {InputLineMethod}, 0, "int", "const CStr& line", "Execute console command"},
    {"executeCommand", SCRIPT_METHOD_CONTEXT, {ExecuteCommandMethod}, 0, "void", "const CStr& command",
     "Execute console command (does not add this command to history)"},
    {"Toggle", SCRIPT_METHOD_CONTEXT, {ToggleMethod}, 0, "bool", "bool bOpen", "Shows/hides console"},
    {"SetScreenSize", SCRIPT_METHOD_CONTEXT, {SetScreenSizeMethod}, 0, "void", "float sz", ""},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

}  // namespace

Class IConsole::s_class = {"IConsole", sizeof(IConsole), nullptr, &Object::StaticClass, -1, kConsoleMethods};

Class* IConsole::GetInterfaceClass() const
{
    return &s_class;
}

}  // namespace tkx
