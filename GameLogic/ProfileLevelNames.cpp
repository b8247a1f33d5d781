/*
 * Writes level names as element names, "Name" attributes or items of a blank-joined list, and
 * reads them back. Two tests decide the spelling: one for element names, one for list items. The
 * finding and the appending of a level element use the same test, so a level saved once is found
 * again under the same tag.
 */
#include "GameLogic/ProfileLevelNames.h"

#include "Core/TextConvert.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlName.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/GameXml.h"

#include <cstring>

namespace ai {

namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

constexpr const char* kNamedLevel = "Level";
constexpr const char* kNameAttribute = "Name";
constexpr const char* kLevelsAttribute = "levels";

// "Level" is a proper XML name but is kept for the spelled-out form.
bool IsElementName(const CStr& level)
{
    return tkx::cmn::IsXmlName(level.c_str()) && level != kNamedLevel;
}

bool IsListItem(const CStr& level)
{
    return std::strpbrk(level.c_str(), tkx::kListSeparators) == nullptr;
}

ref_ptr<XmlNode> NamedLevelElement(XmlFile* file, const CStr& level)
{
    ref_ptr<XmlNode> element = NewElement(file, kNamedLevel);
    element->SetAttribute(kNameAttribute, level.c_str());
    return element;
}

}  // namespace

CStr LevelOfElement(const XmlNode* element)
{
    // A "Level" element without a "Name" stands for a level called "Level".
    const char* name = std::strcmp(element->GetValue(), kNamedLevel) == 0 ? element->GetAttribute(kNameAttribute) : nullptr;
    return CStr(name ? name : element->GetValue());
}

ref_ptr<XmlNode> FindLevelElement(XmlFile* file, const XmlNode* gameObjects, const CStr& level)
{
    const char* tag = IsElementName(level) ? level.c_str() : kNamedLevel;
    ref_ptr<XmlNode> child(file->CreateNode(tkx::cmn::XML_EMPTY));
    // Several levels may share the tag "Level", so the name is compared too: "1 a" is sought as
    // "Level" and matched by its "Name".
    for (bool found = gameObjects->FirstChild(child.get(), tag); found; found = child->NextSibling(child.get(), tag))
        if (child->IsType(tkx::cmn::XML_ELEMENT) && LevelOfElement(child.get()) == level)
            return child;
    return child;
}

ref_ptr<XmlNode> AppendLevelElement(XmlFile* file, XmlNode* gameObjects, const CStr& level)
{
    ref_ptr<XmlNode> element = IsElementName(level) ? NewElement(file, level.c_str()) : NamedLevelElement(file, level);
    gameObjects->AppendChild(element.get());
    return element;
}

void WriteLevelList(XmlFile* file, XmlNode* element, const tkx::Vector<CStr>& levels)
{
    // The search restarts after each removal; names left from an earlier save would otherwise pile
    // up.
    for (ref_ptr<XmlNode> old = FirstChildElement(file, element, kNamedLevel); !old->IsNull();
         old = FirstChildElement(file, element, kNamedLevel))
        element->RemoveChild(old.get());
    // Plain names come back first: "a", "b c", "d" is read as "a", "d", "b c".
    tkx::Vector<CStr> items;
    for (const CStr& level : levels) {
        if (IsListItem(level)) {
            items.push_back(level);
        } else {
            ref_ptr<XmlNode> named = NamedLevelElement(file, level);
            element->AppendChild(named.get());
        }
    }
    element->SetAttribute(kLevelsAttribute, tkx::JoinStrings(items).c_str());
}

void ReadLevelList(XmlFile* file, const XmlNode* element, tkx::Vector<CStr>& levels)
{
    tkx::SplitParamList(element->GetAttribute(kLevelsAttribute), levels);
    ForEachChildElement(file, element, kNamedLevel, [&](XmlNode* named) {
        if (const char* name = named->GetAttribute(kNameAttribute); name && *name)
            levels.push_back(CStr(name));
    });
}

}  // namespace ai
