// The prototype record of dummy objects (DummyObject.h) and of the splinters derived from them:
// a simple object's record whose body takes the model's own geoms (body type 7), with the
// switches DisablePhysics (the object starts as static scenery) and DisableGeometry (its geoms
// start out of collision). Only static scenery gets triangle-mesh geoms: CollisionTrimeshAllowed
// follows DisablePhysics whatever the file says. The objects update only when IsUpdating says so.
#pragma once
#include "GameLogic/Objects/Base/SimplePhysicObjPrototypeInfo.h"

namespace ai {

class DummyObjectPrototypeInfo : public SimplePhysicObjPrototypeInfo {
public:
    DummyObjectPrototypeInfo()
    {
        m_isUpdating = false;
        SetBodyType(BODY_MODEL);
    }

    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    bool IsPhysicsDisabled() const { return m_disablePhysics; }
    bool IsGeometryDisabled() const { return m_disableGeometry; }

private:
    bool m_disablePhysics = false;
    bool m_disableGeometry = false;
};

}  // namespace ai
