// Affixes are named improvements that items carry, such as a prefix that makes a gun fire faster.
// An affix belongs to a group, and the group to a resource type (the type covers its
// descendants) and is either a prefix or a suffix. Applying an affix raises float properties of
// the object by a random fraction of the prototype's value, added to the current one (so affixes
// stack), and raises the object's price with them. The affix manager (AffixManager.h) owns every
// affix and group; objects record the ids of the affixes applied to them (Obj::ApplyAffix) and
// take their display names from them.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"
#include "GameLogic/Objects/Base/ObjServices.h"

namespace ai {

class AffixGroup;

enum AffixKind : int32_t {
    AFFIX_PREFIX = 0,
    AFFIX_SUFFIX = 1,
};

// One change an affix makes; the bounds are fractions (the file gives percent), minimum <= maximum.
struct AffixModification {
    CStr propertyName;
    float minimum = 0.0f;
    float maximum = 0.0f;

    // One item of a modifications text: the property name, then the two bounds in percent, split
    // at "(", ")", ",", " ", ";" and tab. A missing number counts as 0, bounds in the wrong order
    // are swapped. False for an item without a name.
    static bool Parse(const char* item, AffixModification& modification);
    // Changes the object's property; false when it cannot (logged unless the affix simply does
    // not fit the gun: a one-shell charge's firing rate or recharge, a gun without Accuracy).
    bool Apply(const char* affixName, Obj* obj) const;
};

class Affix final : public IAffix, public tkx::KernelHeap {
public:
    Affix(const AffixGroup* group, const CStr& name);

    // Every item of a modifications text ("FiringRate(10, 25); Damage(5)"), appended in order.
    void AddModifications(const char* text);
    // The modifications in order; the first that fails stops it (the changes before it stay).
    bool Apply(Obj* obj) const;
    int GetKind() const;
    void SetId(int id) { m_id = id; }
    const AffixGroup* GetGroup() const { return m_group; }
    const CStr& GetAffixName() const { return m_name; }
    const tkx::Vector<AffixModification>& GetModifications() const { return m_modifications; }

    // IAffix: the object model's names of the kind and of Apply.
    int GetId() const override { return m_id; }
    int GetType() const override { return GetKind(); }
    bool CanApplyTo(Obj* obj) const override { return Apply(obj); }
    const char* GetName() const override { return m_name.c_str(); }
    int GetResourceType() const override;

private:
    int32_t m_id = -1;
    const AffixGroup* m_group;
    CStr m_name;
    tkx::Vector<AffixModification> m_modifications;
};

class AffixGroup final : public tkx::KernelHeap {
public:
    AffixGroup(const CStr& name, int kind, int resourceType) : m_name(name), m_kind(kind), m_resourceType(resourceType)
    {
    }

    // -1 for an empty group; else the id at n x rand() / 32768 of the list.
    int GetRandomAffixId() const;
    void AddAffixId(int id) { m_affixIds.push_back(id); }
    void SetIndex(int index) { m_index = index; }
    void SetOrder(int order) { m_order = order; }

    const CStr& GetName() const { return m_name; }
    int GetIndex() const { return m_index; }
    int GetOrder() const { return m_order; }
    int GetKind() const { return m_kind; }
    int GetResourceType() const { return m_resourceType; }
    const tkx::Vector<int32_t>& GetAffixIds() const { return m_affixIds; }

private:
    CStr m_name;
    int32_t m_index = -1;
    int32_t m_order = -1;
    int32_t m_kind;
    int32_t m_resourceType;
    tkx::Vector<int32_t> m_affixIds;
};

}  // namespace ai
