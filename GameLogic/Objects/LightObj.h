// A LightObj is a scene-node object (SgNodeObj.h) that other code recognises as a light: the live
// world switches the nodes of every light off while the weather casts shadows and on again when
// it does not (DynamicScene::UpdateLightObjects), and breakable objects carry lights as children.
// It adds no data. Objects come only from prototypes (SgNodeObjPrototypeInfo.h).
#pragma once
#include "GameLogic/Objects/SgNodeObj.h"

namespace ai {

class LightObj : public SgNodeObj {
public:
    using SgNodeObj::SgNodeObj;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }
};

}  // namespace ai
