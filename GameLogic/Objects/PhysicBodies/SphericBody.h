// The sphere body of simple objects: a sphere in the collider, the mass of a solid sphere.
#pragma once
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"

namespace ai {

// "Radius" (default 1) after the body record's attributes.
class SphericBodyPrototypeInfo : public SimplePhysicBodyPrototypeInfo {
public:
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    float GetRadius() const { return m_radius; }

protected:
    float m_radius = 1.0f;
};

class SphericBody final : public SimplePhysicBody {
public:
    // The sphere of the first description's radius (at least 0.1), placed by the descriptions;
    // the mass of a sphere of the description's radius itself.
    SphericBody(const GeomDescriptions& descriptions, float total);
    // The body of the record with a sphere of its radius and the mass of its Mass.
    explicit SphericBody(const SphericBodyPrototypeInfo* prototype);

    // The sphere of the shape's present radius.
    void SetMassTotal(float total) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }
};

}  // namespace ai
