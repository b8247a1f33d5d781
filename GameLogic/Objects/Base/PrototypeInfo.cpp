/*
 * Fills the base settings of a prototype record from its XML node and supplies the steps by which
 * one record inherits from another. The loader calls Copy before LoadFromXml, so an attribute
 * missing from the node keeps the parent's value, or the member's default without a parent.
 * ResolveParent comes later, because it needs the prototype manager to know the parent's name.
 */
#include "GameLogic/Objects/Base/PrototypeInfo.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/rtClass.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/CriticalError.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"

#include <cstdlib>

namespace ai {

namespace {


// The flag words of the game's files; any other text leaves the flag as it was.
void ReadFlag(bool& flag, tkx::cmn::XmlNode* node, const char* name)
{
    struct Word {
        const char* text;
        bool value;
    };
    static const Word kWords[] = {{"true", true},  {"1", true},  {"yes", true}, {"yeah", true}, {"yep", true},
                                  {"false", false}, {"0", false}, {"no", false}, {"nope", false}, {"none", false}};
    CStr text;
    if (!tkx::cmn::ReadXmlString(text, node, name))
        return;
    text.MakeLower();
    // The text is lower case by now, so "YES" matches "yes"; the match must be exact otherwise.
    for (const Word& word : kWords)
        if (text == word.text) {
            flag = word.value;
            return;
        }
}

}  // namespace

bool PrototypeInfo::LoadFromXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode* node)
{
    using tkx::cmn::ReadXmlString;
    ReadXmlString(m_name, node, "Name");
    ReadXmlString(m_className, node, "Class");
    m_class = tkx::g_Kernel->FindClass(m_className.c_str());
    CStr resourceType;
    ReadXmlString(resourceType, node, "ResourceType");
    if (!resourceType.IsEmpty()) {
        IResourceTypes* types = GetObjServices().resourceTypes;
        // Without installed resource types the id becomes -1 and the error below is logged. A node
        // with no ResourceType skips both and keeps the id it had.
        m_resourceType = types ? types->GetResourceId(resourceType.c_str()) : -1;
    }
    ReadFlag(m_isUpdating, node, "IsUpdating");
    if (!resourceType.IsEmpty() && m_resourceType == -1)
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: invalid ResourceType: '") + resourceType + "' for prototype '" + m_name + "'");
    ReadFlag(m_visibleInEncyclopedia, node, "VisibleInEncyclopedia");
    ReadFlag(m_applyAffixes, node, "ApplyAffixes");
    ReadFlag(m_canBeDroppedFromEnemies, node, "CanBeDroppedFromEnemies");
    CStr price;
    // atoi gives 0 for text that is no number, so such a price becomes 0, while "-5" leaves the
    // current price in place.
    if (ReadXmlString(price, node, "Price") && std::atoi(price.c_str()) >= 0)
        m_price = std::atoi(price.c_str());
    // Reset first because a copy of an abstract parent may bring the flag along; a child is
    // abstract only when its own node says so.
    m_abstract = false;
    ReadFlag(m_abstract, node, "Abstract");
    ReadXmlString(m_parentName, node, "ParentPrototype");
    return true;
}

int PrototypeInfo::ResolveParent()
{
    // The 0 is only returned, not stored: m_parentId stays as it was.
    if (m_parentName.IsEmpty())
        return 0;
    const PrototypeManager* prototypes = GetPrototypeManager();
    m_parentId = prototypes ? prototypes->GetPrototypeId(m_parentName) : -1;
    if (m_parentId == -1) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: invalid parent prototype: '") + m_parentName + "' for " + GetDescription());
        tkx::Assert(false, kCriticalError);
    }
    return m_parentId;
}

// Runs for a kind that has no override of its own; nothing is copied and the record keeps its
// values.
void PrototypeInfo::CopyFrom(const PrototypeInfo&)
{
    tkx::LogLine(tkx::LOG_ERROR, CStr("Error: copying for ") + m_className + "PrototypeInfo is not implemented.");
    tkx::Assert(false, kCriticalError);
}

void PrototypeInfo::Copy(const PrototypeInfo& parent)
{
    // Both class names must be set before this call. The result of Assert also guards the copy, so
    // an override of CopyFrom can count on a parent of the same class name.
    if (!tkx::Assert(m_className == parent.m_className, "m_className == rhs.m_className"))
        return;
    CopyFrom(parent);
}

CStr PrototypeInfo::GetDescription() const
{
    return CStr("PrototypeInfo name = '") + m_name + "'";
}

Obj* PrototypeInfo::RefuseToCreate() const
{
    tkx::LogLine(tkx::LOG_ERROR, CStr("Error: no objects of class ") + m_className + " can be made for " + GetDescription());
    return nullptr;
}

bool PrototypeInfo::IsKindOf(const tkx::Class* cl) const
{
    // A record whose class name the kernel did not resolve is of no kind at all.
    return m_class && m_class->IsKindOf(cl);
}

}  // namespace ai
