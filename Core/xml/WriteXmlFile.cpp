/*
 * Saves a document through a ReplacingFile and turns the outcome into true or an error text.
 * Commit runs only after a successful Save, so a null document or a failed Save is reported as
 * WriteFailed without touching the target.
 */
#include "Core/xml/WriteXmlFile.h"

#include "Core/file/ReplacingFile.h"
#include "Core/stringtkx.h"
#include "Core/xml/XmlFile.h"

namespace tkx {

bool WriteXmlFile(const char* path, cmn::XmlFile* document, CStr& error)
{
    ReplacingFile file(path);
    if (!file.IsOpen()) {
        error = "WriteXmlFile: Cannot create temp file name, cant save cfg";
        return false;
    }
    // Copied before Commit so that the messages below can still name the temporary file.
    const CStr tempName(file.TempPath().c_str());
    const bool saved = document && document->Save(&file.File());
    const ReplacingFile::Result result = saved ? file.Commit() : ReplacingFile::Result::WriteFailed;
    switch (result) {
    case ReplacingFile::Result::Replaced:
        return true;
    case ReplacingFile::Result::RenameFailed:
        error = CStr("WriteXmlFile: Cannot rename temp file ") + tempName + " to " + path;
        return false;
    default:
        error = CStr("WriteXmlFile: Error occured while saving config in ") + tempName;
        return false;
    }
}

}  // namespace tkx
