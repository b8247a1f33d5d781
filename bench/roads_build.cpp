// The road network's building: RoadManager::BuildAll (connecting the nodes with their all-pairs
// twin search, laying every piece along its curve on the terrain with the border lookups of its
// neighbours, filling the pool fields and the collision meshes, indexing the cells) over
// generated networks of 100 and 2000 nodes, against the baseline of copying the same models'
// vertex blocks once per piece, in the same run. The networks are chains of ten nodes 40 units
// apart over a flat fixture level of 16 x 16 cells; the pieces are the demo straight piece and
// end cap; the device is the recording backend (no GL). "Time" is the wall clock per BuildAll;
// compare BuildAll with VertexCopy at each size, and the growth from 100 to 2000 nodes (the twin
// search is quadratic).
#include "Engine/landscape/roads/RoadManager.h"
#include "Engine/landscape/roads/RoadNode.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/world/World.h"
#include "Physics/PhysicsLibrary.h"
#include "support/world/LevelFixture.h"
#include "support/world/WorldDoubles.h"
#include "support/world/WorldEnvironment.h"
#include "tools/modelgen/DemoModels.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kChainLength = 10;
constexpr int kLevelSize = 16;

struct Network {
    explicit Network(int nodes) : world(doubles.Services()), roads(world)
    {
        phys::StartLibrary();
        test::LevelFixtureSpec spec;
        spec.levelSize = kLevelSize;
        spec.waterForm = test::LevelFixtureSpec::WaterForm::Map;
        const std::string folder = environment.Files().path().string();
        CameraParams camera;
        loaded = world.Load(test::WriteLevelFixture(folder, spec).c_str(), camera, true);
        const std::string straight = Model("straight.sam", modelgen::MakeRoadPiece(false));
        const std::string end = Model("end.sam", modelgen::MakeRoadPiece(true));
        roads.Init();
        loaded = loaded && roads.LoadRoadSets(environment.Files()
                                                  .Write("Roads.xml", "<Roads><Set name=\"demo\"><Item model=\"" +
                                                                          straight + "\"/><Item model=\"" + end +
                                                                          "\" type=\"3\"/></Set></Roads>")
                                                  .c_str());
        loaded = loaded && roads.LoadRoads(environment.Files().Write("roadMap.xml", MapXml(nodes)).c_str());
    }
    ~Network()
    {
        roads.Clear();
        world.Unload();
    }
    std::string Model(const std::string& name, const draftwriter::Model& model)
    {
        const std::string path = environment.Files() / name;
        draftwriter::Encode(model).Write(path);
        return path;
    }
    static std::string MapXml(int nodes)
    {
        std::string xml = "<Roads>";
        for (int i = 0; i < nodes; ++i) {
            const int chain = i / kChainLength, place = i % kChainLength;
            const float x = 20.0f + float(chain % 4) * 480.0f + float(place) * 40.0f;
            const float z = 20.0f + float(chain / 4) * 30.0f;
            xml += "<RoadNode class=\"RoadNode\" name=\"n" + std::to_string(i) + "\" roadset=\"demo\" org=\"" +
                   std::to_string(x) + " 0 " + std::to_string(z) + "\"";
            if (place + 1 < kChainLength && i + 1 < nodes)
                xml += " FwdZLink=\"n" + std::to_string(i + 1) + "\"";
            if (place > 0)
                xml += " BackZLink=\"n" + std::to_string(i - 1) + "\"";
            xml += "/>";
        }
        return xml + "</Roads>";
    }

    test::WorldEnvironment environment{nullptr, "roads_build.log"};
    test::WorldDoubles doubles;
    World world;
    RoadManager roads;
    bool loaded = false;
};

Network* NetworkFor(benchmark::State& state)
{
    static std::map<int, std::unique_ptr<Network>> networks;
    std::unique_ptr<Network>& network = networks[int(state.range(0))];
    if (!network)
        network = std::make_unique<Network>(int(state.range(0)));
    if (!network->loaded) {
        state.SkipWithError("the road network did not load");
        return nullptr;
    }
    return network.get();
}

void BuildAll(benchmark::State& state)
{
    Network* network = NetworkFor(state);
    if (!network)
        return;
    for (auto _ : state)
        network->roads.BuildAll();
    state.counters["nodes"] = double(state.range(0));
}

// The vertex blocks of the pieces' models copied, one per node with a next node.
void VertexCopy(benchmark::State& state)
{
    Network* network = NetworkFor(state);
    if (!network)
        return;
    std::vector<const tkx::ModelMesh*> meshes;
    for (Object* child = network->roads.GetRoot()->GetFirstChild(); child; child = child->GetNextSibling()) {
        const auto* node = static_cast<const RoadNode*>(child);
        if (node->m_links[RoadNode::kFwdZ])
            if (const tkx::AnimatedModel* model = network->roads.GetNodeModel(*node))
                meshes.push_back(&model->m_Meshes.front());
    }
    std::vector<uint8_t> target;
    for (auto _ : state)
        for (const tkx::ModelMesh* mesh : meshes) {
            target.resize(mesh->vertices.size());
            std::memcpy(target.data(), mesh->vertices.data(), mesh->vertices.size());
            benchmark::DoNotOptimize(target.data());
        }
    state.counters["nodes"] = double(state.range(0));
}

}  // namespace

BENCHMARK(BuildAll)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(VertexCopy)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
