// One node of a multi-part prototype's part tree (ComplexPhysicObjPrototypeInfo.h): a slot, named
// by the Object name, the resource type of the parts that fit it and the load points of its
// parent slot's part where a part in it sits. The part of a child slot hangs on the part of its
// parent slot; the root's part is the object's frame. Load point 0 places a plain part; a
// compound part places its sub-part number n at load point n.
//
// The tree comes from the prototype's MainPartDescription element: "id" is the slot name,
// "partResourceType" the resource type, "lpName" the load points ("NO_LP", the parent's origin,
// when it names none) and PartDescription children the child slots. Descriptions are not
// copied.
#pragma once
#include "Core/Object.h"

namespace ai {

class ComplexPhysicObjPartDescription : public Object {
public:
    // No name: a node without "id" names the empty slot.
    ComplexPhysicObjPartDescription() { SetName(CStr()); }
    ComplexPhysicObjPartDescription(const ComplexPhysicObjPartDescription&) = delete;
    // Deletes the subtree.
    ~ComplexPhysicObjPartDescription() override;
    // Asserts "0" and gives an empty description.
    Object* Clone() const override;

    // Reads the node (already added to its parent) and its PartDescription children. A name that
    // an earlier sibling has logs a warning; the node keeps only its name then.
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);
    // Depth first, this node before its children; the first of the name wins. Null when none.
    const ComplexPhysicObjPartDescription* FindByName(const CStr& name) const;
    // The names of the subtree appended in the order FindByName searches.
    void CollectNames(tkx::Vector<CStr>& names) const;

    int GetPartResourceType() const { return m_partResourceType; }
    int GetLpNameCount() const { return int(m_lpName.size()); }
    // Callers pass 0 or a compound part's sub-part number; a number beyond the list (more
    // sub-parts than the slot has load points) gives the empty name, which no model has.
    const CStr& GetLpName(int index) const;
    const tkx::Vector<CStr>& GetLpNames() const { return m_lpName; }
    // Null at the root.
    const ComplexPhysicObjPartDescription* GetParentDescription() const;
    const ComplexPhysicObjPartDescription* GetFirstChildDescription() const;
    const ComplexPhysicObjPartDescription* GetNextSiblingDescription() const;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    int32_t m_partResourceType = -1;
    tkx::Vector<CStr> m_lpName;
};

}  // namespace ai
