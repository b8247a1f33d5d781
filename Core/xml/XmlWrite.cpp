/*
 * Turns flags, integers and floats into text and stores them through one shared helper, whose
 * result tells the caller whether the attribute was set.
 */
#include "Core/xml/XmlWrite.h"

#include "Core/stringtkx.h"
#include "Core/xml/XmlNode.h"

namespace tkx::cmn {

namespace {
bool WriteAttribute(XmlNode* node, const char* name, const CStr& text)
{
    return node && node->SetAttribute(name, text.c_str());
}
}  // namespace

bool WriteXmlAttrBool(XmlNode* node, const char* name, bool value)
{
    return WriteAttribute(node, name, CStr(value ? "1" : "0"));
}

bool WriteXmlAttrInt(XmlNode* node, const char* name, int value)
{
    return WriteAttribute(node, name, CStr(value));
}

bool WriteXmlAttrFloat(XmlNode* node, const char* name, float value)
{
    // Digits past the third decimal are lost: 0.1234 is stored as "0.123".
    return WriteAttribute(node, name, CStr(value));
}

}  // namespace tkx::cmn
