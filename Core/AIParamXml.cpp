/*
 * Saves a value as a kind name and a text, and loads it by storing the text and converting it to
 * the named kind. A name's index in kKindNames is the kind's number, so the table must follow the
 * enum's order.
 */
#include "Core/AIParam.h"

#include "Core/xml/XmlNode.h"

#include <iterator>

namespace tkx {

namespace {

constexpr const char* kTypeAttribute = "GAIParam_Type";
constexpr const char* kValueAttribute = "GAIParam_Value";

// In kind order.
constexpr const char* kKindNames[] = {
    "AIPARAM_UNDEFINE", "AIPARAM_VECTOR",  "AIPARAM_QUATERNION",  "AIPARAM_ID",    "AIPARAM_FLOAT",
    "AIPARAM_STRING",   "AIPARAM_ID_LIST", "AIPARAM_STRING_LIST", "AIPARAM_RANGE",
};
constexpr int kKindCount = static_cast<int>(std::size(kKindNames));

int KindOfName(const char* name)
{
    if (name)
        for (int kind = 0; kind < kKindCount; ++kind)
            if (CStr::Compare(name, kKindNames[kind]) == 0)
                return kind;
    return AIPARAM_UNDEFINE;
}

}  // namespace

void AIParam::SaveToXml(cmn::XmlFile*, cmn::XmlNode* node) const
{
    const bool known = m_type >= 0 && m_type < kKindCount;
    node->SetAttribute(kTypeAttribute, kKindNames[known ? m_type : AIPARAM_UNDEFINE]);
    if (!IsUndefined())
        node->SetAttribute(kValueAttribute, ToString().c_str());
}

void AIParam::LoadFromXml(cmn::XmlFile*, cmn::XmlNode* node)
{
    Clear();
    const char* value = node->GetAttribute(kValueAttribute);
    // The text goes in first because ConvertTo works from the current value: "3 4" becomes the ids
    // 3 and 4.
    SetString(CStr(value ? value : ""));
    ConvertTo(KindOfName(node->GetAttribute(kTypeAttribute)));
}

}  // namespace tkx
