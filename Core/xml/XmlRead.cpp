/*
 * Opens and parses XML through the kernel's file server and turns attribute texts into typed
 * values. Both file readers close the file once Load has returned and take a non-null GetErrorText
 * as the sign of a failed parse; they differ in who owns the document and in how a failure is
 * told. The value readers share ReadAttribute, which fetches the text and hands it to a small
 * converter. The hexadecimal, unsigned and 64-bit converters store their result after their
 * checks, so a refused text leaves the caller's default in place.
 */
#include "Core/xml/XmlRead.h"

#include "Core/Kernel.h"
#include "Core/TextConvert.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Core/scoped_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

namespace tkx::cmn {

namespace {

// A null pointer and a node that reports IsNull both count as a missing attribute, so callers need
// no test of their own.
const char* AttributeOf(const XmlNode* node, const char* name)
{
    return node && !node->IsNull() ? node->GetAttribute(name) : nullptr;
}

// Reads the attribute through convert (text, value) -> whether it read.
template <class Value, class Convert> bool ReadAttribute(Value& value, const XmlNode* node, const char* name, Convert convert)
{
    const char* text = AttributeOf(node, name);
    // The order matters: convert runs after the null test, so the converters can use the text
    // unchecked.
    return text && convert(text, value);
}

}  // namespace

XmlFile* ReadXmlFile(const char* path, CStr* error)
{
    const CStr name(path);
    scoped_ptr<IFile> file(g_Kernel->GetFileServer()->CreateFile());
    // A registered file that is gone from the disk opens as a proxy without an open file.
    if (!file->Open(name.c_str(), FILE_READ) || !file->IsOpen()) {
        if (error)
            *error = CStr("ReadXmlFile: Cannot open file ") + name + "\n";
        return nullptr;
    }
    XmlFile* document = g_Kernel->CreateXmlFile();
    document->Load(file.get());
    file->Close();
    if (document->GetErrorText()) {
        // No ref_ptr holds the document here, so it has to be released by hand on this path.
        document->Release();
        if (error)
            *error = CStr("ReadXmlFile: Cannot parse file ") + name + "\n";
        return nullptr;
    }
    return document;
}

XmlDocumentRead ReadXmlDocument(const char* path)
{
    XmlDocumentRead result;
    scoped_ptr<IFile> file(g_Kernel->GetFileServer()->CreateFile());
    if (!file->Open(path, FILE_READ) || !file->IsOpen())
        return result;
    // Unlike in ReadXmlFile, a ref_ptr holds the document from the start: the early return needs
    // no Release, and on success result.document takes its own share before this one ends.
    ref_ptr<XmlFile> document(g_Kernel->CreateXmlFile());
    document->Load(file.get());
    file->Close();
    if (const char* error = document->GetErrorText()) {
        result.status = XmlDocumentRead::Status::CannotParse;
        result.parseError = error;
        return result;
    }
    result.status = XmlDocumentRead::Status::Read;
    result.document = document;
    return result;
}

bool ReadXmlString(CStr& value, const XmlNode* node, const char* name)
{
    return ReadAttribute(value, node, name, [](const char* text, CStr& out) {
        out = text;
        return true;
    });
}

bool ReadXmlInt(int& value, const XmlNode* node, const char* name)
{
    return ReadAttribute(value, node, name, [](const char* text, int& out) {
        // Parsing stops at the first character that does not belong to the number: "12px" gives
        // 12, and a word gives 0 and still counts as read.
        out = std::atoi(text);
        return true;
    });
}

bool ReadXmlFloat(float& value, const XmlNode* node, const char* name)
{
    return ReadAttribute(value, node, name, [](const char* text, float& out) {
        // atof also accepts "nan" and "inf", so a caller that needs a finite number must test for
        // it, as CameraParams does.
        out = static_cast<float>(std::atof(text));
        return true;
    });
}

bool ReadXmlBool(bool& value, const XmlNode* node, const char* name)
{
    return ReadAttribute(value, node, name, [](const char* text, bool& out) { return ReadBoolWord(text, out); });
}

bool ReadXmlHex(uint32_t& value, const XmlNode* node, const char* name)
{
    return ReadAttribute(value, node, name, [](const char* text, uint32_t& out) {
        unsigned read = 0;
        // "1F" gives 31. A text without a hexadecimal digit gives 0 matches and an empty one EOF,
        // hence the comparison with 1.
        if (std::sscanf(text, "%x", &read) != 1)
            return false;
        out = read;
        return true;
    });
}

bool ReadXmlUInt(uint32_t& value, const XmlNode* node, const char* name)
{
    return ReadAttribute(value, node, name, [](const char* text, uint32_t& out) {
        // The number passes through int, so the upper half of the uint32_t range is not covered.
        // "-5" is refused, while "abc" gives 0 and succeeds.
        const int read = std::atoi(text);
        if (read < 0)
            return false;
        out = static_cast<uint32_t>(read);
        return true;
    });
}

bool ReadInt64FromXml(int64_t& value, const XmlNode* node, const char* name)
{
    return ReadAttribute(value, node, name, [](const char* text, int64_t& out) {
        int64_t read = 0;
        if (std::sscanf(text, "%" SCNd64, &read) != 1)
            return false;
        out = read;
        return true;
    });
}

bool ReadXmlVector(CVector& value, const XmlNode* node, const char* name)
{
    return ReadAttribute(value, node, name, [](const char* text, CVector& out) {
        out = StrToVector(text);
        return true;
    });
}

bool ReadXmlQuaternion(Quaternion& value, const XmlNode* node, const char* name)
{
    return ReadAttribute(value, node, name, [](const char* text, Quaternion& out) {
        out = StrToQuaternion(text);
        return true;
    });
}

bool ReadXmlVector2(CVector2& value, const XmlNode* node, const char* name)
{
    return ReadAttribute(value, node, name, [](const char* text, CVector2& out) {
        out = StrToVector2(text);
        return true;
    });
}

}  // namespace tkx::cmn
