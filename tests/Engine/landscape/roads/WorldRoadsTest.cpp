/*
 * Loads a small level into a World that was given no road service and checks that the World fills
 * a road network of its own. One node's geometry must also turn up in a collision cell of the
 * landscape, so the network and the landscape have to work on the same World.
 */
#include "Engine/landscape/CollisionCell.h"
#include "Engine/level/Level.h"

#include "RoadFixture.h"

namespace worldroadstest {

using roadtest::PieceSpec;

class WorldRoads : public roadtest::RoadTest {};

TEST_F(WorldRoads, AWorldWithoutARoadServiceLoadsTheLevelsRoadsIntoItsOwnNetwork)
{
    WorldServices services = doubles.Services();
    services.roads = nullptr;
    auto own = std::make_unique<World>(services);
    auto* network = dynamic_cast<RoadManager*>(own->GetRoads());
    ASSERT_NE(nullptr, network);
    environment.Files().Write("Roads.xml", DemoSets());
    environment.Files().Write("roadMap.xml", MapXml(Chain({{40, 60}, {80, 60}})));
    test::LevelFixtureSpec spec;
    spec.waterForm = test::LevelFixtureSpec::WaterForm::Map;
    const std::string folder = environment.Files().path().string();
    // The lambda reads folder by reference while WriteLevelFixture runs, so m_path names the
    // directory that already holds both XML files.
    spec.adjust = [&](Level& level) { level.m_path = folder.c_str(); level.m_roadMap = "roadMap.xml"; };
    ASSERT_TRUE(own->Load(test::WriteLevelFixture(Folder(), spec, "own").c_str(), camera, true));
    ASSERT_EQ(2, network->GetRoot()->GetChildCount());
    const auto* first = static_cast<RoadNode*>(network->GetRoot()->GetFirstChild());
    ASSERT_NE(nullptr, first->m_geom);
    EXPECT_EQ(1u, own->GetLandscape().GetCollisionCell(0, 0)->m_geomObjects.count(first->m_geom));
    // Destroyed while loaded: the network leaves the collision cells before the landscape goes.
    own.reset();
}

}  // namespace worldroadstest
