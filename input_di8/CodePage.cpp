#include "input_di8/CodePage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace tkx {

namespace {

// Code pages whose characters take more than one byte: the East Asian double-byte pages,
// EUC, GB 18030, UTF-7 and UTF-8.
constexpr int kMultiByteCodePages[] = {932, 936, 949, 950, 1361, 20932, 20936, 20949, 51932,
                                       51936, 51949, 54936, 65000, 65001};

}  // namespace

int CodePageFromName(const CStr& name)
{
    const char* text = name.c_str();
    if (std::strcmp(text, "CP_UTF8") == 0)
        return kUtf8CodePage;
    if (std::strstr(text, "windows-") != nullptr)
        return std::atoi(text + 8);
    return kAnsiCodePage;
}

bool IsSingleByteCodePage(int codePage)
{
    return std::find(std::begin(kMultiByteCodePages), std::end(kMultiByteCodePages), codePage) ==
           std::end(kMultiByteCodePages);
}

}  // namespace tkx
