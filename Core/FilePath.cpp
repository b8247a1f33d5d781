/*
 * Splits a normalised path at its last '/', which goes into neither half: "a/b.txt" gives the
 * folder "a" and the file name "b.txt".
 */
#include "Core/FilePath.h"

namespace {
CStr Normalised(const char* path)
{
    CStr text(path);
    text.NormalizePathSlashes();
    return text;
}
}  // namespace

CStr ExtractFileName(const char* path)
{
    const CStr text = Normalised(path);
    const int slash = text.ReverseFind('/');
    return slash < 0 ? text : text.SubStr(slash + 1);
}

CStr GetFilePath(const char* path)
{
    const CStr text = Normalised(path);
    const int slash = text.ReverseFind('/');
    return slash < 0 ? text : text.SubStr(0, slash);
}
