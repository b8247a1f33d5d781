// 10 000 random segments over a level of 64 x 64 cells with 2 000 model nodes (boxes of 10
// units) spread over it: SceneGraph::TraceLine with the model kind, which walks the node cells
// the segment crosses, against the brute force of SgNode::IntersectRay on every node with the
// nearest hit within the segment, in the same run. The terrain lies below every segment, so that
// both forms answer nodes only; the counters say how many segments each form found blocked.
#include "Core/cvar/EngineConfig.h"
#include "Core/Kernel.h"
#include "Engine/scene/NodeClassSlots.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "support/FlatLandscape.h"
#include "support/ScatteredNodes.h"
#include "support/SceneWorldDouble.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int kLevelCells = 64;
constexpr int kNodes = 2000;
constexpr int kSegments = 10000;
constexpr float kLevelSide = 128.0f * kLevelCells;

class BenchNode final : public SgNode {
public:
    tkx::Class* GetClass() const override { return SgAnimatedModelNode::StaticClass(); }
    void ComputeLocalBounds(CVector& min, CVector& max) override
    {
        min.Set(-5.0f, -5.0f, -5.0f);
        max.Set(5.0f, 5.0f, 5.0f);
    }
};

struct Segment {
    CVector start, end;
};

struct Scene {
    Scene()
    {
        world.levelSize = kLevelCells;
        CVAR(mt_render_in_separate_thread).SetFromString("no", true);
        RegisterNodeClass(SgAnimatedModelNode::StaticClass());
        testsupport::UnitRandom random;
        nodes = testsupport::ScatterNodes<BenchNode>(world, kNodes, kLevelSide, 10.0f, random);
        // Segments of up to 16 cells in any direction, at the nodes' height.
        for (int i = 0; i < kSegments; ++i) {
            const CVector start(random.Next() * kLevelSide, 5.0f + 10.0f * random.Next(), random.Next() * kLevelSide);
            const float angle = 6.2831853f * random.Next(), length = 2048.0f * random.Next();
            segments.push_back({start, start + CVector(std::cos(angle), 0.0f, std::sin(angle)) * length});
        }
    }

    testsupport::FlatLandscape landscape {-100.0f};
    testsupport::SceneWorldDouble world {&landscape};
    std::vector<SgNode*> nodes;
    std::vector<Segment> segments;
};

void SceneTraceLine(benchmark::State& state)
{
    Scene scene;
    const SceneGraph::KindList kinds {SgAnimatedModelNode::StaticClass()};
    int blocked = 0;
    for (auto _ : state) {
        blocked = 0;
        for (const Segment& segment : scene.segments) {
            CVector hit;
            blocked += scene.world.graph.TraceLine(hit, segment.start, segment.end, kinds, 0) != nullptr;
        }
        benchmark::DoNotOptimize(blocked);
    }
    state.counters["blocked"] = blocked;
}
BENCHMARK(SceneTraceLine)->Unit(benchmark::kMillisecond);

void BruteForceIntersectRay(benchmark::State& state)
{
    Scene scene;
    int blocked = 0;
    for (auto _ : state) {
        blocked = 0;
        for (const Segment& segment : scene.segments) {
            const CVector delta = segment.end - segment.start;
            const float length = delta.Length();
            const CVector direction = delta / std::sqrt(delta.Dot(delta) + 1.1920929e-7f);
            float best = length;
            SgNode* nearest = nullptr;
            for (SgNode* node : scene.nodes) {
                SgNode* hit = nullptr;
                const float d = node->IntersectRay(segment.start, direction, &hit);
                if (d >= 0.0f && d <= best) {
                    best = d;
                    nearest = hit;
                }
            }
            blocked += nearest != nullptr;
        }
        benchmark::DoNotOptimize(blocked);
    }
    state.counters["blocked"] = blocked;
}
BENCHMARK(BruteForceIntersectRay)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
