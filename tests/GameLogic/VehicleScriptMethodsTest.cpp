// The vehicle's script methods: the table with its texts, the check of self, and the steps from
// Lua onto the speed and torque limits, the steering, the weapons, the cargo and the trailer,
// with the refusal of numbers that are not finite or out of range.
#include "VehicleWorldFixture.h"

#include "Core/Kernel.h"
#include "Core/script/ScriptError.h"
#include "Core/script/ScriptServer.h"
#include "Core/script/sArgStack.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/VehicleScriptMethods.h"
#include "support/AssertRecorder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vehiclescriptmethodstest {
namespace {

using ai::Vehicle;

// Each function returns one value, which Call turns into text; those with several answers join
// them with spaces. In Lua 0/0 is not a number and 1/0 is infinite, so not_finite hands both kinds
// to the setters after one good cruising speed of 10. The two damage functions differ only in the
// damage type, 7 against 0. In wrong_self the dot passes the second argument as self, where a
// colon would pass v.
constexpr const char* kScript = R"(
function limits(v)
    local r = {}
    v:SetMaxSpeed(30)
    v:LimitMaxSpeed(20)
    v:SetCruisingSpeed(-5)
    table.insert(r, v:GetCruisingSpeed())
    v:SetCruisingSpeed(500)
    table.insert(r, v:GetCruisingSpeed())
    v:UnlimitMaxSpeed()
    table.insert(r, v:GetMaxSpeed())
    v:LimitMaxSpeed(25)
    table.insert(r, v:GetMaxSpeed())
    v:SetMaxTorque(80)
    v:SetForcedMaxTorque(50)
    table.insert(r, v:GetMaxTorque())
    v:ResetForcedMaxTorque()
    table.insert(r, v:GetMaxTorque())
    v:SetSteer(3)
    table.insert(r, v:GetSteer())
    return table.concat(r, " ")
end
function not_finite(v)
    v:SetCruisingSpeed(10)
    v:SetCruisingSpeed(0/0)
    v:LimitMaxSpeed(1/0)
    v:SetCustomLinearVelocity(0/0)
    v:SetThrowForce(-1/0)
    v:SetSteer(0/0)
    v:HoldFire(-1)
    v:SetGamePositionOnGround(CVector(0/0, 0, 0))
    return v:GetCruisingSpeed()
end
function without_things(v, removedId)
    local r = {}
    v:FireFromWeaponCustom2(true, removedId)
    v:DetachTrailer()
    table.insert(r, tostring(v:TrailerExists()))
    table.insert(r, tostring(v:GetTrailer()))
    local guns = v:TakeOffAllGuns()
    table.insert(r, #guns.AsNumList)
    table.insert(r, tostring(v:AddObjectToRepository(nil)))
    table.insert(r, tostring(v:AddItemsToRepository("roleMeat", 0)))
    table.insert(r, tostring(v:HasAmountOfItemsInRepository("roleMeat", -1)))
    table.insert(r, tostring(v:GetRole()))
    return table.concat(r, " ")
end
function bad_damage(v)
    v:AddDamageModifiers(10, 5, nil, 7, -1, 0, 0)
    return 0
end
function nil_part_damage(v)
    v:AddDamageModifiers(10, 5, nil, 0, -1, 0, 0)
    return 0
end
function wrong_self(v, other)
    v.GetSteer(other)
    return 0
end
)";

// The shells of guns asked to fire.
struct FiringCount : ai::IGunHelpers {
    // The interface demands this method, but these tests count only FireGuns.
    void AttackTarget(ai::ComplexPhysicObj*, bool, float, ai::Obj*, float) override {}
    void FireGuns(ai::ComplexPhysicObj*, bool, const CVector&, ai::Obj*, float) override { ++calls; }
    int calls = 0;
};

// A world with one hauler, the script loaded into the kernel's script server and the gun service
// replaced by a counter. The tests act through Call and then read the vehicle from C++.
class VehicleScript : public vehicleworld::VehicleWorld {
protected:
    VehicleScript()
    {
        LoadVehicles();
        vehicle = NewVehicle("hauler", CVector(64.0f, 5.0f, 64.0f));
        // The service table is global and now points at a member of this fixture, so the
        // destructor has to clear it before that member goes.
        ai::GetObjServices().gunHelpers = &guns;
        // Running the text only defines the functions; Call runs them later. EXPECT is used
        // because the ASSERT macros return from the function, which a constructor does not allow.
        EXPECT_EQ(Server()->Execute(kScript, "vehicle_script_methods_test"), SCRIPT_OK);
    }
    ~VehicleScript() override { ai::GetObjServices().gunHelpers = nullptr; }
    static ScriptServer* Server() { return tkx::g_Kernel->GetScriptServer(); }
    // The function's result as text; "failed" when the call failed.
    static std::string Call(const char* function, ai::Obj* self, ai::Obj* other = nullptr, int id = -1)
    {
        sArgStack stack;
        stack.PushIn().SetObject(self);
        // A second argument is pushed in either case: the object if there is one, otherwise the
        // id, by default -1. Lua drops arguments beyond a function's parameters, so functions that
        // take only v are not disturbed.
        if (other)
            stack.PushIn().SetObject(other);
        else
            stack.PushIn().SetInt(id);
        // A Lua error comes back as a status and not as an exception. It is turned into a word
        // that none of the script functions returns.
        if (Server()->CallFunction(function, stack, 1) != SCRIPT_OK)
            return "failed";
        const sFuncArg& result = stack.NextOut();
        // A result that is not a string is read as a number and cut to a whole one, so 10 becomes
        // "10" and 10.7 would as well. Functions with fractions to check should return text.
        return result.m_type == ARGTYPE_STRING ? result.GetString() : std::to_string(int(result.GetFloat()));
    }

    Vehicle* vehicle = nullptr;
    FiringCount guns;
};

// This reads only static data, so it needs no world and no vehicle. Names, types and descriptions
// must match to the letter and in order, so a method added to the table needs its row here at the
// same position.
TEST(VehicleScriptTable, HoldsTheMethodsInTheirOrderWithTheirTexts)
{
    // Each row holds the name, the return type, the arguments and the description, the same order
    // in which the loop puts together the table's fields.
    const std::vector<std::vector<std::string>> texts = {
        {"SetRandomSkin", "void", "", "Sets random skin from loaded on this map"},
        {"SetGamePositionOnGround", "void", "CVector pos", "Sets position of vehicle so that it touches ground"},
        {"GetSize", "CVector", "", ""},
        {"GetCabin", "Cabin", "", ""},
        {"GetBasket", "Basket", "", ""},
        {"GetChassis", "Chassis", "", ""},
        {"GetRole", "Role", "", ""},
        {"SetExternalPathByName", "void", "string pathName", ""},
        {"SetCanBeDistractedFromMoving", "void", "bool bCanBeDistracted", ""},
        {"PlaceToEndOfPath", "void", "", ""},
        {"SetThrottle", "void", "float Throttle", ""},
        {"GetThrottle", "float", "", ""},
        {"SetCustomControlEnabled", "void", "bool Value", ""},
        {"SetSteer", "void", "float Steer", ""},
        {"GetSteer", "float", "", ""},
        {"FireFromWeaponCustom", "void", "bool enable, CVector targetPoint", "Fires to given point"},
        {"FireFromWeaponCustom2", "void", "bool enable, int objId", "Fires to given object"},
        {"HoldFire", "void", "int msc", "Cease fire for msc milliseconds"},
        {"SetCustomControlWeapons", "void", "int Value", ""},
        {"GetCustomControlWeapons", "int", "", ""},
        {"SetCustomControlWeaponsTarget", "void", "CVector targetPos", ""},
        {"GetCustomControlWeaponsTarget", "CVector", "", ""},
        {"SetCustomControlWeaponsTargetObj", "void", "int objId", "Sets target object to given ObjId"},
        {"GetCustomControlWeaponsTargetObj", "int", "", ""},
        {"SetCustomLinearVelocity", "void", "float Value", ""},
        {"AddItemsToRepository", "bool", "string prototypeName, int amount", ""},
        {"RemoveItemsFromRepository", "bool", "string prototypeName, int amount", ""},
        {"HasAmountOfItemsInRepository", "bool", "string prototypeName, int amount", ""},
        {"CanPlaceItemsToRepository", "bool", "string prototypeName, int amount", ""},
        {"AddObjectToRepository", "bool", "object obj", ""},
        {"TakeOffAllGuns", "AIParam", "", "takes off all guns and returns an array of their ids"},
        {"AttachTrailer", "void", "string prototypeName", "Attaches a new trailer with given prototype name"},
        {"DetachTrailer", "void", "", "Destroys trailer if exists"},
        {"TrailerExists", "bool", "", "Returns true if trailer exists"},
        {"GetTrailer", "Obj*", "", "Returns trailer if exists or nil"},
        {"getGodMode", "bool", "", ""},
        {"setGodMode", "void", "bool Value", ""},
        {"getImmortalMode", "bool", "", ""},
        {"setImmortalMode", "void", "bool Value", ""},
        {"GetHorn", "bool", "", ""},
        {"SetHorn", "void", "bool horn", "Sets vehicle horning"},
        {"SetVisible", "void", "", "Shows object on scene"},
        {"SetInvisible", "void", "", "Hides object from scene"},
        {"GetMaxTorque", "float", "", "Returns max torque of vehicle"},
        {"SetMaxTorque", "void", "float torque", "Sets max torque to vehicle"},
        {"GetMaxSpeed", "float", "", "Returns max speed of vehicle"},
        {"SetMaxSpeed", "void", "float speed", "Sets max speed to vehicle"},
        {"GetCruisingSpeed", "float", "", "Returns cruising speed of vehicle"},
        {"SetCruisingSpeed", "void", "float speed", "Sets cruising speed to vehicle"},
        {"LimitMaxSpeed", "void", "float maxSpeedLimit", "Limits max vehicle speed in m/s"},
        {"UnlimitMaxSpeed", "void", "", "Removes previously set max speed limit"},
        {"SetForcedMaxTorque", "void", "float forcedMaxTorque", "Sets max torque to given value"},
        {"ResetForcedMaxTorque", "void", "", "Removes previously set forced max torque"},
        {"SoftDeath", "void", "", "Performs soft death"},
        {"AddDamageModifiers", "void",
         "float damageToHealth, float damageToDurability, VehiclePart* damagedPart, DamageType damageType, "
         "ObjId damageSource, int attackerBelong, CriticalHitType criticalHitType",
         "Adds damage to given part"},
        {"IsReactingOnDisturbingVehicles", "bool", "",
         "Returns true if vehicle is reacting on friendly disturbing vehicles"},
        {"SetReactingOnDisturbingVehicles", "void", "bool bReact",
         "Sets reaction mode on friendly disturbing vehicles"},
        {"SetThrowForce", "void", "float value", "TEST ROUTINE: add throw force to vehicle"},
    };
    // The count guards this list itself against a lost or doubled row before it is held against
    // the table.
    ASSERT_EQ(texts.size(), 58u);
    ASSERT_EQ(Vehicle::StaticClass()->m_scriptMethods, ai::g_vehicleScriptMethods);
    const ScriptMethod* method = ai::g_vehicleScriptMethods;
    for (const auto& row : texts) {
        // A null name marks the end of the table. Stopping here keeps a table that is too short
        // from being read past its end, and keeps a string from being built from null.
        ASSERT_NE(method->m_name, nullptr) << row[0];
        EXPECT_EQ(method->m_kind, SCRIPT_METHOD_CONTEXT) << row[0];
        EXPECT_EQ(method->m_adjustment, 0) << row[0];
        EXPECT_EQ((std::vector<std::string>{method->m_name, method->m_returnType, method->m_arguments,
                                             method->m_description}),
                  row);
        ++method;
    }
    // After the last row the pointer must stand on the end mark; a name here would be a method
    // that has no row above.
    EXPECT_EQ(method->m_name, nullptr);
}

TEST_F(VehicleScript, LimitsAndSteeringFollowTheSettersFromLua)
{
    // Cruising clamped to 0 and to the limit, the cabin's speed without it, a new limit, the
    // forced torque over the cabin's and the cabin's again, the steer unclamped.
    EXPECT_EQ(Call("limits", vehicle), "0 20 30 25 50 80 3");
    // The script's last limit, 25, was not removed, so it still holds after the call has returned.
    EXPECT_TRUE(vehicle->GetDriving().maxSpeedLimited);
}

TEST_F(VehicleScript, NumbersThatAreNotFiniteOrNegativeTimesAreRefusedWithAnErrorLine)
{
    const CVector position = vehicle->GetPosition();
    // A force other than zero tells a refused call, which leaves 2, from one that resets the force
    // to 0.
    vehicle->SetThrowForce(2.0f);
    test::LogCapture log;
    // The speed of 10 set at the start survives the later call with a value that is not a number.
    EXPECT_EQ(Call("not_finite", vehicle), "10");
    EXPECT_FLOAT_EQ(vehicle->GetThrowForce(), 2.0f);
    EXPECT_FLOAT_EQ(vehicle->GetSteer(), 0.0f);
    EXPECT_FALSE(vehicle->GetDriving().maxSpeedLimited);
    // A position that had taken the bad coordinate would make this length not a number, and the
    // comparison would fail.
    EXPECT_FLOAT_EQ((vehicle->GetPosition() - position).Length(), 0.0f);
    // These six share the wording after the method's name. HoldFire is checked apart, since -1 is
    // finite and is refused for its sign.
    for (const char* operation : {"SetCruisingSpeed", "LimitMaxSpeed", "SetCustomLinearVelocity", "SetThrowForce",
                                  "SetSteer", "SetGamePositionOnGround"})
        EXPECT_TRUE(test::LoggedStartingWith(log, std::string("Error: Vehicle::") + operation + " -- not a finite"))
            << operation;
    EXPECT_TRUE(test::LoggedStartingWith(log, "Error: Vehicle::HoldFire -- negative time for "));
    // The refused hold has not started a phase of its own.
    EXPECT_EQ(vehicle->GetCombatState().burstPhaseLength, 0u);
}

TEST_F(VehicleScript, MissingObjectsAnswerFalseNilOrNothing)
{
    ai::Obj* gone = New("roleMeat");
    // The id has to be read while the object lives. Remove only marks it and DeleteMarkedObjects
    // deletes it, after which the id names nothing.
    const ai::ObjId goneId = gone->GetId();
    gone->Remove();
    container->DeleteMarkedObjects();
    // In order: no trailer, no trailer object, no guns taken off, a nil object refused, an amount
    // of 0 refused, an amount of -1 refused and no role. A false answer reaches Lua as nil, which
    // is why the text holds no "false".
    EXPECT_EQ(Call("without_things", vehicle, nullptr, goneId), "nil nil 0 nil nil nil nil");
    // The script asked to fire at the id of the deleted object, and the request stopped before the
    // gun service.
    EXPECT_EQ(guns.calls, 0);
}

TEST_F(VehicleScript, DamageFromLuaIsCheckedByTheVehicle)
{
    const float health = vehicle->GetHealthValue().GetValue();
    test::LogCapture log;
    // The answer 0 shows that the script ran to its end: the vehicle refuses the damage with a log
    // line and does not fail the Lua call.
    EXPECT_EQ(Call("bad_damage", vehicle), "0");
    EXPECT_FLOAT_EQ(vehicle->GetHealthValue().GetValue(), health);
    EXPECT_TRUE(test::LoggedStartingWith(log, "Error: invalid damage of type 7 to vehicle "));
    EXPECT_EQ(Call("nil_part_damage", vehicle), "0");
    // With type 0 and no part named, the 10 given as damage to health is taken in full. The
    // earlier refused call has taken nothing, so the same starting value serves for both.
    EXPECT_FLOAT_EQ(vehicle->GetHealthValue().GetValue(), health - 10.0f);
}

TEST_F(VehicleScript, ASelfOfAnotherClassFailsTheCallWithTheBindingsMessage)
{
    // A live object of another class, so the call fails on the class and not on a missing object.
    ai::Obj* other = New("roleMeat");
    vehicle->SetSteer(0.5f);
    // The failing check also raises an assertion; the recorder takes it so that it can be counted
    // below.
    test::AssertRecorder asserts;
    test::LogCapture log;
    // The word comes from Call's status branch, so the return 0 after the bad line was never
    // reached.
    EXPECT_EQ(Call("wrong_self", vehicle, other), "failed");
    EXPECT_TRUE(test::Logged(log, "Invalid argument, Vehicle expected"));
    EXPECT_TRUE(test::LoggedStartingWith(log, "Did you use '.' instead of ':'?"));
    ASSERT_EQ(asserts.texts().size(), 1u);
    EXPECT_FLOAT_EQ(vehicle->GetSteer(), 0.5f);
}

}  // namespace
}  // namespace vehiclescriptmethodstest
