/*
 * Takes the state of one level through saving, emptying the world and loading again, and checks
 * that the player and a statistic come back out of the profile's XML file. The fixture sets up
 * classes, prototypes, a started level and a profile in a temporary folder. Each test writes the
 * profile file first, because level state is stored inside a file that must already exist.
 */
#include "GameLogic/Profile.h"
#include "GameLogic/Statistic/IntStatistic.h"
#include "GameLogic/Statistic/StatisticManager.h"
#include "LevelLoadFixture.h"

namespace profilelevelstatetest {

class ProfileLevelState : public levelloadfixture::LevelLoad {
protected:
    ProfileLevelState()
    {
        Register(ai::IntStatistic::StaticClass());
        LoadPrototypes();
        logic->StartLevel(world.get());
        profile.SetName(CStr("Ann"));
        profile.SetFolder(CStr((folder / "ann").c_str()));
    }
    void WriteProfile(const std::string& body) const
    {
        folder.Write("ann/profile.xml", "<Profile Name=\"Ann\">" + body + "</Profile>");
    }
    // Drops players, objects and statistics together, so whatever a test finds after the next load
    // can only have come from the file.
    void EndLevel()
    {
        logic->ClearPlayers();
        ai::theObjects->Clear(true);
        ai::g_StatisticManager->Clear();
    }
    ai::Profile profile;
};

TEST_F(ProfileLevelState, ThePlayerAndTheStatisticsOfALevelComeBack)
{
    WriteProfile("");
    ASSERT_TRUE(LoadSceneText("<DynamicScene><Object Prototype=\"player\" Name=\"Hero\"/></DynamicScene>"));
    ai::g_StatisticManager->GetStatistic<ai::IntStatistic>(CStr("GDPcanyon"))->Add(3);
    ASSERT_TRUE(profile.SaveGameObjects(CStr("canyon"), nullptr, nullptr));
    EndLevel();

    ASSERT_TRUE(profile.LoadGameObjects(CStr("canyon")));
    ai::Obj* hero = Named("Hero");
    ASSERT_NE(nullptr, hero);
    EXPECT_EQ(hero, FirstPlayer());
    const ai::IntStatistic* gdp = ai::g_StatisticManager->GetStatistic<ai::IntStatistic>(CStr("GDPcanyon"));
    ASSERT_NE(nullptr, gdp);
    EXPECT_EQ(3, gdp->GetCount());
    // A level the file keeps nothing for loads nothing.
    EndLevel();
    EXPECT_TRUE(profile.LoadGameObjects(CStr("delta")));
    EXPECT_EQ(nullptr, Named("Hero"));
}

TEST_F(ProfileLevelState, ALevelElementWithoutPlayerOrStatisticsIsReportedAndTheRestLoads)
{
    WriteProfile("<GameObjects><canyon startLocation=\"gate\" startAngle=\"90\"/></GameObjects>");
    test::LogCapture log;
    // The canyon element exists but holds neither part, which makes the load fail. A level with no
    // element at all, like delta in the test above, counts as success.
    EXPECT_FALSE(profile.LoadGameObjects(CStr("canyon")));
    // The whole log is compared, so the order matters too: one line for each missing part, then
    // the summary.
    EXPECT_EQ((std::vector<std::string>{"Profile::LoadGameObjects - cannot find player",
                                        "Profile::LoadGameObjects - cannot find statistic",
                                        "Profile::LoadGameObjects - cannot load game objects from xml"}),
              log.texts());
}

}  // namespace profilelevelstatetest
