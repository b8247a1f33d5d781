// The road network of a level. Roads are not part of the terrain mesh: the road map places road
// nodes (RoadNode.h) on the terrain, each naming its neighbours, and between a node and its next
// node one road piece is laid: a model of the node's road set (RoadSet.h) bent along the curve
// through the nodes, draped over the terrain and welded without cracks to the pieces around it.
// The same bent triangles are the piece's collision mesh (GeomObjectRoad), linked into the
// landscape's collision cells.
//
// The World drives the manager (IWorldRoads): at a level load Init, LoadRoadSets (Roads.xml)
// and LoadRoads (the road map), which connects the nodes and builds every piece (BuildAll);
// each frame the landscape's visibility update stamps the visible nodes (MarkVisibleNodes) and
// every pass that draws a list of landscape cells draws their road pieces (Render, kinds 0 main,
// 1 shadows, 2 projectors, 3 detail shadows, 4 point lights, 5 particle splats); the
// landscape's collision teardown unlinks and frees the geoms, and Unload clears the network.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/cvar/CVar.h"
#include "Core/math/CVector.h"
#include "Engine/landscape/roads/RoadSet.h"
#include "Engine/world/WorldServices.h"

#include <array>
#include <cstdint>

class RoadNode;
class World;

namespace tkx {
class IEffect;
namespace cmn {
class XmlFile;
class XmlNode;
}  // namespace cmn
}  // namespace tkx

class RoadManager final : public IWorldRoads {
public:
    static constexpr int kDrawnReserve = 400;

    explicit RoadManager(World& world);
    ~RoadManager() override;
    RoadManager(const RoadManager&) = delete;
    RoadManager& operator=(const RoadManager&) = delete;

    // The root of the network (a plain RoadNode whose children are the nodes).
    void Init() override;
    // The road-set file; false (the sets kept) when it cannot be read.
    bool LoadRoadSets(const CStr& path) override;
    // The road map's nodes under the root, then BuildAll; false when the file cannot be read,
    // parsed or has no root element "Roads".
    bool LoadRoads(const CStr& path) override;
    // The nodes, the sets, the root and the covered cells.
    void Clear() override;
    void UnlinkGeomsFromCells() override;
    void ReleaseGeoms() override;
    void MarkVisibleNodes() override;
    // The visible nodes of the cells (keys column + row x 65536) once each, in the pass of the
    // kind; false when there is nothing to draw with (no covered cells or no road set).
    bool Render(const tkx::Vector<int32_t>& cells, int kind, const IRoadNodeFilter* filter) override;

    // The nodes as a road map; false, logged, when the file cannot be written.
    bool SaveRoads(const CStr& path);
    // ConnectNodes, then the pieces in kind order (crossings and T-junctions, end caps,
    // straight pieces), then the covered cells.
    void BuildAll();
    // Links, twins, piece kinds, mirroring, clamped model and skin numbers, side offsets.
    void ConnectNodes();
    // Rebuilds the pieces of the nodes (connecting all nodes again first when asked) and the
    // covered cells.
    void RebuildNodes(tkx::Vector<RoadNode*> nodes, bool reconnect);
    // Builds the node's piece: positions, buffers, collision wrapper, bounds and sphere; a node
    // without a next node, a road set or a model of its kind gets none.
    void BuildNodeGeometry(RoadNode& node);
    // The neighbour across the side (0..3) and its border vertex index; true when q was written.
    bool GetNeighbourEdgeVertex(const RoadNode& node, int index, int side, CVector& q) const;
    // Entry index of the border b of a built neighbour; true when q was written.
    bool GetEdgeVertex(const RoadNode* neighbour, int index, int border, CVector& q) const;
    // Indexes the built pieces by landscape cell and links their geoms into the collision cells.
    void BuildCoveredCells();
    // Takes the node's geom out of the collision cells of its rectangle.
    void UnlinkNodeFromCells(RoadNode& node);
    // The point nearest to (x, z) on the line parallel to the node's piece at half its kind's
    // width on its left; (x, z) unchanged without a next node.
    void GetRoadEdgePoint(const RoadNode& node, float& x, float& z) const;

    int GetRoadSetIndex(const CStr& name) const;
    // "" for an index outside the sets.
    CStr GetRoadSetName(int index) const;
    // Null for an index outside the sets.
    RoadSet* GetRoadSet(int index) const;
    int GetRoadSetCount() const { return int(m_roadSets.size()); }
    // The node's kind record in its road set; null without a set.
    const RoadKindModels* GetKindModels(const RoadNode& node) const;
    // The model the node draws (its kind's, ModelNum); null without one.
    tkx::AnimatedModel* GetNodeModel(const RoadNode& node) const;

    RoadNode* GetRoot() const { return m_roadRoot; }
    World& GetWorld() const { return m_world; }
    // The nodes whose piece overlaps landscape cell (column, row); null outside the index.
    const tkx::Vector<RoadNode*>* GetCoveredCell(int column, int row) const;
    // 2 when shadow maps are in use and the cell's sphere is within g_shadowMapDist2 of the
    // camera, else 0.
    int GetCellShadowLevel(int column, int row) const;
    // The draw constants of the frame, each marked to be written once per Render call.
    void PrepareShaderConstants();
    // The effect of the pass for the node over the cell, with its cell textures and the
    // constants still to be written; null when the node's material has none.
    tkx::IEffect* SelectEffect(int kind, const RoadNode& node, int column, int row, int shadowLevel);
    void SetShadowParams(tkx::IEffect& effect);

private:
    void ClearRoadSets();
    // The set's attributes and items; an item whose model does not load is left out, logged.
    void ReadRoadSet(RoadSet& set, tkx::cmn::XmlFile& file, tkx::cmn::XmlNode& node);
    void LoadSetItems(RoadSet& set, tkx::cmn::XmlFile& file, tkx::cmn::XmlNode& setNode);
    void FindTwins();
    void ConnectNode(RoadNode& node);
    void BuildInKindOrder(const tkx::Vector<RoadNode*>& nodes);
    // The neighbour P across the side and the link slot under which P holds the node it faces.
    bool FindNeighbourBorder(const RoadNode& node, int side, const RoadNode*& neighbour, int& border) const;
    void ReportUnequalBorders(const RoadNode& node, const RoadKindModels& kind, int model) const;
    void FreeNodeGeom(RoadNode& node);
    void FreeCoveredCells();
    void WriteOnceConstants(tkx::IEffect& effect);
    void DrawNode(RoadNode& node, int kind, int column, int row, int shadowLevel);

    World& m_world;
    tkx::Vector<tkx::Vector<RoadNode*>> m_coveredCells;
    int m_coveredSide = 0;
    RoadNode* m_roadRoot = nullptr;
    tkx::Vector<RoadSet*> m_roadSets;

    // The draw constants and their flags.
    CVector m_ambient{0.0f, 0.0f, 0.0f};
    CVector m_sunColor{0.0f, 0.0f, 0.0f};
    CVector m_fogTerm{0.0f, 0.0f, 0.0f};
    std::array<float, 4> m_viewPlane{};
    std::array<float, 4> m_shadowParams{};
    std::array<float, 3> m_shadowParams2{};
    bool m_ambientDirty = false;
    bool m_sunColorDirty = false;
    bool m_fogTermDirty = false;
    bool m_fogPlaneDirty = false;
    bool m_shadowDirty = false;
    int m_trianglesDrawn = 0;
};
