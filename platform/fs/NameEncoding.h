// Names inside the engine are windows-1251, like its data and the player's input; names on disk
// are UTF-8. The file layer converts at this edge: every windows-1251 name has a UTF-8 spelling,
// while a name on disk has a windows-1251 one only when all its characters exist in that code
// page. Case is folded with the engine's one table (Core/CaseMap.h).
#pragma once
#include <string>
#include <string_view>

namespace platform::fs {

// The UTF-8 spelling of a windows-1251 name. The one byte the code page leaves undefined (0x98)
// is kept as it is.
std::string ToSystemName(std::string_view ansiName);
// The windows-1251 spelling of a UTF-8 name; false when the name is not valid UTF-8 or holds a
// character outside the code page.
bool FromSystemName(std::string_view systemName, std::string& ansiName);
// The windows-1251 name in the engine's lower case.
std::string FoldedName(std::string_view ansiName);

}  // namespace platform::fs
