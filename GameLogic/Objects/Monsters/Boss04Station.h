// One of the three stations about Boss04 (Boss04.h). It takes hits only on the mesh groups of
// its parts: a hit (any damage of at least 0.01 but water) shows on the named part's model and
// wears that group down, while the station's hit points and the parts' durability stay. Its main
// part (Boss04StationPart.h) reports when its critical groups are gone; the station then tells
// its boss once by GE_BOSS04_STATION_DESTROYED and stays destroyed ("IsDestroyed" in saved
// games). Stations stand still out of the physics; objects come only from prototypes (the
// multi-part object's record).
#pragma once
#include "GameLogic/Objects/Base/ComplexPhysicObj.h"
#include "GameLogic/Objects/Base/ComplexPhysicObjPrototypeInfo.h"

namespace ai {

class Boss04StationPrototypeInfo : public ComplexPhysicObjPrototypeInfo {
public:
    Obj* CreateObject() const override;
};

class Boss04Station : public ComplexPhysicObj {
public:
    explicit Boss04Station(const Boss04StationPrototypeInfo* prototype);
    Object* Clone() const override;

    void TakeDamage(const DamageInfo& damage) override;
    // A station stands out of the physics: an activation leaves its body disabled and its geoms
    // static.
    void Activate() override;
    // The multi-part object's, then the body's transform geoms kept out of each other's contacts.
    void PostBuild() override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    // The event to the boss and the flag, the first time only.
    void SetDestroyed();
    bool IsDestroyed() const { return m_isDestroyed; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    bool m_isDestroyed = false;
};

}  // namespace ai
