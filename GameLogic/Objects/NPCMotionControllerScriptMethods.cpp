/*
 * Lets level scripts read and set the vehicle of a motion controller. In each call object 0 is the
 * controller, fetched by Self, and the work is passed on to the controller's own methods.
 */
#include "GameLogic/Objects/NPCMotionControllerScriptMethods.h"

#include "Core/script/ScriptContext.h"
#include "GameLogic/Objects/NPCMotionController.h"
#include "GameLogic/Objects/Vehicle.h"

namespace ai {

namespace {

NPCMotionController* Self(ScriptContext& context)
{
    return static_cast<NPCMotionController*>(context.GetObject(0, "NPCMotionController"));
}

int GetVehicleUnderControl(ScriptContext& context)
{
    // Null is pushed when the controller has no living vehicle.
    context.PushObject(Self(context)->GetVehicleUnderControl());
    return 1;
}

// An object that is no vehicle counts as none.
int SetVehicleUnderControl(ScriptContext& context)
{
    // Fetched as a plain Obj so that the class can be tested before the cast. Null reaches the
    // controller, which asserts and keeps its present vehicle.
    auto* obj = static_cast<Obj*>(context.GetObject(1, "Obj"));
    Self(context)->SetVehicleUnderControl(obj && obj->IsKindOf(Vehicle::StaticClass()) ? static_cast<Vehicle*>(obj)
                                                                                       : nullptr);
    return 1;
}

}  // namespace

const ScriptMethod g_npcMotionControllerScriptMethods[] = {
    {"getVehicleUnderControl", SCRIPT_METHOD_CONTEXT, {GetVehicleUnderControl}, 0, "Obj*", "", ""},
    {"setVehicleUnderControl", SCRIPT_METHOD_CONTEXT, {SetVehicleUnderControl}, 0, "void", "Obj* vehicle", ""},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

}  // namespace ai
