// Key-binding files are read as data, never run: a file handed over with a profile must not be
// able to run code. The reader takes the text of a bindings file (KeyBindingFile.h) apart into
// the method calls on IMPULSES it holds and refuses anything else. It knows the Lua forms such
// files are written in: statements one after another, each optionally ended by ';'; comments
// from "--" to the end of the line; the header statement IMPULSES = GET_GLOBAL_OBJECT "IMPULSES"
// (the argument also in parentheses); and calls IMPULSES:Method(...) whose arguments are string
// literals in double or single quotes with Lua's escapes. Which methods a file may call, and
// with how many arguments, is the loader's business.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

#include <cstddef>

namespace tkx {

struct BindingCall {
    CStr method;
    Vector<CStr> arguments;
    int line = 0;
};

struct BindingReadError {
    int line = 0;
    CStr what;
};

// The calls of the text in file order; false, with the line and what was found there, at the
// first statement of another form.
bool ReadBindingCalls(const char* text, size_t size, Vector<BindingCall>& calls, BindingReadError& error);

}  // namespace tkx
