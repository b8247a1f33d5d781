// Descriptions of the script interface of the running program, for developers: every
// registered class with its own script method records and every global native with its
// return, argument and description texts. The console commands descExport, descNative and
// descClass write them to a file or print one entry. Only what is registered at the moment of
// the call is described; texts are copied byte for byte.
#pragma once
#include "Core/stringtkx.h"

namespace tkx {

class IFile;
struct Class;

// "Class N[ : public P]\n{\n", one line per own method record, "}"; empty for null.
CStr DescribeClass(const Class* cl);
// The native's one-line description; empty when no native has that name.
CStr DescribeNative(const CStr& name);
// The whole description: a header, the classes by name, then the natives in byte order of
// their names. With skipEmpty, classes without method records are left out.
void ExportDescription(IFile& file, bool skipEmpty);

}  // namespace tkx
