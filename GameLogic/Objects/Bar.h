// A Bar is a building of a town (Building.h) with one barman: an Npc of the type BARMAN through
// which the town offers its dynamic quests. When its prototype wants one (WithBarman, true by
// default), the bar makes its barman "<bar>_Barman" from the prototype "NPC" on its first running
// update, and again after the barman has left it. A second barman added is logged and removed;
// clients stand in the bar as in any building. The bar saves nothing of its own: the barman is
// its child again when the level or the saved game loads. Objects come only from prototypes.
#pragma once
#include "GameLogic/Objects/Building.h"

namespace ai {

class BarPrototypeInfo : public BuildingPrototypeInfo {
public:
    // The building's keys, then "WithBarman" when present.
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;
    // The base fields, BuildingType and WithBarman of the parent.
    void CopyFrom(const PrototypeInfo& parent) override;

    bool WithBarman() const { return m_withBarman; }

private:
    bool m_withBarman = true;
};

class Bar : public Building {
public:
    explicit Bar(const BarPrototypeInfo* prototype);
    // Asserts "Object cannot be cloned" and gives null.
    Object* Clone() const override;

    // Obj's update; with time passing, the barman made when it is wanted and missing.
    void Update(float dt, int updateKind) override;
    using Building::AddChild;
    using Building::RemoveChild;
    // The building's; the first barman becomes the bar's, a second one is removed.
    bool AddChild(Obj* child) override;
    // The building's; true when the barman left.
    bool RemoveChild(Obj* child) override;
    void OnCreate() override {}

    // Makes the barman when the prototype wants one and the bar has none.
    void CreateBarman();
    bool WithBarman() const;
    ObjId GetBarmanId() const { return m_barmanId; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    ObjId m_barmanId = INVALID_ID;
    // A missing "NPC" prototype is logged once per bar.
    bool m_barmanPrototypeMissingLogged = false;
};

}  // namespace ai
