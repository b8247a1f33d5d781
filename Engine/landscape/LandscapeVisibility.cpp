// What the frame sees: the view frustum and the cells it marks in the scene graph's grid, the
// water within the view radius, and the frustum of the camera mirrored in the water surface,
// which marks the cells the reflection draws. The main thread's sphere test reads the copy that
// PrepareDataForRender hands over.
#include "Core/Profiler.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/math/MathUtil.h"
#include "Engine/CameraParams.h"
#include "Engine/ThreadChecks.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/landscape/LandscapeStates.h"
#include "Engine/level/Level.h"
#include "Engine/tkxapp.h"
#include "Engine/world/World.h"
#include "dxrender9/IDevice.h"

namespace landscapevisibility {
namespace {

constexpr float kFovDegreesToRadians = 0.017453292f;
constexpr float kQuarterPi = 0.7853982f;

}  // namespace
}  // namespace landscapevisibility

namespace states = landscapestates;

// Has to run before the frame's sphere tests: IsSphereVisible answers from the frustum copied
// here, not from the one UpdateVisibleCells is rebuilding.
void Landscape::PrepareDataForRender()
{
    CopyFrustumForQueries();
}

bool Landscape::IsSphereVisible(const CVector& centre, float radius)
{
    tkx::AssertMainThread();
    return m_queryFrustum.IsSphereVisible(centre, radius);
}

// Builds a mirror matrix for row vectors, with the translation in the fourth row. The normal must
// have unit length, and the plane holds the points with normal . p = d, hence the positive sign of
// the last row. For (0, 1, 0, 5) a point at height 3 goes to -3 + 10 = 7.
CMatrix Landscape::ReflectionMatrix(const float plane[4])
{
    const float a = plane[0], b = plane[1], c = plane[2], d = plane[3];
    CMatrix m = CMatrix::Identity();
    m.m11 = 1.0f - 2.0f * a * a;
    m.m12 = -2.0f * a * b;
    m.m13 = -2.0f * a * c;
    m.m21 = -2.0f * b * a;
    m.m22 = 1.0f - 2.0f * b * b;
    m.m23 = -2.0f * b * c;
    m.m31 = -2.0f * c * a;
    m.m32 = -2.0f * c * b;
    m.m33 = 1.0f - 2.0f * c * c;
    m.m41 = 2.0f * d * a;
    m.m42 = 2.0f * d * b;
    m.m43 = 2.0f * d * c;
    return m;
}

// While m_lockVis is set, the frustums and cell marks stay as they were. Otherwise the view cells
// are marked first, because FindVisibleWater reads those marks, and the reflection frustum is
// built only when that search finds water.
void Landscape::UpdateVisibleCells(bool renderReflection)
{
    const tkx::ProfilerScope section(m_updateVisSection);
    tkx::IDevice* device = Device();
    if (!device || !m_world || m_lockVis.GetB())
        return;
    m_renderReflection = renderReflection;
    const float fov = tkx::APP0 ? tkx::APP0->GetCamera().FovY * landscapevisibility::kFovDegreesToRadians : 0.0f;
    m_frustum.BuildFromView(*device, float(m_visibleCellRadius) * kCellSize, 1.0f, 1.0f, fov);
    SceneGraph& scene = m_world->GetSceneGraph();
    scene.UpdateVisibilityGrid(true, &m_frustum, true);
    scene.CullGridByFrustum(&m_frustum, states::kViewBit);
    if (IWorldRoads* roads = m_world->GetRoads())
        roads->MarkVisibleNodes();
    FindVisibleWater();
    if (m_hasVisibleWater)
        BuildReflectionFrustum();
}

// Looks for a single wet water cell in the visible landscape cells; one is enough, so all the
// loops stop at the first hit. The walk tests cells against the scene's view mask, which is set
// before it starts.
void Landscape::FindVisibleWater()
{
    m_hasVisibleWater = false;
    if (!CVAR(g_drawWater).GetB() || m_waterMap.empty())
        return;
    SceneGraph& scene = m_world->GetSceneGraph();
    scene.SetViewMask(states::kViewBit);
    const int cells = LevelSize();
    int x = 0, z = 0, ring = 0;
    bool visible = false;
    scene.StartRingWalk(m_visibleCellRadius);
    while (!m_hasVisibleWater && scene.NextRingCell(&x, &z, &visible, &ring)) {
        // The walk can yield cells past the level's edge, which have no entries in the water map.
        if (!visible || x >= cells || z >= cells)
            continue;
        for (int i = 0; i < kWaterCellsPerCell && !m_hasVisibleWater; ++i)
            for (int j = 0; j < kWaterCellsPerCell && !m_hasVisibleWater; ++j)
                m_hasVisibleWater = IsWaterCellWet(x * kWaterCellsPerCell + i, z * kWaterCellsPerCell + j);
    }
}

void Landscape::BuildReflectionFrustum()
{
    tkx::IDevice& device = *Device();
    m_waterPlane[3] = m_world->GetLevel().m_waterLevel;
    // Mirroring the world and then applying the view is the same as viewing from a mirrored
    // camera. The inverse of that product takes camera space back to the world, so its rows hold
    // the camera's right, up and forward axes and its position.
    const CMatrix mirrored = CMatrix::Multiply(ReflectionMatrix(m_waterPlane), *device.GetViewMatrix()).Inverse();
    D3DVIEWPORT9 viewport{};
    device.GetViewport(&viewport);
    const float aspect = viewport.Height > 0 ? float(viewport.Width) / float(viewport.Height) : 1.0f;
    const bool wide = viewport.Width > viewport.Height;
    const float horizontal = wide ? aspect * landscapevisibility::kQuarterPi : landscapevisibility::kQuarterPi;
    const float vertical = wide ? landscapevisibility::kQuarterPi : aspect * landscapevisibility::kQuarterPi;
    // Not clamped: the reflection's distance follows the divider over its whole range.
    const float divider = CVAR(lsViewDistanceDivider).GetF() / CVAR(g_reflectionDrawDistModifier).GetF();
    // The distance is a whole number of cells: a divider of 1 gives 12 cells, and 1.3 gives 14.4,
    // truncated to 14.
    const float farDistance = float(tkx::TruncateToInt(double(divider) * 8.0 + 4.0)) * kCellSize;
    const CVector right(mirrored.m11, mirrored.m12, mirrored.m13), up(mirrored.m21, mirrored.m22, mirrored.m23);
    const CVector forward(mirrored.m31, mirrored.m32, mirrored.m33), eye(mirrored.m41, mirrored.m42, mirrored.m43);
    m_reflectionFrustum.Build(eye, right, up, forward, horizontal, vertical, 1.0f, farDistance);
    m_world->GetSceneGraph().CullGridByFrustum(&m_reflectionFrustum, states::kReflectionBit);
}
