// The gun as data: the script methods, the runtime state of saved games, the properties and the
// value with the ammunition.
#include "GunWorldFixture.h"

#include "Core/AIParam.h"
#include "Core/Kernel.h"
#include "Core/script/ScriptServer.h"
#include "Core/script/sArgStack.h"
#include "Engine/scene/nodes/SgNode.h"
#include "GameLogic/Objects/Base/GameXml.h"

#include <string>
#include <vector>

namespace gundatatest {
namespace {

using ai::Gun;
using gunworld::Launcher;

// The guns differ in how they are supplied: "cannon" recharges from a pool of 6, "plain" has the
// pool but no charging, and "endless" names no pool. The cannon's firing rate lets one shell go in
// each step of 0.1 s, which the recharge test relies on.
constexpr const char* kGuns =
    "<Item Class='Crate' Name='shell' Price='2'/>"
    "<Item Class='TestLauncher' Name='cannon' ModelFile='hauler_cannon' Mass='100' Durability='100' Price='100' "
    "  FiringRate='600' ChargeSize='3' ShellsPoolSize='6' RechargingTime='2' BulletPrototype='shell'/>"
    "<Item Class='TestLauncher' Name='plain' ModelFile='hauler_cannon' Mass='100' Durability='100' Price='100' "
    "  ChargeSize='3' WithCharging='no' ShellsPoolSize='6' BulletPrototype='shell'/>"
    "<Item Class='TestLauncher' Name='endless' ModelFile='hauler_cannon' Mass='100' Durability='100' Price='100' "
    "  ChargeSize='3' BulletPrototype='shell'/>";

// The first three set a value and return what the gun then reports, so one call checks setter and
// getter together. The last calls the gun's method with a dot, which lets the test hand it a
// different object as self.
constexpr const char* kScript = R"(
function gun_charge(gun, shells) gun:SetShellsInCurrentCharge(shells) return gun:GetShellsInCurrentCharge() end
function gun_pool(gun, shells) gun:SetShellsInPool(shells) return gun:GetShellsInPool() end
function gun_state(gun, state) gun:SetChargeState(state) return gun:GetChargeState() end
function gun_charge_of(gun, other, shells) gun.SetShellsInCurrentCharge(other, shells) return 0 end
)";

class GunData : public gunworld::GunWorld {
protected:
    GunData()
    {
        LoadGuns(kGuns);
        // An ASSERT macro cannot be used in a constructor, so a script that fails to load is
        // recorded as a failure and the test carries on.
        EXPECT_EQ(Server()->Execute(kScript, "gun_script_test"), SCRIPT_OK);
    }
    static ScriptServer* Server() { return tkx::g_Kernel->GetScriptServer(); }

    // The function's result; -999 when the call failed.
    static int Call(const char* function, ai::Obj* self, int value, ai::Obj* other = nullptr)
    {
        // Arguments are pushed in the order of the script function's parameters: the gun, the
        // other object if there is one, then the value.
        sArgStack stack;
        stack.PushIn().SetObject(self);
        // A null object is left out, not passed, so that the value stays the second argument of
        // the two-parameter functions.
        if (other)
            stack.PushIn().SetObject(other);
        stack.PushIn().SetInt(value);
        if (Server()->CallFunction(function, stack, 1) != SCRIPT_OK)
            return -999;
        // The result is read as a float and cut to int, which is exact for the small whole numbers
        // used here.
        return int(stack.NextOut().GetFloat());
    }
    // The gun's runtime element, saved.
    ref_ptr<tkx::cmn::XmlNode> Save(Gun& gun)
    {
        ref_ptr<tkx::cmn::XmlNode> runtime = ai::NewElement(document.get(), "Runtime");
        gun.SaveRuntimeToXml(document.get(), runtime.get());
        return runtime;
    }
    void Restore(Gun& gun, tkx::cmn::XmlNode* runtime) { gun.LoadRuntimeFromXml(document.get(), runtime); }
    // Tells an attribute that was left out from one that was written with a zero value.
    static bool Has(tkx::cmn::XmlNode* runtime, const char* name) { return runtime->GetAttribute(name) != nullptr; }

    ref_ptr<tkx::cmn::XmlFile> document{tkx::g_Kernel->CreateXmlFile()};
};

TEST_F(GunData, ScriptMethodsReadAndSetTheCharge)
{
    Launcher* gun = NewGun("cannon");
    EXPECT_EQ(Call("gun_charge", gun, 2), 2);
    // 7 is cut to the charge size of 3. In the next call -1 leaves the gun with 3 as well.
    EXPECT_EQ(Call("gun_charge", gun, 7), 3);
    EXPECT_EQ(Call("gun_charge", gun, -1), 3);
    // The pool is not cut to the prototype's size of 6, unlike the charge.
    EXPECT_EQ(Call("gun_pool", gun, 40), 40);
    EXPECT_EQ(Call("gun_state", gun, ai::CS_RECHARGING), ai::CS_RECHARGING);
    // Setting the state from a script leaves the recharge time at zero, so the wait starts from
    // its beginning.
    EXPECT_FLOAT_EQ(gun->GetRechargeTime(), 0.0f);
}

// The check fails the call before the method changes anything.
TEST_F(GunData, AScriptMethodOfAnotherSelfChangesNothing)
{
    Launcher* gun = NewGun("cannon");
    ai::Obj* other = New("shell");
    // One shell differs from both the full charge and the 2 passed below, so any change by the
    // failed call would show.
    gun->SetShellsInCurrentCharge(1);
    const size_t mark = testlog::Mark();
    EXPECT_EQ(Call("gun_charge_of", gun, 2, other), -999);
    EXPECT_NE(testlog::Since(mark).find("Invalid argument, Gun expected"), std::string::npos) << testlog::Since(mark);
    ASSERT_EQ(asserts.texts().size(), 1u);
    EXPECT_NE(asserts.texts()[0].find("Very bad!!!"), std::string::npos);
    EXPECT_EQ(gun->GetShellsInCurrentCharge(), 1u);
    // The same function succeeds with the gun as self, so the failure above came from the object
    // and not from the script.
    EXPECT_EQ(Call("gun_charge_of", gun, 2, gun), 0);
    EXPECT_EQ(gun->GetShellsInCurrentCharge(), 2u);
}

TEST_F(GunData, AStraightGunSavesNoAnglesAndATurnedOneBoth)
{
    Launcher* gun = NewGun("cannon");
    ref_ptr<tkx::cmn::XmlNode> straight = Save(*gun);
    // Zero angles and skin 0 are left out of the element, while the barrel's rotation is written
    // even when it is the identity, in the order x, y, z, w.
    EXPECT_FALSE(Has(straight.get(), "GunAlpha"));
    EXPECT_FALSE(Has(straight.get(), "GunBeta"));
    EXPECT_FALSE(Has(straight.get(), "BarrelSkinNumber"));
    EXPECT_STREQ(straight->GetAttribute("BarrelNodeRotation"), "0.0000 0.0000 0.0000 1.0000");
    EXPECT_STREQ(straight->GetAttribute("ShellsInCurrentCharge"), "3");
    EXPECT_STREQ(straight->GetAttribute("ChargeState"), "0");

    gun->SetAngles(0.5f, -0.25f);
    gun->SetBarrelSkin(2);
    ref_ptr<tkx::cmn::XmlNode> turned = Save(*gun);
    EXPECT_FLOAT_EQ(std::stof(turned->GetAttribute("GunAlpha")), 0.5f);
    EXPECT_FLOAT_EQ(std::stof(turned->GetAttribute("GunBeta")), -0.25f);
    EXPECT_STREQ(turned->GetAttribute("BarrelSkinNumber"), "2");

    // A saved game turns the new gun once its barrel is made; the part's skin, applied as the
    // part is built, is the barrel's too.
    auto* loaded = static_cast<Launcher*>(Prototype("cannon").CreateObject());
    container->AddObject(loaded);
    // The gun has not been built yet, so the restored angles have to wait until its barrel exists.
    Restore(*loaded, turned.get());
    EXPECT_EQ(loaded->GetBarrelSkin(), 2);
    // The mode has to be in force during both build steps for the saved angles to be applied; it
    // is set back afterwards because the container is shared.
    container->SetSaveMode(ai::SAVE_MODE_SAVED_GAME);
    loaded->BuildIfNeeded();
    loaded->PostBuildIfNeeded();
    container->SetSaveMode(ai::SAVE_MODE_LEVEL);
    float yaw, pitch;
    loaded->GetAngles(yaw, pitch);
    EXPECT_NEAR(yaw, 0.5f, 1e-4f);
    EXPECT_NEAR(pitch, -0.25f, 1e-4f);
    // Building replaced the restored skin 2 with the part's own 0.
    EXPECT_EQ(loaded->GetBarrelSkin(), 0);
}

TEST_F(GunData, ARechargeResumesWhereItWasSaved)
{
    Launcher* gun = NewGun("cannon");
    gun->SetStopAngles(-4.0f, 4.0f);
    // Three steps fire the whole charge of 3, which starts the recharge.
    EXPECT_EQ(Hold(*gun, 3, 0.1f), 3);
    for (int frame = 0; frame < 6; ++frame)
        gun->Update(0.1f, 0);
    ASSERT_EQ(gun->GetChargeState(), ai::CS_RECHARGING);
    ref_ptr<tkx::cmn::XmlNode> runtime = Save(*gun);

    // A new gun starts with 3 shells in its charge, so the 0 found below can only come from the
    // restored state.
    Launcher* loaded = NewGun("cannon");
    Restore(*loaded, runtime.get());
    EXPECT_EQ(loaded->GetChargeState(), ai::CS_RECHARGING);
    EXPECT_NEAR(loaded->GetRechargeTime(), 0.7f, 1e-5f);
    EXPECT_EQ(loaded->GetShellsInCurrentCharge(), 0u);
    // The pool still holds all 6: shells leave it when the recharge ends, not when it starts.
    EXPECT_EQ(loaded->GetShellsInPool(), 6u);
    // Three shots from three barrels bring the turn back to the first.
    EXPECT_EQ(loaded->GetCurrentBarrel(), 0);
    // The restored 0.7 s plus twelve steps of 0.1 s make 1.9 s, just short of the recharging time
    // of 2 s. The step of 0.2 s after them passes it clearly, so the test does not depend on
    // rounding at exactly 2.
    for (int frame = 0; frame < 12; ++frame)
        loaded->Update(0.1f, 0);
    EXPECT_EQ(loaded->GetChargeState(), ai::CS_RECHARGING);
    loaded->Update(0.2f, 0);
    EXPECT_EQ(loaded->GetChargeState(), ai::CS_CHARGED);
    EXPECT_EQ(loaded->GetShellsInCurrentCharge(), 3u);
    // The charge took 3 of the 6 shells.
    EXPECT_EQ(loaded->GetShellsInPool(), 3u);
}

TEST_F(GunData, UnusableNumbersInTheFileAreIgnored)
{
    Launcher* gun = NewGun("cannon");
    // With 2 shells, a negative number that was ignored can be told from one that refilled the
    // charge to 3.
    gun->SetShellsInCurrentCharge(2);
    ref_ptr<tkx::cmn::XmlNode> runtime = ai::NewElement(document.get(), "Runtime");
    runtime->SetAttribute("ShellsInCurrentCharge", "-3");
    runtime->SetAttribute("ShellsInPool", "-1");
    // The barrels are numbered 0 to 2, so 3 is the first number out of range.
    runtime->SetAttribute("CurBarrelNum", "3");
    // A quaternion of length zero describes no rotation; it is refused and the barrel keeps the
    // identity.
    runtime->SetAttribute("BarrelNodeRotation", "0 0 0 0");
    const size_t mark = testlog::Mark();
    Restore(*gun, runtime.get());
    EXPECT_EQ(gun->GetShellsInCurrentCharge(), 2u);
    EXPECT_EQ(gun->GetShellsInPool(), 6u);
    EXPECT_EQ(gun->GetCurrentBarrel(), 0);
    const std::string log = testlog::Since(mark);
    EXPECT_NE(log.find("Error: barrel 3 is not one of the 3 barrels of "), std::string::npos) << log;
    EXPECT_NE(log.find("Error: invalid rotation BarrelNodeRotation=\"0 0 0 0\""), std::string::npos) << log;
    EXPECT_FLOAT_EQ(gun->GetBarrelNode()->GetRotation().w, 1.0f);

    // Too large a charge is cut to the charge size, whereas the negative one above was ignored.
    runtime->SetAttribute("ShellsInCurrentCharge", "9");
    runtime->SetAttribute("CurBarrelNum", "2");
    // A unit quaternion, as 0.25 + 0.75 = 1, so it is accepted as it stands.
    runtime->SetAttribute("BarrelNodeRotation", "0.5 0 0 0.8660254");
    Restore(*gun, runtime.get());
    EXPECT_EQ(gun->GetShellsInCurrentCharge(), 3u);
    EXPECT_EQ(gun->GetCurrentBarrel(), 2);
    EXPECT_NEAR(gun->GetBarrelNode()->GetRotation().x, 0.5f, 1e-6f);
}

TEST_F(GunData, TheValueHoldsTheAmmunitionOfALimitedPoolOnly)
{
    const struct {
        const char* prototype;
        // The cannon is worth its own 100 plus 9 shells at 2 each, 118 in all. "plain" names a
        // pool of 6 too, but without charging its shells add nothing.
        int value;
    } cases[] = {{"cannon", 100 + 2 * (3 + 6)}, {"plain", 100}, {"endless", 100}};
    for (const auto& c : cases)
        EXPECT_EQ(NewGun(c.prototype)->GetSchwarzScaled(nullptr), c.value) << c.prototype;
}

TEST_F(GunData, PropertiesChangeTheGunsOwnFigures)
{
    Launcher* gun = NewGun("cannon");
    const struct {
        const char* name;
        int id;
    } properties[] = {{"Damage", 29},       {"FiringRate", 30},     {"FiringRange", 31},
                      {"ChargeSize", 35},   {"ReChargingTime", 36}, {"ShellsInPool", 37}};
    for (const auto& p : properties) {
        EXPECT_EQ(gun->GetPropertyId(p.name), p.id) << p.name;
        EXPECT_STREQ(gun->GetPropertyName(p.id).c_str(), p.name);
    }
    // A property that is not among the gun's own figures above is still found by name through the
    // gun.
    EXPECT_EQ(gun->GetPropertyId("Durability"), 20);
    gun->SetProperty("Damage", tkx::AIParam(7.5f));
    gun->SetProperty("FiringRate", tkx::AIParam(120.0f));
    gun->SetProperty("ShellsInPool", tkx::AIParam(4));
    EXPECT_FLOAT_EQ(gun->GetDamage(), 7.5f);
    EXPECT_FLOAT_EQ(gun->GetFiringRate(), 120);
    EXPECT_EQ(gun->GetShellsInPool(), 4u);
    EXPECT_FLOAT_EQ(gun->GetProperty("Damage").AsFloat(), 7.5f);
    // Defaults come from the prototype and ignore the values just set: 600 against 120 for the
    // rate, 6 against 4 for the pool.
    EXPECT_FLOAT_EQ(gun->GetDefaultProperty("FiringRate").AsFloat(), 600);
    EXPECT_EQ(gun->GetDefaultProperty("ShellsInPool").AsInt(), 6);
    EXPECT_EQ(gun->GetDefaultProperty("ChargeSize").AsInt(), 3);
}

}  // namespace
}  // namespace gundatatest
