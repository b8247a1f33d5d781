// The z guard closes the world in depth only: a vertical wall just beyond the fog end, facing
// the camera, and the ceiling and the four walls of the level box, so that far terrain, models
// and sky behind the fog or outside the level fail the depth test. Drawn fixed-function from the
// streaming buffer, culling off, colour writes masked.
#include "Engine/landscape/Landscape.h"
#include "Engine/landscape/LandscapeStates.h"
#include "Engine/level/Level.h"
#include "Engine/world/World.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/VertexTypes.h"

#include <cmath>

namespace landscapezguard {
namespace {

struct GuardVertex {
    float x, y, z;
    uint32_t colour;
};
static_assert(sizeof(GuardVertex) == 16);

constexpr int kLockedVertices = 25, kQuadVertices = 4;
constexpr uint32_t kGuardColour = 0xFFFFFF;
constexpr float kWallHeight = 5000.0f, kWallHalfWidth = 10000.0f, kLevelInset = 8.0f;
constexpr float kFarWallCells = 0.77f, kSteepView = 0.9f, kEpsilon = 1.1920929e-7f;

class GuardQuads {
public:
    explicit GuardQuads(GuardVertex* vertices) : m_vertices(vertices) {}
    // Corners in fan order.
    void Add(const CVector& a, const CVector& b, const CVector& c, const CVector& d)
    {
        for (const CVector& p : {a, b, c, d})
            m_vertices[m_count++] = {p.x, p.y, p.z, kGuardColour};
    }
    // A vertical quad over the segment from a to b on the ground.
    void AddWall(const CVector& a, const CVector& b)
    {
        Add(CVector(a.x, 0.0f, a.z), CVector(b.x, 0.0f, b.z), CVector(b.x, kWallHeight, b.z),
            CVector(a.x, kWallHeight, a.z));
    }
    int Quads() const { return m_count / kQuadVertices; }

private:
    GuardVertex* m_vertices;
    int m_count = 0;
};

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
        landscapezguard::GuardQuads quads(vertices);
        CVector right, up, forward;
        device->GetViewAxes(&right, &up, &forward);
        if (std::fabs(forward.y) < landscapezguard::kSteepView) {
            const float length = 1.0f / std::sqrt(forward.x * forward.x + forward.z * forward.z + landscapezguard::kEpsilon);
            const CVector along(forward.x * length, 0.0f, forward.z * length), side(-along.z, 0.0f, along.x);
            const CVector centre = *device->GetEyePosition() + along * ((float(m_visibleCellRadius) - landscapezguard::kFarWallCells) * kCellSize);
            quads.AddWall(centre - side * landscapezguard::kWallHalfWidth, centre + side * landscapezguard::kWallHalfWidth);
        }
        const float low = landscapezguard::kLevelInset, high = float(LevelSize()) * kCellSize - landscapezguard::kLevelInset;
        quads.Add(CVector(low, landscapezguard::kWallHeight, low), CVector(high, landscapezguard::kWallHeight, low), CVector(high, landscapezguard::kWallHeight, high),
                  CVector(low, landscapezguard::kWallHeight, high));
        quads.AddWall(CVector(low, 0.0f, low), CVector(high, 0.0f, low));
        quads.AddWall(CVector(high, 0.0f, low), CVector(high, 0.0f, high));
        quads.AddWall(CVector(high, 0.0f, high), CVector(low, 0.0f, high));
        quads.AddWall(CVector(low, 0.0f, high), CVector(low, 0.0f, low));
        device->UnlockVertexBuffer(stream);
        device->SetStreamSource(0, stream);
        for (int quad = 0; quad < quads.Quads(); ++quad)
            device->DrawPrimitive(tkx::PRIMITIVE_TRIANGLE_FAN, first + quad * landscapezguard::kQuadVertices, 2);
    }
    device->PopWorldMatrix();
    device->PopCullMode();
    device->PopDepthMode();
    device->PopBlendMode();
    device->SetColorWriteEnable(15, true);
}
