// Writing an XML document over a file that must not be lost (configuration, profiles, saves,
// tile sets). The document is saved into a temporary file beside the target, which then
// replaces the target in one step: a failure anywhere leaves the previous file as it was and no
// temporary file behind. The caller logs the error text.
#pragma once

class CStr;

namespace tkx {

class IFile;

namespace cmn {
class XmlFile;
}

// Through a new file object of the kernel's file server; the written target is registered with
// the file server so that it can be read back by its path.
bool WriteXmlFile(const char* path, cmn::XmlFile* document, CStr& error);
// Through the given closed file object, which is opened on the temporary file (Open answering
// nonzero on success, as the file server's proxies do).
bool WriteXmlFile(IFile& file, const char* path, cmn::XmlFile* document, CStr& error);

}  // namespace tkx
