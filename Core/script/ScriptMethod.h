// Script methods are how a registered class shows its functions to Lua. Each class descriptor
// points to a static table of ScriptMethod records, ended by a record whose name is null; when a
// script first meets an object of the class, the class's Lua table is built from the records of
// the class and of its ancestors, and scripts call each method with the colon syntax
// (object:Method(...)). A kind-0 method reads its arguments and pushes its results through a
// ScriptContext; argument 0 is the object itself.
//
// Global natives are plain functions over an sArgStack, registered by name with
// ScriptServer::RegisterNative.
#pragma once
#include <cstdint>

class Object;
class ScriptContext;
struct sArgStack;

// Kind 0: the return value is ignored; the results are what was pushed through the context.
using ScriptContextMethod = int (*)(ScriptContext& context);
// Kind 1: false returns no values; true returns the output slots.
using ScriptArgStackMethod = bool (*)(Object* object, sArgStack& stack);
// A global native: non-zero returns the output slots, 0 returns no values.
using ScriptNative = int (*)(sArgStack& stack);

enum eScriptMethodKind : int32_t {
    SCRIPT_METHOD_CONTEXT = 0,
    SCRIPT_METHOD_ARG_STACK = 1,
};

struct ScriptMethod {
    const char* m_name;
    int32_t m_kind;  // eScriptMethodKind; records of other kinds are not published
    union {
        ScriptContextMethod m_context;
        ScriptArgStackMethod m_argStack;
    } m_method;
    int32_t m_adjustment;        // always 0
    const char* m_returnType;    // free texts shown by the description export
    const char* m_arguments;
    const char* m_description;
};
