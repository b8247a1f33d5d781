// Zombie spawns at a location "graveyard": the population and its revival with and without a
// delay, a saved list without a count of its own, the far-kill's strict bound, the home areas after
// a load, and a wrong location.
#include "WalkersWorldFixture.h"

#include "Core/Random.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "support/LogCapture.h"

namespace zombiespawntest {
namespace {

using ai::Zombie;
using ai::ZombieSpawn;

// Seconds per update: 20 updates make one second.
constexpr float kStep = 0.05f;
// Given to the location, the spawn and the zombies alike, so that they are on one side against the
// player.
constexpr int kHostile = 2;

// A world with one location, named "graveyard", on which the spawns of these tests are built.
class ZombieSpawns : public walkersworld::WalkersWorld {
protected:
    ZombieSpawns()
    {
        // A fixed seed makes the random choices the same in each run.
        tkx::SRand(5);
        // The location gets its name at creation, since a spawn refers to it by name.
        const ai::ObjId id = container->CreateNewObject(prototypes.GetPrototypeIdByName("spot"), "graveyard",
                                                        ai::INVALID_ID, kHostile);
        location = static_cast<ai::Location*>(container->GetEntityByObjId(id));
        location->SetPosition(CVector(10.0f, 0.0f, 10.0f));
    }

    // Follows the order of loading a game: owner and location name first, then the saved runtime
    // data if given, then Build. Build therefore already knows the saved ids and can give those
    // zombies their home area.
    ZombieSpawn* Spawn(const char* prototype, const char* locationName = "graveyard",
                       const tkx::cmn::XmlNode* runtime = nullptr)
    {
        auto* spawn = New<ZombieSpawn>(prototype);
        spawn->SetBelong(kHostile);
        spawn->SetLocationName(CStr(locationName));
        if (runtime)
            spawn->LoadRuntimeFromXml(document.get(), const_cast<tkx::cmn::XmlNode*>(runtime));
        spawn->Build();
        return spawn;
    }
    // The index must be below the size of the spawn's id list, so tests check the size first. The
    // result is cast without a check and should not be used for an id that names no object.
    Zombie* ZombieAt(const ZombieSpawn& spawn, size_t index) const
    {
        return static_cast<Zombie*>(container->GetEntityByObjId(spawn.GetZombieIds()[index]));
    }
    static void Kill(Zombie& zombie)
    {
        // Setting the state only begins the dying; IsDeadState becomes true after some updates.
        // The loop allows 100 of them, which is 5 seconds.
        zombie.SetState(ai::ZS_DEAD);
        for (int i = 0; i < 100 && !zombie.IsDeadState(); ++i)
            zombie.Update(kStep, 0);
        // This ASSERT returns from Kill and not from the calling test, which goes on with the
        // failure recorded.
        ASSERT_TRUE(zombie.IsDeadState());
    }
    // A saved list of the zombies' ids.
    ref_ptr<tkx::cmn::XmlNode> SavedList(const std::vector<ai::ObjId>& ids)
    {
        ref_ptr<tkx::cmn::XmlNode> runtime = ai::NewElement(document.get(), "Runtime");
        std::string text;
        // Joins the ids with commas, so 12 and 9999 give "12,9999"; an empty list gives an empty
        // text.
        for (ai::ObjId id : ids)
            text += (text.empty() ? "" : ",") + std::to_string(id);
        runtime->SetAttribute("ZombiIds", text.c_str());
        return runtime;
    }

    ai::Location* location = nullptr;
    ref_ptr<tkx::cmn::XmlFile> document{tkx::g_Kernel->CreateXmlFile()};
};

TEST_F(ZombieSpawns, NearAndHostileItFillsItsCountAndRevivesOneAfterEachDelay)
{
    // The vehicle stands 190 from the location at (10, 0, 10), so the first update makes nothing.
    // Moved to x = 40 it is 30 away, and one update fills the whole count of two.
    ai::Vehicle* hauler = PlayerIn(CVector(200.0f, 0.0f, 10.0f));
    ZombieSpawn* spawn = Spawn("spawn");
    spawn->Update(kStep, 0);
    EXPECT_TRUE(spawn->GetZombieIds().empty()) << "the vehicle is too far";
    hauler->SetPosition(CVector(40.0f, 0.0f, 10.0f));
    spawn->Update(kStep, 0);
    ASSERT_EQ(spawn->GetZombieIds().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        Zombie* zombie = ZombieAt(*spawn, i);
        EXPECT_EQ(zombie->GetBelong(), kHostile);
        EXPECT_EQ(zombie->GetState(), ai::ZS_IDLE);
        EXPECT_FLOAT_EQ(zombie->GetWalkRadius(), location->GetRadius());
        EXPECT_LE((zombie->GetPosition() - location->GetPosition()).Length(), location->GetRadius() + 1e-3f);
    }
    // Both are killed before the next update, so that there are two candidates and the delay
    // decides when the second one rises.
    Kill(*ZombieAt(*spawn, 0));
    Kill(*ZombieAt(*spawn, 1));
    spawn->Update(kStep, 0);
    EXPECT_EQ(ZombieAt(*spawn, 0)->GetState(), ai::ZS_RISE) << "no delay left: one rises at once";
    EXPECT_TRUE(ZombieAt(*spawn, 1)->IsDeadState());
    // Reviving one zombie starts the delay, which holds back the next.
    EXPECT_FLOAT_EQ(spawn->GetWakeUpDelay(), 1.0f);
    int frames = 0;
    // Counts the updates until the second zombie leaves the dead state, including the one that
    // revives it. One second is 20 updates, and the tolerance of 1.5 steps allows 19 to 21.
    for (; frames < 100 && ZombieAt(*spawn, 1)->IsDeadState(); ++frames)
        spawn->Update(kStep, 0);
    EXPECT_NEAR(float(frames) * kStep, 1.0f, 1.5f * kStep);
    // Reviving uses the same zombies again: the list has not grown.
    EXPECT_EQ(spawn->GetZombieIds().size(), 2u);
}

TEST_F(ZombieSpawns, ASavedListIsHonouredWithoutACountAndGetsItsHomeArea)
{
    ai::Vehicle* hauler = PlayerIn(CVector(30.0f, 0.0f, 10.0f));
    Zombie* zombie = Make<Zombie>("zombie", CVector(100.0f, 0.0f, 100.0f), kHostile);
    // The zombie first gets a different home, at its own place and with radius 3, so the checks
    // after Build show that the spawn has replaced both.
    zombie->SetSpawnArea(CVector(100.0f, 0.0f, 100.0f), 3.0f);
    Kill(*zombie);
    // 9999 names no object here. The id stays in the list, so the size is 2, and the update must
    // get past it.
    const ref_ptr<tkx::cmn::XmlNode> runtime = SavedList({zombie->GetId(), 9999});
    ZombieSpawn* spawn = Spawn("listSpawn", "graveyard", runtime.get());
    EXPECT_EQ(spawn->GetZombieIds().size(), 2u);
    EXPECT_FLOAT_EQ((zombie->GetInitialPosition() - location->GetPosition()).Length(), 0.0f);
    EXPECT_FLOAT_EQ(zombie->GetWalkRadius(), location->GetRadius());
    spawn->Update(kStep, 0);
    EXPECT_EQ(zombie->GetState(), ai::ZS_RISE);
    EXPECT_EQ(spawn->GetZombieIds().size(), 2u) << "ZombieCount 0 makes none";
    // The zombie started about 127 from the location (90 along x and 90 along z), so this bound
    // shows that it was brought back to the graveyard when it was revived.
    EXPECT_LT((zombie->GetPosition() - location->GetPosition()).Length(), location->GetRadius() + 6.0f);

    // With the vehicle moved far off, the same update that revives nearby zombies kills this one.
    hauler->SetPosition(CVector(300.0f, 0.0f, 300.0f));
    spawn->Update(kStep, 0);
    EXPECT_EQ(zombie->GetState(), ai::ZS_DEAD) << "killed far from the vehicle";
}

TEST_F(ZombieSpawns, TheFarKillIsStrictAtUpdateDistanceTimesRootTwo)
{
    struct Case {
        float z;
        int state;
    };
    // The vehicle is at the origin and the zombie at x = 50. With z = 50 the distance is 50 times
    // root two, about 70.71, and the zombie lives; with z = 50.1 it is about 70.78, and it dies.
    // Equality does not kill.
    for (const Case& c : {Case{50.0f, ai::ZS_IDLE}, Case{50.1f, ai::ZS_DEAD}}) {
        SCOPED_TRACE(c.z);
        PlayerIn(CVector(0.0f, 0.0f, 0.0f));
        Zombie* zombie = Make<Zombie>("zombie", CVector(50.0f, 0.0f, c.z), kHostile);
        // A height other than 0 would add to the distance and spoil the exact boundary.
        ASSERT_FLOAT_EQ(zombie->GetPosition().y, 0.0f);
        const ref_ptr<tkx::cmn::XmlNode> runtime = SavedList({zombie->GetId()});
        ZombieSpawn* spawn = Spawn("listSpawn", "graveyard", runtime.get());
        spawn->Update(kStep, 0);
        EXPECT_EQ(zombie->GetState(), c.state);
    }
}

TEST_F(ZombieSpawns, AWrongLocationIsLoggedAndRemovesTheSpawn)
{
    test::LogCapture log;
    // Built by hand and not through Spawn, because the name must be set before Build writes it to
    // the log.
    ZombieSpawn* spawn = New<ZombieSpawn>("spawn");
    container->SetObjName(spawn->GetId(), CStr("north"));
    spawn->SetLocationName(CStr("nowhere"));
    spawn->Build();
    // The text begins with "Error", but the entry carries the letter 'I'.
    EXPECT_EQ(log.LetterOf("Error: wrong location set for ZombieSpawnnorth"), 'I');
    // Build marks the spawn as removed and does not delete it at once, so the pointer can still be
    // read here.
    EXPECT_TRUE(spawn->GetFlags() & ai::OF_REMOVED);
}

TEST_F(ZombieSpawns, TheSavedListAndDelayComeBack)
{
    PlayerIn(CVector(30.0f, 0.0f, 10.0f));
    ZombieSpawn* spawn = Spawn("spawn");
    spawn->Update(kStep, 0);
    ref_ptr<tkx::cmn::XmlNode> runtime = ai::NewElement(document.get(), "Runtime");
    spawn->SaveRuntimeToXml(document.get(), runtime.get());
    // The second spawn is built from the saved data and takes over the same ids; it has not been
    // updated, so it cannot have made zombies of its own.
    ZombieSpawn* loaded = Spawn("spawn", "graveyard", runtime.get());
    EXPECT_EQ(loaded->GetZombieIds(), spawn->GetZombieIds());
    EXPECT_NEAR(loaded->GetWakeUpDelay(), spawn->GetWakeUpDelay(), 1e-3f);
    // A spawn without zombies writes no ZombiIds attribute at all, as opposed to an empty one.
    ref_ptr<tkx::cmn::XmlNode> empty = ai::NewElement(document.get(), "Runtime");
    Spawn("listSpawn")->SaveRuntimeToXml(document.get(), empty.get());
    EXPECT_EQ(empty->GetAttribute("ZombiIds"), nullptr);
}

}  // namespace
}  // namespace zombiespawntest
