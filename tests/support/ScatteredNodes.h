// Scenes of many nodes scattered over a level the same way every run, for benchmarks and tests.
#pragma once
#include "Engine/scene/SceneGraph.h"
#include "support/SceneWorldDouble.h"

#include <cstdint>
#include <vector>

namespace testsupport {

// A repeatable stream of numbers in [0, 1): a linear congruential generator.
class UnitRandom {
public:
    explicit UnitRandom(uint32_t seed = 12345u) : m_state(seed) {}
    float Next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return float(m_state >> 8) / float(1u << 24);
    }

private:
    uint32_t m_state;
};

// Adds count nodes of type Node under the graph's root at random places (x, height, z) with x and
// z in [0, side), each linked into the grid, then purges and updates the graph.
template <class Node>
std::vector<SgNode*> ScatterNodes(SceneWorldDouble& world, int count, float side, float height, UnitRandom& random)
{
    std::vector<SgNode*> nodes;
    nodes.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto* node = new Node;
        world.graph.GetRoot()->AddChild(node);
        const float x = random.Next() * side;
        node->SetOrigin({x, height, random.Next() * side});
        world.graph.LinkToGrid(node);
        nodes.push_back(node);
    }
    world.graph.Purge();
    world.graph.Update(false);
    return nodes;
}

}  // namespace testsupport
