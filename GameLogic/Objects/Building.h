// A Building stands in a settlement (a child of its town) and keeps the NPCs that stand in it.
// Its prototype says what kind of building it is (BuildingType, GameLogicEnums.h): the town
// finds its shop and its workshop by these kinds. The NPCs are children like any other; the
// building lists them in the order they came and removes them with itself. Objects come only
// from prototypes; Workshop (Workshop.h) derives from it.
#pragma once
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"

namespace ai {

class BuildingPrototypeInfo : public PrototypeInfo {
public:
    // The base attributes, then "BuildingType" by its exact name when present (none matching:
    // BT_UNKNOWN).
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    int GetBuildingType() const { return m_buildingType; }

private:
    int32_t m_buildingType = 5;
};

class Building : public Obj {
public:
    explicit Building(const BuildingPrototypeInfo* prototype);
    // Asserts "Object cannot be cloned" and gives null.
    Object* Clone() const override;

    // Obj's, then every NPC of the list.
    void Remove() override;
    using Obj::AddChild;
    using Obj::RemoveChild;
    // Obj's; an NPC then has the building as its parent and joins the list.
    bool AddChild(Obj* child) override;
    // Obj's, and NPCs.
    bool CanAddChild(const tkx::Class* cl) const override;
    // Obj's; an NPC leaves the list. Always false.
    bool RemoveChild(Obj* child) override;

    // The prototype's kind, BT_UNKNOWN without a prototype.
    int GetBuildingType() const;
    const tkx::Vector<Obj*>& GetNpcs() const { return m_npcs; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    tkx::Vector<Obj*> m_npcs;
};

}  // namespace ai
