// The bot path graph of a level: the points of the level's external paths, points closer than 0.1
// in x and in z merged into one, each linked to the points a bot may drive to next (both ways
// along a path, forward only along a one-way path). The game logic makes one per level start
// and builds it after the external paths are loaded; bot players draw random walks on it
// (BuildBotPath). Main thread only.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/Object.h"
#include "GameLogic/LevelManagers.h"
#include "GameLogic/PathRequest.h"

namespace ai {

class ExternalPaths;

struct BotPathPoint {
    static constexpr int MAX_NEXT_POINTS = 10;

    PathPoint position;
    int m_numNextIds = 0;
    int nextIds[MAX_NEXT_POINTS] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

    // Asserts and drops the link when the point already has MAX_NEXT_POINTS.
    void AddNext(int index);
};

using BotPathGraph = tkx::Vector<BotPathPoint>;

// The graph of the paths in the order of their names; paths of fewer than two points are left
// out. A point of a later path within 0.1 of an earlier graph point is that point (the first such
// in array order).
void BuildBotPathGraph(const ExternalPaths& paths, BotPathGraph& graph);

// A random walk of at most count points from start, its first step leaving from the linked graph
// points within 0.1 of start (else the nearest linked one); it turns back only where no other
// link exists, and ends early at a dead end. An empty graph gives start alone.
void BuildBotPath(const BotPathGraph& graph, PathPoint start, PathPoint direction, int count,
                  tkx::Vector<PathPoint>& out);

class BotPathCache final : public Object, public IBotPathCache {
public:
    // Emptied, then rebuilt from the paths (none while they are absent).
    void Build(Object* externalPaths) override;
    const BotPathGraph& GetGraph() const { return m_graph; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    BotPathGraph m_graph;
};

}  // namespace ai
