// Vehicle damage: the filters of TakeDamage, the split between health and the cabin's and
// basket's durability, the multipliers, the network routing, AddDamageModifiers and its faults,
// the hp, maxhp and speed modifiers, drowning, punctures and a vehicle without a chassis.
#include "VehicleWorldFixture.h"

#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/Modifier.h"
#include "GameLogic/Objects/Cabin.h"
#include "GameLogic/Objects/Chassis.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace vehicledamagetest {
namespace {

using ai::Vehicle;

// The value is stored as a float whatever the call site passes, so a literal such as 40 or 500 is
// converted before it reaches the modifier.
ai::Modifier Modifier(const char* property, int operation, float value)
{
    ai::Modifier modifier;
    modifier.Init(property, operation, tkx::AIParam(value));
    return modifier;
}

// The bullet launchers' class, whose prototypes' hits may puncture wheels.
tkx::Class g_bulletLauncher = {"BulletLauncher", sizeof(test::Crate), nullptr, &test::Crate::StaticClass};

// Handed to the base fixture, which asks it for a record per class name in the loaded XML. The
// launcher class needs a crate record because its objects are made by the crate's factory; the
// other names fall through to the vehicle fixture's own table.
ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    if (className == "BulletLauncher")
        return new test::CratePrototypeInfo;
    return vehicleworld::MakeVehicleRecord(className);
}

// Stands in for the game's table of relations. Sides with the same number get 4 from both getters;
// for different sides the relation is 1 and the tolerance is the field below, which a test raises
// to make another side count as friendly.
struct Relations : ai::IRelationTable {
    int GetRelation(int a, int b) override { return a == b ? 4 : 1; }
    float GetTolerance(int a, int b) override { return a == b ? 4.0f : tolerance; }
    void SetTolerance(int, int, float) override {}
    void AddTolerance(int, int, float) override {}
    void OnPlayerHitsNeutral(ai::Obj*, float) override {}
    float tolerance = 1.0f;
};

// The events sent, once each: to the sender's parent, none here.
struct Events : ai::IGameEventQueue {
    // Keeps the id alone, in sending order, so a test can compare the whole sequence or count one
    // kind. Sender and parameters are dropped.
    void AddEvent(const ai::GameEvent& event) override { ids.push_back(event.m_eventId); }
    std::vector<int> ids;
};

// State behind the service hooks. The hooks are lambdas without captures, so what they answer has
// to be reachable without the fixture; tests change these fields and the next call through a hook
// sees the new value.
struct World {
    static World& Get()
    {
        static World world;
        return world;
    }
    ai::Obj* playerVehicle = nullptr;
    bool network = false;
    bool server = false;
    // Far below the vehicles, which stand at a height of 2, so nothing drowns until a test raises
    // the level.
    float water = -100.0f;
    std::vector<std::string> effects;
};

// Cabin and basket take 30 and 20 percent of a blast on 250 durability each; the chassis is
// damageable, the gun slot's part is not.
const std::string kArmouredParts =
    "<Item Class='Cabin' Name='armouredCabin' ResourceType='CABIN' ModelFile='hauler_cabin' Mass='25' "
    "  Durability='250' DurCoeffsForDamageTypes='0 30 0 0' MaxSpeed='72' MaxPower='180'/>"
    "<Item Class='Basket' Name='armouredBasket' ResourceType='BASKET' ModelFile='hauler_basket' Mass='15' "
    "  Durability='250' DurCoeffsForDamageTypes='0 20 0 0'>"
    "  <RepositoryDescription RepositorySize='10 6'/></Item>"
    "<Item Class='Cabin' Name='paintedCabin' ResourceType='CABIN' ModelFile='hauler_cabin' Mass='25' "
    "  Damageable='0'/>"
    "<Item Class='Cabin' Name='breakableCabin' ResourceType='CABIN' ModelFile='dmgCabin' Mass='25' "
    "  Durability='200' DurCoeffsForDamageTypes='50 50 50 50'><GroupsHealth Hull='100'/></Item>"
    "<Item Class='Cabin' Name='fixedCabin' ResourceType='CABIN' ModelFile='dmgCabin' Mass='25' "
    "  Durability='200' DurCoeffsForDamageTypes='50 50 50 50' Damageable='0'><GroupsHealth Hull='100'/></Item>";

// Two identical hostile vehicles, one to shoot and one to be shot. Both carry the armoured cabin
// and basket, so half of a blast (30 + 20 percent) is taken by durability and half by health, and
// most expected numbers below follow from that split.
class VehicleDamage : public vehicleworld::VehicleWorld {
protected:
    VehicleDamage() : VehicleWorld(&MakeRecord)
    {
        const std::string parts = "<Part id='CHASSIS' Prototype='chassis'/><Part id='CABIN' Prototype='armouredCabin'/>"
                                  "<Part id='BASKET' Prototype='armouredBasket'/>";
        // The prototypes have to be loaded before the vehicles are made further down, since
        // NewVehicle looks them up by name. The breakable, fixed and painted kinds differ from
        // each other only in their cabin.
        LoadVehicles(kArmouredParts + vehicleworld::VehicleItem("armoured", "", parts, 4) +
                     vehicleworld::VehicleItem("breakable", "",
                                               "<Part id='CHASSIS' Prototype='chassis'/>"
                                               "<Part id='CABIN' Prototype='breakableCabin'/>",
                                               4) +
                     vehicleworld::VehicleItem("fixed", "",
                                               "<Part id='CHASSIS' Prototype='chassis'/>"
                                               "<Part id='CABIN' Prototype='fixedCabin'/>",
                                               4) +
                     vehicleworld::VehicleItem("painted", "",
                                               "<Part id='CHASSIS' Prototype='chassis'/>"
                                               "<Part id='CABIN' Prototype='paintedCabin'/>",
                                               4) +
                     "<Item Class='BulletLauncher' Name='machineGun'/><Item Class='Crate' Name='cannon'/>");
        // The object is static and outlives each test, so it is reset here; otherwise a player
        // pointer from the previous test would still be set and would point to a vehicle of a
        // world that is gone.
        World::Get() = World();
        // The services keep bare pointers to members of this fixture, which is why the destructor
        // has to take them out again.
        ai::GetObjServices().relations = &relations;
        ai::GetObjServices().events = &events;
        ai::LiveWorldServices& services = ai::GetLiveWorldServices();
        services.playerVehicle = [] { return World::Get().playerVehicle; };
        services.isNetworkGame = [] { return World::Get().network; };
        services.isNetworkServer = [] { return World::Get().server; };
        services.waterLevel = [](int, int) { return World::Get().water; };
        // Records the name instead of making an effect, so a test can check which effects were
        // asked for and how many.
        services.createOrientedEffect = [](const CStr& name, const CVector&) {
            World::Get().effects.push_back(name.c_str());
        };
        victim = NewVehicle("armoured", CVector(40.0f, 2.0f, 40.0f));
        attacker = NewVehicle("armoured", CVector(60.0f, 2.0f, 40.0f));
        // Different sides make the pair hostile under the default tolerance of 1. Hits between
        // them would otherwise be subject to the rule for friends.
        victim->SetBelong(1);
        attacker->SetBelong(2);
    }
    // The members are destroyed after this body and before the base fixture, so the pointers to
    // them have to be cleared here: whatever the base does while it is torn down then finds null
    // and not a dead object. The global properties are restored as well, because several tests
    // change them.
    ~VehicleDamage() override
    {
        ai::GetObjServices().relations = nullptr;
        ai::GetObjServices().events = nullptr;
        ai::GetLiveWorldServices() = ai::LiveWorldServices();
        ai::g_GlobalProperties = ai::GlobalProperties();
    }

    // A blast on the cabin by the attacker unless told otherwise. The weapon prototype, the second
    // object and the flag for hurting friends keep their defaults; tests that need them set them
    // on the returned copy.
    ai::DamageInfo Hit(float amount, const char* part = "CABIN", int type = ai::DT_BLAST) const
    {
        ai::DamageInfo damage;
        damage.source = attacker->GetId();
        damage.damage = amount;
        damage.damageType = type;
        damage.partName = part;
        return damage;
    }
    // Measured against the current maximum, so the result is the loss since health was last full
    // and also moves if a test changes the maximum.
    float HealthLost() const { return victim->GetHealthValue().GetMax() - victim->GetHealthValue().GetValue(); }
    // Durability is not reduced at the moment of the hit: the loss waits on the part as a modifier
    // named "dur" until the part's update. This adds up the waiting ones, taking their values as
    // losses without looking at the operation, and reads 0 again after the update.
    static float QueuedDurabilityLoss(const ai::VehiclePart* part)
    {
        float loss = 0.0f;
        for (const ai::Modifier& modifier : part->GetModifiers())
            if (modifier.GetPropertyName() == "dur")
                loss += modifier.GetValue().AsFloat();
        return loss;
    }
    int Count(int eventId) const { return int(std::count(events.ids.begin(), events.ids.end(), eventId)); }

    // Members are built before the constructor's body runs, so the class is in place by the time
    // the body loads the item that names it.
    livetest::ScopedClass launcherClass{&g_bulletLauncher};
    Relations relations;
    Events events;
    Vehicle* victim = nullptr;
    Vehicle* attacker = nullptr;
};

TEST_F(VehicleDamage, ASmallHitOnlySendsTheAttemptAndTheDurabilityShareIsCappedByWhatIsLeft)
{
    // Just under a hundredth of a point. The attempt is reported first and the hit is then dropped
    // as too small.
    victim->TakeDamage(Hit(0.009f));
    EXPECT_EQ(events.ids, std::vector<int>{ai::GE_DAMAGE_ATTEMPT});
    EXPECT_FLOAT_EQ(HealthLost(), 0.0f);

    // The coefficients of cabin and basket are added, 30 + 20, and so are their durabilities, 250
    // + 250.
    EXPECT_FLOAT_EQ(victim->GetDamageTypeCoeff(ai::DT_BLAST), 50.0f);
    EXPECT_FLOAT_EQ(victim->GetCabinAndBasketDurability(), 500.0f);
    // Of 100, 50 percent goes to durability and the other 50 to health. The struck cabin is
    // charged with the whole durability share, the basket's part of it included.
    victim->TakeDamage(Hit(100.0f));
    EXPECT_FLOAT_EQ(HealthLost(), 50.0f);
    EXPECT_FLOAT_EQ(QueuedDurabilityLoss(victim->GetCabin()), 50.0f);
    EXPECT_EQ(victim->GetLastDamagedPart(), victim->GetCabin());
    EXPECT_EQ(victim->GetLastDamageSource(), attacker->GetId());

    // The updates use up the loss of 50 still waiting on the cabin. They have to come before the
    // durability is set by hand, or the old modifier would be counted again in the last check.
    victim->Update(0.0f, 0);
    victim->GetCabin()->Update(0.0f, 0);
    // With 10 left on the cabin and 0 on the basket, the share of 50 is capped at 10 and health
    // takes the remaining 90: 50 + 90 = 140 lost in all.
    victim->GetCabin()->GetDurability().Value().Set(10.0f);
    victim->GetBasket()->GetDurability().Value().Set(0.0f);
    victim->TakeDamage(Hit(100.0f));
    EXPECT_FLOAT_EQ(HealthLost(), 140.0f);
    EXPECT_FLOAT_EQ(QueuedDurabilityLoss(victim->GetCabin()), 10.0f);
}

TEST_F(VehicleDamage, FriendlyHitsApplyOnlyWhenTheyHurtFriendsAndThenWithoutSender)
{
    // Makes the attacker's side friendly to the victim's although their numbers differ. The hit is
    // still reported as an attempt and then refused.
    relations.tolerance = 3.0f;
    victim->TakeDamage(Hit(100.0f));
    EXPECT_FLOAT_EQ(HealthLost(), 0.0f);
    EXPECT_EQ(Count(ai::GE_DAMAGE_ATTEMPT), 1);

    ai::DamageInfo hurting = Hit(100.0f);
    hurting.hurtsFriends = true;
    victim->TakeDamage(hurting);
    EXPECT_FLOAT_EQ(HealthLost(), 50.0f);

    // A hostile hit names its sender to the chassis, which tells the vehicle it is under attack;
    // one that hurts friends carries none.
    relations.tolerance = 1.0f;
    // Even from a hostile side, the hit that hurts friends raises no alarm. The count of 0 covers
    // both uses of this hit, the friendly one above and this one.
    victim->TakeDamage(hurting);
    EXPECT_EQ(Count(ai::GE_UNDER_ATTACK), 0);
    victim->TakeDamage(Hit(10.0f));
    EXPECT_EQ(Count(ai::GE_UNDER_ATTACK), 1);
}

TEST_F(VehicleDamage, RamsAreScaledForThePlayersVictimsAndQuadDamageOnlyForThePlayer)
{
    // With a factor of 3, a hit of 10 by the player becomes 30 and costs 15 health; quad damage of
    // 2 doubles that to 30. Without the player neither factor applies and the loss stays at 5.
    ai::g_GlobalProperties.m_enemiesRammingDamageCoeff = 3.0f;
    struct Case {
        bool attackerIsPlayer;
        float quad;
        float healthLost;
    };
    // Half of each hit of 10 goes to health.
    const Case cases[] = {{false, 1.0f, 5.0f}, {true, 1.0f, 15.0f}, {true, 2.0f, 30.0f}, {false, 2.0f, 5.0f}};
    for (const Case& c : cases) {
        // The flag on the vehicle and the service's answer are changed together, so both ways of
        // asking for the player's vehicle agree.
        attacker->SetPlayerVehicle(c.attackerIsPlayer);
        World::Get().playerVehicle = c.attackerIsPlayer ? attacker : nullptr;
        attacker->SetQuodDamage(c.quad, 10.0f);
        // Health is refilled so that each case is measured alone. Durability is not, but the four
        // cases charge the cabin 5 + 15 + 30 + 5 = 55 of its 250, so the cap never changes a
        // result.
        victim->GetHealthValue().Value().Set(victim->GetHealthValue().GetMax());
        ai::DamageInfo ram = Hit(10.0f);
        // Naming the attacker as the second object as well as the source is what marks the hit as
        // a ram.
        ram.second = attacker->GetId();
        victim->TakeDamage(ram);
        EXPECT_FLOAT_EQ(HealthLost(), c.healthLost) << c.attackerIsPlayer << " " << c.quad;
    }

    // An AI vehicle's ram on the player's vehicle is no weapon of the difficulty.
    attacker->SetPlayerVehicle(false);
    // The roles are swapped: the victim is now the player's. The attacker still has the quad
    // factor of 2 from the last case, so the plain loss of 5 shows that neither multiplier is
    // used.
    victim->SetPlayerVehicle(true);
    World::Get().playerVehicle = victim;
    victim->GetHealthValue().Value().Set(victim->GetHealthValue().GetMax());
    ai::DamageInfo ram = Hit(10.0f);
    ram.second = attacker->GetId();
    victim->TakeDamage(ram);
    EXPECT_FLOAT_EQ(HealthLost(), 5.0f);
}

TEST_F(VehicleDamage, AClientWaitsForTheServerAndAServerWithoutItsGameTypeAppliesNothing)
{
    World::Get().network = true;
    // First a client, which leaves the damage to the server, then a server whose game type is not
    // set up here. Neither touches health or queues a durability loss, yet each pass reports its
    // attempt, hence 2.
    for (const bool server : {false, true}) {
        World::Get().server = server;
        victim->TakeDamage(Hit(100.0f));
        EXPECT_FLOAT_EQ(HealthLost(), 0.0f) << server;
        EXPECT_FLOAT_EQ(QueuedDurabilityLoss(victim->GetCabin()), 0.0f) << server;
    }
    EXPECT_EQ(Count(ai::GE_DAMAGE_ATTEMPT), 2);
}

// The rule is a static function of three values, so it is checked as a table without building a
// world.
TEST(VehicleDamageRules, AServerAppliesEveryHitOfADeathMatchAndFriendlyOnesOfATeamGameWithFriendlyFire)
{
    struct Case {
        int gameType;
        bool friendlyFire;
        bool friendly;
        bool applies;
    };
    // Type 1 applies every row. Type 2 refuses just the friendly hit without friendly fire. Types
    // 0 and -1 refuse every row, whatever the friendly fire setting.
    const Case cases[] = {
        {0, false, false, false}, {0, true, false, false}, {0, true, true, false},  {1, false, false, true},
        {1, false, true, true},   {1, true, true, true},   {2, false, false, true}, {2, false, true, false},
        {2, true, true, true},    {2, true, false, true},  {-1, true, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Vehicle::ServerAppliesDamage(c.gameType, c.friendlyFire, c.friendly), c.applies)
            << "game type " << c.gameType << ", friendly fire " << c.friendlyFire << ", friendly " << c.friendly;
}

TEST_F(VehicleDamage, UnknownPartsBadTypesAndOtherFiltersChangeNothing)
{
    // Has to be in place before the first hit, since the messages are counted afterwards.
    test::LogCapture log;
    victim->TakeDamage(Hit(50.0f, "TURRET"));
    victim->TakeDamage(Hit(50.0f, ""));
    // There are four coefficients for damage types, so 0 to 3 are valid and 4 is the first index
    // past the end.
    for (const int type : {-1, 4, 1000})
        victim->TakeDamage(Hit(50.0f, "CABIN", type));
    ai::DamageInfo endless = Hit(std::numeric_limits<float>::infinity());
    victim->TakeDamage(endless);
    EXPECT_FLOAT_EQ(HealthLost(), 0.0f);
    // Two unknown parts, three bad types and one endless amount: each is reported as an attempt
    // before it is refused. The four invalid damage lines are the three types and the infinity.
    EXPECT_EQ(Count(ai::GE_DAMAGE_ATTEMPT), 6);
    const std::vector<std::string> lines = log.texts();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Error: unknown vehicle part damaged: 'TURRET'"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Error: unknown vehicle part damaged: ''"), 1);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.rfind("Error: invalid damage", 0) == 0; }),
              4);

    // God mode stops the damage after the attempt has been sent, so the count still goes up by
    // one.
    victim->SetGodMode(true);
    victim->TakeDamage(Hit(50.0f));
    EXPECT_FLOAT_EQ(HealthLost(), 0.0f);
    EXPECT_EQ(Count(ai::GE_DAMAGE_ATTEMPT), 7);
}

TEST_F(VehicleDamage, AddDamageModifiersRefusesBadInputAndWorksWithoutAPart)
{
    test::LogCapture log;
    // A type past the last one and an amount that is not a number are both refused before anything
    // is written, so the last damaged part is still null.
    EXPECT_FALSE(victim->AddDamageModifiers(10.0f, 0.0f, victim->GetCabin(), 4, ai::INVALID_ID, 0, 0));
    EXPECT_FALSE(victim->AddDamageModifiers(NAN, 0.0f, victim->GetCabin(), 1, ai::INVALID_ID, 0, 0));
    EXPECT_FLOAT_EQ(HealthLost(), 0.0f);
    EXPECT_EQ(victim->GetLastDamagedPart(), nullptr);

    // 7 is no known kind of critical hit. The damage is applied all the same, but the kind is
    // stored as 0 and no critical hit is announced.
    EXPECT_TRUE(victim->AddDamageModifiers(10.0f, 5.0f, victim->GetCabin(), ai::DT_ENERGY, ai::INVALID_ID, 0, 7));
    EXPECT_EQ(victim->GetLastCriticalHitType(), 0);
    EXPECT_EQ(victim->GetLastDamageType(), ai::DT_ENERGY);
    EXPECT_EQ(Count(ai::GE_CRITICAL_HIT), 0);

    // Without a part the durability amount of 5 has nowhere to go, while the 20 for health is
    // taken on top of the earlier 10. A valid critical kind is still stored and announced, and the
    // last damaged part reads null.
    EXPECT_TRUE(victim->AddDamageModifiers(20.0f, 5.0f, nullptr, ai::DT_PIERCING, ai::INVALID_ID, 0, 2));
    EXPECT_FLOAT_EQ(HealthLost(), 30.0f);
    EXPECT_EQ(victim->GetLastDamagedPart(), nullptr);
    EXPECT_EQ(victim->GetLastCriticalHitType(), 2);
    EXPECT_EQ(Count(ai::GE_CRITICAL_HIT), 1);
    EXPECT_EQ(log.LetterOf("Damage to vehicle " + std::to_string(victim->GetId()) + " without a part: health only"),
              'I');
}

TEST_F(VehicleDamage, APartThatIsNotDamageableKeepsEvenTheLastDamageFields)
{
    Vehicle* painted = NewVehicle("painted", CVector(80.0f, 2.0f, 40.0f));
    // Leaves recognisable values, energy and the chassis, in the last damage fields. The hit below
    // uses another type and another part, so any write by it would show. Health is refilled in
    // between because this call costs a point.
    painted->AddDamageModifiers(1.0f, 1.0f, painted->GetPartByName("CHASSIS"), ai::DT_ENERGY, ai::INVALID_ID, 0, 1);
    ASSERT_EQ(painted->GetLastDamageType(), ai::DT_ENERGY);
    painted->GetHealthValue().Value().Set(painted->GetHealthValue().GetMax());
    ai::DamageInfo damage = Hit(50.0f);
    damage.damageType = ai::DT_PIERCING;
    painted->TakeDamage(damage);
    EXPECT_EQ(painted->GetHealthValue().GetValue(), painted->GetHealthValue().GetMax());
    EXPECT_EQ(painted->GetLastDamageType(), ai::DT_ENERGY);
    EXPECT_EQ(painted->GetLastDamagedPart(), painted->GetPartByName("CHASSIS"));
}

TEST_F(VehicleDamage, DrowningTakesAFifthOfTheHealthPerSecondTheEffectNotInGodOrImmortalMode)
{
    victim->CheckDrowning(1.0f);
    EXPECT_FLOAT_EQ(HealthLost(), 0.0f);

    // Above the vehicle's height of 2. Half a second at a fifth per second is a tenth of the
    // health; the loss of 30 corresponds to a maximum of 300.
    World::Get().water = 50.0f;
    victim->CheckDrowning(0.5f);
    EXPECT_FLOAT_EQ(HealthLost(), 30.0f);
    EXPECT_EQ(World::Get().effects, std::vector<std::string>{"ET_PS_VEH_WATERDEATH"});
    EXPECT_EQ(Count(ai::GE_DAMAGED_FROM_LANDSCAPE), 1);

    // Immortal mode does not stop the loss, god mode does. No further effect is asked for in
    // either, so the list still holds the one from the first drowning.
    victim->SetImmortalMode(true);
    victim->CheckDrowning(0.5f);
    EXPECT_FLOAT_EQ(HealthLost(), 60.0f);
    victim->SetGodMode(true);
    victim->CheckDrowning(0.5f);
    EXPECT_FLOAT_EQ(HealthLost(), 60.0f);
    EXPECT_EQ(World::Get().effects.size(), 1u);

    // The frame of a living vehicle checks it.
    victim->SetGodMode(false);
    victim->Update(0.5f, 0);
    EXPECT_FLOAT_EQ(HealthLost(), 90.0f);
}

TEST_F(VehicleDamage, TheVehiclesModifiersActOnChassisAndCabin)
{
    EXPECT_TRUE(victim->ApplyModifier(Modifier("hp", ai::MO_SUB, 40)));
    EXPECT_FLOAT_EQ(HealthLost(), 40.0f);
    EXPECT_TRUE(victim->ApplyModifier(Modifier("maxhp", ai::MO_SET, 500)));
    EXPECT_FLOAT_EQ(victim->GetHealthValue().GetMax(), 500.0f);
    EXPECT_EQ(victim->GetIntMaxHealth(), 500);
    // The three operations give the same result because the value is a factor on the prototype's
    // figures and does not build on the previous result: speed 72 becomes 36 and power 180 becomes
    // 90 each time. The call returns false even though the cabin has changed.
    for (const int operation : {ai::MO_ADD, ai::MO_SET, ai::MO_MULT}) {
        EXPECT_FALSE(victim->ApplyModifier(Modifier("speed", operation, 0.5f)));
        EXPECT_FLOAT_EQ(victim->GetCabin()->GetMaxSpeed(), 0.5f * victim->GetCabin()->GetCabinPrototype()->GetMaxSpeed());
        EXPECT_FLOAT_EQ(victim->GetCabin()->GetMaxPower(), 90.0f);
    }
    // A property nobody handles is refused, which is the same answer as for speed above; the
    // return value alone does not tell the two apart.
    EXPECT_FALSE(victim->ApplyModifier(Modifier("armour", ai::MO_SUB, 1)));
    // Health beyond the int range reads as the largest int.
    EXPECT_TRUE(victim->ApplyModifier(Modifier("maxhp", ai::MO_SET, 1e30f)));
    // The maximum was raised first to make room for this. Converting a float beyond the int range
    // is undefined in C++, so the integer getters have to cap the value themselves.
    EXPECT_TRUE(victim->ApplyModifier(Modifier("hp", ai::MO_ADD, 1e30f)));
    EXPECT_EQ(victim->GetIntMaxHealth(), std::numeric_limits<int>::max());
    EXPECT_EQ(victim->GetIntHealth(), std::numeric_limits<int>::max());
}

TEST_F(VehicleDamage, WithoutAChassisThereIsNoHealthAndNothingDrowns)
{
    // Health belongs to the chassis, so emptying this slot leaves nothing to read, damage or
    // modify. The queries then have to answer 0 or false and must not go through a null pointer.
    victim->SetPart("CHASSIS", nullptr, false);
    ASSERT_EQ(victim->GetChassis(), nullptr);
    World::Get().water = 50.0f;
    victim->CheckDrowning(1.0f);
    EXPECT_TRUE(World::Get().effects.empty());
    EXPECT_EQ(victim->GetIntHealth(), 0);
    EXPECT_TRUE(victim->IsWithoutHealth());
    EXPECT_FALSE(victim->ApplyModifier(Modifier("hp", ai::MO_SUB, 1)));
    EXPECT_FALSE(victim->ApplyModifier(Modifier("maxhp", ai::MO_SUB, 1)));
    // No expectation follows: the test passes here if the call returns at all.
    victim->DamageCargo(50.0f);
}

TEST_F(VehicleDamage, BulletsPunctureOutsideTheImmunityAndTheShooterTakesItsChanceAgain)
{
    // The shooter's chance of 1 x 200 always punctures; its prototype's chance (0) never does.
    ai::g_GlobalProperties.m_wheelPenetrationProbabilityCoeff = 200.0f;
    ai::g_GlobalProperties.m_wheelPenetrationTimeDecrease = 4.0f;
    ai::g_GlobalProperties.m_wheelPenetrationTimeImmunity = 9.0f;
    // The cannon is a crate and not of the launcher class, so its hit cannot puncture, however
    // high the chance.
    ai::DamageInfo shell = Hit(1.0f);
    shell.weaponPrototypeId = prototypes.GetPrototypeIdByName("cannon");
    victim->TakeDamage(shell);
    EXPECT_EQ(victim->GetWheelPenetrationState(), 0);

    // Punctures directly while the time setting is still 4 and starts the immunity of 9. The
    // setting then drops to 2, so a second puncture would show as a time of 2.
    victim->StartWheelPenetration();
    ai::g_GlobalProperties.m_wheelPenetrationTimeDecrease = 2.0f;
    ai::DamageInfo bullet = Hit(1.0f);
    bullet.weaponPrototypeId = prototypes.GetPrototypeIdByName("machineGun");
    victim->TakeDamage(bullet);
    // The time is still 4: the bullet found the victim immune and did not start the puncture anew.
    EXPECT_EQ(victim->GetWheelPenetrationState(), 1);
    EXPECT_FLOAT_EQ(victim->GetWheelPenetrationTime(), 4.0f);
    EXPECT_FLOAT_EQ(victim->GetWheelPenetrationImmunity(), 9.0f);

    Vehicle* other = NewVehicle("armoured", CVector(80.0f, 2.0f, 40.0f));
    // The bullet above used up the attacker's chance even though it had no effect. With its
    // prototype's chance of 0 restored, the same bullet cannot puncture a vehicle that has no
    // immunity.
    other->TakeDamage(bullet);
    EXPECT_EQ(other->GetWheelPenetrationState(), 0);

    // The player's vehicle keeps its chance.
    Vehicle* player = NewVehicle("armoured", CVector(100.0f, 2.0f, 40.0f));
    player->SetBelong(3);
    player->SetPlayerVehicle(true);
    player->ResetWheelPenetrationChance();
    // The bullet is reused with the player as its shooter. The puncture now happens, and it takes
    // the newer time setting of 2.
    bullet.source = player->GetId();
    other->TakeDamage(bullet);
    EXPECT_EQ(other->GetWheelPenetrationState(), 1);
    EXPECT_FLOAT_EQ(other->GetWheelPenetrationTime(), 2.0f);
}

TEST_F(VehicleDamage, TheHitShowsOnTheCabinWithItsDurabilityShare)
{
    // Half of the hit of 40 is the cabin's durability share, and the hull group loses the same
    // amount: 100 - 20 = 80. A water hit, a vehicle not moved by the physics and a cabin that is
    // not damageable each leave the hull at 100.
    const struct {
        const char* vehicle;
        int type;
        bool byPhysics;
        float hullHealth;
    } cases[] = {
        {"breakable", ai::DT_PIERCING, true, 80.0f},
        {"breakable", ai::DT_WATER, true, 100.0f},
        {"breakable", ai::DT_PIERCING, false, 100.0f},
        {"fixed", ai::DT_PIERCING, true, 100.0f},
    };
    for (const auto& c : cases) {
        Vehicle* vehicle = NewVehicle(c.vehicle, CVector(40.0f, 2.0f, 80.0f));
        vehicle->SetBelong(1);
        vehicle->SetUpdatingByODE(c.byPhysics);
        auto* cabin = static_cast<ai::VehiclePart*>(vehicle->GetCabin());
        ASSERT_NE(cabin->GetNode(), nullptr);
        const CMatrix& world = cabin->GetNode()->GetWorldMatrix();
        ai::DamageInfo damage = Hit(40.0f, "CABIN", c.type);
        // The point is given in the cabin's own space. TransformNormal only rotates, so the
        // translation row of the matrix is added by hand; the two directions below need the
        // rotation alone.
        damage.hitPoint = world.TransformNormal(CVector(0.0f, 0.7f, 0.8f)) + CVector(world.m41, world.m42, world.m43);
        damage.direction = world.TransformNormal(CVector(0.0f, 0.0f, -1.0f));
        damage.secondDirection = world.TransformNormal(CVector(0.0f, 0.0f, 1.0f));
        vehicle->TakeDamage(damage);
        EXPECT_FLOAT_EQ(cabin->GetGroups()[0].health, c.hullHealth) << c.vehicle << " " << c.type << " " << c.byPhysics;
        // Each case places its vehicle at the same spot, so this one has to go before the next is
        // made.
        vehicle->Remove();
    }
}

}  // namespace
}  // namespace vehicledamagetest
