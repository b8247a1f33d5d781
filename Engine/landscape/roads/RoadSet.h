// A road set is one look of road, read from a "Set" element of the road-set file (Roads.xml):
// its name, the models of the four piece kinds (straight piece, T-junction, crossing, end cap),
// each model's border vertices and the texture of the tyre tracks left on it. A model is
// authored along +z and centred on z = 0: z = minZ is the end at the node, z = maxZ the end at
// the next node, x runs across the road (negative = left). The borders of a model are the
// vertices at maxZ (front), minZ (back), minX (left) and maxX (right); they are what a piece
// welds to the pieces around it.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"
#include "Core/stringtkx.h"

#include <array>
#include <cstdint>

namespace tkx {
class AnimatedModel;
class ModelMesh;
}  // namespace tkx

enum RoadPieceKind : int { kRoadStraight = 0, kRoadJunction = 1, kRoadCrossing = 2, kRoadEnd = 3, kRoadKindCount = 4 };

// Borders of a road model, in the order of the node's link slots.
enum RoadBorder : int { kBorderFront = 0, kBorderBack = 1, kBorderLeft = 2, kBorderRight = 3, kBorderCount = 4 };

using RoadBorderLists = std::array<tkx::Vector<int32_t>, kBorderCount>;

struct RoadKindModels {
    // Owned; a node picks one with its ModelNum.
    tkx::Vector<tkx::AnimatedModel*> m_models;
    // Per model: the distinct positions of each border, sorted (front and back by x, left and
    // right by z), and the vertices whose position repeats one of them.
    tkx::Vector<RoadBorderLists> m_edgeLists;
    tkx::Vector<RoadBorderLists> m_edgeDuplicates;
    // minX, minZ, maxX, maxZ of the first model, then its length (z) and width (x).
    float m_bounds[6] = {};

    float MinX() const { return m_bounds[0]; }
    float MaxX() const { return m_bounds[2]; }
    float Length() const { return m_bounds[4]; }
};

struct RoadSet {
    RoadSet() = default;
    // Clears and deletes the models.
    ~RoadSet();
    RoadSet(const RoadSet&) = delete;
    RoadSet& operator=(const RoadSet&) = delete;

    void ClearModels();

    CStr m_name;
    RoadKindModels m_kinds[kRoadKindCount];
    CVector m_scale{0.0f, 0.0f, 0.0f};
    CStr m_wheelTraceTexture;
    int32_t m_wheelTraceIndex = -1;
};

namespace roadset {

// Vertices closer than this to a border belong to it; on the front border, vertices closer than
// kFrontDuplicate to a listed one repeat it, elsewhere closer than kBorderTolerance.
constexpr float kBorderTolerance = 0.1f;
constexpr float kFrontDuplicate = 0.01f;

// The x and z extent of the mesh's positions: minX, minZ, maxX, maxZ, length, width.
void ComputeBounds(const tkx::ModelMesh& mesh, float bounds[6]);
// Sorts every vertex of the mesh into the border lists of the bounds (corners go to the front or
// the back), each vertex whose position repeats an earlier one of its border into duplicates.
void ClassifyBorders(const tkx::ModelMesh& mesh, const float bounds[6], RoadBorderLists& edges,
                     RoadBorderLists& duplicates);
// The position of vertex i of the mesh (its first twelve bytes).
CVector VertexPosition(const tkx::ModelMesh& mesh, int i);
// Whether the reader's first mesh can be laid as a road piece: position and normal first, the
// vertex block complete, at most 65536 vertices and every index naming one of them.
bool IsUsableRoadMesh(const tkx::AnimatedModel& model);

}  // namespace roadset
