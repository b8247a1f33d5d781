// What the projectors and point-lights servers share to add one light source to the drawn
// scene: the landscape cells in reach, their roads and the visible models that stand in them.
// The cells are those of the scene graph's ring walk around the camera below g_projectorsFarDist
// rings that are visible this frame and that the light's volume admits; the models are the
// visible, not transparent animated models listed in those cells, found with their
// descendants, that the volume admits too. Each server keeps one set of statistics for the
// process and shows them, while g_showProjectorsStats is on, at most once per frame.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/world/WorldServices.h"

#include <cstdint>
#include <functional>

class Landscape;
class World;

namespace tkx {
class IDevice;
}

// The light's reach, as each server tests it.
class LightVolume {
public:
    // The cell (x, z) with its bounding sphere.
    virtual bool ReachesCell(int x, int z, const CVector& centre, float radius) = 0;
    // A node's bounding sphere.
    virtual bool ReachesNode(const CVector& centre, float radius) = 0;

protected:
    ~LightVolume() = default;
};

// The road pieces whose bounding spheres the volume reaches.
class VolumeRoadFilter final : public IRoadNodeFilter {
public:
    explicit VolumeRoadFilter(LightVolume& volume) : m_volume(volume) {}
    bool Accept(const RoadNode& node) const override;

private:
    LightVolume& m_volume;
};

struct LitCells {
    tkx::Vector<int32_t> keys;  // x + z x 65536, in walk order
    SceneGraph::NodeSet models;
};

// The world whose landscape, roads, scene graph and effects a light pass draws with; null while
// no world is loaded.
World* LightPassWorld();

// The ring walk below rings rings: every visible cell the volume reaches is drawn, remembered
// and searched for lit models.
void WalkLitCells(World& world, int rings, LightVolume& volume, const std::function<void(int x, int z)>& drawCell,
                  LitCells& lit);
// The lit models of cell (x, z) in frame: nothing outside the level or for a cell not seen this
// frame; else the nodes of the game-unit, animated-model and plain node lists of the cell seen
// in the frame and reached by the volume, and their descendants of the same kind: animated
// models not drawn transparent in the frame.
void CollectLitModels(SceneGraph& scene, int x, int z, int frame, LightVolume& volume, SceneGraph::NodeSet& models);

// (g_projectorsFarDist - 0.5) x 128: the eye distance where the light passes have faded out.
float LightFadeDistance();

struct LightPassStatistics {
    struct Line {
        const char* name;
        float y;
    };
    Line lines[3];
    int32_t lights = 0;
    int32_t cells = 0;
    int32_t models = 0;
    int32_t lastShownFrame = -1;

    // With g_showProjectorsStats on and frame not yet shown: the three counters as text lines
    // in the statistics font, without depth, then back to 0.
    void ShowOncePerFrame(tkx::IDevice& device, int frame);
};
