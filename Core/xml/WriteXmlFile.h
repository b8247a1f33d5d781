// Writing an XML document over a file that must not be lost (configuration, profiles, saves,
// tile sets). The document is saved into a temporary file beside the target, which then
// replaces the target in one step: a failure anywhere leaves the previous file as it was and no
// temporary file behind. The caller logs the error text.
#pragma once

class CStr;

namespace tkx {

namespace cmn {
class XmlFile;
}

// The document is written through the temporary file's own descriptor (never reopened by name);
// the written target is registered with the kernel's file server so that it can be read back
// by its path. A process killed while writing leaves at most a temporary file that data-folder
// scans skip and the next write of the same target removes (platform/fs/AtomicReplace.h).
bool WriteXmlFile(const char* path, cmn::XmlFile* document, CStr& error);

}  // namespace tkx
