// The prototype record of tornadoes (Tornado.h): a simple object's record whose body is always a
// box, with the tornado's keys (defaults in brackets): EffectPrototype (the SgNodeObj prototype
// of its funnel, resolved to an id once every prototype is loaded), AttackDistance (100, the
// catching range), InternalRadius (3, the size of the spiral and the spin), CatchForce (5000),
// RotationForce (2000), DropVelocity (50, the speed of a throw), RotationTime (2 s), DroppedTime
// (3 s, the time a thrown object is ignored), WalkingRadius (0; below 1 the tornado stands) and
// WalkingSpeed (4). Numbers that are not finite keep the default. The record copies no parent.
#pragma once
#include "GameLogic/Objects/Base/SimplePhysicObjPrototypeInfo.h"

namespace ai {

struct TornadoSettings {
    float attackDistance = 100.0f;
    float internalRadius = 3.0f;
    float catchForce = 5000.0f;
    float rotationForce = 2000.0f;
    float dropVelocity = 50.0f;
    float rotationTime = 2.0f;
    float droppedTime = 3.0f;
    float walkingRadius = 0.0f;
    float walkingSpeed = 4.0f;
};

class TornadoPrototypeInfo : public SimplePhysicObjPrototypeInfo {
public:
    TornadoPrototypeInfo() { SetBodyType(BODY_BOX); }

    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The parent, then the effect prototype's id (an unknown name is logged and gives -1).
    int ResolveParent() override;
    Obj* CreateObject() const override;

    const TornadoSettings& GetSettings() const { return m_settings; }
    int GetEffectPrototypeId() const { return m_effectPrototypeId; }

private:
    TornadoSettings m_settings;
    CStr m_effectPrototype;
    int32_t m_effectPrototypeId = -1;
};

}  // namespace ai
