#include "platform/CodePages.h"

namespace platform {

namespace {

constexpr int kAnsiCodePage = 1251;

constexpr CodePageInfo kCodePages[] = {
    {1251, 1, "1251  (ANSI - Cyrillic)"},
    {1252, 1, "1252  (ANSI - Latin I)"},
    {65001, 4, "65001 (UTF-8)"},
};

}  // namespace

bool GetCodePageInfo(int codePage, CodePageInfo& info)
{
    const int wanted = codePage == 0 ? kAnsiCodePage : codePage;
    for (const CodePageInfo& entry : kCodePages) {
        if (entry.codePage == wanted) {
            info = entry;
            return true;
        }
    }
    return false;
}

}  // namespace platform
