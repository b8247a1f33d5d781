#include "GameLogic/GameObjectInterfaces.h"

#include "GameLogic/Objects/Base/Obj.h"

namespace ai {

IPlayer* AsPlayer(Obj* obj)
{
    return dynamic_cast<IPlayer*>(obj);
}

IVehicleControls* AsVehicleControls(Obj* obj)
{
    return dynamic_cast<IVehicleControls*>(obj);
}

IVehiclePartRenderData* AsVehiclePart(Obj* obj)
{
    return dynamic_cast<IVehiclePartRenderData*>(obj);
}

}  // namespace ai
