// Static auto guns: the target search and its timing, the sides and zombies it passes over, aiming
// and firing through the cannon, the damage filters, death with the bonus and the wreck, the
// prototype's parent, the saved state and the explosion's name. The cannon is a test launcher;
// the zombies are the game's, of the demo humanoid.
#include "GunWorldFixture.h"

#include "Core/AIParam.h"
#include "Core/Random.h"
#include "GameLogic/Colliders/ContactTargets.h"
#include "GameLogic/GameClasses.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Monsters/Zombie.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/PlayerPrototypeInfo.h"
#include "GameLogic/Objects/StaticAutoGun.h"
#include "GameLogic/Objects/StaticAutoGunPrototypeInfo.h"
#include "support/XmlTestUtil.h"

#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/VehiclePrototypeInfo.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace staticautoguntest {
namespace {

using ai::StaticAutoGun;

// Sides reads these numbers as relations toward kGunSide, so they only have to differ from one
// another.
constexpr int kGunSide = 10;
constexpr int kEnemySide = 20;
constexpr int kNeutralSide = 30;
constexpr int kAllySide = 40;

// Relations and tolerances of the gun's side toward the others (both ways), and the player's
// hits reported.
struct Sides : ai::IRelationTable {
    // Equal sides are answered before Of is asked, since Of looks at one number only: for 20 and
    // 20 it would say 1, an enemy, instead of 4.
    int GetRelation(int a, int b) override { return a == b ? 4 : Of(a, b); }
    float GetTolerance(int a, int b) override { return a == b ? 4.0f : float(Of(a, b)); }
    void SetTolerance(int, int, float) override {}
    void AddTolerance(int, int, float) override {}
    // Hits are kept in the order they are reported, so a test can read the share of the first or
    // second one by its index.
    void OnPlayerHitsNeutral(ai::Obj* victim, float share) override { playerHits.emplace_back(victim, share); }
    static int Of(int a, int b)
    {
        // The side that is not the gun's decides, whichever place it stands in: (10, 20) and (20,
        // 10) both give 1, a 40 gives 3 and other sides give 2. If neither is the gun's side, the
        // first alone decides: (20, 30) gives 1 but (30, 20) gives 2.
        const int other = a == kGunSide ? b : a;
        return other == kEnemySide ? 1 : other == kAllySide ? 3 : 2;
    }
    std::vector<std::pair<ai::Obj*, float>> playerHits;
};

// Chooses the prototype record by class name and leaves names it does not list to the gun world's
// factory. An item of a new class in kItems needs a branch here unless that factory makes its
// record.
ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    if (className == "Zombie")
        return ai::CreatePrototypeInfo(className);
    if (className == "StaticAutoGun")
        return new ai::StaticAutoGunPrototypeInfo;
    if (className == "Player")
        return new ai::PlayerPrototypeInfo;
    return gunworld::MakeGunRecord(className);
}

// First base of AutoGuns, ahead of GunWorld. Bases are built in order and destroyed in reverse, so
// these classes are in place before the world is set up and stay until it is gone.
struct AutoGunClasses {
    livetest::ScopedClass autoGun{StaticAutoGun::StaticClass()};
    livetest::ScopedClass player{ai::Player::StaticClass()};
    livetest::ScopedClass zombie{ai::Zombie::StaticClass()};
};

// One static pointer handed out by reference: a test assigns it, and the lambda in the fixture's
// constructor reads it without capturing the fixture.
ai::Obj*& LocalPlayer()
{
    static ai::Obj* local = nullptr;
    return local;
}

// Has to stay above kItems, which joins it into its own text: strings at namespace scope are
// initialised from top to bottom within a file.
const std::string kGunTree = "<MainPartDescription id='DOT' partResourceType='CABIN'>"
                             "<PartDescription id='CANNON' partResourceType='BIG_GUN' lpName='LP_GUN01'/>"
                             "</MainPartDescription>";
// The tests' numbers come from here: autoGun has 100 health, looks 40 units far and carries a
// cannon that reaches 100. The childGun sets its own health and enemy type against its parent's,
// and bareGun has the CANNON place in its tree but no part for it.
const std::string kItems =
    "<Item Class='Player' Name='player' ModelFile='pilot'/>"
    "<Item Class='VehiclePart' Name='gunBase' ModelFile='hauler_cabin' Mass='50'/>"
    "<Item Class='TestLauncher' Name='turretGun' ModelFile='hauler_cannon' Mass='10' Durability='100' FiringRate='600' "
    "  FiringRange='100' ChargeSize='100'/>"
    "<Item Class='StaticAutoGun' Name='autoGun' MaxHealth='100' DestroyedModel='hauler_basket' EnemyType='HARD' "
    "  LookRadius='40'>" + kGunTree +
    "  <Parts><Part id='DOT' Prototype='gunBase'/><Part id='CANNON' Prototype='turretGun'/></Parts></Item>"
    "<Item Class='StaticAutoGun' Name='childGun' ParentPrototype='autoGun' MaxHealth='5' EnemyType='EASY'/>"
    "<Item Class='Zombie' Name='zombie' ModelFile='demo_humanoid' Mass='80' IntersectionRadius='1'/>"
    "<Item Class='StaticAutoGun' Name='bareGun' MaxHealth='10' LookRadius='40'>" + kGunTree +
    "  <Parts><Part id='DOT' Prototype='gunBase'/></Parts></Item>";

class AutoGuns : protected AutoGunClasses, public gunworld::GunWorld {
protected:
    AutoGuns() : GunWorld(&MakeRecord)
    {
        StaticAutoGun::RegisterProperties();
        ai::Player::RegisterProperties();
        // The global services point into this fixture from here on, until the destructor takes the
        // pointer back.
        ai::GetObjServices().relations = &sides;
        ai::GetLiveWorldServices().localPlayer = [] { return LocalPlayer(); };
        Load(vehicleworld::kVehicleParts +
             vehicleworld::VehicleItem("hauler", vehicleworld::kHaulerEngine + " IntersectionRadius='3'",
                                       vehicleworld::kHaulerParts, 4) +
             kItems);
        crate->SetRadii(2.0f, 0.0f);
        application->RecordEvents();
    }
    ~AutoGuns() override
    {
        // Objects go first, while the relation table and the player hook still stand. The globals
        // are cleared after that, because sides dies with the fixture and the static player
        // pointer would outlast its object.
        container->Clear(true);
        ai::GetObjServices().relations = nullptr;
        ai::GetLiveWorldServices().localPlayer = nullptr;
        LocalPlayer() = nullptr;
    }
    StaticAutoGun* NewAutoGun(const char* prototype = "autoGun")
    {
        auto* gun = New<StaticAutoGun>(prototype);
        gun->SetBelong(kGunSide);
        gun->SetPosition(CVector(64.0f, 0.0f, 64.0f));
        // A step of zero length brings the world up to date with the new gun and its position
        // without using up its search timer, which the tests count in frames.
        Tick(0.0f);
        return gun;
    }
    // A hauler of the side 20 units in front of the gun.
    ai::Vehicle* Hauler(int side, const CVector& position = CVector(64.0f, 1.0f, 84.0f))
    {
        ai::Vehicle* hauler = NewVehicle("hauler", position);
        hauler->SetBelong(side);
        Tick(0.0f);
        return hauler;
    }
    ai::Zombie* NewZombie(int state, int side = kEnemySide)
    {
        auto* zombie = New<ai::Zombie>("zombie");
        zombie->SetBelong(side);
        // About 11.7 units from the gun, 6 across and 10 ahead, so well inside its LookRadius of
        // 40.
        zombie->SetPosition(CVector(70.0f, 1.0f, 74.0f));
        zombie->SetState(state);
        // Had the state not been taken, a case that expects the zombie to be passed over could
        // succeed for the wrong reason.
        EXPECT_EQ(zombie->GetState(), state);
        Tick(0.0f);
        return zombie;
    }
    // The gun's and its cannon's frames.
    static void Run(StaticAutoGun& gun, int frames, float dt = 0.05f)
    {
        // Only the gun and its cannon advance here, the gun first; the world is not ticked. The
        // cannon is asked for again in each frame because a gun that dies in its Update has none
        // afterwards.
        for (int frame = 0; frame < frames; ++frame) {
            gun.Update(dt, 0);
            if (ai::Gun* cannon = gun.GetCannon())
                cannon->Update(dt, 0);
        }
    }
    static size_t Shots(const StaticAutoGun& gun)
    {
        // The cast gives null for a gun without a cannon too, which then counts as no shots.
        // Otherwise the launcher's recorded barrels are counted.
        const auto* cannon = dynamic_cast<const test::TestLauncher*>(gun.GetCannon());
        return cannon ? cannon->barrels.size() : 0;
    }
    static ai::DamageInfo Hit(float amount, ai::ObjId source, bool area = false)
    {
        ai::DamageInfo damage;
        damage.damage = amount;
        damage.source = source;
        // An area hit is one that hurts friends as well; DamageFilters uses it to let an ally's
        // damage through.
        damage.hurtsFriends = area;
        return damage;
    }

    Sides sides;
};

TEST_F(AutoGuns, SearchesFirstAfterATenthThenEveryOneToOneAndAHalfSeconds)
{
    StaticAutoGun* gun = NewAutoGun();
    ai::Vehicle* enemy = Hauler(kEnemySide);
    // One frame of 0.05 leaves half of the first tenth of a second, so there is no target yet; the
    // second frame uses up the rest and the search runs.
    Run(*gun, 1);
    EXPECT_EQ(gun->GetTargetId(), ai::INVALID_ID);
    Run(*gun, 1);
    EXPECT_EQ(gun->GetTargetId(), enemy->GetId());
    for (int search = 0; search < 5; ++search) {
        const float wait = gun->GetTimeForNextCheck();
        EXPECT_GE(wait, 1.0f);
        EXPECT_LE(wait, 1.5f);
        int frames = 0;
        float previous = wait;
        // Steps of 0.01 run until the timer jumps up, which shows that a search has set it again.
        // The limit of 200 frames is 2 seconds, beyond the longest wait of 1.5, so a timer that
        // never restarts ends the loop and fails the check below.
        do {
            previous = gun->GetTimeForNextCheck();
            Run(*gun, 1, 0.01f);
            ++frames;
        } while (gun->GetTimeForNextCheck() < previous && frames < 200);
        // A wait of 1.2 should take about 120 frames; the tolerance allows for one frame of
        // rounding.
        EXPECT_NEAR(frames * 0.01f, wait, 0.015f);
    }
}

TEST_F(AutoGuns, ChoosesOnlyEnemiesAndZombiesOnTheirFeet)
{
    struct Case {
        int side;
        int zombieState;  // -1: a vehicle
        bool chosen;
    };
    const Case cases[] = {
        {kEnemySide, -1, true},           {kNeutralSide, -1, false},       {kAllySide, -1, false},
        {kEnemySide, ai::ZS_CHASE, true}, {kEnemySide, ai::ZS_DOWN, false}, {kEnemySide, ai::ZS_DEAD, false},
        {kNeutralSide, ai::ZS_WANDER, false},
    };
    for (const Case& c : cases) {
        StaticAutoGun* gun = NewAutoGun();
        // Both kinds of candidate are held as their common base, so one check of the id serves
        // vehicles and zombies alike.
        ai::PhysicObj* candidate = c.zombieState < 0 ? static_cast<ai::PhysicObj*>(Hauler(c.side))
                                                     : NewZombie(c.zombieState, c.side);
        // Two frames are just enough for the first search, at a tenth of a second.
        Run(*gun, 2);
        EXPECT_EQ(gun->GetTargetId(), c.chosen ? candidate->GetId() : ai::INVALID_ID)
            << "side " << c.side << ", zombie state " << c.zombieState;
        gun->Remove();
        candidate->Remove();
        // Removing only marks the objects; deleting them here keeps one case's candidate out of
        // the next case's search.
        container->DeleteMarkedObjects();
    }
}

TEST_F(AutoGuns, AimsAndFiresAtItsTargetWhileItCanHitIt)
{
    StaticAutoGun* gun = NewAutoGun();
    ai::Vehicle* enemy = Hauler(kEnemySide);
    // Sixteen frames are 0.8 seconds: the search comes at 0.1 and the rest goes to turning and
    // firing. The next search is due at 1.1 at the earliest, so the target is still the first one
    // found.
    Run(*gun, 16);
    EXPECT_TRUE(gun->GetCannon()->IsAimedAt(enemy->GetPosition(), 0.2f));
    EXPECT_GT(Shots(*gun), 5u);
    // Beyond the firing range it holds fire, though the target stays until the next search.
    enemy->SetPosition(CVector(64.0f, 1.0f, 200.0f));
    const size_t shots = Shots(*gun);
    // Stops one frame short of the next search. The hauler is now 136 units away, beyond both the
    // firing range and the LookRadius, so a search would confuse holding fire with losing the
    // target.
    const int beforeTheSearch = int(gun->GetTimeForNextCheck() / 0.05f) - 1;
    // With too few frames left, an unchanged shot count would prove nothing.
    ASSERT_GE(beforeTheSearch, 5);
    Run(*gun, beforeTheSearch);
    EXPECT_EQ(Shots(*gun), shots);
    EXPECT_EQ(gun->GetTargetId(), enemy->GetId());
}

TEST_F(AutoGuns, StandsOnTheGroundBelowThePointAndNotOnItself)
{
    StaticAutoGun* gun = NewAutoGun();
    const float ground = gun->GetPosition().y;
    gun->SetPosition(CVector(64.0f, 30.0f, 64.0f));
    Tick(0.0f);
    // The gun already stands at this point, so a ground probe that met the gun itself would put it
    // higher than before.
    EXPECT_FLOAT_EQ(gun->GetPosition().y, ground) << "moved where it stands";
    NewCrate(CVector(70.0f, 1.0f, 74.0f));
    gun->SetPosition(CVector(70.0f, 30.0f, 74.0f));
    Tick(0.0f);
    EXPECT_GT(gun->GetPosition().y, ground + 0.5f) << "on the crate";
}

TEST_F(AutoGuns, WithoutACannonItSearchesAndDiesWithoutFiring)
{
    StaticAutoGun* gun = NewAutoGun("bareGun");
    ai::Vehicle* enemy = Hauler(kEnemySide);
    Run(*gun, 20);
    EXPECT_EQ(gun->GetTargetId(), enemy->GetId());
    // The hit of 50 is far above bareGun's 10 health, so the way to death runs without a cannon to
    // let go of, and must raise no assert.
    gun->TakeDamage(Hit(50.0f, enemy->GetId()));
    Run(*gun, 1);
    EXPECT_TRUE(gun->IsDead());
    EXPECT_TRUE(asserts.texts().empty());
}

TEST_F(AutoGuns, DamageFilters)
{
    StaticAutoGun* gun = NewAutoGun();
    ai::Vehicle* enemy = Hauler(kEnemySide);
    ai::Vehicle* ally = Hauler(kAllySide, CVector(80.0f, 1.0f, 64.0f));
    struct Case {
        float amount;
        ai::ObjId source;
        bool area;
        float healthAfter;
    };
    // Health carries over from case to case, so their order matters: 100 stays through a hit of
    // 0.005 and an ally's direct hit, then falls to 90 by the ally's area hit, to 75 by the enemy
    // and to 70 by a hit without a source.
    const Case cases[] = {
        {0.005f, enemy->GetId(), false, 100.0f}, {10.0f, ally->GetId(), false, 100.0f},
        {10.0f, ally->GetId(), true, 90.0f},     {15.0f, enemy->GetId(), false, 75.0f},
        {5.0f, ai::INVALID_ID, false, 70.0f},
    };
    for (const Case& c : cases) {
        gun->TakeDamage(Hit(c.amount, c.source, c.area));
        Run(*gun, 1);
        EXPECT_FLOAT_EQ(gun->GetHealth(), c.healthAfter) << c.amount << " from " << c.source;
    }
    EXPECT_FALSE(gun->IsDead());
}

TEST_F(AutoGuns, HealthSetAsAPropertyDoesNotKillButAModifierDoes)
{
    StaticAutoGun* gun = NewAutoGun();
    gun->SetPropertyById(gun->GetPropertyId("Health"), tkx::AIParam(0.0f));
    EXPECT_FLOAT_EQ(gun->GetHealth(), 0.0f);
    EXPECT_FALSE(gun->IsDead());
    // Property 27 is the health, as the saved state test also shows. It is raised from 0 first so
    // that the modifier has something to turn negative: 20 times -0.5 is -10.
    gun->SetPropertyById(27, tkx::AIParam(20.0f));
    gun->AddModifier("hp", "* -0.5");
    Run(*gun, 1);
    EXPECT_TRUE(gun->IsDead());
    // A name shorter than "hp" never reaches the health.
    StaticAutoGun* other = NewAutoGun();
    other->AddModifier("h", "= 0");
    Run(*other, 1);
    EXPECT_FLOAT_EQ(other->GetHealth(), 100.0f);
}

TEST_F(AutoGuns, ThePlayersKillPaysTheBonusAndLeavesTheWreck)
{
    auto* player = New<ai::Player>("player");
    LocalPlayer() = player;
    ai::Vehicle* vehicle = Hauler(kNeutralSide);
    // The mark makes this hauler's hits count as the player's. Its side is neutral, so the gun
    // does not choose it as a target.
    vehicle->SetPlayerVehicle(true);
    StaticAutoGun* gun = NewAutoGun();
    // Kept from before the death, since the gun gives up its cannon when it dies and GetCannon
    // then returns null.
    ai::Gun* cannon = gun->GetCannon();
    // Drops the events of the set-up, so the bonus notice found later can only come from the hits.
    application->TakeFullEvents();

    gun->TakeDamage(Hit(40.0f, vehicle->GetId()));
    Run(*gun, 1);
    ASSERT_EQ(sides.playerHits.size(), 1u);
    EXPECT_FLOAT_EQ(sides.playerHits[0].second, 0.4f);
    // Health goes from 60 to -10. The reported share is 70 of 100, not the 60 that were left.
    gun->TakeDamage(Hit(70.0f, vehicle->GetId()));
    Run(*gun, 1);
    EXPECT_TRUE(gun->IsDead());
    // The share is of the proposed health, below 0 here.
    EXPECT_FLOAT_EQ(sides.playerHits[1].second, 0.7f);
    const auto events = application->TakeFullEvents();
    const bool bonus = std::any_of(events.begin(), events.end(), [](const auto& event) {
        return std::get<0>(event) == ai::AE_PLAYER_NOTICE && std::get<1>(event) == ai::kNoticeBonus &&
               std::get<3>(event) == ai::ENEMY_HARD;
    });
    EXPECT_TRUE(bonus);
    // The player started without money, so the whole sum is the bonus for a HARD enemy.
    EXPECT_EQ(player->GetMoney(), ai::g_GlobalProperties.m_bonusHardEnemy);
    EXPECT_EQ(gun->GetCannon(), nullptr);
    // The cannon is only marked for removal and no deletion has run yet, so the pointer can still
    // be read.
    EXPECT_TRUE(cannon->GetFlags() & ai::OF_REMOVED);
    // The wreck is the same gun with its base part showing DestroyedModel; the gun itself stays in
    // the world.
    EXPECT_EQ(gun->GetPartByName(CStr("DOT"))->GetModelName(), CStr("hauler_basket"));
    EXPECT_FALSE(gun->GetFlags() & ai::OF_REMOVED);
}

TEST_F(AutoGuns, TheParentsValuesWinOverTheChildsOwn)
{
    // The child asks for 5 health and EASY, and both give way to the parent's 100 and HARD.
    // DestroyedModel is not set by the child at all.
    const auto& child = Prototype<ai::StaticAutoGunPrototypeInfo>("childGun");
    EXPECT_FLOAT_EQ(child.GetMaxHealth(), 100.0f);
    EXPECT_EQ(child.GetEnemyType(), ai::ENEMY_HARD);
    EXPECT_EQ(child.GetDestroyedModel(), CStr("hauler_basket"));
    EXPECT_FLOAT_EQ(NewAutoGun("childGun")->GetHealth(), 100.0f);
}

TEST_F(AutoGuns, SavedStateKeepsHealthAndTimerAndADeadGunIsRebuiltAsAWreck)
{
    StaticAutoGun* gun = NewAutoGun();
    gun->SetPropertyById(27, tkx::AIParam(42.5f));
    Run(*gun, 1);
    auto document = test::NewDocument();
    auto runtime = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Runtime");
    gun->SaveRuntimeToXml(document.get(), runtime.get());
    const auto attributes = test::AttributesOf(runtime.get());
    EXPECT_EQ(attributes.at("Health"), "42.500");
    // The first wait of 0.1 less one frame of 0.05; numbers are written with three decimals.
    EXPECT_EQ(attributes.at("TimeForNextCheck"), "0.050");

    auto* again = New<StaticAutoGun>("autoGun");
    again->LoadRuntimeFromXml(document.get(), runtime.get());
    EXPECT_FLOAT_EQ(again->GetHealth(), 42.5f);
    EXPECT_FLOAT_EQ(again->GetTimeForNextCheck(), 0.05f);

    again->Kill();
    // Building a gun that is already dead has to give the wreck's model at once, as happens when a
    // saved dead gun comes back.
    again->Build();
    EXPECT_EQ(again->GetPartByName(CStr("DOT"))->GetModelName(), CStr("hauler_basket"));
}

TEST_F(AutoGuns, TheExplosionIsOneOfThreeByTheDraw)
{
    // The draws 0 to 32767 are split into thirds of about 10922.67, so the pairs 10922 and 10923,
    // 21845 and 21846 stand on either side of the two borders.
    const std::map<int, std::string> names = {
        {0, "ET_PS_AUTOGUN_EXP"},      {10922, "ET_PS_AUTOGUN_EXP"},  {10923, "ET_PS_AUTOGUN_EXP1"},
        {21845, "ET_PS_AUTOGUN_EXP1"}, {21846, "ET_PS_AUTOGUN_EXP2"}, {32767, "ET_PS_AUTOGUN_EXP2"},
    };
    for (const auto& [draw, name] : names)
        EXPECT_EQ(StaticAutoGun::ExplosionEffectName(draw).c_str(), name) << draw;
    // A fixed seed makes the counts repeat from run to run. Each name should come up about 100
    // times in 300, and 70 leaves room for chance.
    tkx::SRand(3);
    std::map<std::string, int> counts;
    for (int i = 0; i < 300; ++i)
        ++counts[StaticAutoGun::ExplosionEffectName(tkx::Rand()).c_str()];
    for (const auto& [name, count] : counts)
        EXPECT_GT(count, 70) << name;
    // The loop above sees only names that were drawn, so one that never came up is caught here.
    EXPECT_EQ(counts.size(), 3u);
}

TEST_F(AutoGuns, IsMadeOnlyFromItsPrototype)
{
    EXPECT_EQ(tkx::g_Kernel->New("StaticAutoGun"), nullptr);
    EXPECT_EQ(NewAutoGun()->Clone(), nullptr);
    EXPECT_EQ(asserts.texts(), (std::vector<std::string>{"!\"Object cannot be created directly\"",
                                                         "!\"Object cannot be cloned\""}));
    asserts.clear();
}

}  // namespace
}  // namespace staticautoguntest
