// The game logic's set-up makes the statistics registry and loads the perks and charisma files
// that the global properties name; its tear-down drops them again.
#include "Core/cvar/EngineConfig.h"
#include "GameLogic/GameLogicFixture.h"
#include "GameLogic/Perks/Charisma.h"
#include "GameLogic/Perks/PerkDefinitions.h"
#include "GameLogic/Statistic/StatisticManager.h"
#include "support/CVarOverride.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace statisticssetuptest {

using StatisticsSetup = gamelogicfixture::GameLogicTest;

// Runs one Init and one Done of the fixture's logic against a properties file written for the
// test. The path variable must point at that file before Init, since Init finds the perk and
// charisma files through it. Between the two calls the test reads the loaded tables and sends a
// time through the service container to see it arrive in the global registry. After Done both
// pointers to the registry must be null and the perk table empty.
TEST_F(StatisticsSetup, InitLoadsTheDemoPerksAndCharismaAndDoneDropsThem)
{
    const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
    // Stops here when the variable is unset, because building a std::string from a null pointer is
    // undefined.
    ASSERT_NE(source, nullptr);
    const std::string data = std::string(source) + "/data/gamedata/";
    test::TempFolder folder;
    const std::string properties = folder.Write(
        "GlobalProperties.xml", "<Properties><CommonPaths PerkValues=\"" + data + "PerkValues.xml\" Charisma=\"" +
                                    data + "Charisma.xml\" /></Properties>");
    test::CVarOverride path(CVAR(pathToGlobProps), properties.c_str());

    test::LogCapture log;
    logic->Init();
    ASSERT_NE(ai::g_StatisticManager, nullptr);
    EXPECT_EQ(ai::GetContainerServices().statistics, ai::g_StatisticManager);
    std::vector<std::string> perks;
    for (const auto& [name, definition] : ai::GetPerkDefinitions())
        perks.push_back(name.c_str());
    // Names and order are compared together, so an extra perk in the data file fails here too.
    EXPECT_EQ(perks, (std::vector<std::string>{"Ghost", "Haggler", "Scrapper"}));
    const ai::PerkDefinition& scrapper = ai::GetPerkDefinitions().at("Scrapper");
    EXPECT_EQ(scrapper.thresholds[ai::PC_VEHICLES_KILLED], 3);
    // An assertion, because the next lines index entry 0.
    ASSERT_EQ(scrapper.GetStats(0).size(), 1u);
    EXPECT_STREQ(scrapper.GetStats(0)[0].name.c_str(), "RepairCost");
    EXPECT_EQ(scrapper.GetStats(0)[0].value, 50);
    EXPECT_EQ(ai::GetPerkDefinitions().at("Ghost").thresholds[ai::PC_NONE], 1);
    EXPECT_EQ(ai::Charisma::GetLogoIncrease("logo_wrench"), 1);
    EXPECT_EQ(ai::Charisma::GetLogoIncrease("logo_skull"), -1);
    EXPECT_EQ(ai::Charisma::GetMaskIncrease(0), 1);
    EXPECT_EQ(ai::Charisma::GetMaskIncrease(1), -1);
    // The short properties file has its own complaints (two of them critical); the two data
    // files none.
    for (const std::string& line : log.texts())
        EXPECT_EQ(line.find("Charisma"), std::string::npos) << line;
    // Exactly two entries: a critical error from a data file would add a third and fail.
    EXPECT_EQ(asserts.texts(), std::vector<std::string>(2, "!\"Critical error, see log\""));
    EXPECT_FALSE(test::Logged(log, "No file: " + data + "PerkValues.xml"));

    // The container's clocks count into the registry.
    ai::GetContainerServices().statistics->AddTime("GameTimeL", 2'000);
    ASSERT_NE(ai::g_StatisticManager->FindStatistic("GameTimeL"), nullptr);
    // The 2'000 given to AddTime reads back as two seconds, so the unit is the millisecond.
    EXPECT_STREQ(ai::g_StatisticManager->FindStatistic("GameTimeL")->GetText().c_str(), "02 seconds ");

    logic->Done();
    EXPECT_EQ(ai::g_StatisticManager, nullptr);
    // The container holds its own pointer to the registry, which would dangle if only the global
    // one were cleared.
    EXPECT_EQ(ai::GetContainerServices().statistics, nullptr);
    EXPECT_TRUE(ai::GetPerkDefinitions().empty());
}

}  // namespace statisticssetuptest
