// Results of the script server's operations and the record of the last script error. Every
// operation returns an eScriptError; ScriptServer::GetErrorName gives its text and
// ScriptServer::GetErrorText the report built from the last error.
#pragma once
#include "Core/stringtkx.h"

#include <cstdint>

enum eScriptError : int32_t {
    SCRIPT_OK = 0,
    SCRIPT_NOT_INITIALIZED = 1,
    SCRIPT_FILE_ERROR = 2,
    SCRIPT_RUNTIME_ERROR = 3,
    SCRIPT_SYNTAX_ERROR = 4,
    SCRIPT_MEMORY_ERROR = 5,
    SCRIPT_UNKNOWN_ERROR = 6,
    SCRIPT_NO_SUCH_FUNCTION = 7,
    SCRIPT_ALREADY_REGISTERED = 8,
};

// Filled by _ALERT from Lua's error message and the innermost running Lua function; the file is
// the chunk name of the buffer or file last run, or the name of the function last called.
struct ScriptErrorRecord {
    CStr m_message;
    CStr m_file;
    int32_t m_line = 0;
    int32_t m_lineDefined = 0;
    CStr m_functionKind;  // "Lua" or "main"
    CStr m_functionName;
    CStr m_nameKind;      // "global", "local", "field", "method"
};

ScriptErrorRecord* GetLastScriptError();
