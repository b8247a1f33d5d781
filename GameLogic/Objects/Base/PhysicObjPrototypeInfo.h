// The prototype record of physical objects: the radii of the intersection sphere and of the
// look sphere (each made only above 0.01) and the force of the object in clashes. Only the
// records of concrete subclasses create objects.
#pragma once
#include "GameLogic/Objects/Base/PrototypeInfo.h"

namespace ai {

class PhysicObjPrototypeInfo : public PrototypeInfo {
public:
    // HitForce starts at the console variable ai_default_clash_value.
    PhysicObjPrototypeInfo();

    // The base attributes, then IntersectionRadius, LookRadius and HitForce (a missing or
    // non-finite one keeps its value); false when the base refuses.
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;

    float GetIntersectionRadius() const { return m_intersectionRadius; }
    float GetLookRadius() const { return m_lookRadius; }
    float GetHitForce() const { return m_hitForce; }

protected:
    float m_intersectionRadius = 0.0f;
    float m_lookRadius = 0.0f;
    float m_hitForce = 10.0f;
};

}  // namespace ai
