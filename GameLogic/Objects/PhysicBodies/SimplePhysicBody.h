// The bodies of simple objects (SimplePhysicObj.h): a box (BoxyBody), a sphere (SphericBody), a
// ray (RayBody) and the geoms of a model's descriptions (GenericBody). Each sets the body's mass
// record from a total mass in the way that fits its shape. Bodies of these kinds come only from
// their constructors: creating one by class name or cloning one asserts and gives null.
#pragma once
#include "GameLogic/Objects/PhysicBodies/PhysicBody.h"
#include "GameLogic/Objects/PhysicBodies/PhysicBodyPrototypeInfo.h"

#include <source_location>

namespace ai {

class SimplePhysicBody : public PhysicBody {
public:
    using PhysicBody::PhysicBody;

    // Asserts "0" and gives null.
    Object* Clone() const override;
    tkx::Class* GetBaseClass() const override;
    // The mass record for the total mass.
    virtual void SetMassTotal(float total) = 0;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

protected:
    // The first collider holds the shape instead of what it held.
    void ReplaceShape(Geom* shape);
};

// The create function of the kinds: asserts "0" at the caller's place and gives null.
Object* RefuseBodyCreation(std::source_location where = std::source_location::current());

class SimplePhysicBodyPrototypeInfo : public PhysicBodyPrototypeInfo {
protected:
    // The body record's attributes, then the float attribute of the kind when present; false when
    // the body record refuses.
    bool LoadWithKey(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node, const char* key, float& value);
};

}  // namespace ai
