// One view's collection on a level of 64 x 64 cells with 5 000 nodes spread over it and a
// frustum (a wedge from the eye at the level's corner) that covers a third of the level:
// SceneGraph::UpdateVisibilityGrid with its reset (distance rings), CullGridByFrustum and the
// collection walk, against brute-force sphere tests of every node with the same frustum (the
// same two tests CollectNode makes), in the same run. The grid's walk stops at the rings of the
// view distance (12 cells); the counters say how many nodes each form found.
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/math/AABB.h"
#include "Engine/scene/ISceneLandscape.h"
#include "Engine/scene/NodeClassSlots.h"
#include "Engine/scene/SceneGraph.h"
#include "dxrender9/CDevice.h"
#include "support/FlatLandscape.h"
#include "support/HeadlessApplication.h"
#include "support/PlaneFrustum.h"
#include "support/ScatteredNodes.h"
#include "support/SceneWorldDouble.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int kLevelCells = 64;
constexpr int kNodes = 5000;
constexpr float kLevelSide = 128.0f * kLevelCells;

class EyeDevice final : public tkx::CDevice {
public:
    const CVector* GetEyePosition() override { return &eye; }
    const CVector* GetCameraPosition() override { return &eye; }
    CVector eye{10.0f, 50.0f, 10.0f};
};

// A model-sized node: a box of 10 units a side.
class BenchNode final : public SgNode {
public:
    tkx::Class* GetClass() const override { return &s_benchClass; }
    void ComputeLocalBounds(CVector& min, CVector& max) override
    {
        min.Set(-5.0f, -5.0f, -5.0f);
        max.Set(5.0f, 5.0f, 5.0f);
    }
    static tkx::Class s_benchClass;
};

tkx::Class BenchNode::s_benchClass = {"BenchNode", sizeof(BenchNode), nullptr, &SgNode::StaticClass};

// The wedge between the directions (1, 2/3) and (2/3, 1) from the level's corner covers a third
// of the level.
testsupport::PlaneFrustum Wedge(const CVector& eye)
{
    const auto plane = [&eye](float nx, float nz) {
        const float length = std::sqrt(nx * nx + nz * nz);
        const CVector normal(nx / length, 0.0f, nz / length);
        return testsupport::PlaneFrustum::Plane{normal, normal.Dot(eye)};
    };
    return testsupport::PlaneFrustum({plane(2.0f / 3.0f, -1.0f), plane(-1.0f, 2.0f / 3.0f)});
}

struct Scene {
    Scene()
    {
        world.levelSize = kLevelCells;
        // Drawn on the benchmark's own thread.
        CVAR(mt_render_in_separate_thread).SetFromString("no", true);
        RegisterNodeClass(&BenchNode::s_benchClass);
        testsupport::UnitRandom random;
        nodes = testsupport::ScatterNodes<BenchNode>(world, kNodes, kLevelSide, 0.0f, random);
    }

    testsupport::FlatLandscape landscape;
    testsupport::SceneWorldDouble world{&landscape};
    EyeDevice device;
    testsupport::DeviceApplication app{&device, "bench_collect.log"};
    std::vector<SgNode*> nodes;
};

void GridCollection(benchmark::State& state)
{
    Scene scene;
    testsupport::PlaneFrustum frustum = Wedge(scene.device.eye);
    SceneGraph& graph = scene.world.graph;
    int collected = 0;
    for (auto _ : state) {
        graph.UpdateVisibilityGrid(true, nullptr, false);
        graph.CullGridByFrustum(&frustum, 1);
        graph.UpdateVisibilityGrid(false, &frustum, true);
        collected = graph.GetClassCount(NodeClassSlot(scene.nodes[0]));
        frustum.classifiedMasks.clear();
        graph.Update(false);
    }
    state.counters["collected"] = collected;
}
BENCHMARK(GridCollection);

void BruteForceSpheres(benchmark::State& state)
{
    Scene scene;
    testsupport::PlaneFrustum frustum = Wedge(scene.device.eye);
    int visible = 0;
    for (auto _ : state) {
        visible = 0;
        for (SgNode* node : scene.nodes) {
            const CVector& centre = node->GetRenderWorldCenter();
            const float radius = node->GetRadius();
            visible += frustum.IsSphereVisible(centre, 2.0f * radius) && frustum.IsSphereVisible(centre, radius);
        }
        benchmark::DoNotOptimize(visible);
    }
    state.counters["collected"] = visible;
}
BENCHMARK(BruteForceSpheres);

}  // namespace

BENCHMARK_MAIN();
