// Navigation points: one a level and kind, each point added or removed told to the application
// at once (removal first when a point displaces another), the side quests' slot kept, the ids
// from 0 again after a clear, and the saved points read back through the name tables.
#include "Game/UiMisc/NavPointManager.h"

#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Game/GameFixture.h"
#include "GameLogic/Objects/Base/GameXml.h"

#include <memory>
#include <string>
#include <vector>

namespace navpointtest {
namespace {

using gametest::SentEvent;

std::unique_ptr<NavPoint> Location(int type, const char* level)
{
    auto point = std::make_unique<NavPoint>();
    point->navPointType = type;
    point->levelName = level;
    point->coordinate = CVector(1, 2, 3);
    return point;
}

class NavPoints : public gametest::GameTest {
protected:
    // The point notices sent since the last call, as (event, point id, point kind).
    std::vector<SentEvent> Notices()
    {
        std::vector<SentEvent> notices;
        for (const tkx::ApplicationEvent& event : game.received)
            if (event.m_type == NavPointManager::kPointAddedEvent || event.m_type == NavPointManager::kPointRemovedEvent)
                notices.push_back({event.m_type, event.m_payload.i[0], event.m_payload.i[3]});
        game.received.clear();
        return notices;
    }

    NavPointManager points;
};

TEST_F(NavPoints, ASecondMainPointOfALevelDisplacesTheFirst)
{
    EXPECT_EQ(points.Add(Location(NavPoint::MAIN_QUEST, "demo")), 0);
    EXPECT_EQ(points.Add(Location(NavPoint::USER_LOCATION, "demo")), 1);
    EXPECT_EQ(points.Add(Location(NavPoint::MAIN_QUEST, "demo2")), 2);
    Notices();
    EXPECT_EQ(points.Add(Location(NavPoint::MAIN_QUEST, "demo")), 3);
    EXPECT_EQ(Notices(), (std::vector<SentEvent> {{65667, 0, NavPoint::MAIN_QUEST}, {65666, 3, NavPoint::MAIN_QUEST}}))
        << "the old point's removal first";
    EXPECT_EQ(points.GetPointsOfLevel("demo"), (std::vector<int> {1, 3}));

    EXPECT_EQ(points.Add(Location(NavPoint::kNoType, "demo")), -1);
    EXPECT_EQ(points.Add(Location(NavPoint::MAIN_QUEST, "")), -1);
    EXPECT_EQ(points.Add(nullptr), -1);
    EXPECT_TRUE(Notices().empty()) << "a refusal tells nothing";

    // The side quests' slot is kept unless the caller replaces.
    EXPECT_EQ(points.Create(NavPoint::kNoObject, NavPoint::USER_QUEST, "demo", -1, false), 4);
    EXPECT_EQ(points.Create(NavPoint::kNoObject, NavPoint::USER_QUEST, "demo", -1, false), -1);
    EXPECT_EQ(points.Create(NavPoint::kNoObject, NavPoint::USER_QUEST, "demo", -1, true), 5);
    EXPECT_EQ(points.Create(NavPoint::kNoObject, NavPoint::kNoType, "demo", -1, true), -1);
    EXPECT_EQ(points.GetPointsOfType("demo", NavPoint::USER_QUEST), std::vector<int> {5});

    Notices();
    points.Clear();
    EXPECT_EQ(Notices().size(), 4u) << "a clear tells each removal";
    EXPECT_EQ(points.Add(Location(NavPoint::MAIN_QUEST, "demo")), 0) << "ids from 0 again";
    EXPECT_FALSE(points.Remove(7));

    // The interface manager deletes its points without notices: their listener is going.
    auto doomed = std::make_unique<NavPointManager>();
    doomed->Add(Location(NavPoint::MAIN_QUEST, "demo"));
    Notices();
    doomed.reset();
    EXPECT_TRUE(Notices().empty());
}

TEST_F(NavPoints, TheSavedPointsComeBackWithNewIds)
{
    points.Add(Location(NavPoint::MAIN_QUEST, "demo"));
    points.Add(Location(NavPoint::USER_LOCATION, "demo"));
    ref_ptr<tkx::cmn::XmlFile> file(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<tkx::cmn::XmlNode> node(file->CreateNode(tkx::cmn::XML_ELEMENT, "NavPointManager"));
    ASSERT_TRUE(points.WriteToXml(file.get(), node.get()));
    ref_ptr<tkx::cmn::XmlNode> first = ai::FirstChildElement(file.get(), node.get(), "NavPoint");
    EXPECT_STREQ(first->GetAttribute("NavPointType"), "MAIN_QUEST");
    EXPECT_STREQ(first->GetAttribute("ObjectType"), "");
    EXPECT_STREQ(first->GetAttribute("ObjectId"), "-1");
    EXPECT_STREQ(first->GetAttribute("Coordinate"), "1.000 2.000 3.000");

    // A second main point of the level, then one of no known kind and one far out of range.
    ref_ptr<tkx::cmn::XmlNode> again = ai::NewElement(file.get(), "NavPoint");
    again->SetAttribute("NavPointType", "MAIN_QUEST");
    again->SetAttribute("LevelName", "demo");
    again->SetAttribute("Coordinate", "7 8 9");
    node->AppendChild(again.get());
    ref_ptr<tkx::cmn::XmlNode> unknown = ai::NewElement(file.get(), "NavPoint");
    unknown->SetAttribute("NavPointType", "main_quest");
    unknown->SetAttribute("LevelName", "demo2");
    node->AppendChild(unknown.get());
    ref_ptr<tkx::cmn::XmlNode> huge = ai::NewElement(file.get(), "NavPoint");
    huge->SetAttribute("NavPointType", "USER_LOCATION");
    huge->SetAttribute("LevelName", "demo2");
    huge->SetAttribute("ObjectId", "99999999999");
    node->AppendChild(huge.get());

    NavPointManager loaded;
    EXPECT_FALSE(loaded.ReadFromXml(file.get(), node.get()));
    EXPECT_EQ(log.LetterOf("NavPointManager was loaded with errors"), 'I');
    EXPECT_EQ(loaded.GetPointsOfLevel("demo"), (std::vector<int> {1, 2})) << "the second main point displaced the first";
    EXPECT_EQ(loaded.GetPoint(2)->coordinate.z, 9.0f);
    EXPECT_EQ(loaded.GetPoint(1)->navPointType, NavPoint::USER_LOCATION);
    const std::vector<int> far = loaded.GetPointsOfLevel("demo2");
    ASSERT_EQ(far.size(), 1u) << "the unknown kind rejected";
    EXPECT_EQ(loaded.GetPoint(far[0])->objectId, -1) << "an id out of range is not read";
    EXPECT_FALSE(loaded.ReadFromXml(file.get(), nullptr));
}

}  // namespace
}  // namespace navpointtest
