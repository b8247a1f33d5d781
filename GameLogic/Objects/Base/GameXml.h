// XML helpers of the game logic. ReadDataRoot opens the game's own data files that the game logic
// reads itself (object names, global properties, triggers, model names) with the error lines
// their readers share: a file that does not open logs "Error: cannot open " and the path, a text
// that is no XML "Error: cannot parse ", the path and the parser's text in brackets, both at
// error level. The others make elements, walk child elements and read numbers that must be
// finite.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"

#include <cstdint>

class CStr;
class CVector;
class Quaternion;

namespace ai {

// How the parser's text is bracketed: " ( text ) " or " (text)".
enum class ParseErrorBrackets { Spaced, Tight };

// A data file's document and its top-level element.
struct DataRoot {
    ref_ptr<tkx::cmn::XmlFile> document;
    ref_ptr<tkx::cmn::XmlNode> root;
};

// The file's top-level element of that name; a missing one logs "Error: Tag <" + tag +
// "> not found in file: " and the path at error level. Both are null after an error line.
DataRoot ReadDataRoot(const CStr& path, ParseErrorBrackets brackets, const char* name, const char* tag);

// The attribute as a float when it is present and finite; otherwise the value stays.
bool ReadFiniteFloat(float& value, const tkx::cmn::XmlNode* node, const char* name);
// The attribute as a vector ("x y z") when it is present and finite; otherwise the value stays.
bool ReadFiniteVector(CVector& value, const tkx::cmn::XmlNode* node, const char* name);
// The attribute as a position a body can take (IsPlaceablePosition); one present that it cannot
// logs "Error: position out of range: " with the attribute at error level. Otherwise the value
// stays.
bool ReadPositionAttribute(CVector& value, const tkx::cmn::XmlNode* node, const char* name);

// The vector as "%.3f %.3f %.3f".
void WriteVectorAttribute(tkx::cmn::XmlNode* node, const char* name, const CVector& value);

// A rotation that is finite and not zero.
bool IsUsableRotation(const Quaternion& rotation);
// The attribute's "x y z w" over the value: each number given (C locale) replaces its component.
// A result that is no usable rotation logs "Error: invalid rotation " with the attribute at error
// level and leaves the value. True when the value was set.
bool ReadRotationAttribute(Quaternion& value, const tkx::cmn::XmlNode* node, const char* name);

// The attribute's leading number as atoi and atof read it (0 for a text that does not begin with
// one), in the C locale. A number outside the int range, or a real number that is not finite or
// outside the float range, logs "Error: number out of range: " with the attribute at error level
// and leaves the value. True when the value was set.
bool ReadIntAttribute(int& value, const tkx::cmn::XmlNode* node, const char* name);
bool ReadFloatAttribute(float& value, const tkx::cmn::XmlNode* node, const char* name);
// ReadIntAttribute's number as a count when it is 0 or more; a negative one leaves the value.
bool ReadCountAttribute(uint32_t& value, const tkx::cmn::XmlNode* node, const char* name);

// Object ids as "1,2,3" (or with another separator), and back: each piece between separators as
// atoi reads it.
CStr JoinIds(const tkx::Vector<int32_t>& ids, char separator = ',');
tkx::Vector<int32_t> SplitIds(const char* text, char separator = ',');

// A new element of the document, not yet linked into it.
inline ref_ptr<tkx::cmn::XmlNode> NewElement(tkx::cmn::XmlFile* file, const char* name)
{
    return ref_ptr<tkx::cmn::XmlNode>(file->CreateNode(tkx::cmn::XML_ELEMENT, name));
}

// A handle on the first child element of that name; an empty handle when there is none.
inline ref_ptr<tkx::cmn::XmlNode> FirstChildElement(tkx::cmn::XmlFile* file, const tkx::cmn::XmlNode* node,
                                                    const char* name)
{
    ref_ptr<tkx::cmn::XmlNode> child(file->CreateNode(tkx::cmn::XML_EMPTY));
    for (bool found = node->FirstChild(child.get(), name); found; found = child->NextSibling(child.get(), name))
        if (child->IsType(tkx::cmn::XML_ELEMENT))
            return child;
    return child;
}

// Calls visit with every child element of that name (any name for null), in document order.
template <class Visit>
void ForEachChildElement(tkx::cmn::XmlFile* file, const tkx::cmn::XmlNode* node, const char* name, Visit visit)
{
    ref_ptr<tkx::cmn::XmlNode> child(file->CreateNode(tkx::cmn::XML_EMPTY));
    for (bool found = node->FirstChild(child.get(), name); found; found = child->NextSibling(child.get(), name))
        if (child->IsType(tkx::cmn::XML_ELEMENT))
            visit(child.get());
}

}  // namespace ai
