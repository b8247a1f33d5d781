// The prototype record of physic bodies (vehicle parts and the simple bodies): the model file,
// the mass and whether the model's collision mesh may become a triangle mesh. When the prototypes
// are refreshed (the level's models are loaded then) the record resolves the model's item and
// builds the body's geom descriptions from its collision data. The kinds' records create the
// objects.
#pragma once
#include "GameLogic/Objects/Base/PrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/GeomDescription.h"

namespace ai {

class PhysicBodyPrototypeInfo : public PrototypeInfo {
public:
    // The base attributes, then "ModelFile", "CollisionTrimeshAllowed" and "Mass". A missing
    // model file (except for the kinds of CompoundVehiclePart) and a mass below 0.001 log an
    // error line and raise the critical assertion; loading goes on.
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The model's item, then its descriptions: purpose-0 primitives as capsules, the mesh when
    // allowed, a box of the bounds when nothing else.
    void RefreshFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;

    int GetModelId() const { return m_modelId; }
    const CStr& GetModelFile() const { return m_modelFile; }
    float GetMass() const { return m_mass; }
    const GeomDescriptions& GetDescriptions() const { return m_descriptions; }
    bool IsCollisionTrimeshAllowed() const { return m_collisionTrimeshAllowed; }

protected:
    int32_t m_modelId = -1;
    CStr m_modelFile;
    float m_mass = 1.0f;
    GeomDescriptions m_descriptions;
    bool m_collisionTrimeshAllowed = false;
};

}  // namespace ai
