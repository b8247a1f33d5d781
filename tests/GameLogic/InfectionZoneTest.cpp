// Infection zones: the level record (polygon, named and unnamed drop-out points, their paths, the
// error for a zone without points), the player inside, and generation: at once after a reset,
// never for a zone that is not hostile or while generation is off, one band at a time, and the
// limits handed to the band.
#include "InfectionWorldFixture.h"

#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "support/LogCapture.h"
#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace infectionzonetest {
namespace {

using namespace ai;
using infectionworld::g_playerVehicle;

// Belong 1 and 2 are enemies, 3 is neutral to both.
struct Relations : IRelationTable {
    // Equal numbers give 4, a pair with 3 in it gives 2, and what is left, such as 1 with 2, gives
    // 1. The order of the arguments does not matter.
    int GetRelation(int a, int b) override { return a == b ? 4 : (a == 3 || b == 3 ? 2 : 1); }
    float GetTolerance(int a, int b) override { return float(GetRelation(a, b)); }
    void SetTolerance(int, int, float) override {}
    void AddTolerance(int, int, float) override {}
    void OnPlayerHitsNeutral(Obj*, float) override {}
};

// A square of 100 to each side of the origin, where the player stands, with four drop-out points
// 800 away. One point has no name attribute and one an empty name, and the paths of "north" mix a
// bracketed group with a single road.
const char kZoneXml[] = "<Object><Polygon><Point x='-100' y='-100'/><Point x='100' y='-100'/>"
                        "<Point x='100' y='100'/><Point x='-100' y='100'/></Polygon>"
                        "<DropOut><Point name='north' x='0' y='800' Paths='(road1, road2);road3'/>"
                        "<Point x='0' y='-800'/><Point x='800' y='0'/><Point name='' x='-800' y='0'/>"
                        "</DropOut></Object>";

// A hostile zone around the player, ready to generate: the player's vehicle has belong 1, the zone
// 2, and the zone's teams come from the prototype "band". The tests change one condition at a time
// from there.
class InfectionZones : public infectionworld::InfectionWorld {
protected:
    InfectionZones()
    {
        // Comes before the property ids are looked up by name, here and in the tests.
        InfectionZone::RegisterProperties();
        GetObjServices().relations = &relations;
        GetLiveWorldServices().localPlayer = [] { return g_playerVehicle; };
        g_playerVehicle->SetBelong(1);
        zone = New<InfectionZone>("zone");
        Load(*zone, kZoneXml);
        zone->SetPropertyById(zone->GetPropertyId("InfectionTeamPrototypeName"), tkx::AIParam(CStr("band")));
        zone->SetBelong(2);
    }
    // The services and the generation switch outlive the test. The relation table is a member of
    // this fixture, so its pointer must be cleared before the member goes, and the switch is put
    // back in case a test left it off.
    ~InfectionZones() override
    {
        GetLiveWorldServices().localPlayer = nullptr;
        GetObjServices().relations = nullptr;
        InfectionZone::SetGenerationAllowed(true);
    }
    static void Load(InfectionZone& target, const char* xml)
    {
        auto document = test::ParseDocument(xml);
        auto root = test::NewHandle(*document);
        document->FirstChild(root.get(), "Object");
        target.LoadFromXml(document.get(), root.get());
    }
    void Step(float dt)
    {
        zone->Update(dt, 0);
        container->DeleteMarkedObjects();
    }
    // Gives 0 both for a zone that has made no team yet and for a team that has lost its vehicles,
    // so a test that must tell them apart looks at GetTeam.
    int BandSize() const { return zone->GetTeam() ? zone->GetTeam()->GetNumVehicles() : 0; }

    Relations relations;
    InfectionZone* zone = nullptr;
};

TEST_F(InfectionZones, TheLevelRecordNamesUnnamedPointsAndSplitsTheirPaths)
{
    ASSERT_EQ(zone->GetPolygon().size(), 4u);
    const auto& points = zone->GetDropOutPoints();
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(std::string(points[0].name.c_str()), "north");
    EXPECT_EQ(points[0].paths, (tkx::Vector<CStr>{"road1", "road2", "road3"}));
    // The number counts unnamed points, not places in the list: the second point gets Point0, and
    // the empty name of the fourth is treated like a missing one.
    EXPECT_EQ(std::string(points[1].name.c_str()), "Point0");
    EXPECT_EQ(std::string(points[2].name.c_str()), "Point1");
    EXPECT_EQ(std::string(points[3].name.c_str()), "Point2");
    EXPECT_FLOAT_EQ(points[2].at.x, 800.0f);

    auto document = test::NewDocument();
    auto saved = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Object");
    zone->SaveToXml(document.get(), saved.get());
    document->AppendChild(saved.get());
    // The copy is loaded from the text of the saved record, so split paths and given names have to
    // survive both writing and parsing.
    auto* copy = New<InfectionZone>("zone");
    Load(*copy, test::SaveToString(*document).c_str());
    ASSERT_EQ(copy->GetDropOutPoints().size(), 4u);
    EXPECT_EQ(copy->GetDropOutPoints()[0].paths, points[0].paths);
    EXPECT_EQ(std::string(copy->GetDropOutPoints()[1].name.c_str()), "Point0");
    EXPECT_EQ(copy->GetPolygon().size(), 4u);

    // Capturing starts only now, so the single expected line belongs to the zone without points.
    test::LogCapture log;
    Load(*New<InfectionZone>("zone"), "<Object><Polygon/></Object>");
    const std::vector<std::string> lines = log.texts();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Error: ", 0), 0u);
    EXPECT_NE(lines[0].find(" has no drop out points"), std::string::npos);
}

TEST_F(InfectionZones, ThePlayerIsInsideThePolygonOrOnItsEdge)
{
    EXPECT_TRUE(zone->IsPlayerInside());
    // x = 100 lies exactly on the right edge of the square.
    static_cast<PhysicObj*>(g_playerVehicle)->SetPosition(CVector(100.0f, 0.0f, 30.0f));
    EXPECT_TRUE(zone->IsPlayerInside());
    static_cast<PhysicObj*>(g_playerVehicle)->SetPosition(CVector(300.0f, 0.0f, 30.0f));
    EXPECT_FALSE(zone->IsPlayerInside());
    // Without a player vehicle the answer is false, not a failure.
    GetLiveWorldServices().playerVehicle = nullptr;
    EXPECT_FALSE(zone->IsPlayerInside());
}

TEST_F(InfectionZones, AResetGeneratesAtOnceOneBandAtATimeWithTheZonesLimits)
{
    // With the minimum equal to the maximum the budget can only be 350, so the generator's record
    // can be compared exactly.
    zone->SetPropertyById(zone->GetPropertyId("MinTeamSchwartz"), tkx::AIParam(350));
    zone->SetPropertyById(zone->GetPropertyId("MaxTeamSchwartz"), tkx::AIParam(350));
    zone->ResetTimeOut();
    Step(0.1f);
    ASSERT_EQ(BandSize(), 2) << "the two nearest qualifying points";
    EXPECT_EQ(factory.made->budget, 350);
    EXPECT_FLOAT_EQ(zone->GetDropOutTime(), 0.0f);
    InfectionTeam* band = zone->GetTeam();
    EXPECT_EQ(band->GetParent(), zone);
    EXPECT_EQ(band->GetBelong(), 2);

    // The reset would bring a new band at the next step, as it did above; the living one prevents
    // it and the clock goes back to 0.
    zone->ResetTimeOut();
    Step(0.1f);
    EXPECT_EQ(BandSize(), 2) << "no new band while one lives";
    EXPECT_EQ(zone->GetTeam(), band);

    EXPECT_FLOAT_EQ(zone->GetDropOutTime(), 0.0f) << "a live band restarts the time-out";
    // Removal only marks the vehicles; the deletion pass has to follow so that the zone finds its
    // team empty at the next update.
    band->RemoveAllVehicles();
    container->DeleteMarkedObjects();
    // The step in which the time runs out does not generate yet. The short step after it finds the
    // time-out passed and fills the team.
    Step(120.0f);
    EXPECT_EQ(BandSize(), 0);
    Step(0.1f);
    EXPECT_EQ(BandSize(), 2) << "the time-out has run out: the next frame generates";
    EXPECT_EQ(zone->GetTeam(), band) << "the band is reused";

    // The band's limits: 1.3 and 1.6 times the range, the zone's 10 s and 20 s.
    auto document = test::NewDocument();
    // The limits are read from the team's saved runtime record, where they appear as text with
    // three decimals.
    auto runtime = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Runtime");
    band->SaveRuntimeToXml(document.get(), runtime.get());
    const float range = g_GlobalProperties.m_zoneMaxInfectionRange;
    EXPECT_FLOAT_EQ(std::stof(runtime->GetAttribute("BlindTeamDist")), range * 1.3f);
    EXPECT_FLOAT_EQ(std::stof(runtime->GetAttribute("CriticalTeamDist")), range * 1.6f);
    EXPECT_STREQ(runtime->GetAttribute("BlindTeamTime"), "10.000");
    EXPECT_STREQ(runtime->GetAttribute("CriticalTeamTime"), "20.000");
}

TEST_F(InfectionZones, NoBandForAZoneThatIsNotHostileOrWhileGenerationIsOff)
{
    // Against the player's belong 1, a zone of 1 has relation 4 and a zone of 3 has relation 2.
    // Neither is the 1 of enemies, so the expired time-out brings no band.
    for (int belong : {1, 3}) {
        zone->SetBelong(belong);
        zone->ResetTimeOut();
        Step(0.1f);
        EXPECT_EQ(BandSize(), 0) << belong;
        EXPECT_GT(zone->GetDropOutTime(), 0.0f) << "the zone tries again";
    }
    zone->SetBelong(2);
    InfectionZone::SetGenerationAllowed(false);
    zone->ResetTimeOut();
    Step(0.1f);
    EXPECT_EQ(BandSize(), 0);
    InfectionZone::SetGenerationAllowed(true);
    // No second reset is needed: the refused attempt left the time-out expired, so the first step
    // after the switch is on again generates.
    Step(0.1f);
    EXPECT_EQ(BandSize(), 2);
}

}  // namespace
}  // namespace infectionzonetest
