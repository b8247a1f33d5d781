/*
 * Exposes the methods of a vehicle to scripts: small handlers unpack the arguments from the script
 * context, call the vehicle and push a result where there is one. The table at the end binds each
 * handler to its script name, signature text and help text. Argument 0 is the vehicle itself, so
 * the script's own arguments start at 1. Each handler returns 1, whether it pushed a value, did
 * its work silently or refused its input, so a script can't tell a refusal from that number.
 * Handlers keep no state of their own; what they change lives in the vehicle.
 */
#include "GameLogic/Objects/VehicleScriptMethods.h"

#include "Core/AIParam.h"
#include "Core/script/ScriptContext.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjPlacement.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Basket.h"
#include "GameLogic/Objects/Cabin.h"
#include "GameLogic/Objects/Chassis.h"
#include "GameLogic/Objects/Vehicle.h"

namespace ai {

namespace {

// Guns fired by script aim within this tolerance.
constexpr float kScriptFireTolerance = 0.02f;

// The type name given to GetObject is what justifies the static cast. Handlers use the result
// without a null test, so argument 0 must be a vehicle.
Vehicle* VehicleOf(ScriptContext& context)
{
    return static_cast<Vehicle*>(context.GetObject(0, "Vehicle"));
}

// A float argument that is not finite is refused with the vehicle's error line.
bool FiniteFloat(ScriptContext& context, int index, const char* operation, float& value)
{
    // The value is stored before it is tested, so a caller may use it only when the result is
    // true.
    value = context.GetFloat(index);
    return VehicleOf(context)->IsFiniteInput(value, operation);
}

// The components are tested in the order x, y, z and the first bad one ends the test, so a vector
// with several bad components is reported once.
bool FiniteVector(ScriptContext& context, int index, const char* operation, CVector& value)
{
    value = *context.GetVector(index);
    const Vehicle* vehicle = VehicleOf(context);
    return vehicle->IsFiniteInput(value.x, operation) && vehicle->IsFiniteInput(value.y, operation) &&
           vehicle->IsFiniteInput(value.z, operation);
}

// Turns an object id from a script into the object. INVALID_ID, or a time when there is no object
// container, gives null.
Obj* ObjectOf(int id)
{
    return id != INVALID_ID && theObjects ? theObjects->GetEntityByObjId(id) : nullptr;
}

// Takes nothing but the vehicle, so the script has no say in which skin is chosen.
int SetRandomSkin(ScriptContext& context)
{
    VehicleOf(context)->SetRandomSkin();
    return 1;
}

// A position with a component that is not finite is refused and the vehicle stays where it is. The
// three further arguments are fixed here and can't be chosen by the script.
int SetGamePositionOnGround(ScriptContext& context)
{
    CVector position;
    if (FiniteVector(context, 1, "SetGamePositionOnGround", position))
        VehicleOf(context)->SetGamePositionOnGround(position, true, false, 0);
    return 1;
}

// Pushing is what delivers the value to the script; the returned 1 is the same as in handlers that
// push nothing.
int GetSize(ScriptContext& context)
{
    context.PushVector(VehicleOf(context)->GetSize());
    return 1;
}

// This and the next two handlers push the vehicle's part as an object, so a script can go on to
// call the methods of that part.
int GetCabin(ScriptContext& context)
{
    context.PushObject(VehicleOf(context)->GetCabin());
    return 1;
}

int GetBasket(ScriptContext& context)
{
    context.PushObject(VehicleOf(context)->GetBasket());
    return 1;
}

int GetChassis(ScriptContext& context)
{
    context.PushObject(VehicleOf(context)->GetChassis());
    return 1;
}

// Hands over the object that GetRole gives, whereas the saved "Role" attribute is a plain int in
// the combat state.
int GetRole(ScriptContext& context)
{
    context.PushObject(VehicleOf(context)->GetRole());
    return 1;
}

// The path is named by text; any lookup of that name is left to the vehicle.
int SetExternalPathByName(ScriptContext& context)
{
    VehicleOf(context)->SetExternalPathByName(CStr(context.GetString(1)));
    return 1;
}

int SetCanBeDistractedFromMoving(ScriptContext& context)
{
    VehicleOf(context)->SetCanBeDistractedFromMoving(context.GetBool(1));
    return 1;
}

int PlaceToEndOfPath(ScriptContext& context)
{
    VehicleOf(context)->PlaceToEndOfPath();
    return 1;
}

// The second argument is fixed to true, so a script can't make the call with the other setting.
int SetThrottle(ScriptContext& context)
{
    VehicleOf(context)->SetThrottle(context.GetFloat(1), true);
    return 1;
}

int GetThrottle(ScriptContext& context)
{
    context.PushFloat(VehicleOf(context)->GetThrottle());
    return 1;
}

int SetCustomControlEnabled(ScriptContext& context)
{
    VehicleOf(context)->SetCustomControlEnabled(context.GetBool(1));
    return 1;
}

int SetSteer(ScriptContext& context)
{
    VehicleOf(context)->SetSteer(context.GetFloat(1));
    return 1;
}

int GetSteer(ScriptContext& context)
{
    context.PushFloat(VehicleOf(context)->GetSteer());
    return 1;
}

// Shared by the two firing handlers. The helper service is optional: without it the call does
// nothing. A null target means firing at the bare point. The same call also stops the guns, with
// enable false.
void FireGuns(Vehicle* vehicle, bool enable, const CVector& point, Obj* target)
{
    if (IGunHelpers* helpers = GetObjServices().gunHelpers)
        helpers->FireGuns(vehicle, enable, point, target, kScriptFireTolerance);
}

// The point is needed even to cease fire: with enable false and a point that is not finite, the
// call is dropped and the guns go on as before.
int FireFromWeaponCustom(ScriptContext& context)
{
    const bool enable = context.GetBool(1);
    CVector point;
    if (FiniteVector(context, 2, "FireFromWeaponCustom", point))
        FireGuns(VehicleOf(context), enable, point, nullptr);
    return 1;
}

// The variant for an object id. An id that leads to no object ends the call without a message and
// without touching the guns, even when enable is false.
int FireFromWeaponCustom2(ScriptContext& context)
{
    Obj* target = ObjectOf(context.GetInt(2));
    if (!target)
        return 1;
    // The object's position is taken once, at the time of the call. The target goes along with it,
    // so the helper knows the object as well as the point.
    CVector point;
    GetObjPosition(point, target);
    FireGuns(VehicleOf(context), context.GetBool(1), point, target);
    return 1;
}

// The time is a whole number of milliseconds, so 1500 asks for a second and a half.
int HoldFire(ScriptContext& context)
{
    VehicleOf(context)->HoldFire(context.GetInt(1));
    return 1;
}

// Written straight into the combat state with no setter between, so nothing reacts at the moment
// of the change. It is an int, not a flag, and any value is stored. VisitRuntimeFields does not
// list it.
int SetCustomControlWeapons(ScriptContext& context)
{
    VehicleOf(context)->GetCombatState().customControlWeapons = context.GetInt(1);
    return 1;
}

int GetCustomControlWeapons(ScriptContext& context)
{
    context.PushInt(VehicleOf(context)->GetCombatState().customControlWeapons);
    return 1;
}

// A refused vector leaves the earlier target in place; the three components are replaced together
// or not at all.
int SetCustomControlWeaponsTarget(ScriptContext& context)
{
    CVector target;
    if (FiniteVector(context, 1, "SetCustomControlWeaponsTarget", target))
        VehicleOf(context)->GetCombatState().customControlWeaponsTarget = target;
    return 1;
}

int GetCustomControlWeaponsTarget(ScriptContext& context)
{
    context.PushVector(VehicleOf(context)->GetCombatState().customControlWeaponsTarget);
    return 1;
}

// Stores the id alone without looking the object up, so it may name an object that is gone or does
// not exist yet. This is separate from the target point above: setting one does not clear the
// other.
int SetCustomControlWeaponsTargetObj(ScriptContext& context)
{
    VehicleOf(context)->GetCombatState().customControlWeaponsTargetObj = context.GetInt(1);
    return 1;
}

// Gives back the stored id as it is, which does not prove that the object still exists.
int GetCustomControlWeaponsTargetObj(ScriptContext& context)
{
    context.PushInt(VehicleOf(context)->GetCombatState().customControlWeaponsTargetObj);
    return 1;
}

// Takes a single speed, not a vector. A number that is not finite is refused by FiniteFloat and
// the earlier setting stays.
int SetCustomLinearVelocity(ScriptContext& context)
{
    float speed = 0.0f;
    if (FiniteFloat(context, 1, "SetCustomLinearVelocity", speed))
        VehicleOf(context)->SetCustomLinearVelocity(speed);
    return 1;
}

// The vehicle's cargo operation of the same name on (prototype name, amount).
template <bool (Vehicle::*operation)(const char*, int)> int CargoOperation(ScriptContext& context)
{
    // The operation is a template argument, so each one yields a separate function of the handler
    // type that the table can hold. The vehicle answers false for an amount of zero or less, and
    // the script receives that answer.
    Vehicle* vehicle = VehicleOf(context);
    context.PushBool((vehicle->*operation)(context.GetString(1), context.GetInt(2)));
    return 1;
}

// Written out by hand because the vehicle's method is const, and a pointer to a const method does
// not fit the template parameter of CargoOperation.
int HasAmountOfItemsInRepository(ScriptContext& context)
{
    context.PushBool(VehicleOf(context)->HasAmountOfItemsInRepository(context.GetString(1), context.GetInt(2)));
    return 1;
}

// A null object gives false. Otherwise the vehicle tries its cargo first and then the ground
// repository, so true does not prove that the object is on board.
int AddObjectToRepository(ScriptContext& context)
{
    auto* object = static_cast<Obj*>(context.GetObject(1, "Obj"));
    context.PushBool(VehicleOf(context)->AddObjectToRepository(object));
    return 1;
}

// The script receives the ids of the guns as one list value, not the gun objects, and must look up
// each gun it wants to use.
int TakeOffAllGuns(ScriptContext& context)
{
    const tkx::Vector<ObjId> guns = VehicleOf(context)->TakeOffAllGuns();
    context.PushAIParam(tkx::AIParam(guns));
    return 1;
}

// The argument is the name of a prototype, not of an existing trailer.
int AttachTrailer(ScriptContext& context)
{
    VehicleOf(context)->AttachTrailer(CStr(context.GetString(1)));
    return 1;
}

int DetachTrailer(ScriptContext& context)
{
    VehicleOf(context)->DetachTrailer();
    return 1;
}

// Lets a script ask before it uses GetTrailer, whose result may be nil.
int TrailerExists(ScriptContext& context)
{
    context.PushBool(VehicleOf(context)->TrailerExists());
    return 1;
}

int GetTrailer(ScriptContext& context)
{
    context.PushObject(VehicleOf(context)->GetTrailer());
    return 1;
}

// God mode and immortal mode are two separate flags. Both are written to a saved game by
// VisitRuntimeFields, so a setting made by a script lasts through saving and loading.
int GetGodMode(ScriptContext& context)
{
    context.PushBool(VehicleOf(context)->GetGodMode());
    return 1;
}

int SetGodMode(ScriptContext& context)
{
    VehicleOf(context)->SetGodMode(context.GetBool(1));
    return 1;
}

int GetImmortalMode(ScriptContext& context)
{
    context.PushBool(VehicleOf(context)->GetImmortalMode());
    return 1;
}

// Does not touch god mode; a script that wants both must set both.
int SetImmortalMode(ScriptContext& context)
{
    VehicleOf(context)->SetImmortalMode(context.GetBool(1));
    return 1;
}

int GetHorn(ScriptContext& context)
{
    context.PushBool(VehicleOf(context)->GetHorn());
    return 1;
}

// The second argument is fixed to true here, so it is the same for switching the horn on and off.
int SetHorn(ScriptContext& context)
{
    VehicleOf(context)->SetHorn(context.GetBool(1), true);
    return 1;
}

// Works through the update list and not through a drawing flag, whatever the script name suggests.
// SetInvisible is its counterpart.
int SetVisible(ScriptContext& context)
{
    VehicleOf(context)->AddToUpdateList();
    return 1;
}

// Takes the vehicle off the update list, so expect more than a change of looks. The vehicle object
// itself is not removed, and SetVisible can put it back.
int SetInvisible(ScriptContext& context)
{
    VehicleOf(context)->RemoveFromUpdateList();
    return 1;
}

int GetMaxTorque(ScriptContext& context)
{
    context.PushFloat(VehicleOf(context)->GetMaxTorque());
    return 1;
}

// The matching setter has no handler of its own: it is a FloatSetter row in the table, like those
// for torque and cruising speed.
int GetMaxSpeed(ScriptContext& context)
{
    context.PushFloat(VehicleOf(context)->GetMaxSpeed());
    return 1;
}

int GetCruisingSpeed(ScriptContext& context)
{
    context.PushFloat(VehicleOf(context)->GetCruisingSpeed());
    return 1;
}

// A float setter of the vehicle; the vehicle refuses values that are not finite.
template <void (Vehicle::*setter)(float)> int FloatSetter(ScriptContext& context)
{
    (VehicleOf(context)->*setter)(context.GetFloat(1));
    return 1;
}

// Undoes LimitMaxSpeed. The two are separate from SetMaxSpeed, so a script can lift a limit
// without having to remember a speed.
int UnlimitMaxSpeed(ScriptContext& context)
{
    VehicleOf(context)->UnlimitMaxSpeed();
    return 1;
}

// Undoes SetForcedMaxTorque in the same way; SetMaxTorque is a call of its own.
int ResetForcedMaxTorque(ScriptContext& context)
{
    VehicleOf(context)->ResetForcedMaxTorque();
    return 1;
}

// The false is fixed, so a script can't choose the other form of SoftDeath.
int SoftDeath(ScriptContext& context)
{
    VehicleOf(context)->SoftDeath(false);
    return 1;
}

// The arguments are not fetched in their order: the part is the third one, between the two damages
// and the four ints. The damage type, the source id, the attacker's side and the critical hit type
// travel as plain ints, so the caller must keep them in the order of the table's signature text.
int AddDamageModifiers(ScriptContext& context)
{
    auto* part = static_cast<VehiclePart*>(context.GetObject(3, "VehiclePart"));
    VehicleOf(context)->AddDamageModifiers(context.GetFloat(1), context.GetFloat(2), part, context.GetInt(4),
                                           context.GetInt(5), context.GetInt(6), context.GetInt(7));
    return 1;
}

// Reads the motion state directly; the Set handler below writes the same flag.
int IsReactingOnDisturbingVehicles(ScriptContext& context)
{
    context.PushBool(VehicleOf(context)->GetMotion().reactOnDisturbingVehicles);
    return 1;
}

// The flag is part of the saved fields, where it is written only while it is off, so switching the
// reaction off survives a saved game.
int SetReactingOnDisturbingVehicles(ScriptContext& context)
{
    VehicleOf(context)->GetMotion().reactOnDisturbingVehicles = context.GetBool(1);
    return 1;
}

// A force that is not finite is refused and the earlier one stays. An accepted force becomes part
// of the vehicle's state and is saved as "ThrowForce".
int SetThrowForce(ScriptContext& context)
{
    float force = 0.0f;
    if (FiniteFloat(context, 1, "SetThrowForce", force))
        VehicleOf(context)->SetThrowForce(force);
    return 1;
}

}  // namespace

// Each row gives the script name, the kind of call, the handler, a number that is 0 throughout,
// the return type, the parameters and a help text. Nothing here checks the type texts against what
// a handler fetches and pushes, so change both together. The script name need not match the
// function: getGodMode and the other mode rows start in lower case, and template rows name their
// operation. The row with a null name marks the end and must stay last, as the array carries no
// count.
const ScriptMethod g_vehicleScriptMethods[] = {
    {"SetRandomSkin", SCRIPT_METHOD_CONTEXT, {SetRandomSkin}, 0, "void", "", "Sets random skin from loaded on this map"},
    {"SetGamePositionOnGround", SCRIPT_METHOD_CONTEXT, {SetGamePositionOnGround}, 0, "void", "CVector pos",
     "Sets position of vehicle so that it touches ground"},
    {"GetSize", SCRIPT_METHOD_CONTEXT, {GetSize}, 0, "CVector", "", ""},
    {"GetCabin", SCRIPT_METHOD_CONTEXT, {GetCabin}, 0, "Cabin", "", ""},
    {"GetBasket", SCRIPT_METHOD_CONTEXT, {GetBasket}, 0, "Basket", "", ""},
    {"GetChassis", SCRIPT_METHOD_CONTEXT, {GetChassis}, 0, "Chassis", "", ""},
    {"GetRole", SCRIPT_METHOD_CONTEXT, {GetRole}, 0, "Role", "", ""},
    {"SetExternalPathByName", SCRIPT_METHOD_CONTEXT, {SetExternalPathByName}, 0, "void", "string pathName", ""},
    {"SetCanBeDistractedFromMoving", SCRIPT_METHOD_CONTEXT, {SetCanBeDistractedFromMoving}, 0, "void",
     "bool bCanBeDistracted", ""},
    {"PlaceToEndOfPath", SCRIPT_METHOD_CONTEXT, {PlaceToEndOfPath}, 0, "void", "", ""},
    {"SetThrottle", SCRIPT_METHOD_CONTEXT, {SetThrottle}, 0, "void", "float Throttle", ""},
    {"GetThrottle", SCRIPT_METHOD_CONTEXT, {GetThrottle}, 0, "float", "", ""},
    {"SetCustomControlEnabled", SCRIPT_METHOD_CONTEXT, {SetCustomControlEnabled}, 0, "void", "bool Value", ""},
    {"SetSteer", SCRIPT_METHOD_CONTEXT, {SetSteer}, 0, "void", "float Steer", ""},
    {"GetSteer", SCRIPT_METHOD_CONTEXT, {GetSteer}, 0, "float", "", ""},
    {"FireFromWeaponCustom", SCRIPT_METHOD_CONTEXT, {FireFromWeaponCustom}, 0, "void",
     "bool enable, CVector targetPoint", "Fires to given point"},
    {"FireFromWeaponCustom2", SCRIPT_METHOD_CONTEXT, {FireFromWeaponCustom2}, 0, "void", "bool enable, int objId",
     "Fires to given object"},
    {"HoldFire", SCRIPT_METHOD_CONTEXT, {HoldFire}, 0, "void", "int msc", "Cease fire for msc milliseconds"},
    {"SetCustomControlWeapons", SCRIPT_METHOD_CONTEXT, {SetCustomControlWeapons}, 0, "void", "int Value", ""},
    {"GetCustomControlWeapons", SCRIPT_METHOD_CONTEXT, {GetCustomControlWeapons}, 0, "int", "", ""},
    {"SetCustomControlWeaponsTarget", SCRIPT_METHOD_CONTEXT, {SetCustomControlWeaponsTarget}, 0, "void",
     "CVector targetPos", ""},
    {"GetCustomControlWeaponsTarget", SCRIPT_METHOD_CONTEXT, {GetCustomControlWeaponsTarget}, 0, "CVector", "", ""},
    {"SetCustomControlWeaponsTargetObj", SCRIPT_METHOD_CONTEXT, {SetCustomControlWeaponsTargetObj}, 0, "void",
     "int objId", "Sets target object to given ObjId"},
    {"GetCustomControlWeaponsTargetObj", SCRIPT_METHOD_CONTEXT, {GetCustomControlWeaponsTargetObj}, 0, "int", "",
     ""},
    {"SetCustomLinearVelocity", SCRIPT_METHOD_CONTEXT, {SetCustomLinearVelocity}, 0, "void", "float Value", ""},
    {"AddItemsToRepository", SCRIPT_METHOD_CONTEXT, {CargoOperation<&Vehicle::AddItemsToRepository>}, 0, "bool",
     "string prototypeName, int amount", ""},
    {"RemoveItemsFromRepository", SCRIPT_METHOD_CONTEXT, {CargoOperation<&Vehicle::RemoveItemsFromRepository>}, 0,
     "bool", "string prototypeName, int amount", ""},
    {"HasAmountOfItemsInRepository", SCRIPT_METHOD_CONTEXT, {HasAmountOfItemsInRepository}, 0, "bool",
     "string prototypeName, int amount", ""},
    {"CanPlaceItemsToRepository", SCRIPT_METHOD_CONTEXT, {CargoOperation<&Vehicle::CanPlaceItemsToRepository>}, 0,
     "bool", "string prototypeName, int amount", ""},
    {"AddObjectToRepository", SCRIPT_METHOD_CONTEXT, {AddObjectToRepository}, 0, "bool", "object obj", ""},
    {"TakeOffAllGuns", SCRIPT_METHOD_CONTEXT, {TakeOffAllGuns}, 0, "AIParam", "",
     "takes off all guns and returns an array of their ids"},
    {"AttachTrailer", SCRIPT_METHOD_CONTEXT, {AttachTrailer}, 0, "void", "string prototypeName",
     "Attaches a new trailer with given prototype name"},
    {"DetachTrailer", SCRIPT_METHOD_CONTEXT, {DetachTrailer}, 0, "void", "", "Destroys trailer if exists"},
    {"TrailerExists", SCRIPT_METHOD_CONTEXT, {TrailerExists}, 0, "bool", "", "Returns true if trailer exists"},
    {"GetTrailer", SCRIPT_METHOD_CONTEXT, {GetTrailer}, 0, "Obj*", "", "Returns trailer if exists or nil"},
    {"getGodMode", SCRIPT_METHOD_CONTEXT, {GetGodMode}, 0, "bool", "", ""},
    {"setGodMode", SCRIPT_METHOD_CONTEXT, {SetGodMode}, 0, "void", "bool Value", ""},
    {"getImmortalMode", SCRIPT_METHOD_CONTEXT, {GetImmortalMode}, 0, "bool", "", ""},
    {"setImmortalMode", SCRIPT_METHOD_CONTEXT, {SetImmortalMode}, 0, "void", "bool Value", ""},
    {"GetHorn", SCRIPT_METHOD_CONTEXT, {GetHorn}, 0, "bool", "", ""},
    {"SetHorn", SCRIPT_METHOD_CONTEXT, {SetHorn}, 0, "void", "bool horn", "Sets vehicle horning"},
    {"SetVisible", SCRIPT_METHOD_CONTEXT, {SetVisible}, 0, "void", "", "Shows object on scene"},
    {"SetInvisible", SCRIPT_METHOD_CONTEXT, {SetInvisible}, 0, "void", "", "Hides object from scene"},
    {"GetMaxTorque", SCRIPT_METHOD_CONTEXT, {GetMaxTorque}, 0, "float", "", "Returns max torque of vehicle"},
    {"SetMaxTorque", SCRIPT_METHOD_CONTEXT, {FloatSetter<&Vehicle::SetMaxTorque>}, 0, "void", "float torque",
     "Sets max torque to vehicle"},
    {"GetMaxSpeed", SCRIPT_METHOD_CONTEXT, {GetMaxSpeed}, 0, "float", "", "Returns max speed of vehicle"},
    {"SetMaxSpeed", SCRIPT_METHOD_CONTEXT, {FloatSetter<&Vehicle::SetMaxSpeed>}, 0, "void", "float speed",
     "Sets max speed to vehicle"},
    {"GetCruisingSpeed", SCRIPT_METHOD_CONTEXT, {GetCruisingSpeed}, 0, "float", "", "Returns cruising speed of vehicle"},
    {"SetCruisingSpeed", SCRIPT_METHOD_CONTEXT, {FloatSetter<&Vehicle::SetCruisingSpeed>}, 0, "void", "float speed",
     "Sets cruising speed to vehicle"},
    {"LimitMaxSpeed", SCRIPT_METHOD_CONTEXT, {FloatSetter<&Vehicle::LimitMaxSpeed>}, 0, "void", "float maxSpeedLimit",
     "Limits max vehicle speed in m/s"},
    {"UnlimitMaxSpeed", SCRIPT_METHOD_CONTEXT, {UnlimitMaxSpeed}, 0, "void", "",
     "Removes previously set max speed limit"},
    {"SetForcedMaxTorque", SCRIPT_METHOD_CONTEXT, {FloatSetter<&Vehicle::SetForcedMaxTorque>}, 0, "void",
     "float forcedMaxTorque", "Sets max torque to given value"},
    {"ResetForcedMaxTorque", SCRIPT_METHOD_CONTEXT, {ResetForcedMaxTorque}, 0, "void", "",
     "Removes previously set forced max torque"},
    {"SoftDeath", SCRIPT_METHOD_CONTEXT, {SoftDeath}, 0, "void", "", "Performs soft death"},
    {"AddDamageModifiers", SCRIPT_METHOD_CONTEXT, {AddDamageModifiers}, 0, "void",
     "float damageToHealth, float damageToDurability, VehiclePart* damagedPart, DamageType damageType, ObjId "
     "damageSource, int attackerBelong, CriticalHitType criticalHitType",
     "Adds damage to given part"},
    {"IsReactingOnDisturbingVehicles", SCRIPT_METHOD_CONTEXT, {IsReactingOnDisturbingVehicles}, 0, "bool", "",
     "Returns true if vehicle is reacting on friendly disturbing vehicles"},
    {"SetReactingOnDisturbingVehicles", SCRIPT_METHOD_CONTEXT, {SetReactingOnDisturbingVehicles}, 0, "void",
     "bool bReact", "Sets reaction mode on friendly disturbing vehicles"},
    {"SetThrowForce", SCRIPT_METHOD_CONTEXT, {SetThrowForce}, 0, "void", "float value",
     "TEST ROUTINE: add throw force to vehicle"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

}  // namespace ai
