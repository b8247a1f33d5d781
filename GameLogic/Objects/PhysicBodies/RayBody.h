// The ray body of bullets: a ray in the collider and the fixed mass of a sphere of total 1 and
// radius 1.
#pragma once
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"

namespace ai {

// "Length" (default 1) after the body record's attributes.
class RayBodyPrototypeInfo : public SimplePhysicBodyPrototypeInfo {
public:
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    float GetLength() const { return m_length; }

protected:
    float m_length = 1.0f;
};

class RayBody final : public SimplePhysicBody {
public:
    explicit RayBody(float length);
    // The body of the record with a ray of its length.
    explicit RayBody(const RayBodyPrototypeInfo* prototype);

    // Not supported: asserts "0" and keeps the mass.
    void SetMassTotal(float total) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    void MakeRay(float length);
};

}  // namespace ai
