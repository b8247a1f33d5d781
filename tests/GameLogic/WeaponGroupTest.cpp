// The player's weapon groups: default groups by resource kind, moving guns between groups with
// their events, the refusals, the element read and written, the restore against a changed
// vehicle, the frame's reload and firing, and the player's link (buttons, update, saved element).
#include "PlayerWorldFixture.h"

#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/WeaponGroupManager.h"
#include "support/LogCapture.h"
#include "support/XmlTestUtil.h"

#include <string>
#include <vector>

namespace weapongrouptest {
namespace {

using ai::WeaponGroupManager;
using Events = std::vector<testsupport::DeviceApplication::Event>;

// In the events expected below, the second field is the number of the group that changed, or -1
// when the event stands for all groups together.
constexpr int kGroupEvent = ai::AE_WEAPON_GROUP_CHANGED;

// The two guns differ in ResourceType, so they fall into different default groups, 0 and 1. The
// charge of 5 shells on the mg gives the reload test something to refill.
const std::string kArmedHauler =
    "<Item Class='TestLauncher' Name='mg' ModelFile='hauler_cannon' Mass='10' Durability='100' FiringRate='600' "
    "  ChargeSize='5' ShellsPoolSize='20' RechargingTime='1' ResourceType='SMALL_GUN'/>"
    "<Item Class='TestLauncher' Name='cannon' ModelFile='hauler_cannon' Mass='10' Durability='100' FiringRate='60' "
    "  ResourceType='BIG_GUN'/>" +
    vehicleworld::VehicleItem("armedHauler", vehicleworld::kHaulerEngine, vehicleworld::kHaulerParts, 4,
                              gunworld::kCabinGunSlots);

// Behaves as a TestLauncher but reports a class of its own, derived from Gun. The target test
// depends on this difference, since the vehicle code picks another target id for it.
class RocketLauncher : public test::TestLauncher {
public:
    using TestLauncher::TestLauncher;
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
};
inline tkx::Class RocketLauncher::s_class = {"RocketLauncher", sizeof(RocketLauncher), nullptr,
                                             &ai::Gun::StaticClass};

// Bases are constructed in the order listed, so GunClasses is ready before PlayerWorld receives
// items of class TestLauncher, and it is destroyed after PlayerWorld.
class WeaponGroups : protected gunworld::GunClasses, public playerworld::PlayerWorld {
protected:
    WeaponGroups() : PlayerWorld(kArmedHauler)
    {
        ai::Gun::RegisterProperties();
        player = NewPlayer();
        // Creating the player may already raise events. Taking them here lets a test compare the
        // queue with exactly what its own calls caused.
        application->TakeEvents();
    }
    WeaponGroupManager& Groups() { return player->GetWeaponGroups(); }
    // The player's hauler with a gun of the prototype in each slot given.
    ai::Vehicle* ArmedHauler(const std::vector<std::pair<const char*, const char*>>& guns)
    {
        // The guns go in before the player takes the vehicle, because taking it is what syncs the
        // groups with the slots. The events of that sync are then dropped.
        ai::Vehicle* hauler = NewVehicle("armedHauler", CVector(64.0f, 5.0f, 64.0f));
        for (const auto& [slot, prototype] : guns)
            hauler->SetPart(CStr(slot), New<gunworld::Launcher>(prototype), false);
        player->AddChild(hauler);
        application->TakeEvents();
        return hauler;
    }
    gunworld::Launcher* GunIn(ai::Vehicle& hauler, const char* slot)
    {
        return static_cast<gunworld::Launcher*>(hauler.GetPartByName(CStr(slot)));
    }
    // A missing group and an empty one both give an empty list. A test that must tell them apart
    // asks GetGroup first.
    std::vector<std::string> SlotsOf(int group)
    {
        std::vector<std::string> slots;
        if (const ai::WeaponGroup* entered = Groups().GetGroup(group))
            for (const CStr& slot : entered->GetWeaponParts())
                slots.emplace_back(slot.c_str());
        return slots;
    }
    // The manager's element as read from the text.
    bool LoadText(WeaponGroupManager& manager, const std::string& text)
    {
        Parse(text, "WeaponGroupManager");
        return manager.LoadFromXml(parsed.get(), element.get());
    }
    // Document and element are kept in members, so the element can still be read after this call
    // returns, as the runtime test does. The next call replaces both.
    void Parse(const std::string& text, const char* root)
    {
        parsed = test::ParseDocument(text);
        element = test::NewHandle(*parsed);
        parsed->FirstChild(element.get(), root);
    }
    // The groups of the manager's element as written: "list: id 'names'" in order.
    std::vector<std::string> SavedGroups(const WeaponGroupManager& manager)
    {
        auto document = test::NewDocument();
        ref_ptr<tkx::cmn::XmlNode> root = ai::NewElement(document.get(), "WeaponGroupManager");
        manager.SaveToXml(document.get(), root.get());
        std::vector<std::string> groups;
        // The outer walk has no name filter, so the current and the saved list are both visited,
        // and the list's own name becomes the prefix of the entry.
        ai::ForEachChildElement(document.get(), root.get(), nullptr, [&](tkx::cmn::XmlNode* list) {
            ai::ForEachChildElement(document.get(), list, "WeaponGroup", [&](tkx::cmn::XmlNode* group) {
                auto attributes = test::AttributesOf(group);
                groups.push_back(std::string(list->GetValue()) + ": " + attributes["groupId"] + " '" +
                                 attributes["weaponParts"] + "'");
            });
        });
        return groups;
    }

    livetest::ScopedClass rocketClass{&RocketLauncher::s_class};
    ai::Player* player = nullptr;
    test::XmlHeld<tkx::cmn::XmlFile> parsed;
    test::XmlHeld<tkx::cmn::XmlNode> element;
};

TEST_F(WeaponGroups, DefaultGroupsFollowTheSlotsResourceKind)
{
    // The group follows from the kind of gun the slot takes, not from its place on the vehicle:
    // the basket's tank gun and the plain GUN share group 1 with the cabin's big gun. A part that
    // is no gun and an unknown name both give -1.
    const struct {
        const char* slot;
        int group;
    } cases[] = {{"CABIN_SMALL_GUN", 0}, {"CABIN_BIG_GUN", 1},   {"GIANT_GUN", 2}, {"BASKET_SIDE_GUN", 3},
                 {"CABIN_SPECIAL_WEAPON", 4}, {"JUMPER", 5}, {"NITRO", 6},     {"BASKET_TANK_GUN", 1},
                 {"GUN", 1},              {"CABIN", -1},         {"NO_SUCH_SLOT", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(WeaponGroupManager::GetDefaultGroup(CStr(c.slot)), c.group) << c.slot;
}

TEST_F(WeaponGroups, ResetMakesSevenEmptyGroupsAndTellsOfAllGroupsOnce)
{
    // Gives Reset a filled group to empty, and the event of this call is dropped so that it is not
    // counted below.
    Groups().AddGun(CStr("CABIN_BIG_GUN"), 5);
    application->TakeEvents();
    Groups().Reset();
    ASSERT_EQ(Groups().GetGroups().size(), 7u);
    for (const auto& [id, group] : Groups().GetGroups())
        EXPECT_TRUE(group->GetWeaponParts().empty()) << id;
    // One event with -1 replaces seven single ones.
    EXPECT_EQ(application->TakeEvents(), (Events{{kGroupEvent, -1, ""}}));
}

TEST_F(WeaponGroups, AGunMovesBetweenGroupsAndStaysPutWhenAddedAgain)
{
    const CStr special("CABIN_SPECIAL_WEAPON");
    // The id -1 asks for the slot's default group, which is 4 for a special weapon.
    EXPECT_TRUE(Groups().AddGun(special, -1));
    EXPECT_EQ(Groups().FindGroupOfGun(special), 4);
    EXPECT_EQ(application->TakeEvents(), (Events{{kGroupEvent, 4, ""}}));

    EXPECT_TRUE(Groups().AddGun(special, 2));
    EXPECT_EQ(Groups().FindGroupOfGun(special), 2);
    EXPECT_TRUE(SlotsOf(4).empty());
    // A move raises two events, first for the group the gun left and then for the one it joined.
    EXPECT_EQ(application->TakeEvents(), (Events{{kGroupEvent, 4, ""}, {kGroupEvent, 2, ""}}));

    // Adding a gun to the group it is already in succeeds without touching anything, so no event
    // goes out.
    EXPECT_TRUE(Groups().AddGun(special, 2));
    EXPECT_TRUE(application->TakeEvents().empty());
}

TEST_F(WeaponGroups, RefusedGunsChangeNoGroupButAnExplicitNewGroupIsMade)
{
    const CStr mg("CABIN_SMALL_GUN");
    ASSERT_TRUE(Groups().AddGun(mg, 3));
    // Valid ids run from 0 to 6, and -1 means the default group. 7 and -2 lie just outside, and
    // the check has to come before the gun is taken out of group 3, or it would end up in no
    // group.
    EXPECT_FALSE(Groups().AddGun(mg, 7));
    EXPECT_FALSE(Groups().AddGun(mg, -2));
    EXPECT_EQ(Groups().FindGroupOfGun(mg), 3) << "a refused id leaves the gun where it was";

    // Unlike Reset, this leaves no groups at all, so a group found afterwards must have been made
    // by the refused call. The group is thus created before the slot is judged, and stays behind
    // empty.
    Groups().ClearGroups();
    EXPECT_FALSE(Groups().AddGun(CStr("CABIN"), 5));
    ASSERT_NE(Groups().GetGroup(5), nullptr);
    EXPECT_TRUE(SlotsOf(5).empty());
    EXPECT_FALSE(Groups().AddGun(CStr("CABIN"), -1)) << "no default group for a part that is no gun";
    EXPECT_FALSE(Groups().AddGun(CStr(""), 1));
    EXPECT_FALSE(Groups().RemoveGun(CStr("CABIN_BIG_GUN")));
}

TEST_F(WeaponGroups, TheElementKeepsTheFirstOfAnIdAndDropsBrokenGroups)
{
    // Both texts hold one good group and one bad one: a repeated id, then a missing id that reads
    // as -1. Loading reports failure in both cases, yet keeps the good group.
    const struct {
        const char* text;
        std::vector<std::string> log;
    } cases[] = {
        {"<WeaponGroupManager><CurrentWeaponGroups>"
         "<WeaponGroup groupId='3' weaponParts='CABIN_SMALL_GUN'/><WeaponGroup groupId='3' weaponParts='CABIN_BIG_GUN'/>"
         "</CurrentWeaponGroups></WeaponGroupManager>",
         {"WeaponGroupManager was loaded with errors"}},
        {"<WeaponGroupManager><CurrentWeaponGroups>"
         "<WeaponGroup groupId='3' weaponParts='CABIN_SMALL_GUN'/><WeaponGroup weaponParts='CABIN_BIG_GUN'/>"
         "</CurrentWeaponGroups></WeaponGroupManager>",
         {"WeaponGroup::LoadFromXml error - invalid group: id - -1", "WeaponGroupManager was loaded with errors"}},
    };
    for (const auto& c : cases) {
        test::LogCapture log;
        EXPECT_FALSE(LoadText(Groups(), c.text));
        EXPECT_EQ(log.texts(), c.log);
        // A size of 1 also shows that loading replaces what the manager held before, since the
        // cases run on the same manager one after the other.
        ASSERT_EQ(Groups().GetGroups().size(), 1u);
        EXPECT_EQ(SlotsOf(3), std::vector<std::string>{"CABIN_SMALL_GUN"});
    }
}

TEST_F(WeaponGroups, SlotNamesReadAtAnySeparatorAndAreWrittenInOrderWithBlanks)
{
    // Ids and names are given out of order, with commas, brackets and a semicolon between or
    // around the names. What is written back is sorted by id, then by name, and joined with
    // blanks.
    ASSERT_TRUE(LoadText(Groups(), "<WeaponGroupManager><CurrentWeaponGroups>"
                                   "<WeaponGroup groupId='1' weaponParts='CABIN_SMALL_GUN,BASKET_SIDE_GUN'/>"
                                   "<WeaponGroup groupId='0' weaponParts=''/>"
                                   "</CurrentWeaponGroups><SavedWeaponGroups>"
                                   "<WeaponGroup groupId='6' weaponParts='(NITRO; JUMPER)'/>"
                                   "</SavedWeaponGroups></WeaponGroupManager>"));
    const std::vector<std::string> written = {"CurrentWeaponGroups: 0 ''",
                                              "CurrentWeaponGroups: 1 'BASKET_SIDE_GUN CABIN_SMALL_GUN'",
                                              "SavedWeaponGroups: 6 'JUMPER NITRO'"};
    EXPECT_EQ(SavedGroups(Groups()), written);

    // A manager without a player starts with no groups, and it refuses a null document on saving
    // and on loading instead of using it.
    WeaponGroupManager bare(nullptr);
    EXPECT_EQ(SavedGroups(bare), std::vector<std::string>{}) << "no groups, no group elements";
    EXPECT_FALSE(bare.SaveToXml(nullptr, nullptr));
    EXPECT_FALSE(bare.LoadFromXml(nullptr, nullptr));
}

TEST_F(WeaponGroups, ARestoreAfterGainingAGunPutsItIntoItsDefaultGroupAndWarns)
{
    ai::Vehicle* hauler = ArmedHauler({{"CABIN_SMALL_GUN", "mg"}});
    EXPECT_EQ(SlotsOf(0), std::vector<std::string>{"CABIN_SMALL_GUN"}) << "taking the vehicle syncs the groups";
    // Moves the gun out of its default group 0, so that finding it in 5 after the restore can only
    // come from the saved groups.
    Groups().AddGun(CStr("CABIN_SMALL_GUN"), 5);
    {
        // Nothing has been saved yet, so the restore just warns. The inner scope ends this capture
        // before the second restore is logged.
        test::LogCapture log;
        Groups().RestoreWeaponGroups();
        EXPECT_EQ(log.texts(), std::vector<std::string>{
                                   "WeaponGroupManager::RestoreWeaponGroups(): warning - weapon groups have not been saved"});
    }
    Groups().SaveWeaponGroups();
    // The cannon arrives after the save, so the saved groups do not know it. The restore brings
    // the small gun back from 2 to 5 and puts the cannon into its default group 1, with a warning
    // about the mismatch.
    hauler->SetPart(CStr("CABIN_BIG_GUN"), New<gunworld::Launcher>("cannon"), false);
    Groups().AddGun(CStr("CABIN_SMALL_GUN"), 2);
    test::LogCapture log;
    Groups().RestoreWeaponGroups();
    EXPECT_EQ(log.texts(), std::vector<std::string>{"WeaponGroupManager::RestoreWeaponGroups(): warning - saved weapon "
                                                    "groups not match current vehicle. Some corrections have been done"});
    EXPECT_EQ(Groups().FindGroupOfGun(CStr("CABIN_SMALL_GUN")), 5);
    EXPECT_EQ(Groups().FindGroupOfGun(CStr("CABIN_BIG_GUN")), 1);
}

TEST_F(WeaponGroups, AGunLeavingTheSlotLeavesItsGroup)
{
    ai::Vehicle* hauler = ArmedHauler({{"CABIN_SMALL_GUN", "mg"}, {"CABIN_BIG_GUN", "cannon"}});
    ai::Obj* taken = hauler->TakeOffPart(CStr("CABIN_BIG_GUN"));
    ASSERT_NE(taken, nullptr);
    // Just the slot's name is passed, so the manager has to look at the vehicle itself. The part
    // must therefore be off before this call.
    Groups().OnGunSlotChanged(CStr("CABIN_BIG_GUN"));
    EXPECT_EQ(Groups().FindGroupOfGun(CStr("CABIN_BIG_GUN")), -1);
    EXPECT_TRUE(Groups().SyncWithVehicle());
}

TEST_F(WeaponGroups, TheButtonsGoOutOnlyWhenTheyChanged)
{
    EXPECT_FALSE(Groups().SendFireButtons());
    // Remembers the present state as the one to compare with. Without this step the same press
    // would count as a change again.
    Groups().KeepPreviousButtons();
    player->SetFireButton(2, true);
    EXPECT_TRUE(Groups().IsFireButtonPressed(2));
    // Each button is the bit of its group number, so button 2 gives 1 << 2 = 4.
    EXPECT_EQ(Groups().GetFireMask(), 4);
    EXPECT_TRUE(Groups().SendFireButtons());
    Groups().KeepPreviousButtons();
    player->SetFireButton(2, true);
    EXPECT_FALSE(Groups().SendFireButtons());
    Groups().KeepPreviousButtons();
    // The reload button counts as a change of its own, although the fire mask is still 4.
    Groups().SetReloadButton(true);
    EXPECT_TRUE(Groups().SendFireButtons());
}

TEST_F(WeaponGroups, TheHeldGroupFiresInThePlayersUpdateOnceItsGunIsAimed)
{
    ai::Vehicle* hauler = ArmedHauler({{"CABIN_SMALL_GUN", "mg"}, {"CABIN_BIG_GUN", "cannon"}});
    gunworld::Launcher* mg = GunIn(*hauler, "CABIN_SMALL_GUN");
    gunworld::Launcher* cannon = GunIn(*hauler, "CABIN_BIG_GUN");
    ai::VehiclePlayerDuties& duties = hauler->GetPlayerDuties();
    // The point lies 20 units ahead on the gun's own line of fire, so the gun counts as aimed and
    // the button alone decides whether it fires.
    duties.aimPoint = mg->GetFirePoint() + mg->GetFireDirection() * 20.0f;
    duties.aimTargetId = 77;
    mg->AimAt(duties.aimPoint, 1.0f);
    player->SetFireButton(0, true);
    player->Update(0.04f, 0);
    EXPECT_TRUE(mg->IsFiring());
    EXPECT_EQ(mg->GetTargetId(), 77);
    EXPECT_FALSE(cannon->IsFiring()) << "group 1's button is up";

    // Aimed elsewhere: the gun is neither started nor stopped.
    const CVector aside = mg->GetFireDirection().Cross(CVector(0.0f, 1.0f, 0.0f));
    // Now the point is at a right angle to the barrel. A gun already firing carries on, releasing
    // the button still stops it, and a new press cannot start it until it is aimed.
    duties.aimPoint = mg->GetFirePoint() + aside * 20.0f;
    player->Update(0.04f, 0);
    EXPECT_TRUE(mg->IsFiring());
    player->SetFireButton(0, false);
    player->Update(0.04f, 0);
    EXPECT_FALSE(mg->IsFiring());
    player->SetFireButton(0, true);
    player->Update(0.04f, 0);
    EXPECT_FALSE(mg->IsFiring()) << "not aimed within 0.05: not started";
}

TEST_F(WeaponGroups, ARocketLauncherTakesTheLockedTarget)
{
    ai::Vehicle* hauler = ArmedHauler({});
    // The mg record names TestLauncher, so this object is made from it by hand. It must be in the
    // container and fully built before it goes into the slot.
    auto* rockets = new RocketLauncher(&Prototype<ai::GunPrototypeInfo>("mg"));
    container->AddObject(rockets);
    rockets->BuildIfNeeded();
    rockets->PostBuildIfNeeded();
    hauler->SetPart(CStr("CABIN_SMALL_GUN"), rockets, false);
    hauler->GetPlayerDuties().aimTargetId = 5;
    hauler->GetPlayerDuties().lockedTargetId = 9;
    // The target is handed over even when the gun is told not to fire. The two ids differ, so 9
    // shows that the locked target was taken and not the aim target 5.
    hauler->SetGunFiring(CStr("CABIN_SMALL_GUN"), false);
    EXPECT_EQ(rockets->GetTargetId(), 9);
    EXPECT_FALSE(hauler->SetGunFiring(CStr("CABIN_BIG_GUN"), true)) << "an empty slot";
    // The result tells whether the slot holds a part, not whether a gun fired.
    EXPECT_TRUE(hauler->SetGunFiring(CStr("CABIN"), true)) << "a part that is no gun";
}

TEST_F(WeaponGroups, ReloadRechargesWithoutAVehicleNothingAndOnAnExternalPathWithoutFiring)
{
    player->GetWeaponGroups().SetReloadButton(true);
    player->SetFireButton(0, true);
    // With no vehicle the update has nothing to reload or fire, and must simply come through. Both
    // buttons stay down for the second update.
    player->Update(0.04f, 0);

    ai::Vehicle* hauler = ArmedHauler({{"CABIN_SMALL_GUN", "mg"}});
    gunworld::Launcher* mg = GunIn(*hauler, "CABIN_SMALL_GUN");
    // One shell of a charge of 5 leaves room for a recharge.
    mg->SetShellsInCurrentCharge(1);
    hauler->GetPlayerDuties().aimPoint = mg->GetFirePoint() + mg->GetFireDirection() * 20.0f;
    // The gun is aimed and its button is held, so the external path is what keeps it silent, while
    // the reload goes ahead.
    hauler->GetMotion().movingAlongExternalPath = true;
    player->Update(0.04f, 0);
    EXPECT_EQ(mg->GetChargeState(), ai::CS_RECHARGING);
    EXPECT_FALSE(mg->IsFiring());
}

TEST_F(WeaponGroups, ThePlayersRuntimeStateHoldsTheGroups)
{
    // Group 6 is not the default of this slot, which is 1. Finding the gun in 6 on the other
    // player therefore proves that it came through the element.
    Groups().AddGun(CStr("CABIN_BIG_GUN"), 6);
    Groups().SaveWeaponGroups();
    auto document = test::NewDocument();
    ref_ptr<tkx::cmn::XmlNode> runtime = ai::NewElement(document.get(), "Runtime");
    player->SaveRuntimeToXml(document.get(), runtime.get());
    document->AppendChild(runtime.get());
    ai::Player* other = NewPlayer(false);
    // Goes through text and back, so the test covers what is really written and not just the nodes
    // in memory.
    Parse(test::SaveToString(*document), "Runtime");
    other->LoadRuntimeFromXml(parsed.get(), element.get());
    EXPECT_EQ(other->GetWeaponGroups().FindGroupOfGun(CStr("CABIN_BIG_GUN")), 6);
    EXPECT_EQ(other->GetWeaponGroups().GetSavedGroups().size(), 7u);
}

}  // namespace
}  // namespace weapongrouptest
