/*
 * Builds a tree of part slots from XML and looks slots up in it by name. Loading recurses through
 * the child elements and links a node to its parent before reading it, because the check for
 * duplicate names looks at the parent's children. Searching and collecting names walk the finished
 * tree in the same order, a node before its children. The typed links are plain casts of the
 * Object links, so nothing but descriptions may be added to the tree.
 */
#include "GameLogic/Objects/Base/ComplexPhysicObjPartDescription.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/TextConvert.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PartSlotNames.h"

namespace ai {

tkx::Class ComplexPhysicObjPartDescription::s_class = {"ComplexPhysicObjPartDescription",
                                                       sizeof(ComplexPhysicObjPartDescription),
                                                       tkx::CreateInstanceOf<ComplexPhysicObjPartDescription>,
                                                       &Object::StaticClass};

ComplexPhysicObjPartDescription::~ComplexPhysicObjPartDescription()
{
    // The children were made with new in LoadFromXml and go with their parent, level by level.
    RemoveAllChildren();
}

Object* ComplexPhysicObjPartDescription::Clone() const
{
    tkx::Assert(false, "0");
    return new ComplexPhysicObjPartDescription();
}

void ComplexPhysicObjPartDescription::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    // Starting from the current name means that a node without "id" keeps the one it has.
    CStr name = GetName();
    if (tkx::cmn::ReadXmlString(name, node, "id"))
        SetName(name);
    // Of two siblings with one name, the first finds itself and loads; the second finds the first
    // and stops here, with resource type -1, no load points and no children. Only siblings are
    // compared, so the same name may still turn up in another branch. The root has no parent and
    // skips the check.
    if (const Object* parent = GetParent(); parent && parent->FindChild(name.c_str()) != this) {
        tkx::LogLine(tkx::LOG_INFO,
                     CStr("Warning: when loading PartDescription: name = ") + name + " conflicts with another child");
        return;
    }
    CStr resourceType;
    tkx::cmn::ReadXmlString(resourceType, node, "partResourceType");
    IResourceTypes* types = GetObjServices().resourceTypes;
    // Without the resource type service the type stays -1.
    m_partResourceType = types ? types->GetResourceId(resourceType.c_str()) : -1;
    tkx::SplitParamList(node->GetAttribute("lpName"), m_lpName);
    // A loaded node has at least one load point name, so GetLpName(0) gives the "no load point"
    // name and not the empty one.
    if (m_lpName.empty())
        m_lpName.push_back(CStr(kNoLoadPoint));
    ForEachChildElement(file, node, "PartDescription", [&](tkx::cmn::XmlNode* element) {
        auto* child = new ComplexPhysicObjPartDescription();
        // Added first, so that the child's own loading can see its parent and its earlier
        // siblings.
        AddChild(child);
        child->LoadFromXml(file, element);
    });
}

const ComplexPhysicObjPartDescription* ComplexPhysicObjPartDescription::FindByName(const CStr& name) const
{
    if (GetName() == name)
        return this;
    for (const ComplexPhysicObjPartDescription* child = GetFirstChildDescription(); child;
         child = child->GetNextSiblingDescription())
        if (const ComplexPhysicObjPartDescription* found = child->FindByName(name))
            return found;
    return nullptr;
}

// Names that occur in more than one branch are appended once for each node.
void ComplexPhysicObjPartDescription::CollectNames(tkx::Vector<CStr>& names) const
{
    names.push_back(GetName());
    for (const ComplexPhysicObjPartDescription* child = GetFirstChildDescription(); child;
         child = child->GetNextSiblingDescription())
        child->CollectNames(names);
}

// Only descriptions are linked into a description tree.
const ComplexPhysicObjPartDescription* ComplexPhysicObjPartDescription::GetParentDescription() const
{
    return static_cast<const ComplexPhysicObjPartDescription*>(GetParent());
}

const ComplexPhysicObjPartDescription* ComplexPhysicObjPartDescription::GetFirstChildDescription() const
{
    return static_cast<const ComplexPhysicObjPartDescription*>(GetFirstChild());
}

const ComplexPhysicObjPartDescription* ComplexPhysicObjPartDescription::GetNextSiblingDescription() const
{
    return static_cast<const ComplexPhysicObjPartDescription*>(GetNextSibling());
}

const CStr& ComplexPhysicObjPartDescription::GetLpName(int index) const
{
    // A static string, so the reference returned for a bad index stays valid after the call. With
    // two load points, index 2 or -1 gives this one.
    static const CStr kNone;
    return index >= 0 && size_t(index) < m_lpName.size() ? m_lpName[size_t(index)] : kNone;
}

}  // namespace ai
