// One frame of scene changes: 100 nodes per subtree (a top node, 9 children, 10 grandchildren
// each), 10 000 nodes in 100 subtrees and 40 000 in 400, 10 % of them moved per frame, then
// SceneGraph::Purge and Update; against a flat loop over arrays that rebuilds the same local
// matrices and the same local x parent products (the moved nodes and everything below them) for
// the same moves. The pairs run side by side per size; "per_node" is the time per node, the
// figure that stays constant when the cost grows with the scene.
#include "Core/math/CMatrix.h"
#include "Core/math/Quaternion.h"
#include "Engine/scene/SceneGraph.h"
#include "support/SceneWorldDouble.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int kChildren = 9;
constexpr int kGrandchildren = 10;
constexpr int kNodesPerSubtree = 1 + kChildren + kChildren * kGrandchildren;


// A fixed sequence of node indices to move, the same for both forms.
std::vector<int> MoveSequence(int frames, int nodes)
{
    std::vector<int> indices;
    uint32_t state = 12345u;
    for (int i = 0; i < frames * (nodes / 10); ++i) {
        state = state * 1664525u + 1013904223u;
        indices.push_back(static_cast<int>((state >> 8) % static_cast<uint32_t>(nodes)));
    }
    return indices;
}

CVector Offset(int frame, int index)
{
    return {static_cast<float>(index % 17), static_cast<float>(frame % 5), static_cast<float>(index % 3)};
}

// The nodes in tree order: parents come before their children.
std::vector<int> ParentIndices(int subtrees)
{
    std::vector<int> parents;
    for (int s = 0; s < subtrees; ++s) {
        const int top = static_cast<int>(parents.size());
        parents.push_back(-1);
        for (int c = 0; c < kChildren; ++c) {
            const int child = static_cast<int>(parents.size());
            parents.push_back(top);
            for (int g = 0; g < kGrandchildren; ++g)
                parents.push_back(child);
        }
    }
    return parents;
}

constexpr int kFrames = 64;

void Report(benchmark::State& state, int nodes, int movedPerFrame)
{
    state.SetItemsProcessed(state.iterations() * movedPerFrame);
    state.counters["per_node"] = benchmark::Counter(double(state.iterations()) * nodes,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void SceneGraphFrame(benchmark::State& state)
{
    const int nodeCount = static_cast<int>(state.range(0)) * kNodesPerSubtree;
    const int movedPerFrame = nodeCount / 10;
    testsupport::SceneWorldDouble world;
    world.levelSize = 0;
    const std::vector<int> parents = ParentIndices(static_cast<int>(state.range(0)));
    std::vector<SgNode*> nodes;
    for (int i = 0; i < nodeCount; ++i) {
        auto* node = new SgNode();
        (parents[i] < 0 ? world.graph.GetRoot() : nodes[parents[i]])->AddChild(node);
        node->SetRotation({0.0f, 0.38268343f, 0.0f, 0.92387953f});
        nodes.push_back(node);
    }
    world.graph.Purge();
    world.graph.Update(false);
    const std::vector<int> moves = MoveSequence(kFrames, nodeCount);
    int frame = 0;
    for (auto _ : state) {
        const int* move = &moves[(frame % kFrames) * movedPerFrame];
        for (int i = 0; i < movedPerFrame; ++i)
            nodes[move[i]]->SetOrigin(Offset(frame, move[i]));
        world.graph.Purge();
        world.graph.Update(false);
        benchmark::DoNotOptimize(nodes[0]->GetWorldMatrix());
        ++frame;
    }
    Report(state, nodeCount, movedPerFrame);
}

void FlatLoopFrame(benchmark::State& state)
{
    constexpr uint8_t kMoved = 1;
    constexpr uint8_t kBelowMoved = 2;
    const int nodeCount = static_cast<int>(state.range(0)) * kNodesPerSubtree;
    const int movedPerFrame = nodeCount / 10;
    const std::vector<int> parents = ParentIndices(static_cast<int>(state.range(0)));
    std::vector<CVector> positions(nodeCount, CVector(0.0f, 0.0f, 0.0f));
    const Quaternion rotation{0.0f, 0.38268343f, 0.0f, 0.92387953f};
    std::vector<CMatrix> local(nodeCount, rotation.ToMatrix());
    std::vector<CMatrix> world(nodeCount, CMatrix::Identity());
    std::vector<uint8_t> dirty(nodeCount, 0);
    const std::vector<int> moves = MoveSequence(kFrames, nodeCount);
    int frame = 0;
    for (auto _ : state) {
        const int* move = &moves[(frame % kFrames) * movedPerFrame];
        for (int i = 0; i < movedPerFrame; ++i) {
            positions[move[i]] = Offset(frame, move[i]);
            dirty[move[i]] = kMoved;
        }
        for (int i = 0; i < nodeCount; ++i) {
            const int parent = parents[i];
            if (parent >= 0 && dirty[parent])
                dirty[i] |= kBelowMoved;
            if (!dirty[i])
                continue;
            if (dirty[i] & kMoved) {
                CMatrix m = rotation.ToMatrix();
                m.m41 = positions[i].x;
                m.m42 = positions[i].y;
                m.m43 = positions[i].z;
                local[i] = m;
            }
            world[i] = parent >= 0 ? CMatrix::Multiply(local[i], world[parent]) : local[i];
        }
        for (int i = 0; i < nodeCount; ++i)
            dirty[i] = 0;
        benchmark::DoNotOptimize(world[0]);
        ++frame;
    }
    Report(state, nodeCount, movedPerFrame);
}

}  // namespace

// Both forms at one size (the argument counts the subtrees), then both at the other.
BENCHMARK(SceneGraphFrame)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(FlatLoopFrame)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(SceneGraphFrame)->Arg(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(FlatLoopFrame)->Arg(400)->Unit(benchmark::kMicrosecond);

namespace {

// Interleaved repetitions finish in a shuffled order; the results are shown in the order of
// registration, so that each size's pair stands side by side.
class RegistrationOrderReporter : public benchmark::ConsoleReporter {
public:
    RegistrationOrderReporter() : ConsoleReporter(OO_None) {}
    void ReportRuns(const std::vector<Run>& runs) override { m_runs.insert(m_runs.end(), runs.begin(), runs.end()); }
    void Finalize() override
    {
        std::stable_sort(m_runs.begin(), m_runs.end(),
                         [](const Run& a, const Run& b) { return a.family_index < b.family_index; });
        ConsoleReporter::ReportRuns(m_runs);
        ConsoleReporter::Finalize();
    }

private:
    std::vector<Run> m_runs;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RegistrationOrderReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
