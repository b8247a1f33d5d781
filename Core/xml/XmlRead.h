// Reading XML files and attribute values, the calls most game code makes. ReadXmlFile opens a
// file through the file server (loose file or archive entry) and parses it; the caller logs the
// error text and releases the document. The ReadXml* helpers take one attribute of a node into
// a value: each returns false and leaves the value as it was when the handle is empty or the
// attribute missing (or, where stated, does not read), so defaults set beforehand survive.
#pragma once
#include "Core/ref_ptr.h"
#include "Core/stringtkx.h"
#include "Core/xml/XmlFile.h"

#include <cstdint>

class CVector;
class Quaternion;
struct CVector2;

namespace tkx::cmn {

class XmlFile;
class XmlNode;

// The new document (count 0), or null with the error text "ReadXmlFile: Cannot open file " or
// "ReadXmlFile: Cannot parse file " followed by the path and a line break.
XmlFile* ReadXmlFile(const char* path, CStr* error);

// A file read as ReadXmlFile reads it, telling a file that does not open from one that does not
// parse, for callers whose messages differ between the two.
struct XmlDocumentRead {
    enum class Status { Read, CannotOpen, CannotParse };
    Status status = Status::CannotOpen;
    ref_ptr<XmlFile> document;
    // The parser's text when the file does not parse.
    CStr parseError;
};
XmlDocumentRead ReadXmlDocument(const char* path);

bool ReadXmlString(CStr& value, const XmlNode* node, const char* name);
// atoi; an empty value reads as 0.
bool ReadXmlInt(int& value, const XmlNode* node, const char* name);
// atof.
bool ReadXmlFloat(float& value, const XmlNode* node, const char* name);
// The flag words "true", "1", "yes", "yeah", "yep" / "false", "0", "no", "nope", "none" in any
// case; another word gives false.
bool ReadXmlBool(bool& value, const XmlNode* node, const char* name);
// Hexadecimal without prefix; false for a value that does not read (the empty one too).
bool ReadXmlHex(uint32_t& value, const XmlNode* node, const char* name);
// atoi; false for a negative number.
bool ReadXmlUInt(uint32_t& value, const XmlNode* node, const char* name);
// Decimal; false for a value that does not read (the empty one too).
bool ReadInt64FromXml(int64_t& value, const XmlNode* node, const char* name);
// "x y z" (separators as in list texts); missing components are 0.
bool ReadXmlVector(CVector& value, const XmlNode* node, const char* name);
// "x y z w" as StrToQuaternion reads it (an empty value is the identity).
bool ReadXmlQuaternion(Quaternion& value, const XmlNode* node, const char* name);
// "x y"; missing components are 0.
bool ReadXmlVector2(CVector2& value, const XmlNode* node, const char* name);

}  // namespace tkx::cmn
