// The console's own commands and console files (conExec).
#include "Core/CaseMap.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/Tokenizer.h"
#include "Core/cvar/CVar.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Core/script/ScriptServer.h"
#include "Engine/console/ConsoleImp.h"

namespace tkx {

namespace {

// The ids tie kBuiltins to the switch in OnConsoleCommand: RegisterBuiltins hands them out with
// the names, and the switch picks the action by them. A new command needs an id, a table row and a
// case.
enum BuiltinCommand : int {
    CON_CLEAR = 0,
    CON_DUMP = 1,
    CON_CVAR_LIST = 2,
    CON_CMD_LIST = 3,
    CON_DEBUG = 4,
    CON_EXEC = 5,
    CON_SCRIPT = 6,
};

struct Builtin {
    const char* name;
    int id;
};

constexpr Builtin kBuiltins[] = {
    {"conClear", CON_CLEAR},
    {"conDump", CON_DUMP},
    {"conCVarList", CON_CVAR_LIST},
    {"conCmdList", CON_CMD_LIST},
    {"conDebug", CON_DEBUG},
    {"conExec", CON_EXEC},
    {"conScript", CON_SCRIPT},
};

bool EqualsIgnoringCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (ToLowerChar(*a) != ToLowerChar(*b))
            return false;
    // Reached when at least one text has ended; they are equal only if both have, so on and one
    // differ.
    return *a == *b;
}

// Exactly one argument: the line counts two tokens.
bool HasOneArgument(Tokenizer& arguments)
{
    return arguments.CountTokens() == 2;
}

}  // namespace

void ConsoleImp::RegisterBuiltins()
{
    for (const Builtin& builtin : kBuiltins)
        RegisterCommand(builtin.name, builtin.id, this);
}

void ConsoleImp::OnConsoleCommand(int commandId, Tokenizer& arguments)
{
    switch (commandId) {
    case CON_CLEAR:
        Clear();
        break;
    case CON_DUMP:
        if (!HasOneArgument(arguments)) {
            Print("Usage: /conDump <file_name>\n");
            break;
        }
        {
            const CStr name(arguments.GetToken(1));
            Print(DumpToFile(name.c_str()) ? CStr("Dumped console text to file ") + name + "\n"
                                           : CStr("Failed write file ") + name + "\n");
        }
        break;
    case CON_CVAR_LIST:
        for (const CVar* variable : m_variables)
            Print(variable->GetName() + "\n");
        break;
    case CON_CMD_LIST:
        for (const Command& command : m_commands)
            Print(command.m_name + "\n");
        break;
    case CON_DEBUG: {
        const char* word = arguments.GetToken(1);
        const bool on = EqualsIgnoringCase(word, "on");
        // A false on means either off or some other word, so off is compared for itself; without
        // that a misspelt word would switch debugging off.
        if (HasOneArgument(arguments) && (on || EqualsIgnoringCase(word, "off")))
            SetDebug(on);
        else
            Print("Usage: /conDebug on|off\n");
        break;
    }
    case CON_EXEC:
        if (HasOneArgument(arguments))
            ExecFile(CStr(arguments.GetToken(1)).c_str());
        else
            Print("Usage: /conExec <filename>\n");
        break;
    case CON_SCRIPT:
        if (HasOneArgument(arguments)) {
            ScriptServer* scripts = g_Kernel->GetScriptServer();
            // Without a script server the result is an error code too, so the user gets a message
            // through the same path as for a failing script.
            const int result = scripts ? scripts->ExecuteScriptFile(CStr(arguments.GetToken(1)).c_str())
                                       : SCRIPT_NOT_INITIALIZED;
            if (result != SCRIPT_OK)
                Print(FormatScriptError(result) + "\n");
        } else {
            Print("Usage: /conScript <filename>\n");
        }
        break;
    default:
        break;
    }
}

// Plays a file into the console as if it were typed: each line goes through the edit line and
// Enter. A conExec line thus comes back here before the outer file is finished, and m_execDepth
// counts these nested calls.
void ConsoleImp::ExecFile(const char* path)
{
    // A file that runs itself would otherwise recurse without end. The test comes before the open,
    // so a skipped file is not touched.
    if (m_execDepth >= kMaxExecDepth) {
        LogF(LOG_ERROR, "Console files nest deeper than %d: %s skipped", kMaxExecDepth, path);
        Print(CStr("Console files nest too deep, skipped ") + path + "\n");
        return;
    }
    IFile* file = g_Kernel->GetFileServer()->CreateFile();
    // Disk files and file server proxies answer Open differently; IsOpen is the same for both.
    file->Open(path, FILE_READ);
    if (!file->IsOpen()) {
        delete file;
        Print(CStr("Could not run file ") + path + "\n");
        return;
    }
    // The last read at the end of the file gives an empty line, which still enters one.
    CStr line;
    // Raised only once the file is open, so the early returns above leave the count balanced.
    ++m_execDepth;
    while (!file->IsEof() && !file->GetError() && file->ReadLine(line)) {
        const char* text = line.c_str();
        while (*text == ' ' || *text == '\t')
            ++text;
        // Leading blanks are gone by now, so an indented # line is skipped too. The loop condition
        // reads the next line, so continue moves on through the file.
        if (*text == '#')
            continue;
        TypeCharacters(text);
        KeyDown(KEYCHAR_ENTER);
    }
    --m_execDepth;
    file->Close();
    delete file;
}

}  // namespace tkx
