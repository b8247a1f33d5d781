/*
 * Turns a general Obj pointer into one of the interfaces its class may implement beside Obj, each
 * time by a dynamic_cast that gives null for a null object or for a class without that interface,
 * so callers test the result instead of knowing the concrete class.
 */
#include "GameLogic/GameObjectInterfaces.h"

#include "GameLogic/Objects/Base/Obj.h"

namespace ai {

IPlayer* AsPlayer(Obj* obj)
{
    // The interface part can lie at another address than the Obj part, so the pointer has to come
    // from this cast and not from a reinterpretation.
    return dynamic_cast<IPlayer*>(obj);
}

IUpgradeSlots* AsUpgradeSlots(Obj* obj)
{
    return dynamic_cast<IUpgradeSlots*>(obj);
}

IVehicleRole* AsVehicleRole(Obj* obj)
{
    return dynamic_cast<IVehicleRole*>(obj);
}

IVehicleRecollection* AsVehicleRecollection(Obj* obj)
{
    return dynamic_cast<IVehicleRecollection*>(obj);
}

IVehicleControls* AsVehicleControls(Obj* obj)
{
    return dynamic_cast<IVehicleControls*>(obj);
}

IVehiclePartRenderData* AsVehiclePart(Obj* obj)
{
    return dynamic_cast<IVehiclePartRenderData*>(obj);
}

IVehicleGauges* AsVehicleGauges(Obj* obj)
{
    return dynamic_cast<IVehicleGauges*>(obj);
}

IPassingVehicle* AsPassingVehicle(Obj* obj)
{
    return dynamic_cast<IPassingVehicle*>(obj);
}

ILocation* AsLocation(Obj* obj)
{
    return dynamic_cast<ILocation*>(obj);
}

IMotionController* AsMotionController(Obj* obj)
{
    return dynamic_cast<IMotionController*>(obj);
}

const ITreasureQuest* AsTreasureQuest(const Obj* obj)
{
    return dynamic_cast<const ITreasureQuest*>(obj);
}

IDynamicQuest* AsDynamicQuest(Obj* obj)
{
    return dynamic_cast<IDynamicQuest*>(obj);
}

IRepositoryOwner* AsRepositoryOwner(Obj* obj)
{
    return dynamic_cast<IRepositoryOwner*>(obj);
}

IGadget* AsGadget(Obj* obj)
{
    return dynamic_cast<IGadget*>(obj);
}

}  // namespace ai
