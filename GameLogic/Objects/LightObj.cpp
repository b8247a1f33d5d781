/*
 * Defines the class record that places lights under SgNodeObj, and the prototype's factory method
 * that creates them.
 */
#include "GameLogic/Objects/LightObj.h"

#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/SgNodeObjPrototypeInfo.h"

namespace ai {

tkx::Class LightObj::s_class = {"LightObj", sizeof(LightObj), &CannotCreateDirectly, &SgNodeObj::StaticClass};

Obj* LightObjPrototypeInfo::CreateObject() const
{
    return new LightObj(this);
}

}  // namespace ai
