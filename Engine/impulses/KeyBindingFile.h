// Key bindings are stored as Lua scripts that call the methods of the global object "IMPULSES":
// first UnbindAll, then one BindKey1, BindKey2 or BindKey3 line per key combination. Loading
// reads such a file as data (KeyBindingReader.h) and makes its calls, which must all be binding
// calls (UnbindAll, BindKey1-3, UnbindKey1-3, BindKeysToScript) with their numbers of texts; a
// file holding anything else is refused whole. Saving writes one from the current tables
// (GameImpulse::SaveToFile), replacing the old file in one step. Three files take part: the
// defaults (console variable pathToDefaultKeyBindings), the script bindings loaded after every
// load and never written (pathToScriptKeyBindings), and "KeyBindings.lua" in the current
// profile's folder.
//
// A written file is plain text with line feeds and nothing but the header and the lines, which
// have no blanks: IMPULSES:BindKey2("CS_VEHICLE","KEY_W","KEY_CONTROL","IM_FWD"). Keys come in
// ascending code order; lines are ordered by mode id, impulse id and the order of the impulse's
// combinations. Script bindings are never written.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

namespace tkx {

inline constexpr const char* kKeyBindingsHeader =
    "IMPULSES = GET_GLOBAL_OBJECT \"IMPULSES\"\n\nIMPULSES:UnbindAll()\n\n";

// One line of a bindings file, line feed included.
CStr FormatBindingLine(const CStr& mode, const Vector<CStr>& keys, const CStr& impulse);

}  // namespace tkx
