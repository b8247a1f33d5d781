/*
 * Binds script calls to the player: a table pairs each script name with a small function that
 * reads its arguments from the context, calls the player or its vehicle and pushes a result if
 * there is one. The player is argument 0 and the script's own arguments start at 1. Nothing is
 * stored here, so calls share no state beyond the player they act on. Queries about the vehicle
 * give a neutral answer when the player has none: 0 for health and fuel, false for cargo.
 */
#include "GameLogic/Objects/PlayerScriptMethods.h"

#include "Core/script/ScriptContext.h"
#include "GameLogic/Objects/Chassis.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/WeaponGroupManager.h"

namespace ai {

namespace {

// The callers use the result without a null test, so argument 0 has to be a Player.
Player* PlayerOf(ScriptContext& context)
{
    return static_cast<Player*>(context.GetObject(0, "Player"));
}

// Null when the player has no vehicle; the four health and fuel getters turn that null into 0.
const Chassis* ChassisOf(ScriptContext& context)
{
    const Vehicle* vehicle = PlayerOf(context)->GetVehicle();
    return vehicle ? vehicle->GetChassis() : nullptr;
}

// Like the other functions of the table it returns 1, which is also what those that push no value
// return.
int GetMoney(ScriptContext& context)
{
    context.PushInt(PlayerOf(context)->GetMoney());
    return 1;
}

int AddMoney(ScriptContext& context)
{
    // The sign passes straight through: a negative amount takes money, down to 0 at most. The
    // second argument decides whether notices are sent.
    PlayerOf(context)->AddMoney(context.GetInt(1), context.GetBool(2));
    return 1;
}

int GiveBonus(ScriptContext& context)
{
    // A type missing from the bonus table pays nothing and raises no script error here.
    PlayerOf(context)->GiveBonus(context.GetInt(1));
    return 1;
}

// The answer 0 can mean a chassis without health or no vehicle at all; a script that must tell
// them apart has to ask for the vehicle.
int GetHealth(ScriptContext& context)
{
    const Chassis* chassis = ChassisOf(context);
    context.PushFloat(chassis ? chassis->GetHealth().GetValue() : 0.0f);
    return 1;
}

int GetMaxHealth(ScriptContext& context)
{
    // Gives 0 without a vehicle, so a script that divides health by its maximum must allow for a
    // zero divisor.
    const Chassis* chassis = ChassisOf(context);
    context.PushFloat(chassis ? chassis->GetHealth().GetMax() : 0.0f);
    return 1;
}

int GetFuel(ScriptContext& context)
{
    // Reads the current value of the chassis's fuel, with the same 0 for a missing vehicle or
    // chassis.
    const Chassis* chassis = ChassisOf(context);
    context.PushFloat(chassis ? chassis->GetFuel().GetValue() : 0.0f);
    return 1;
}

int GetMaxFuel(ScriptContext& context)
{
    // The upper bound of the same fuel value; as with the maximum health, it can be 0.
    const Chassis* chassis = ChassisOf(context);
    context.PushFloat(chassis ? chassis->GetFuel().GetMax() : 0.0f);
    return 1;
}

int GetVehicle(ScriptContext& context)
{
    // The pointer is pushed as it is, null included when there is no vehicle.
    context.PushObject(PlayerOf(context)->GetVehicle());
    return 1;
}

// The vehicle's cargo operation of the same name; false without a vehicle.
template <bool (*operation)(Vehicle&, const char*, int)> int CargoOperation(ScriptContext& context)
{
    // The operation is a template argument, so every instantiation is a plain function the table
    // can hold, with no state to carry along. Without a vehicle the && stops early: the operation
    // does not run and the name and amount are not even read.
    Vehicle* vehicle = PlayerOf(context)->GetVehicle();
    context.PushBool(vehicle && operation(*vehicle, context.GetString(1), context.GetInt(2)));
    return 1;
}

// This wrapper and the three after it give the vehicle's member functions the one free-function
// signature that CargoOperation accepts.
bool AddItems(Vehicle& vehicle, const char* name, int amount)
{
    return vehicle.AddItemsToRepository(name, amount);
}

bool RemoveItems(Vehicle& vehicle, const char* name, int amount)
{
    return vehicle.RemoveItemsFromRepository(name, amount);
}

// A query, yet it takes a non-const Vehicle, because the template parameter fixes the signature
// for the changing operations too.
bool HasItems(Vehicle& vehicle, const char* name, int amount)
{
    return vehicle.HasAmountOfItemsInRepository(name, amount);
}

bool CanPlaceItems(Vehicle& vehicle, const char* name, int amount)
{
    return vehicle.CanPlaceItemsToRepository(name, amount);
}

int IsQuestItemPresent(ScriptContext& context)
{
    context.PushBool(PlayerOf(context)->IsQuestItemPresent(CStr(context.GetString(1))));
    return 1;
}

int AddQuestItem(ScriptContext& context)
{
    // Scripts cannot add silently: the false sends both the list change and the notice. The result
    // is pushed as the int 1 or 0, matching the "int" in the table, whereas IsQuestItemPresent
    // pushes a bool.
    context.PushInt(PlayerOf(context)->AddQuestItem(CStr(context.GetString(1)), false) ? 1 : 0);
    return 1;
}

int RemoveQuestItem(ScriptContext& context)
{
    // Gives 0 when the item is not carried, and the player logs an error then; IsQuestItemPresent
    // asks without logging.
    context.PushInt(PlayerOf(context)->RemoveQuestItem(CStr(context.GetString(1))) ? 1 : 0);
    return 1;
}

int SaveWeaponGroups(ScriptContext& context)
{
    // Saving and restoring both go to the player's own weapon groups, so nothing is kept on the
    // script side between the two calls.
    PlayerOf(context)->GetWeaponGroups().SaveWeaponGroups();
    return 1;
}

int RestoreWeaponGroups(ScriptContext& context)
{
    PlayerOf(context)->GetWeaponGroups().RestoreWeaponGroups();
    return 1;
}

int SetBaseCharisma(ScriptContext& context)
{
    PlayerOf(context)->SetBaseCharisma(context.GetInt(1));
    return 1;
}

// Colours are 32-bit words; a script passes one above 0x7fffffff as its negative int.
int SetCustomSkin(ScriptContext& context)
{
    // The conversion to unsigned works modulo 2 to the 32nd, so no bits are lost: -1 becomes
    // 0xffffffff and -16777216 becomes 0xff000000.
    PlayerOf(context)->SetCustomSkin(context.GetInt(1), uint32_t(context.GetInt(2)), uint32_t(context.GetInt(3)),
                                     uint32_t(context.GetInt(4)));
    return 1;
}

int ActivatePerk(ScriptContext& context)
{
    // The flag is passed on, so this one function both activates and deactivates.
    PlayerOf(context)->GetPerks().ActivatePerk(CStr(context.GetString(1)), context.GetBool(2));
    return 1;
}

int IsPerkActive(ScriptContext& context)
{
    context.PushBool(PlayerOf(context)->GetPerks().IsPerkActive(CStr(context.GetString(1))));
    return 1;
}

int GetGameTimeStr(ScriptContext& context)
{
    // If the text is returned as a temporary, it lives to the end of this statement, so the
    // pointer stays good during PushString.
    context.PushString(PlayerOf(context)->GetGameTimeText().c_str());
    return 1;
}

int PauseAuxGunTimeout(ScriptContext& context)
{
    PlayerOf(context)->PauseAuxGunTimeout(context.GetBool(1));
    return 1;
}

}  // namespace

// The type and argument strings are plain text that the compiler does not compare with the
// functions, so a changed argument or result must be changed in both places. The record with the
// null name must stay last, since it marks the end. The header's extern declaration gives this
// const array external linkage; without it the array would be local to this unit.
const ScriptMethod g_playerScriptMethods[] = {
    {"GetMoney", SCRIPT_METHOD_CONTEXT, {GetMoney}, 0, "int", "", "Returns player's money"},
    {"AddMoney", SCRIPT_METHOD_CONTEXT, {AddMoney}, 0, "void", "int amount, bool notify",
     "Adds money to player (negative amount takes it)"},
    {"GiveBonus", SCRIPT_METHOD_CONTEXT, {GiveBonus}, 0, "void", "int bonusType", "Gives bonus of the type to player"},
    {"GetHealth", SCRIPT_METHOD_CONTEXT, {GetHealth}, 0, "float", "", "Returns health of player's vehicle"},
    {"GetMaxHealth", SCRIPT_METHOD_CONTEXT, {GetMaxHealth}, 0, "float", "", "Returns max health of player's vehicle"},
    {"GetFuel", SCRIPT_METHOD_CONTEXT, {GetFuel}, 0, "float", "", "Returns fuel of player's vehicle"},
    {"GetMaxFuel", SCRIPT_METHOD_CONTEXT, {GetMaxFuel}, 0, "float", "", "Returns max fuel of player's vehicle"},
    {"GetVehicle", SCRIPT_METHOD_CONTEXT, {GetVehicle}, 0, "object", "", "Returns player's vehicle"},
    {"AddItemsToRepository", SCRIPT_METHOD_CONTEXT, {CargoOperation<AddItems>}, 0, "bool",
     "string prototypeName, int amount", "Adds items to the repository of player's vehicle"},
    {"RemoveItemsFromRepository", SCRIPT_METHOD_CONTEXT, {CargoOperation<RemoveItems>}, 0, "bool",
     "string prototypeName, int amount", "Removes items from the repository of player's vehicle"},
    {"HasAmountOfItemsInRepository", SCRIPT_METHOD_CONTEXT, {CargoOperation<HasItems>}, 0, "bool",
     "string prototypeName, int amount", "Checks items in the repository of player's vehicle"},
    {"CanPlaceItemsToRepository", SCRIPT_METHOD_CONTEXT, {CargoOperation<CanPlaceItems>}, 0, "bool",
     "string prototypeName, int amount", "Checks place for items in the repository of player's vehicle"},
    {"IsQuestItemPresent", SCRIPT_METHOD_CONTEXT, {IsQuestItemPresent}, 0, "bool", "string itemPrototypeName",
     "Checks if player has the quest item"},
    {"AddQuestItem", SCRIPT_METHOD_CONTEXT, {AddQuestItem}, 0, "int", "string itemPrototypeName",
     "Adds quest item to player"},
    {"RemoveQuestItem", SCRIPT_METHOD_CONTEXT, {RemoveQuestItem}, 0, "int", "string itemPrototypeName",
     "Removes quest item from player"},
    {"SaveWeaponGroups", SCRIPT_METHOD_CONTEXT, {SaveWeaponGroups}, 0, "void", "",
     "Saves weapon current groups, that can be restored later"},
    {"RestoreWeaponGroups", SCRIPT_METHOD_CONTEXT, {RestoreWeaponGroups}, 0, "void", "",
     "Restores earlier saved weapon groups"},
    {"SetBaseCharisma", SCRIPT_METHOD_CONTEXT, {SetBaseCharisma}, 0, "void", "int newCharisma",
     "Sets base charisma of player"},
    {"SetCustomSkin", SCRIPT_METHOD_CONTEXT, {SetCustomSkin}, 0, "void", "int maskType, int color0, int color1, int color2",
     "Sets custom skin of player's vehicle"},
    {"ActivatePerk", SCRIPT_METHOD_CONTEXT, {ActivatePerk}, 0, "void", "string perkName, bool bActivate",
     "Activates or deactivates the perk"},
    {"IsPerkActive", SCRIPT_METHOD_CONTEXT, {IsPerkActive}, 0, "bool", "string perkName", "Checks if the perk is active"},
    {"GetGameTimeStr", SCRIPT_METHOD_CONTEXT, {GetGameTimeStr}, 0, "string", "", "Returns game time as text"},
    {"PauseAuxGunTimeout", SCRIPT_METHOD_CONTEXT, {PauseAuxGunTimeout}, 0, "void", "bool bPause",
     "Pauses or resumes the timeout of aux gun"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

}  // namespace ai
