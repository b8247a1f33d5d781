// The prototype record of GeomObj: the physical object's fields; its objects never update on
// their own (their owner moves them), so the record starts with its updating flag cleared.
#pragma once
#include "GameLogic/Objects/Base/PhysicObjPrototypeInfo.h"

namespace ai {

class GeomObjPrototypeInfo : public PhysicObjPrototypeInfo {
public:
    GeomObjPrototypeInfo() { m_isUpdating = false; }

    Obj* CreateObject() const override;
};

}  // namespace ai
