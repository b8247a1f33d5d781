// collision_cells_demo: the static world's collision cells at work on a small level of 4 x 4
// cells with a lake in cell (2, 1), a row of static nodes (a square mesh and a box each) and a strip of
// pass-map walls. An awake object drives across the level, one cell per frame; each frame
// prints the grid (A: active cell, . idle) and how many statics, water quads and pass-map boxes
// the physics sees enabled, then the height below the object's path as the landscape's probe
// answers it without a live world (the terrain).
//
//   build/tests/demos/collision_cells_demo
#include "Engine/CameraParams.h"
#include "Engine/landscape/CollisionCell.h"
#include "Engine/landscape/GeomObject.h"
#include "Engine/world/World.h"
#include "Physics/Geom.h"
#include "Physics/PhysicsLibrary.h"
#include "support/TestLog.h"
#include "support/world/CellObjectsDouble.h"
#include "support/world/LevelFixture.h"
#include "support/world/StaticsNode.h"
#include "support/world/WorldDoubles.h"
#include "support/world/WorldEnvironment.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

namespace {

constexpr int kLevelSize = 4;

struct EnabledCounts {
    int statics = 0, water = 0, passCells = 0;
};

EnabledCounts CountEnabled(Landscape& landscape)
{
    std::set<GeomObject*> seen;
    EnabledCounts counts;
    for (int z = 0; z < kLevelSize; ++z)
        for (int x = 0; x < kLevelSize; ++x)
            for (GeomObject* wrapper : landscape.GetCollisionCell(x, z)->m_geomObjects)
                if (seen.insert(wrapper).second && phys::GeomIsEnabled(wrapper->GetGeom())) {
                    if (wrapper->IsKindOf(GeomObjectStatics::StaticClass()))
                        ++counts.statics;
                    else if (wrapper->IsKindOf(GeomObjectWater::StaticClass()))
                        ++counts.water;
                    else
                        ++counts.passCells;
                }
    return counts;
}

}  // namespace

int main()
{
    // The environment copies the landscape's shaders from the repository.
    setenv("SKIDRAIL_SOURCE_DIR", SKIDRAIL_SOURCE_DIR, 0);
    testlog::Open();
    test::WorldEnvironment environment;
    test::WorldDoubles doubles;
    test::FakePassMap::Reads reads;
    auto passMap = std::make_unique<test::FakePassMap>(8 * kLevelSize, reads);
    for (uint32_t j = 4; j < 28; ++j)
        passMap->SetCell(20, j, j % 2 ? 1 : 2);
    doubles.resources.passMap = std::move(passMap);
    phys::StartLibrary();
    World world(doubles.Services());

    test::LevelFixtureSpec spec;
    spec.levelSize = kLevelSize;
    spec.height = [](int x, int z) { return 4.0f + 0.1f * float(x + z); };
    spec.waterForm = test::LevelFixtureSpec::WaterForm::Map;
    spec.water = [](int col, int row) { return col >= 8 && col < 12 && row >= 4 && row < 8 ? 100 : 0; };
    CameraParams camera;
    if (!world.Load(test::WriteLevelFixture(environment.Files().path().string(), spec).c_str(), camera, true)) {
        std::fprintf(stderr, "the level did not load\n");
        return 1;
    }
    Landscape& landscape = world.GetLandscape();

    test::CollisionServer server;
    server.AddSquare();
    server.AddShape(tkx::PhysicShape::BOX, {0, 1, 0}, Quaternion(), {1, 2, 1});
    std::vector<std::unique_ptr<test::StaticsNode>> nodes;
    for (int i = 0; i < kLevelSize; ++i) {
        nodes.push_back(std::make_unique<test::StaticsNode>(&server));
        nodes.back()->Place({64.0f + 128.0f * float(i), 0.0f, 64.0f + 128.0f});
        landscape.LinkNodeCollision(nodes.back().get());
    }

    test::FakeCellObjects objects;
    test::FakeCellObject car;
    car.awake = true;
    objects.objects[1] = &car;
    std::printf("frame  cells (row z = 0 first)        enabled: statics water pass-boxes   height\n");
    int x = -1, z = 1;
    for (int frame = 0; frame <= kLevelSize + 1; ++frame) {
        if (landscape.GetCollisionCell(x, z))
            landscape.GetCollisionCell(x, z)->RemoveObjectId(1);
        x = frame < kLevelSize ? frame : -1;
        if (CollisionCell* cell = landscape.GetCollisionCell(x, z))
            cell->AddObjectId(1);
        landscape.UpdateCollisionCells();
        char grid[64] = {};
        int at = 0;
        for (int row = 0; row < kLevelSize; ++row) {
            for (int col = 0; col < kLevelSize; ++col)
                grid[at++] = landscape.GetCollisionCell(col, row)->m_active ? 'A' : '.';
            grid[at++] = ' ';
        }
        const EnabledCounts counts = CountEnabled(landscape);
        const float height = landscape.TraceHeightBelow({64.0f + 128.0f * float(std::max(x, 0)), 50.0f, 192.0f}, false);
        std::printf("%5d  %-28s %16d %5d %10d   %6.2f\n", frame, grid, counts.statics, counts.water, counts.passCells,
                    height);
    }
    for (auto& node : nodes)
        landscape.UnlinkNodeCollision(node.get(), -1, -1, true);
    world.Unload();
    return 0;
}
