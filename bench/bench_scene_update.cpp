// One frame of scene changes: 10 000 nodes in 100 subtrees (a top node, 9 children, 10
// grandchildren each), 10 % of them moved per frame, then SceneGraph::Purge and Update; against
// a flat loop over arrays that rebuilds the same local matrices and the same local x parent
// products (the moved nodes and everything below them) for the same moves.
#include "Core/math/CMatrix.h"
#include "Core/math/Quaternion.h"
#include "Engine/scene/SceneGraph.h"
#include "support/SceneWorldDouble.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kSubtrees = 100;
constexpr int kChildren = 9;
constexpr int kGrandchildren = 10;
constexpr int kNodes = kSubtrees * (1 + kChildren + kChildren * kGrandchildren);
constexpr int kMovedPerFrame = kNodes / 10;


// A fixed sequence of node indices to move, the same for both forms.
std::vector<int> MoveSequence(int frames)
{
    std::vector<int> indices;
    uint32_t state = 12345u;
    for (int i = 0; i < frames * kMovedPerFrame; ++i) {
        state = state * 1664525u + 1013904223u;
        indices.push_back(static_cast<int>((state >> 8) % kNodes));
    }
    return indices;
}

CVector Offset(int frame, int index)
{
    return {static_cast<float>(index % 17), static_cast<float>(frame % 5), static_cast<float>(index % 3)};
}

// The nodes in tree order: parents come before their children.
std::vector<int> ParentIndices()
{
    std::vector<int> parents;
    for (int s = 0; s < kSubtrees; ++s) {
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

void SceneGraphFrame(benchmark::State& state)
{
    testsupport::SceneWorldDouble world;
    world.levelSize = 0;
    const std::vector<int> parents = ParentIndices();
    std::vector<SgNode*> nodes;
    for (int i = 0; i < kNodes; ++i) {
        auto* node = new SgNode();
        (parents[i] < 0 ? world.graph.GetRoot() : nodes[parents[i]])->AddChild(node);
        node->SetRotation({0.0f, 0.38268343f, 0.0f, 0.92387953f});
        nodes.push_back(node);
    }
    world.graph.Purge();
    world.graph.Update(false);
    const std::vector<int> moves = MoveSequence(kFrames);
    int frame = 0;
    for (auto _ : state) {
        const int* move = &moves[(frame % kFrames) * kMovedPerFrame];
        for (int i = 0; i < kMovedPerFrame; ++i)
            nodes[move[i]]->SetOrigin(Offset(frame, move[i]));
        world.graph.Purge();
        world.graph.Update(false);
        benchmark::DoNotOptimize(nodes[0]->GetWorldMatrix());
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * kMovedPerFrame);
}

void FlatLoopFrame(benchmark::State& state)
{
    constexpr uint8_t kMoved = 1;
    constexpr uint8_t kBelowMoved = 2;
    const std::vector<int> parents = ParentIndices();
    std::vector<CVector> positions(kNodes, CVector(0.0f, 0.0f, 0.0f));
    const Quaternion rotation{0.0f, 0.38268343f, 0.0f, 0.92387953f};
    std::vector<CMatrix> local(kNodes, rotation.ToMatrix());
    std::vector<CMatrix> world(kNodes, CMatrix::Identity());
    std::vector<uint8_t> dirty(kNodes, 0);
    const std::vector<int> moves = MoveSequence(kFrames);
    int frame = 0;
    for (auto _ : state) {
        const int* move = &moves[(frame % kFrames) * kMovedPerFrame];
        for (int i = 0; i < kMovedPerFrame; ++i) {
            positions[move[i]] = Offset(frame, move[i]);
            dirty[move[i]] = kMoved;
        }
        for (int i = 0; i < kNodes; ++i) {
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
        for (int i = 0; i < kNodes; ++i)
            dirty[i] = 0;
        benchmark::DoNotOptimize(world[0]);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * kMovedPerFrame);
}

}  // namespace

BENCHMARK(SceneGraphFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(FlatLoopFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
