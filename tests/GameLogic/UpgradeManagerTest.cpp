// The upgrade manager: the definitions and start levels, buying, selling and resetting levels
// against the local player's money and vehicle, the weapons in the main and aux gun slots, the
// saved state and its bounds.
#include "PlayerWorldFixture.h"

#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Cabin.h"
#include "GameLogic/Objects/Chassis.h"
#include "GameLogic/Objects/UpgradeManager.h"
#include "GameLogic/Objects/UpgradeManagerPrototypeInfo.h"
#include "support/LogCapture.h"
#include "support/XmlTestUtil.h"

#include <string>
#include <vector>

namespace upgrademanagertest {
namespace {

using namespace ai;
using Events = std::vector<testsupport::DeviceApplication::FullEvent>;

// Makes the record for the one class this fixture adds and hands every other class name on to the
// player world's factory, so the usual prototypes still load.
PrototypeInfo* MakeRecord(const CStr& className)
{
    if (className == "UpgradeManager")
        return new UpgradeManagerPrototypeInfo;
    return playerworld::MakePlayerRecord(className);
}

// The parts of the upgrades: one prototype per kind and level.
std::string PartItems()
{
    // Eight kinds times three levels give 24 prototypes, named like "mines2", which is the form
    // Parts() builds. They differ in name alone, so the tests tell mounted parts apart by
    // prototype name.
    std::string items;
    for (const char* kind : {"thorns", "mines", "jumper", "nitro", "base", "rocket", "fire", "zenith"})
        for (int level = 1; level <= 3; ++level)
            items += "<Item Class='Gun' Name='" + std::string(kind) + std::to_string(level) +
                     "' ModelFile='hauler_wheel' Mass='20' ResourceType='SMALL_GUN'/>";
    return items;
}

// The cabin's gun slots and one slot for each part kind.
const std::string kSlots = gunworld::kCabinGunSlots +
                           "<PartDescription id='THORNS' partResourceType='SMALL_GUN' lpName='LP_GUN01'/>"
                           "<PartDescription id='MINES' partResourceType='SMALL_GUN' lpName='LP_GUN01'/>"
                           "<PartDescription id='JUMPER' partResourceType='SMALL_GUN' lpName='LP_GUN01'/>"
                           "<PartDescription id='NITRO' partResourceType='SMALL_GUN' lpName='LP_GUN01'/>";

// The rest is pasted in as finished attribute text, so a caller decides which attributes a
// definition has and which it leaves out.
std::string Upgrade(const char* type, const std::string& rest)
{
    return std::string("<Upgrade Type='") + type + "' " + rest + "/>";
}

// Names the parts of levels 1 to 3 from one prefix: Parts("base") gives Base='base1' Extra='base2'
// Superior='base3'.
std::string Parts(const char* prefix)
{
    return std::string("Base='") + prefix + "1' Extra='" + prefix + "2' Superior='" + prefix + "3'";
}

// HEALTH at 1 with the prices of levels 2 and 3 and its values; SPEED at 1; THORNS with the
// throw force 250; MINE_PUSHER with four prices (unbought); the weapons at 0.
std::string Definitions(const std::string& baseGun = Parts("base"))
{
    // The number of prices decides the start level, because prices line up with level 3 as the
    // last one. Two prices cover levels 2 and 3, so HEALTH starts at 1; three prices mean a start
    // at 0; four mean a start at -1. The type "health" is matched although it is in lower case.
    // Only the BASE_GUN parts can be replaced by a caller.
    return Upgrade("health", "UP='5000,8000' Values='0.1,0.5,0.25'") + Upgrade("SPEED", "UP='400,600' Values='1,1.2,1.5'") +
           Upgrade("THORNS", "UP='100,200,300' Slot='THORNS' Base='thorns1' Extra='thorns2' Superior='250'") +
           Upgrade("MINE_PUSHER", "UP='50,100,200,300' Slot='MINES' " + Parts("mines")) +
           Upgrade("JUMPER", "UP='100,200,300' Slot='JUMPER' " + Parts("jumper")) +
           Upgrade("NITRO", "UP='100,200,300' Slot='NITRO' " + Parts("nitro")) +
           Upgrade("BASE_GUN", "UP='100,200,300' " + baseGun) +
           Upgrade("ROCKET_GUN", "UP='1000,2000,3000' " + Parts("rocket")) +
           Upgrade("FIRE_THROWER", "UP='100,200,300' " + Parts("fire")) +
           Upgrade("ZENITH", "UP='100,200,300' " + Parts("zenith"));
}

std::string ManagerItem(const std::string& definitions)
{
    // The two slot names must be slots of the vehicle's cabin, since the weapon kinds are mounted
    // there. The part kinds name their own slot in their definition instead.
    return "<Item Class='UpgradeManager' Name='upgradeManager' MainGunSlot='CABIN_SMALL_GUN' "
           "AuxGunSlot='CABIN_BIG_GUN'>" + definitions + "</Item>";
}

// The answer the network game service gives while the fixture lives. A test sets it to true after
// the world is built.
bool g_networkGame = false;

// Builds a world with the parts, a vehicle that has a slot for each part kind, and the upgrade
// manager's prototype. The definitions are a parameter so that a derived fixture can run the same
// world with other ones.
class Upgrades : public playerworld::PlayerWorld {
protected:
    explicit Upgrades(const std::string& definitions = Definitions())
        : PlayerWorld(PartItems() +
                          vehicleworld::VehicleItem("upgradeHauler", vehicleworld::kHaulerEngine,
                                                    vehicleworld::kHaulerParts, 4, kSlots) +
                          ManagerItem(definitions),
                      &MakeRecord)
    {
        // The lambda reads the global at each call, so a change of the flag takes effect without
        // installing the service again.
        GetLiveWorldServices().isNetworkGame = [] { return g_networkGame; };
    }
    ~Upgrades() override
    {
        // The service and the flag outlive the fixture, so both are put back; otherwise the next
        // test would start inside a network game.
        GetLiveWorldServices().isNetworkGame = nullptr;
        g_networkGame = false;
    }

    // The local player with money and a vehicle; the events so far are dropped.
    void SetUp() override
    {
        // The manager comes with the player and acts on the player's money and vehicle, so the
        // vehicle has to be the player's child before a test buys anything.
        player = NewPlayer();
        vehicle = NewVehicle("upgradeHauler", CVector(64.0f, 5.0f, 64.0f));
        player->AddChild(vehicle);
        player->Money().Set(100000);
        manager = static_cast<UpgradeManager*>(player->GetUpgradeManager());
        // Taken last, so that Changes() doesn't report events posted while the player and vehicle
        // were set up.
        application->TakeFullEvents();
    }
    // The upgrade changes posted since the last call: (kind, level).
    std::vector<std::vector<int>> Changes()
    {
        // Taking the events empties the whole queue, so events of other types are dropped as well.
        // A test that wants only later changes calls this once and ignores the result.
        std::vector<std::vector<int>> changes;
        for (const auto& [type, i0, i1, i2, text] : application->TakeFullEvents())
            if (type == AE_UPGRADE_CHANGED)
                changes.push_back({i0, i1});
        return changes;
    }
    const Obj* Part(const char* slot) const { return vehicle->GetPartByName(CStr(slot)); }
    std::string PartName(const char* slot) const { return PartName(*vehicle, slot); }
    std::string PartName(const Vehicle& of, const char* slot) const
    {
        // An empty slot gives an empty string, so a test can compare with "" instead of checking
        // for a null part first.
        const Obj* part = of.GetPartByName(CStr(slot));
        return part ? prototypes.GetPrototypeName(part->GetPrototypeId()).c_str() : "";
    }
    // The manager's element as saved.
    std::map<std::string, std::string> Saved()
    {
        // Saves into a fresh element and returns its attributes by name. The map is empty when the
        // manager writes nothing, which is how the network case is recognized.
        auto document = test::NewDocument();
        auto element = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Object");
        manager->SaveToXml(document.get(), element.get());
        return test::AttributesOf(element.get());
    }
    void Load(const std::string& attributes)
    {
        // Wraps the attribute text in one Object element and loads it into the existing manager,
        // so whatever the text leaves out can be seen to keep its value.
        auto document = test::ParseDocument("<Object " + attributes + "/>");
        auto element = test::NewHandle(*document);
        document->FirstChild(element.get(), "Object");
        manager->LoadFromXml(document.get(), element.get());
    }

    Player* player = nullptr;
    Vehicle* vehicle = nullptr;
    UpgradeManager* manager = nullptr;
    // A member of the derived class, so it is constructed after the PlayerWorld base but before
    // SetUp() makes the player and its manager.
    livetest::ScopedClass upgradeClass{UpgradeManager::StaticClass()};
};

TEST_F(Upgrades, DefinitionsGiveStartLevelsAndPricesFromTheEnd)
{
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetParent(), player);
    const auto& record = Prototype<UpgradeManagerPrototypeInfo>("upgradeManager");
    EXPECT_TRUE(record.IsValid());
    struct Case {
        int kind;
        int startLevel;
        std::vector<int> prices;
        float superiorValue;
    };
    // The three expected prices belong to levels 1, 2 and 3. HEALTH gives only 5000 and 8000,
    // which fill the last two places, and the first shows 3000. MINE_PUSHER gives four, and its
    // leading 50 shows up in none of the three. Only THORNS has a number as its superior part, so
    // the others have a superior value of 0.
    const Case cases[] = {
        {UPGRADE_HEALTH, 1, {3000, 5000, 8000}, 0.0f},
        {UPGRADE_SPEED, 1, {3000, 400, 600}, 0.0f},
        {UPGRADE_THORNS, 0, {100, 200, 300}, 250.0f},
        {UPGRADE_MINE_PUSHER, -1, {100, 200, 300}, 0.0f},
        {UPGRADE_ROCKET_GUN, 0, {1000, 2000, 3000}, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(record.GetStartLevel(c.kind), c.startLevel) << c.kind;
        EXPECT_EQ(manager->GetLevel(c.kind), c.startLevel) << c.kind;
        EXPECT_EQ(manager->GetIntermissionLevel(c.kind), c.startLevel) << c.kind;
        EXPECT_EQ((std::vector<int>{record.GetPrice(c.kind, 0), record.GetPrice(c.kind, 1), record.GetPrice(c.kind, 2)}),
                  c.prices) << c.kind;
        EXPECT_EQ(record.GetParts(c.kind).superiorValue, c.superiorValue) << c.kind;
    }
    // Values are counted from level 1: '0.1,0.5,0.25' gives 0.5 for level 2. Level 0 has no entry
    // and gives 0.
    EXPECT_FLOAT_EQ(manager->GetValue(UPGRADE_HEALTH, 2), 0.5f);
    EXPECT_FLOAT_EQ(manager->GetValue(UPGRADE_HEALTH, 0), 0.0f);
    // The level is 1, so the next price is the one at index 1, which is 5000.
    EXPECT_EQ(manager->GetNextLevelPrice(UPGRADE_HEALTH), 5000);
    EXPECT_EQ(record.GetParts(UPGRADE_ZENITH).superiorId, prototypes.GetPrototypeIdByName("zenith3"));
    EXPECT_EQ(UpgradeManagerPrototypeInfo::KindOfName("fire_thrower"), UPGRADE_FIRE_THROWER);
    // A name that matches no kind falls back to HEALTH rather than to an error value, so a caller
    // can't tell an unknown name from HEALTH by the result.
    EXPECT_EQ(UpgradeManagerPrototypeInfo::KindOfName("LASER"), UPGRADE_HEALTH);
    EXPECT_EQ(manager->GetMainGunSlot(), "CABIN_SMALL_GUN");
}

TEST_F(Upgrades, AnUnboughtKindIsNotInstalledAndItsFirstLevelIsFree)
{
    EXPECT_FALSE(manager->IsInstalled(UPGRADE_MINE_PUSHER));
    // The step from -1 to 0 has no price. It only makes the kind available: the level moves and a
    // change is posted, but the money stays and nothing is installed.
    EXPECT_EQ(manager->GetNextLevelPrice(UPGRADE_MINE_PUSHER), 0);
    EXPECT_TRUE(manager->CanBuyNextLevel(UPGRADE_MINE_PUSHER));
    manager->BuyNextLevel(UPGRADE_MINE_PUSHER);
    EXPECT_EQ(manager->GetLevel(UPGRADE_MINE_PUSHER), 0);
    EXPECT_EQ(player->GetMoney(), 100000);
    EXPECT_EQ(Changes(), (std::vector<std::vector<int>>{{UPGRADE_MINE_PUSHER, 0}}));
    EXPECT_FALSE(manager->IsInstalled(UPGRADE_MINE_PUSHER));

    // The second purchase goes from 0 to 1, costs the first of the three prices, 100, and mounts
    // the first part.
    manager->BuyNextLevel(UPGRADE_MINE_PUSHER);
    EXPECT_EQ(player->GetMoney(), 100000 - 100);
    EXPECT_TRUE(manager->IsInstalled(UPGRADE_MINE_PUSHER));
    EXPECT_EQ(PartName("MINES"), "mines1");
}

TEST_F(Upgrades, SellingStopsAtTheKindsMinimum)
{
    struct Case {
        int kind;
        int minimum;
    };
    // HEALTH and SPEED can't be sold below level 1, the other two not below 0. Each kind is bought
    // once and sold four times: the first sale undoes the purchase, and the other three must
    // neither pay money nor post a change.
    for (const Case& c : {Case{UPGRADE_HEALTH, 1}, Case{UPGRADE_SPEED, 1}, Case{UPGRADE_JUMPER, 0},
                          Case{UPGRADE_ZENITH, 0}}) {
        manager->BuyNextLevel(c.kind);
        for (int i = 0; i < 4; ++i)
            manager->SellLevel(c.kind);
        EXPECT_EQ(manager->GetLevel(c.kind), c.minimum) << c.kind;
        // Being installed means being above the kind's minimum, so HEALTH at level 1 doesn't count
        // as installed.
        EXPECT_FALSE(manager->IsInstalled(c.kind)) << c.kind;
        EXPECT_EQ(Changes(), (std::vector<std::vector<int>>{{c.kind, c.minimum + 1}, {c.kind, c.minimum}})) << c.kind;
    }
    EXPECT_EQ(player->GetMoney(), 100000) << "each sale gives back the price of the level sold";
    EXPECT_EQ(PartName("JUMPER"), "");
}

TEST_F(Upgrades, HealthRaisesTheMaximumAndKeepsTheRatio)
{
    Chassis* chassis = vehicle->GetChassis();
    RatedValue& health = chassis->GetHealth();
    // Half of the maximum of 300, so that a kept ratio can be told from a kept value.
    health.Value().Set(150.0f);
    ASSERT_FLOAT_EQ(health.GetMax(), 300.0f);

    manager->BuyNextLevel(UPGRADE_HEALTH);
    EXPECT_EQ(manager->GetLevel(UPGRADE_HEALTH), 2);
    // Level 2 adds its value, 0.5, as a share of the base maximum: 300 + 150 = 450. The ratio of
    // one half then makes the current health 225. Selling takes the same steps back to 300 and
    // 150.
    EXPECT_FLOAT_EQ(health.GetMax(), 300.0f + 0.5f * 300.0f);
    EXPECT_FLOAT_EQ(health.GetValue(), 225.0f);
    EXPECT_EQ(player->GetMoney(), 100000 - 5000);

    manager->SellLevel(UPGRADE_HEALTH);
    EXPECT_FLOAT_EQ(health.GetMax(), 300.0f);
    EXPECT_FLOAT_EQ(health.GetValue(), 150.0f);
    EXPECT_EQ(player->GetMoney(), 100000);
}

TEST_F(Upgrades, ResetRefundsEveryLevelAboveTheMinimumWithOneChange)
{
    RatedValue& health = vehicle->GetChassis()->GetHealth();
    const float levelOneMax = health.GetMax();
    manager->BuyNextLevel(UPGRADE_HEALTH);
    manager->BuyNextLevel(UPGRADE_HEALTH);
    // The shares of levels 2 and 3 add up instead of multiplying: 1 + 0.5 + 0.25 = 1.75 times the
    // maximum at level 1. The 0.1 of level 1 plays no part in this.
    EXPECT_FLOAT_EQ(health.GetMax(), levelOneMax * (1.0f + 0.5f + 0.25f));
    for (int i = 0; i < 3; ++i)
        manager->BuyNextLevel(UPGRADE_ROCKET_GUN);
    EXPECT_EQ(player->GetMoney(), 100000 - 5000 - 8000 - 1000 - 2000 - 3000);
    // Drops the five changes of the purchases, so that the check below sees those of the resets
    // alone.
    Changes();

    // Gives back 5000 + 8000 in one step. Two levels are lost, but a single change is posted, and
    // it carries the final level.
    manager->ResetUpgrade(UPGRADE_HEALTH);
    EXPECT_EQ(player->GetMoney(), 100000 - 1000 - 2000 - 3000);
    EXPECT_FLOAT_EQ(health.GetMax(), levelOneMax);
    manager->ResetUpgrade(UPGRADE_ROCKET_GUN);
    EXPECT_EQ(player->GetMoney(), 100000);
    EXPECT_EQ(Changes(), (std::vector<std::vector<int>>{{UPGRADE_HEALTH, 1}, {UPGRADE_ROCKET_GUN, 0}}));
    EXPECT_EQ(PartName("CABIN_SMALL_GUN"), "");
    manager->ResetUpgrade(UPGRADE_ROCKET_GUN);
    EXPECT_TRUE(Changes().empty()) << "a kind at its minimum is left";
}

TEST_F(Upgrades, MoneyGuardsBuying)
{
    // Enough for level 1 at 1000, but the 500 left don't cover the 2000 of level 2. The refused
    // purchase must leave both level and money as they are.
    player->Money().Set(1500);
    manager->BuyNextLevel(UPGRADE_ROCKET_GUN);
    EXPECT_EQ(player->GetMoney(), 500);
    EXPECT_FALSE(manager->CanBuyNextLevel(UPGRADE_ROCKET_GUN));
    manager->BuyNextLevel(UPGRADE_ROCKET_GUN);
    EXPECT_EQ(manager->GetLevel(UPGRADE_ROCKET_GUN), 1);
    EXPECT_EQ(player->GetMoney(), 500);
}

TEST_F(Upgrades, PartKindsMountTheirLevelsPartsAndThornsEndWithTheThrowForce)
{
    const float force = vehicle->GetThrowForce();
    manager->BuyNextLevel(UPGRADE_THORNS);
    EXPECT_EQ(PartName("THORNS"), "thorns1");
    manager->BuyNextLevel(UPGRADE_THORNS);
    EXPECT_EQ(PartName("THORNS"), "thorns2");
    EXPECT_FLOAT_EQ(vehicle->GetThrowForce(), force);
    // The superior entry of THORNS is the number 250 and no prototype name, so level 3 leaves
    // thorns2 in the slot and sets the vehicle's throw force to 250. Levels 1 and 2 don't touch
    // the force.
    manager->BuyNextLevel(UPGRADE_THORNS);
    EXPECT_EQ(PartName("THORNS"), "thorns2");
    EXPECT_FLOAT_EQ(vehicle->GetThrowForce(), 250.0f);
    for (int level = 1; level <= 3; ++level) {
        manager->BuyNextLevel(UPGRADE_NITRO);
        EXPECT_EQ(PartName("NITRO"), "nitro" + std::to_string(level));
    }
}

TEST_F(Upgrades, TheSamePrototypeInTheSlotIsKeptAndAReplacedPartLeavesTheWorld)
{
    const int base1 = prototypes.GetPrototypeIdByName("base1");
    manager->SetSlotWeapon(base1, CStr("CABIN_SMALL_GUN"));
    const Obj* mounted = Part("CABIN_SMALL_GUN");
    ASSERT_NE(mounted, nullptr);
    // The id is noted now because the part is gone once the marked objects are deleted, and only
    // the id can then be looked up.
    const ObjId mountedId = mounted->GetId();
    // Compared by pointer: mounting the same prototype again must keep the very same object, not
    // make an equal one.
    manager->SetSlotWeapon(base1, CStr("CABIN_SMALL_GUN"));
    EXPECT_EQ(Part("CABIN_SMALL_GUN"), mounted);

    manager->SetSlotWeapon(prototypes.GetPrototypeIdByName("base2"), CStr("CABIN_SMALL_GUN"));
    EXPECT_EQ(PartName("CABIN_SMALL_GUN"), "base2");
    // A replaced part leaves the container at the latest when the marked objects are deleted, so
    // the lookup comes after this call.
    container->DeleteMarkedObjects();
    EXPECT_EQ(container->GetEntityByObjId(mountedId), nullptr);
    // A prototype id of -1 empties the slot.
    manager->SetSlotWeapon(-1, CStr("CABIN_SMALL_GUN"));
    EXPECT_EQ(Part("CABIN_SMALL_GUN"), nullptr);
}

TEST_F(Upgrades, WeaponsShareTheMainSlotAndTheAuxGunFollowsBaseGunLevelThree)
{
    // At level 3 the base gun fills both slots: the main slot keeps the part of level 2, and the
    // part of level 3 goes into the aux slot.
    for (int i = 0; i < 3; ++i)
        manager->BuyNextLevel(UPGRADE_BASE_GUN);
    EXPECT_EQ(manager->GetWeapon(), 0);
    EXPECT_EQ(PartName("CABIN_SMALL_GUN"), "base2");
    EXPECT_EQ(PartName("CABIN_BIG_GUN"), "base3");
    manager->RestoreAuxGun(*vehicle);
    EXPECT_EQ(PartName("CABIN_BIG_GUN"), "base3");
    // Takes the aux gun out behind the manager's back, so the level still says 3 while the slot is
    // empty.
    vehicle->SetPart(CStr("CABIN_BIG_GUN"), nullptr, false);
    manager->RestoreAuxGun(*vehicle);
    EXPECT_EQ(PartName("CABIN_BIG_GUN"), "base3") << "a lost aux gun is mounted again";

    // The weapon is an index counted from the first weapon kind. Buying makes the bought kind
    // current, so its part replaces base2 in the main slot.
    manager->BuyNextLevel(UPGRADE_ROCKET_GUN);
    EXPECT_EQ(manager->GetWeapon(), UPGRADE_ROCKET_GUN - kFirstWeaponKind);
    EXPECT_EQ(PartName("CABIN_SMALL_GUN"), "rocket1");
    // With another weapon current, restoring empties the aux slot, even though the base gun is
    // still at level 3.
    manager->RestoreAuxGun(*vehicle);
    EXPECT_EQ(PartName("CABIN_BIG_GUN"), "");

    // The base gun drops from 3 to 2 and becomes current again, which brings base2 back to the
    // main slot.
    manager->SellLevel(UPGRADE_BASE_GUN);
    EXPECT_EQ(manager->GetWeapon(), 0) << "selling makes the kind current";
    EXPECT_EQ(PartName("CABIN_SMALL_GUN"), "base2");
}

TEST_F(Upgrades, AnExpiredAuxGunGivesTheSlotBackToTheUpgradesOfThatVehicle)
{
    for (int i = 0; i < 3; ++i)
        manager->BuyNextLevel(UPGRADE_BASE_GUN);
    // Foreign guns in both slots of the player's vehicle show whether a restore aimed at another
    // vehicle touches this one.
    vehicle->SetPart(CStr("CABIN_BIG_GUN"), New<VehiclePart>("rocket1"), false);
    vehicle->SetPart(CStr("CABIN_SMALL_GUN"), New<VehiclePart>("rocket1"), false);
    Vehicle* other = NewVehicle("upgradeHauler", CVector(80.0f, 5.0f, 64.0f));
    manager->RestoreAuxGun(*other);
    manager->RestoreMainGun(*other);
    EXPECT_EQ(PartName(*other, "CABIN_BIG_GUN"), "base3");
    EXPECT_EQ(PartName(*other, "CABIN_SMALL_GUN"), "base2");
    EXPECT_EQ(PartName("CABIN_BIG_GUN"), "rocket1") << "the local player's vehicle is not the one given";

    // The multiplayer aux slot is the manager's aux gun slot, its main gun slot or neither.
    const struct {
        const char* slot;
        const char* restored;
    } cases[] = {{"CABIN_BIG_GUN", "base3"}, {"CABIN_SMALL_GUN", "base2"}, {"THORNS", ""}};
    // THORNS was never bought, so its slot is empty and needs a part first; the two gun slots
    // still hold rocket1. When the timeout runs out, the manager refills its own slots, while a
    // slot that is neither of them ends up empty.
    for (const auto& c : cases) {
        if (!Part(c.slot))
            vehicle->SetPart(CStr(c.slot), New<VehiclePart>("rocket1"), false);
        MultiplayerType type;
        type.m_auxSlotName = c.slot;
        // CheckAuxGunTimeout() is given the full second that was started, so the gun expires at
        // once. The global list is cleared straight after, so it doesn't reach later tests.
        g_GlobalProperties.m_multiplayerTypes = {type};
        const Obj* timed = Part(c.slot);
        player->StartAuxGunTimeout(1.0f);
        player->CheckAuxGunTimeout(1.0f);
        g_GlobalProperties.m_multiplayerTypes.clear();
        EXPECT_EQ(PartName(c.slot), c.restored) << c.slot;
        EXPECT_FALSE(timed && timed->IsAlive()) << c.slot;
    }
}

TEST_F(Upgrades, BaseGunLevelZeroTakesItsAuxGunOut)
{
    for (int i = 0; i < 3; ++i)
        manager->BuyNextLevel(UPGRADE_BASE_GUN);
    // From level 3 to 0 in one step: both guns have to go, and 100 + 200 + 300 comes back.
    manager->ResetUpgrade(UPGRADE_BASE_GUN);
    EXPECT_EQ(PartName("CABIN_SMALL_GUN"), "");
    EXPECT_EQ(PartName("CABIN_BIG_GUN"), "");
    EXPECT_EQ(player->GetMoney(), 100000);
}

TEST_F(Upgrades, TheStateRoundTripsAndLoadedLevelsAreBounded)
{
    manager->BuyNextLevel(UPGRADE_HEALTH);
    manager->BuyNextLevel(UPGRADE_FIRE_THROWER);
    std::map<std::string, std::string> saved = Saved();
    // One number per kind in the order of the kinds: HEALTH at 2, MINE_PUSHER still at -1,
    // FIRE_THROWER at 1. The intermission levels keep their start values, since buying doesn't
    // move them. Weapon 2 is FIRE_THROWER, counted from the first weapon kind.
    EXPECT_EQ(saved["UpgradeLevels"], "2,1,0,-1,0,0,0,0,1,0");
    EXPECT_EQ(saved["IntermissionLevels"], "1,1,0,-1,0,0,0,0,0,0");
    EXPECT_EQ(saved["Weapon"], "2");
    EXPECT_EQ(saved["UP"], "0");

    test::LogCapture log;
    // An empty piece is skipped and takes up no place, so the 2 goes to THORNS, the third kind.
    // The x reads as 0 and raises MINE_PUSHER from -1. Values out of range are moved to the
    // nearest bound, with a warning for each.
    Load("UpgradeLevels='7,-5,,2,x' Weapon='9'");
    EXPECT_EQ(manager->GetLevel(UPGRADE_HEALTH), 3);
    EXPECT_EQ(manager->GetLevel(UPGRADE_SPEED), -1);
    EXPECT_EQ(manager->GetLevel(UPGRADE_THORNS), 2);
    EXPECT_EQ(manager->GetLevel(UPGRADE_MINE_PUSHER), 0);
    EXPECT_EQ(manager->GetLevel(UPGRADE_FIRE_THROWER), 1) << "missing pieces leave the levels";
    EXPECT_EQ(manager->GetWeapon(), 3);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{
                               "Warning: UpgradeManager UpgradeLevels 7 is outside -1..3; 3 is used",
                               "Warning: UpgradeManager UpgradeLevels -5 is outside -1..3; -1 is used",
                               "Warning: UpgradeManager Weapon 9 is outside 0..3; 3 is used",
                           }));
    // Both ends give a price of 0: at level 3 there is no next level, and from -1 the next one is
    // free. A price of 0 therefore doesn't tell whether a level can be bought.
    EXPECT_EQ(manager->GetNextLevelPrice(UPGRADE_HEALTH), 0);
    EXPECT_EQ(manager->GetNextLevelPrice(UPGRADE_SPEED), 0);
}

TEST_F(Upgrades, ANetworkClientNeitherWritesNorReads)
{
    g_networkGame = true;
    // In a network game saving writes no attribute at all, and loading leaves the levels and the
    // weapon as they were.
    EXPECT_TRUE(Saved().empty());
    Load("UpgradeLevels='3,3,3,3,3,3,3,3,3,3' Weapon='2'");
    EXPECT_EQ(manager->GetLevel(UPGRADE_HEALTH), 1);
    EXPECT_EQ(manager->GetWeapon(), 0);
}

TEST_F(Upgrades, WithoutAVehicleNothingIsMountedButLevelsStillMove)
{
    // PartName() still looks at the removed vehicle through the fixture's pointer, which shows
    // that the purchase mounted nothing there.
    player->RemoveChild(vehicle);
    manager->BuyNextLevel(UPGRADE_ROCKET_GUN);
    EXPECT_EQ(manager->GetLevel(UPGRADE_ROCKET_GUN), 1);
    EXPECT_EQ(PartName("CABIN_SMALL_GUN"), "");
}

// The same world with a BASE_GUN whose second part names a prototype that doesn't exist.
class UnresolvedUpgrades : public Upgrades {
protected:
    UnresolvedUpgrades() : Upgrades(Definitions("Base='base1' Extra='missingGun'")) {}
};

TEST_F(UnresolvedUpgrades, AnUnknownPartMakesTheManagerInvalid)
{
    EXPECT_FALSE(Prototype<UpgradeManagerPrototypeInfo>("upgradeManager").IsValid());
    // One unresolved part blocks the whole manager, not just its own kind: ROCKET_GUN can't be
    // bought and HEALTH can't be sold, although their definitions are complete.
    EXPECT_FALSE(manager->CanBuyNextLevel(UPGRADE_ROCKET_GUN));
    manager->BuyNextLevel(UPGRADE_ROCKET_GUN);
    manager->SellLevel(UPGRADE_HEALTH);
    EXPECT_EQ(manager->GetLevel(UPGRADE_ROCKET_GUN), 0);
    EXPECT_FALSE(manager->IsInstalled(UPGRADE_HEALTH));
    EXPECT_EQ(player->GetMoney(), 100000);
    EXPECT_EQ(manager->GetNextLevelPrice(UPGRADE_ROCKET_GUN), 1000) << "the price is no query of validity";
}

}  // namespace
}  // namespace upgrademanagertest
