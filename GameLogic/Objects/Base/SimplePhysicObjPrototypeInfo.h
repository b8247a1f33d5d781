// The prototype record of simple objects (SimplePhysicObj.h): the model, its geom descriptions,
// the node scale, the mass and the body type, which each concrete record kind sets (it is no
// attribute). The body type chooses the descriptions and the body kind:
//
//   0 none      no description     a box body with disabled geoms, after the assertion "body"
//   1 box       a box of Size      BoxyBody
//   2 sphere    a sphere of Radius SphericBody
//   3 cylinder  a flat cylinder    GenericBody; radius and length Radius, turned a quarter about Y
//   4 capsule   a capsule          GenericBody; as the cylinder
//   5 ray       no description     RayBody of length 1000
//   6 obsolete  no description     the assertion "obsolete", then as type 0
//   7 model     the model's own    GenericBody
//
// Other types behave as type 0. Size and Radius default to the model: the first description's
// size and half the model's height (at least 0.1).
#pragma once
#include "Core/math/CVector.h"
#include "GameLogic/Objects/Base/PhysicObjPrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/GeomDescription.h"

namespace ai {

class SimplePhysicBody;

enum BodyType : int32_t {
    BODY_NONE = 0,
    BODY_BOX = 1,
    BODY_SPHERE = 2,
    BODY_CYLINDER = 3,
    BODY_CAPSULE = 4,
    BODY_RAY = 5,
    BODY_OBSOLETE = 6,
    BODY_MODEL = 7,
};

class SimplePhysicObjPrototypeInfo : public PhysicObjPrototypeInfo {
public:
    // The physical object's attributes, then "Mass", "ModelFile", "CollisionTrimeshAllowed" and
    // "NodeScale" (a vector, only its x used).
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The model's descriptions, then "Size" and "Radius" over their defaults, then the body type's
    // descriptions.
    void RefreshFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The body of the body type with the model name; a body without geoms gets a unit box.
    virtual SimplePhysicBody* CreatePhysicBody() const;

    // Keeps the type and, except for the model type, replaces the descriptions by the type's one.
    void SetBodyType(int type);

    const GeomDescriptions& GetDescriptions() const { return m_descriptions; }
    const CVector& GetNodeScale() const { return m_nodeScale; }
    bool IsCollisionTrimeshAllowed() const { return m_collisionTrimeshAllowed; }
    int GetBodyType() const { return m_bodyType; }
    const CStr& GetModelFile() const { return m_modelFile; }
    const CVector& GetSize() const { return m_size; }
    float GetRadius() const { return m_radius; }
    float GetMass() const { return m_mass; }

protected:
    GeomDescriptions m_descriptions;
    CVector m_nodeScale{1.0f, 1.0f, 1.0f};
    bool m_collisionTrimeshAllowed = false;
    int32_t m_bodyType = BODY_NONE;
    CStr m_modelFile;
    CVector m_size{0.0f, 0.0f, 0.0f};
    float m_radius = 1.0f;
    float m_mass = 1.0f;
};

}  // namespace ai
