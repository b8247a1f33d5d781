// stencil_shadows_demo [GAME_FOLDER [OUT_FOLDER]]
//
// The stencil shadow volumes on a small scene: the demo crate from the game folder's model items
// (build/game by default) standing on a grey ground quad, with the sun 45 degrees up over +x,
// seen from above. The crate's face table is filled from its mesh (no model reader fills it) and
// the animated models server is given a shadow manager, which no frame of the game does. Three
// frames are drawn and read back: without shadows; with the server's stencil shadows by day
// (the volumes counted two-sided, then again with two passes); and the bare stencil mask (the
// manager darkening with opaque black). The program checks the pixels at known points of the
// ground: inside the shadow the ground is darkened by the day's alpha 76 and the mask is black,
// outside and on the crate nothing changes. The shadowed frame is OUT_FOLDER/stencil.tga
// (default build/test-out), the mask stencil_mask.tga. Headless machines run it with
// SDL_VIDEODRIVER=offscreen (and LIBGL_ALWAYS_SOFTWARE=1 without a GPU).
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/DeviceValues.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/scene/servers/AnimatedModelsServer.h"
#include "Engine/scene/shadows/ShadowManager.h"
#include "dxrender9/CDevice.h"
#include "dxrender9/VertexTypes.h"
#include "platform/d3d9gl/D3D9Interfaces.h"
#include "support/CVarOverride.h"
#include "support/FaceTables.h"
#include "support/SceneWorldDouble.h"
#include "support/demos/DemoDevice.h"
#include "support/demos/DemoGameFolder.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 320, kHeight = 240;
constexpr const char* kDescriptor = "file:data\\models\\AnimatedModels.xml";
constexpr uint32_t kSky = 0xFF8098B0, kGround = 0xFFB0B0B0;
constexpr int kDayAlpha = 76;
constexpr float kGroundHalf = 4.0f;

struct GroundVertex {  // VERTEX_XYZC
    float x, y, z;
    uint32_t color;
};

using Pixels = std::vector<uint32_t>;

// The sun 45 degrees up over +x: the light travels down and toward -x, so the unit crate (x and z
// from -0.5 to 0.5, height 1) shades the ground from x = -1.5 to -0.5.
const CVector kTowardSun = CVector(1.0f, 1.0f, 0.0f).Normalized();

struct Probe {
    const char* name;
    CVector point;
    bool shadowed;
};
const Probe kProbes[] = {
    {"shadow middle", {-1.0f, 0.0f, 0.0f}, true},     {"shadow far end", {-1.35f, 0.0f, 0.3f}, true},
    {"shadow near crate", {-0.65f, 0.0f, -0.3f}, true}, {"ground beyond", {-1.75f, 0.0f, 0.0f}, false},
    {"ground aside", {-1.0f, 0.0f, 0.8f}, false},      {"ground in the sun", {1.5f, 0.0f, 0.0f}, false},
    {"crate top", {0.0f, 1.0f, 0.0f}, false},
};

void Report(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    tkx::LogLine(tkx::LOG_INFO, line.c_str());
}

struct Camera {
    CMatrix view;
    CMatrix projection;
};

// From above and behind the crate, looking down at the shadow; 60 degrees high.
Camera SetCamera(tkx::CDevice& device)
{
    const float scale = 1.0f / std::tan(0.5235988f);
    const Camera camera{
        CMatrix::LookAt(CVector(-0.5f, 5.0f, -3.0f), CVector(-0.5f, 0.0f, 0.0f), CVector(0.0f, 1.0f, 0.0f)),
        CMatrix::Perspective(scale * float(kHeight) / float(kWidth), scale, 0.5f, 100.0f)};
    device.SetCameraMatrix(&camera.view);
    device.SetViewMatrix(&camera.view);
    device.SetProjectionMatrix(&camera.projection);
    return camera;
}

// The pixel (index into the read-back) that shows the world point.
size_t PixelOf(const Camera& camera, const CVector& point)
{
    const CMatrix total = CMatrix::Multiply(camera.view, camera.projection);
    const float in[4] = {point.x, point.y, point.z, 1.0f};
    float out[4];
    total.TransformVec4(out, in);
    const int x = int((out[0] / out[3] + 1.0f) * 0.5f * float(kWidth));
    const int y = int((1.0f - out[1] / out[3]) * 0.5f * float(kHeight));
    return size_t(y) * size_t(kWidth) + size_t(x);
}

// The ground quad, unlit in its vertex colour, writing depth.
void DrawGround(tkx::CDevice& device)
{
    device.SetLighting(false, false);
    device.SetFogEnable(false, false);
    device.SetBlendMode(tkx::kBlendOff, false);
    device.SetAlphaTest(0, false);
    device.SetDepthMode(1, false);
    device.SetCullMode(tkx::kCullNone, false);
    device.ResetTexture(0);
    device.SetTextureOp(0, tkx::kColourChannel, tkx::kSelectVertexColour);
    device.SetTextureOp(0, tkx::kAlphaChannel, tkx::kSelectVertexColour);
    const CMatrix identity = CMatrix::Identity();
    device.SetWorldMatrix(&identity);
    const int buffer = device.GetVbStreaming(tkx::VERTEX_XYZC);
    int first = 0;
    bool wrapped = false;
    auto* v = static_cast<GroundVertex*>(device.LockVertexBufferStreaming(buffer, 4, &first, &wrapped));
    if (!v)
        return;
    const float h = kGroundHalf;
    v[0] = {-h, 0.0f, -h, kGround};
    v[1] = {-h, 0.0f, h, kGround};
    v[2] = {h, 0.0f, -h, kGround};
    v[3] = {h, 0.0f, h, kGround};
    device.UnlockVertexBuffer(buffer);
    device.SetStreamSource(0, buffer);
    device.DrawPrimitive(tkx::PRIMITIVE_TRIANGLE_STRIP, first, 2);
}

enum class Shadows { kNone, kServer, kMask };

class Scene {
public:
    Scene(tkx::CDevice& device, AnimatedModelsServer& server, SgNode& crate, tkx::ModelMesh& mesh)
        : m_device(device), m_server(server), m_crate(crate), m_mesh(mesh)
    {
    }

    bool Draw(Shadows shadows, Pixels& pixels, const std::string& shot = {})
    {
        if (!m_device.BeginScene())
            return false;
        m_device.Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, kSky);
        DrawGround(m_device);
        SgNode* nodes[] = {&m_crate};
        m_server.Render(nodes, 1, ModelRenderParams{});
        if (shadows == Shadows::kServer)
            m_server.RenderShadowVolumes(nodes, 1);
        else if (shadows == Shadows::kMask)
            DrawMask();
        m_device.EndScene();
        uint32_t width = 0, height = 0;
        if (m_device.GetD3DDevice()->ReadBackBuffer(pixels, width, height) != D3D_OK || width != uint32_t(kWidth) ||
            height != uint32_t(kHeight))
            return false;
        if (!shot.empty() && !m_device.Screenshot(shot.c_str(), kWidth, kHeight))
            return false;
        return true;
    }

private:
    // The manager's stencil count, darkened with opaque black: the mask itself.
    void DrawMask()
    {
        ShadowManager& manager = *m_server.GetShadowManager();
        manager.SetShadowColor(0xFF000000);
        manager.RecreateOverlay();
        manager.AddCaster(m_crate.GetRenderMatrix(), m_mesh);
        manager.Render();
        manager.Darken();
    }

    tkx::CDevice& m_device;
    AnimatedModelsServer& m_server;
    SgNode& m_crate;
    tkx::ModelMesh& m_mesh;
};

int Channel(uint32_t argb, int shift) { return int((argb >> shift) & 0xFF); }

// Each channel of the ground under the day's darkening: c x (1 - 76 / 255).
bool Darkened(uint32_t lit, uint32_t shaded)
{
    for (const int shift : {0, 8, 16}) {
        const float expected = float(Channel(lit, shift)) * (1.0f - float(kDayAlpha) / 255.0f);
        if (std::fabs(float(Channel(shaded, shift)) - expected) > 2.0f)
            return false;
    }
    return true;
}

bool Same(uint32_t a, uint32_t b) { return (a & 0xFFFFFF) == (b & 0xFFFFFF); }

bool CheckProbes(const Camera& camera, const Pixels& plain, const Pixels& shadowed, const Pixels& twoPass,
                 const Pixels& mask)
{
    bool ok = true;
    for (const Probe& probe : kProbes) {
        const size_t at = PixelOf(camera, probe.point);
        const bool darkened = probe.shadowed ? Darkened(plain[at], shadowed[at]) : Same(plain[at], shadowed[at]);
        const bool masked = Same(mask[at], 0) == probe.shadowed;
        const bool sameTwoPass = Same(shadowed[at], twoPass[at]);
        char line[160];
        std::snprintf(line, sizeof line, "%-18s plain %06X shadowed %06X two-pass %06X mask %06X: %s", probe.name,
                      plain[at] & 0xFFFFFF, shadowed[at] & 0xFFFFFF, twoPass[at] & 0xFFFFFF, mask[at] & 0xFFFFFF,
                      darkened && masked && sameTwoPass ? "ok" : "WRONG");
        Report(line);
        ok = ok && darkened && masked && sameTwoPass;
    }
    return ok;
}

// The picture's pixels that the mask marks.
int CountMasked(const Pixels& mask)
{
    int count = 0;
    for (const uint32_t pixel : mask)
        count += Same(pixel, 0) ? 1 : 0;
    return count;
}

tkx::ModelMesh* CrateMesh(AnimatedModelsServer& server, int item)
{
    const ModelEntry* entry = server.GetEntry(item);
    tkx::AnimatedModel* model = entry && entry->modelCount > 0 ? entry->models[0].get() : nullptr;
    return model && !model->m_Meshes.empty() ? &model->m_Meshes[0] : nullptr;
}

bool RunScene(tkx::CDevice& device, AnimatedModelsServer& server, testsupport::SceneWorldDouble& world,
              const std::string& out)
{
    DataServer::DescriptorList requests(1);
    requests[0].id = "demo_crate";
    requests[0].fileSpec = kDescriptor;
    server.ReadItems(requests);
    server.RebuildNameIndex();
    server.Refresh();
    const int item = server.GetItemByName(CStr("demo_crate"), true);
    tkx::ModelMesh* mesh = CrateMesh(server, item);
    if (!mesh) {
        Report("stencil_shadows_demo: no demo_crate mesh");
        return false;
    }
    testsupport::FillFaceTable(*mesh);
    Report("crate face table: " + std::to_string(mesh->faces.positions.size()) + " positions, " +
           std::to_string(mesh->faces.normals.size()) + " triangles");
    server.SetShadowManager(std::make_unique<ShadowManager>());
    world.sun.direction = kTowardSun;
    auto* crate = new SgAnimatedModelNode;
    world.graph.GetRoot()->AddChild(crate);
    crate->SetParam(SgNode::kServerItemParam, &item);
    world.graph.Purge();
    world.graph.Update(false);
    server.SyncForRender();
    const Camera camera = SetCamera(device);

    Scene scene(device, server, *crate, *mesh);
    Pixels plain, shadowed, twoPass, mask;
    bool ok = scene.Draw(Shadows::kNone, plain) && scene.Draw(Shadows::kServer, shadowed, out + "/stencil.tga");
    const tkx::FrameTextLines& lines = tkx::APP0->GetFrameTextLines();
    for (int i = 0; i < lines.GetCount(); ++i)
        Report(lines.GetLine(i).c_str());
    {
        const test::CVarOverride onePass(CVAR(g_twoSidedStencil), "no");
        ok = ok && scene.Draw(Shadows::kServer, twoPass);
    }
    ok = ok && scene.Draw(Shadows::kMask, mask, out + "/stencil_mask.tga");
    if (!ok) {
        Report("stencil_shadows_demo: a frame failed");
        return false;
    }
    Report("masked pixels: " + std::to_string(CountMasked(mask)));
    return CheckProbes(camera, plain, shadowed, twoPass, mask);
}

bool Run(const std::string& out)
{
    const test::CVarOverride tga(CVAR(r_screenshotTGA), "yes");
    const test::CVarOverride mainThread(CVAR(mt_render_in_separate_thread), "no");
    testsupport::DemoDevice demo(kWidth, kHeight, "stencil_shadows_demo");
    if (!demo.Get())
        return false;
    demo.PrepareModelDrawing();
    testsupport::SceneWorldDouble world;
    testsupport::DemoModelsServer models(demo.Application());
    const bool ok = RunScene(*demo.Get(), models.Get(), world, out);
    world.graph.Clear();
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    const int status = testsupport::RunDemoInGameFolder(argc, argv, "stencil_shadows_demo", "build/test-out", Run);
    std::printf("%s\n", status == 0 ? "stencil shadows: ok" : "stencil shadows: FAILED");
    return status;
}
