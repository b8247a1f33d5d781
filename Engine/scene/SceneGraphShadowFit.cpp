// The fitting of a shadow-map split (ShadowSplitFit.h): the boxes of the terrain cells and
// models around the split's depth range, clipped to the view slice, enclose the light's
// orthographic projection.
#include "Engine/scene/SceneGraph.h"

#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/timer/Timer.h"
#include "Engine/CameraParams.h"
#include "Engine/scene/ISceneLandscape.h"
#include "Engine/scene/NodeWalk.h"
#include "Engine/scene/SceneServices.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/scene/nodes/SgGameUnitNode.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/tkxapp.h"
#include "dxrender9/IDevice.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFitCellSize = scenegrid::kCellSize;
// Distance from a square cell's centre to its corner, about half the square root of two times the
// side; the ring range is widened by it so that cells are not missed at their corners.
constexpr float kHalfDiagonal = 0.707f * kFitCellSize;
constexpr float kFovDegreesToRadians = 0.017453292f;
// The item's user int that admits its models into the fitting.
constexpr int kShadowFitItemParam = 7;
constexpr int kRingLimit = 101;

// Tests a cell's bounding sphere against a depth slab along the view. The direction must have unit
// length, because the dot product is compared directly with the radius.
struct CellSphereTest {
    CVector eye;
    CVector direction;
    float nearDepth;
    float farDepth;

    bool Passes(int x, int z, float low, float high) const
    {
        const float halfCell = kFitCellSize * 0.5f;
        const CVector centre((float(x) + 0.5f) * kFitCellSize, (low + high) * 0.5f, (float(z) + 0.5f) * kFitCellSize);
        const float halfHeight = (high - low) * 0.5f;
        // Half the diagonal of the cell's box, with the horizontal half side counted twice. A half
        // side of 4 and a half height of 2 give sqrt(32 + 4) = 6.
        const float radius = std::sqrt(2.0f * halfCell * halfCell + halfHeight * halfHeight);
        const float depth = (centre - eye).Dot(direction);
        // Rejects only a sphere lying wholly outside the slab. With a far depth of 50, a centre at
        // 55 and radius 6 still passes, since 49 is not beyond 50.
        return !(depth - radius > farDepth || depth + radius < nearDepth);
    }
};

}  // namespace

// Gathers nodes whose class is exactly the given one; a derived class does not match, so callers
// make one call per class.
void SceneGraph::CollectVisibleModels(NodeSet& set, const tkx::Class* nodeClass, int x, int z, int frame)
{
    const int cells = GetLevelCells();
    // The range checks must stay ahead of the visibility lookup, which relies on short-circuiting
    // to receive only indices inside the level.
    if (x < 0 || z < 0 || x >= cells || z >= cells || (GetCellVisibility(x, z) & m_viewMask) == 0)
        return;
    const GridCell& cell = GetCell(x, z);
    for (const GridCell::NodeList& nodes : cell.classNodes)
        for (SgNode* node : nodes) {
            // A stale stamp drops the node together with everything below it; nodes below are not
            // tested for their own stamp.
            if (node->GetVisibleFrame() != frame)
                continue;
            if (node->GetClass() == nodeClass)
                set.insert(node);
            ForEachNodeBelow(node, [&](SgNode* below) {
                if (below->GetClass() == nodeClass)
                    set.insert(below);
            });
        }
}

void SceneGraph::CollectShadowFitBoxes(tkx::Vector<ShadowFitBox>& boxes, float nearDepth, float farDepth)
{
    boxes.clear();
    tkx::IDevice* device = SceneDevice();
    ISceneWorld* world = GetSceneWorld();
    ISceneLandscape* landscape = world ? world->GetLandscape() : nullptr;
    if (!device)
        return;
    // Visibility stamps are matched against the count before the current one.
    const int frame = tkx::g_Kernel->GetTimer()->GetFrameCount() - 1;
    const bool withModels = CVAR(g_shadowMapModels).GetB();
    const CMatrix& view = *device->GetViewMatrix();
    CVector direction(view.m13, view.m23, view.m33);
    direction = direction * (1.0f / std::sqrt(direction.LengthSq() + CVector::kNormalizeEpsilon));
    const CellSphereTest sphere{*device->GetEyePosition(), direction, nearDepth, farDepth};
    // In units of cells, a near depth of 5 gives trunc(4.293) - 1 = ring 3, and a far depth of 10
    // gives ceil(10.707) + 1 = 12. Near zero the result would be -1, hence the clamp.
    const int firstRing = std::max(int(std::trunc((nearDepth - kHalfDiagonal) / kFitCellSize)) - 1, 0);
    const int endRing = int(std::ceil((farDepth + kHalfDiagonal) / kFitCellSize)) + 1;
    NodeSet models;
    int x = 0, z = 0, ring = 0;
    bool visible = false;
    StartRingWalk(std::min(endRing, kRingLimit));
    while (NextRingCell(&x, &z, &visible, &ring)) {
        if (!visible || ring < firstRing)
            continue;
        // Models are gathered before the terrain test below, so they still count in a cell whose
        // own box is rejected.
        if (withModels) {
            CollectVisibleModels(models, SgGameUnitNode::StaticClass(), x, z, frame);
            CollectVisibleModels(models, SgAnimatedModelNode::StaticClass(), x, z, frame);
        }
        float low = 0.0f, high = 0.0f;
        if (landscape)
            landscape->GetCellHeightBounds(low, high, x, z);
        // Bounds with low above high mean no usable heights; such a cell adds no box.
        if (!landscape || low > high || !sphere.Passes(x, z, low, high))
            continue;
        ShadowFitBox box;
        box.min = CVector(float(x) * kFitCellSize, low, float(z) * kFitCellSize);
        box.max = CVector(float(x + 1) * kFitCellSize, high, float(z + 1) * kFitCellSize);
        boxes.push_back(box);
    }
    for (SgNode* node : models) {
        // Starts at zero, so a node that leaves the value untouched is skipped like one that
        // refuses the query.
        int32_t receives = 0;
        if (!node->GetServerItemParam(kShadowFitItemParam, &receives) || receives == 0)
            continue;
        // The query carries a pointer to this local array, which receives the minimum corner first
        // and then the maximum.
        float bounds[6] = {};
        BoundingBoxQuery query{node, bounds};
        if (!node->GetServerItemParam(model_item::kBoundingBox, &query))
            continue;
        ShadowFitBox box;
        box.min = CVector(bounds[0], bounds[1], bounds[2]);
        box.max = CVector(bounds[3], bounds[4], bounds[5]);
        // Model bounds need this matrix to place them, whereas the cell boxes above are built
        // directly in world coordinates.
        box.world = node->GetRenderMatrix();
        boxes.push_back(box);
        // Adding one restores the current frame count, undoing the subtraction made for the
        // visibility test.
        node->SetShadowFitFrame(frame + 1);
    }
}

// Without a device, world or application, or with nothing in the slice, the matrix stored by the
// last successful fit is returned and nothing is updated.
CMatrix SceneGraph::FitShadowSplit(int split, float nearDepth, float farDepth)
{
    const int index = std::clamp(split, 0, 2);
    // Three splits share two parameter sets: split 0 has the first, splits 1 and 2 both write the
    // second, which therefore holds the later fit.
    ShadowSplitParams& params = m_splitParams[index == 0 ? 0 : 1];
    tkx::IDevice* device = SceneDevice();
    ISceneWorld* world = GetSceneWorld();
    if (!device || !world || !tkx::APP0)
        return m_splitLightMatrices[index];
    tkx::Vector<ShadowFitBox> boxes;
    CollectShadowFitBoxes(boxes, nearDepth, farDepth);
    const CameraParams& camera = tkx::APP0->GetRenderCamera();
    // Half the view's width at the far depth. A field of view of 90 degrees and a far depth of 100
    // give 100 * tan(45 degrees) = 100.
    const float halfWidth = farDepth * std::tan(camera.FovX * 0.5f * kFovDegreesToRadians);
    const float halfHeight = farDepth * std::tan(camera.FovY * 0.5f * kFovDegreesToRadians);
    const CMatrix view = *device->GetViewMatrix();
    tkx::Vector<CVector> points;
    ClipBoxesToViewSlice(boxes, view, nearDepth, farDepth, halfWidth, halfHeight, CMatrix::Identity(), points);
    if (points.empty())
        return m_splitLightMatrices[index];
    const CVector sun = world->GetSun().direction;
    const CVector light = sun * (-1.0f / std::sqrt(sun.LengthSq() + CVector::kNormalizeEpsilon));
    // The fit works in view space, so the reversed, normalised sun direction is rotated there too.
    // The caller must put the view matrix in front of the result to start from world positions.
    const CVector lightView = view.TransformNormal(light);
    // With row vectors, the first and third rows of the view matrix are the world X and Z axes as
    // seen in view space.
    const CVector worldX(view.m11, view.m12, view.m13);
    const CVector worldZ(view.m31, view.m32, view.m33);
    const CMatrix matrix =
        FitLightMatrix(points, lightView, worldX, worldZ, CVAR(g_shadowMapSafeZOffset).GetF(), params);
    params.zNear = nearDepth;
    params.zFar = farDepth;
    m_splitLightMatrices[index] = matrix;
    return matrix;
}
