// Case mapping of the engine's single-byte texts: ASCII plus the windows-1251 Cyrillic letters.
// Never the process locale, so paths and names compare the same on every machine.
#pragma once

namespace tkx {

char ToLowerChar(char c);
char ToUpperChar(char c);

}  // namespace tkx
