// The z guard closes the world in depth only: a vertical wall just beyond the fog end, facing
// the camera, and the ceiling and the four walls of the level box, so that far terrain, models
// and sky behind the fog or outside the level fail the depth test. Drawn as the outline of
// ZGuardOutline.h, each pixel once from inside the level, fixed-function from the streaming
// buffer, culling off, colour writes masked.
#include "Engine/landscape/Landscape.h"
#include "Engine/landscape/LandscapeStates.h"
#include "Engine/landscape/ZGuardOutline.h"
#include "Engine/level/Level.h"
#include "Engine/world/World.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/VertexTypes.h"

#include <array>
#include <cmath>

namespace landscapezguard {
namespace {

struct GuardVertex {
    float x, y, z;
    uint32_t colour;
};
static_assert(sizeof(GuardVertex) == 16);

// The outline's ceiling and its walls, or the box's and the fog wall's.
constexpr int kLockedVertices = 25;
constexpr uint32_t kGuardColour = 0xFFFFFF;
constexpr float kLevelInset = 8.0f;
constexpr float kFarWallCells = 0.77f, kSteepView = 0.9f, kEpsilon = 1.1920929e-7f;

// Triangle fans written one after another into the locked vertices.
class GuardFans {
public:
    struct Fan {
        int firstVertex, triangles;
    };

    explicit GuardFans(GuardVertex* vertices) : m_vertices(vertices) {}
    void Add(const CVector* corners, int count)
    {
        m_fans[size_t(m_fanCount++)] = {m_count, count - 2};
        for (int i = 0; i < count; ++i)
            m_vertices[m_count++] = {corners[i].x, corners[i].y, corners[i].z, kGuardColour};
    }
    // A vertical quad over the segment from a to b on the ground.
    void AddWall(const CVector& a, const CVector& b)
    {
        const CVector corners[] = {CVector(a.x, 0.0f, a.z), CVector(b.x, 0.0f, b.z),
                                   CVector(b.x, zguard::kWallHeight, b.z), CVector(a.x, zguard::kWallHeight, a.z)};
        Add(corners, 4);
    }
    const Fan* begin() const { return m_fans.data(); }
    const Fan* end() const { return m_fans.data() + m_fanCount; }

private:
    GuardVertex* m_vertices;
    int m_count = 0;
    std::array<Fan, zguard::Outline::kMaxCorners + 2> m_fans{};
    int m_fanCount = 0;
};

void AddOutline(const zguard::Outline& outline, GuardFans& fans)
{
    if (outline.fogWall) {
        const CVector side = outline.fogWall->Side() * zguard::kWallHalfWidth;
        fans.AddWall(outline.fogWall->centre - side, outline.fogWall->centre + side);
    }
    std::array<CVector, zguard::Outline::kMaxCorners> ceiling = outline.corners;
    for (CVector& corner : ceiling)
        corner.y = zguard::kWallHeight;
    fans.Add(ceiling.data(), outline.count);
    for (int i = 0; i < outline.count; ++i)
        fans.AddWall(outline.corners[size_t(i)], outline.corners[size_t((i + 1) % outline.count)]);
}

// The wall just beyond the fog end, none when the view is steep.
std::optional<zguard::FogWall> FogWallOf(tkx::IDevice& device, int visibleCellRadius)
{
    CVector right, up, forward;
    device.GetViewAxes(&right, &up, &forward);
    if (std::fabs(forward.y) >= kSteepView)
        return std::nullopt;
    const float length = 1.0f / std::sqrt(forward.x * forward.x + forward.z * forward.z + kEpsilon);
    const CVector along(forward.x * length, 0.0f, forward.z * length);
    const CVector centre = *device.GetEyePosition() + along * ((float(visibleCellRadius) - kFarWallCells) * Landscape::kCellSize);
    return zguard::FogWall{centre, along};
}

}  // namespace
}  // namespace landscapezguard

namespace states = landscapestates;

void Landscape::RenderZGuard()
{
    tkx::IDevice* device = Device();
    if (!device || !m_world)
        return;
    device->SetAlphaTest(0, true);
    device->SetColorWriteEnable(0, true);
    device->PushAndSetDepthMode(states::kDepthReadWrite);
    device->PushAndSetCullMode(states::kCullNone);
    device->PushAndSetBlendMode(states::kBlendOff);
    device->DisableTextureStage(0);
    device->PushWorldMatrix();
    const CMatrix identity = CMatrix::Identity();
    device->SetWorldMatrix(&identity);
    const int stream = device->GetVbStreaming(tkx::VERTEX_XYZC);
    int first = 0;
    bool wrapped = false;
    auto* vertices = static_cast<landscapezguard::GuardVertex*>(device->LockVertexBufferStreaming(stream, landscapezguard::kLockedVertices, &first, &wrapped));
    if (vertices) {
        const float low = landscapezguard::kLevelInset, high = float(LevelSize()) * kCellSize - landscapezguard::kLevelInset;
        landscapezguard::GuardFans fans(vertices);
        landscapezguard::AddOutline(zguard::MakeOutline(*device->GetEyePosition(), low, high, landscapezguard::FogWallOf(*device, m_visibleCellRadius)), fans);
        device->UnlockVertexBuffer(stream);
        device->SetStreamSource(0, stream);
        for (const landscapezguard::GuardFans::Fan& fan : fans)
            device->DrawPrimitive(tkx::PRIMITIVE_TRIANGLE_FAN, first + fan.firstVertex, fan.triangles);
    }
    device->PopWorldMatrix();
    device->PopCullMode();
    device->PopDepthMode();
    device->PopBlendMode();
    device->SetColorWriteEnable(15, true);
}
