// The key-name table gives every bindable key code its text name, the names that key-binding
// files and scripts use ("KEY_W", "KEY_CONTROL", "JOY_BUTTON_0"). Names compare exactly and
// case-sensitively; every name and every code occurs once.
#pragma once
#include <span>

namespace tkx {

struct KeyNameRow {
    int m_code;
    const char* m_name;
};

// The 175 rows in search order.
std::span<const KeyNameRow> GetKeyNames();
// The code of the name; -1 for an empty or unknown name.
int FindKeyCode(const char* name);
// The name of the code; the empty text for a code without a row.
const char* FindKeyName(int code);

}  // namespace tkx
