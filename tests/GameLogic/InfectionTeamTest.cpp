// Infection teams: vehicles from the prototype's generator, the blind stop and the critical
// removal as the local player stays away, the clocks of an empty team and the saved limits.
#include "InfectionWorldFixture.h"

#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

#include <vector>

namespace infectionteamtest {
namespace {

using namespace ai;

// Holds one team, still without vehicles, in a world whose local player is a fighter at the
// origin, so a vehicle's x is its distance from the player.
class InfectionTeams : public infectionworld::InfectionWorld {
protected:
    InfectionTeams() { band = New<InfectionTeam>("band"); }

    // A band of two at (x, 0) and (x + 10, 0).
    void Fill(float x)
    {
        band->GenerateVehicles({CVector(x, 0, 0), CVector(x + 10.0f, 0, 0)}, {{"north"}, {"south"}}, 700);
    }
    // The team's current command: 1 move, 3 stop.
    int Command() const
    {
        // The front command is the current one; -1 stands for an empty queue, so it cannot be
        // mistaken for a move or a stop.
        const auto& commands = band->GetAI()->GetCommands();
        return commands.empty() ? -1 : commands.front().m_num;
    }
    void Step(float dt)
    {
        band->Update(dt, 0);
        // Vehicles the team removes stay in the container until this pass, so the counts are
        // checked only after it.
        container->DeleteMarkedObjects();
    }
    static constexpr int kMove = 1;
    static constexpr int kStop = 3;

    InfectionTeam* band = nullptr;
};

TEST_F(InfectionTeams, GeneratedVehiclesJoinAndTheInitialLimitsRemoveThemAtTheFirstThink)
{
    EXPECT_FALSE(band->GetRemoveWhenChildrenDead());
    // The limits are left as the team was created with them, and the band stands 50 and 60 from
    // the player.
    Fill(50.0f);
    EXPECT_TRUE(band->IsGenerated());
    ASSERT_EQ(band->GetNumVehicles(), 2);
    EXPECT_EQ(factory.made->budget, 700);
    EXPECT_EQ(factory.made->pathCount, 2);
    EXPECT_EQ(band->GetVehicle(0)->GetParent(), band);

    band->SetDestination(CVector(10, 0, 10));
    Step(0.1f);
    EXPECT_EQ(band->GetNumVehicles(), 0) << "critical time 0: 0 >= 0 holds with the player near";
    EXPECT_EQ(Command(), kMove) << "no blind stop with the player near";
}

TEST_F(InfectionTeams, AnEscapedPlayerStopsTheBandOnceThenRemovesItAndComingBackResetsTheBlindClock)
{
    // At 2000 and 2010 both vehicles are beyond the blind distance of 1300 and the critical one of
    // 1600, so both clocks run from the first step.
    Fill(2000.0f);
    band->SetBlindLimit(1300.0f, 10.0f);
    band->SetCriticalLimit(1600.0f, 20.0f);
    band->SetDestination(CVector(10, 0, 10));
    // Steps of 1 and 0.5 s add up exactly in a float, so the clocks stand at exactly 10 s here and
    // the test can tell "greater than" from "at least".
    for (int second = 0; second < 10; ++second)
        Step(1.0f);
    EXPECT_EQ(Command(), kMove) << "blind time is passed by greater-than";
    Step(0.5f);
    EXPECT_EQ(Command(), kStop);
    // A new move order replaces the stop. The clock goes on from 10.5 to 19.5 s, still past the
    // blind time, so a repeated stop would show up as the current command.
    band->SetDestination(CVector(10, 0, 10));
    for (int step = 0; step < 9; ++step)
        Step(1.0f);
    EXPECT_EQ(Command(), kMove) << "the blind stop happens once";
    ASSERT_EQ(band->GetNumVehicles(), 2);
    // 19.5 + 0.5 reaches exactly 20 s: the critical time is met by equality, unlike the blind
    // time.
    Step(0.5f);
    EXPECT_EQ(band->GetNumVehicles(), 0) << "removed at 20 s";

    Step(1.0f);
    EXPECT_FLOAT_EQ(band->GetTimeBeyondBlindDist(), 0.0f) << "an empty band keeps its clocks at 0";
    EXPECT_FLOAT_EQ(band->GetTimeBeyondCriticalDist(), 0.0f);

    Fill(2000.0f);
    band->SetDestination(CVector(10, 0, 10));
    // 11 s lies between the two time limits: enough for the stop, too little for the removal, so
    // there is still a vehicle to move below.
    Step(11.0f);
    EXPECT_EQ(Command(), kStop) << "a new escape stops again";
    // Only one vehicle is brought near; the other is left far out, and both clocks still go back
    // to 0.
    band->GetVehicle(0)->SetPosition(CVector(100.0f, 0, 0));
    Step(1.0f);
    EXPECT_FLOAT_EQ(band->GetTimeBeyondBlindDist(), 0.0f) << "the player within the blind distance";
    EXPECT_FLOAT_EQ(band->GetTimeBeyondCriticalDist(), 0.0f);
}

TEST_F(InfectionTeams, HidingHostileVehiclesFreezesEveryInfectionTeam)
{
    // The switch is static and not tied to this band, so it has to be turned on again before the
    // test ends.
    Team::ShowHostileTeams(false);
    EXPECT_TRUE(band->IsFrozen());
    Team::ShowHostileTeams(true);
    EXPECT_FALSE(band->IsFrozen());
}

TEST_F(InfectionTeams, TheLimitsAndClocksSurviveTheRuntimeRecord)
{
    Fill(2000.0f);
    band->SetBlindLimit(1300.0f, 10.0f);
    band->SetCriticalLimit(1600.0f, 20.0f);
    // 2.5 s is below both time limits, so the band is neither stopped nor removed and both clocks
    // hold a value other than 0 to save.
    Step(2.5f);
    auto document = test::NewDocument();
    auto runtime = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Runtime");
    band->SaveRuntimeToXml(document.get(), runtime.get());
    EXPECT_STREQ(runtime->GetAttribute("Generated"), "1");
    EXPECT_STREQ(runtime->GetAttribute("BlindTeamDist"), "1300.000");
    EXPECT_STREQ(runtime->GetAttribute("TimeBeyondCriticalDist"), "2.500");

    auto* loaded = New<InfectionTeam>("band");
    // The loaded team is saved again without an update in between: it has no vehicles, and an
    // empty team's update would set the clocks to 0.
    loaded->LoadRuntimeFromXml(document.get(), runtime.get());
    auto again = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Runtime");
    loaded->SaveRuntimeToXml(document.get(), again.get());
    for (const char* name : {"Frozen", "Generated", "CriticalTeamDist", "CriticalTeamTime", "TimeBeyondCriticalDist",
                             "BlindTeamDist", "BlindTeamTime", "TimeBeyondBlindDist"})
        EXPECT_STREQ(again->GetAttribute(name), runtime->GetAttribute(name)) << name;
}

}  // namespace
}  // namespace infectionteamtest
