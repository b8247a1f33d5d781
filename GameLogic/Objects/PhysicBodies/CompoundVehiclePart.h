// A compound vehicle part is a vehicle part made of sub-parts: each sub-part is a VehiclePart of
// its own prototype, an object of the container like any other, listed by the compound part
// under its part id and placed by the multi-part object at the load point of its index within
// the compound part's slot. The compound part's mass and durability are the sums over its
// sub-parts, and it passes the object operations (belong, logo, update list, space, owner,
// removal, map passage, build, saved flag) on to them. The class is abstract: the game's kinds
// (compound guns) derive from it and read their prototypes with CompoundVehiclePartPrototypeInfo,
// whose "Part" children (attributes "id" and "Prototype") name the sub-parts. The object's
// element holds a "Parts" element with an element per part id that differs from the prototype
// (all of them in a saved game), "present" saying whether the sub-part is there.
#pragma once
#include "GameLogic/Objects/PhysicBodies/PartKinds.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePartPrototypeInfo.h"

namespace ai {

class CompoundVehiclePartPrototypeInfo : public VehiclePartPrototypeInfo {
public:
    struct PartEntry {
        CStr prototypeName;
        int32_t prototypeId = -1;
        // The position of the Part node among the prototype's.
        int32_t index = 0;
    };
    using Parts = tkx::Map<CStr, PartEntry>;

    // The part's attributes, then the "Part" children; a repeated id keeps the later entry.
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The base's, then the sub-parts' prototype ids (-1 for an unknown name).
    int ResolveParent() override;

    const Parts& GetParts() const { return m_parts; }

private:
    Parts m_parts;
};

class CompoundVehiclePart : public VehiclePart, public ICompoundPart {
public:
    explicit CompoundVehiclePart(const CompoundVehiclePartPrototypeInfo* prototype);
    // The sub-parts lose their owner and compound parent; they stay in the container.
    ~CompoundVehiclePart() override;

    void PassToAnotherMap() override;
    void Remove() override;
    // Only makes this part the child's parent.
    bool AddChild(Obj* child) override;
    bool RemoveChild(Obj*) override { return false; }
    // Creates the sub-parts of the prototype.
    void OnCreate() override;
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void SetBelong(int belong) override;
    void SetLogo(int logo) override;
    void AddToUpdateList() override;
    void RemoveFromUpdateList() override;
    // The price scaled by the summed durability of the sub-parts.
    int GetSchwarzScaled(const PriceCoeffProvider* provider) const override;
    void ResetSavedFlag() override;
    // The sub-parts are built; the compound part's own body is not.
    void Build() override;
    void PostBuild() override;
    void SetSpace(dSpaceID space) override;
    float GetMass() const override;
    // The sub-parts follow only a real change of owner.
    void SetOwner(PhysicObj* owner) override;

    const SubParts& GetSubParts() const override { return m_subParts; }
    // Sums over the sub-parts; 0 without any.
    float GetTotalDurability() const;
    float GetTotalMaxDurability() const;
    int GetIntTotalDurability() const;
    int GetIntTotalMaxDurability() const;
    // Each sub-part's durability set to an equal share through its hooks.
    void SetTotalDurability(float durability);
    void AdvanceDurability(float dt);
    void SetDurabilityRate(float rate);
    const CompoundVehiclePartPrototypeInfo* GetCompoundPrototype() const;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    void AddSubPart(const CStr& id, Obj* object, int index);
    void LoadSubPart(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* parts, const CStr& id,
                     const CompoundVehiclePartPrototypeInfo::PartEntry& entry);

    SubParts m_subParts;
};

}  // namespace ai
