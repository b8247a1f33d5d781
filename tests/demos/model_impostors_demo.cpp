// model_impostors_demo [GAME_FOLDER [OUT_FOLDER]]
//
// The animated-model renderer's instanced and impostor stages on 200 trees of the game folder's
// "demo_tree" item (data/models/AnimatedModels.xml, useImpostors on, the tree effect with its
// instanced variant) standing in a grid on a plain ground quad of the test-double world: one
// frame from 400 units, where every tree is an impostor card of its atlas
// (OUT_FOLDER/impostors.tga), and one from 100 units, where the trees are geometry drawn in
// instanced batches (OUT_FOLDER/instancing.tga), which must look like the same frame drawn one
// tree at a time (the device's instancing masked). Each frame's statistics lines are printed and
// logged. Before the frames the tree's atlas is read back: each of its nine 85 x 85 cells must
// hold some of the tree and the last row and column must stay empty. Headless machines run it
// with SDL_VIDEODRIVER=offscreen (and LIBGL_ALWAYS_SOFTWARE=1 without a GPU).
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/timer/Timer.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/scene/servers/AnimatedModelsServer.h"
#include "Engine/scene/servers/ImpostorResources.h"
#include "dxrender9/CDevice.h"
#include "platform/d3d9gl/D3D9Interfaces.h"
#include "support/CVarOverride.h"
#include "support/HeadlessApplication.h"
#include "support/SceneWorldDouble.h"
#include "support/demos/DemoDevice.h"
#include "support/demos/DemoGameFolder.h"

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 512, kHeight = 384;
constexpr const char* kDescriptor = "file:data\\models\\AnimatedModels.xml";
constexpr int kColumns = 20, kRows = 10;
constexpr float kSpacing = 12.0f;
constexpr float kTreeScale = 2.5f;
constexpr int kAtlasCell = 85;

void Report(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    tkx::LogLine(tkx::LOG_INFO, line.c_str());
}

// From eye toward the grid's middle, the vertical half angle given.
void SetCamera(tkx::CDevice& device, const CVector& eye, float halfAngle)
{
    const CMatrix view = CMatrix::LookAt(eye, CVector(0.0f, 4.0f, 0.5f * kSpacing * float(kRows)), CVector(0.0f, 1.0f, 0.0f));
    const float scale = 1.0f / std::tan(halfAngle);
    const CMatrix projection = CMatrix::Perspective(scale * float(kHeight) / float(kWidth), scale, 1.0f, 2000.0f);
    device.SetCameraMatrix(&view);
    device.SetViewMatrix(&view);
    device.SetProjectionMatrix(&projection);
}

struct GroundVertex {  // VERTEX_XYZC
    float x, y, z;
    uint32_t colour;
};

// A plain square of ground under the trees, drawn without lighting or texture.
void DrawGround(tkx::CDevice& device)
{
    const int buffer = device.GetVbStreaming(tkx::VERTEX_XYZC);
    int start = 0;
    bool wrapped = false;
    auto* vertices = static_cast<GroundVertex*>(device.LockVertexBufferStreaming(buffer, 4, &start, &wrapped));
    if (!vertices)
        return;
    const float r = 1500.0f;
    const uint32_t colour = 0xff6a7a48u;
    vertices[0] = {-r, 0.0f, -r, colour};
    vertices[1] = {-r, 0.0f, r, colour};
    vertices[2] = {r, 0.0f, -r, colour};
    vertices[3] = {r, 0.0f, r, colour};
    device.UnlockVertexBuffer(buffer);
    const CMatrix identity = CMatrix::Identity();
    device.SetWorldMatrix(&identity);
    device.PushAndSetLighting(false);
    device.PushAndSetCullMode(0);
    device.ResetTexture(0);
    device.SetStreamSource(0, buffer);
    device.DrawPrimitive(tkx::PRIMITIVE_TRIANGLE_STRIP, start, 2);
    device.PopCullMode();
    device.PopLighting();
}

// Each cell of the atlas holds some of the tree (alpha above half), the last row and column
// hold none.
bool CheckAtlas(tkx::CDevice& device, tkx::TexHandle atlas)
{
    std::vector<uint32_t> pixels(size_t(kImpostorTextureSize * kImpostorTextureSize));
    if (!device.ReadTexturePixels(pixels.data(), atlas)) {
        Report("atlas: not read back");
        return false;
    }
    const auto covered = [&](int x, int y) { return (pixels[size_t(y * kImpostorTextureSize + x)] >> 24) > 0x80u; };
    bool ok = true;
    std::string cells = "atlas cells covered:";
    for (int k = 0; k < 9; ++k) {
        const int left = kAtlasCell * (k % 3), top = kAtlasCell * (k / 3);
        int count = 0;
        for (int y = top; y < top + kAtlasCell; ++y)
            for (int x = left; x < left + kAtlasCell; ++x)
                count += covered(x, y) ? 1 : 0;
        cells += " " + std::to_string(count);
        ok &= count > 0;
    }
    int edge = 0;
    for (int i = 0; i < kImpostorTextureSize; ++i)
        edge += (covered(255, i) ? 1 : 0) + (covered(i, 255) ? 1 : 0);
    Report(cells + ", last row and column " + std::to_string(edge));
    return ok && edge == 0;
}

// One frame from the eye, its statistics lines reported and its picture written to path when
// one is given; the frame's pixels, empty when it was not drawn.
std::vector<uint32_t> Frame(tkx::CDevice& device, testsupport::DeviceApplication& application,
                            AnimatedModelsServer& server, std::vector<SgNode*>& nodes, const CVector& eye,
                            float halfAngle, const std::string& path)
{
    SetCamera(device, eye, halfAngle);
    std::vector<uint32_t> pixels;
    if (!device.BeginScene())
        return pixels;
    device.Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff8098b0u);
    DrawGround(device);
    const tkx::FrameTextLines& lines = application.GetFrameTextLines();
    const int first = lines.GetCount();
    server.Render(nodes.data(), int(nodes.size()), ModelRenderParams{});
    Report(path.empty() ? "one by one:" : path.substr(path.rfind('/') + 1) + ":");
    for (int i = first; i < lines.GetCount(); ++i)
        Report(lines.GetLine(i).c_str());
    device.EndScene();
    uint32_t width = 0, height = 0;
    if (Failed(device.GetD3DDevice()->ReadBackBuffer(pixels, width, height)))
        pixels.clear();
    if (!path.empty()) {
        const bool written = device.Screenshot(path.c_str(), kWidth, kHeight);
        std::printf("%s: %s\n", written ? "written" : "failed", path.c_str());
        if (!written)
            pixels.clear();
    }
    return pixels;
}

// The share of the pixels whose colour differs by more than a few steps in any channel.
double DifferingShare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    if (a.size() != b.size() || a.empty())
        return 1.0;
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift : {0, 8, 16})
            if (std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)) > 3) {
                ++differing;
                break;
            }
    return double(differing) / double(a.size());
}

bool Run(const std::string& out)
{
    const test::CVarOverride tga(CVAR(r_screenshotTGA), "yes");
    const test::CVarOverride mainThread(CVAR(mt_render_in_separate_thread), "no");
    testsupport::DemoDevice demo(kWidth, kHeight, "model_impostors_demo");
    tkx::CDevice* device = demo.Get();
    if (!device)
        return false;
    testsupport::DeviceApplication& application = demo.Application();
    demo.PrepareModelDrawing(testsupport::DemoDevice::LightMap::kNone);
    bool ok = true;
    {
        testsupport::SceneWorldDouble world;
        testsupport::DemoModelsServer models(application);
        AnimatedModelsServer& server = models.Get();
        ok = models.Active();
        if (!ok)
            Report("model_impostors_demo: the impostor shaders did not load");
        DataServer::DescriptorList requests(1);
        requests[0].id = "demo_tree";
        requests[0].fileSpec = kDescriptor;
        if (ok)
            server.ReadItems(requests);
        server.RebuildNameIndex();
        const int item = server.GetItemByName(CStr("demo_tree"), true);
        ok = ok && item >= 0 && CheckAtlas(*device, server.GetEntry(item)->impostorTexture);
        std::vector<SgNode*> nodes;
        for (int i = 0; ok && i < kColumns * kRows; ++i) {
            auto* node = new SgAnimatedModelNode;
            world.graph.GetRoot()->AddChild(node);
            node->SetParam(SgNode::kServerItemParam, &item);
            const float x = (float(i % kColumns) - 0.5f * float(kColumns - 1)) * kSpacing;
            const float z = float(i / kColumns) * kSpacing + 3.0f * std::sin(float(i));
            node->SetOrigin(CVector(x, 0.0f, z));
            node->SetScale(CVector(kTreeScale, kTreeScale, kTreeScale));
            Quaternion rotation;
            rotation.FromAxisAngle(CVector(0.0f, 1.0f, 0.0f), 0.7f * float(i));
            node->SetRotation(rotation);
            nodes.push_back(node);
        }
        if (ok) {
            world.graph.Purge();
            world.graph.Update(false);
            server.SyncForRender();
            // Frame 0 would take every node, never stamped, for one in the shadow-map area.
            tkx::g_Kernel->GetTimer()->Tick();
            const CVector far(0.0f, 70.0f, -400.0f), near(0.0f, 35.0f, -100.0f);
            const float narrow = 0.2f, wide = 0.5235988f;
            ok = !Frame(*device, application, server, nodes, far, narrow, out + "/impostors.tga").empty();
            const std::vector<uint32_t> instanced =
                ok ? Frame(*device, application, server, nodes, near, wide, out + "/instancing.tga")
                   : std::vector<uint32_t>();
            // The same frame with the device's instancing masked: every tree its own draw.
            device->MaskFeature(tkx::FEATURE_INSTANCING, true);
            const std::vector<uint32_t> single =
                instanced.empty() ? instanced : Frame(*device, application, server, nodes, near, wide, "");
            device->MaskFeature(tkx::FEATURE_INSTANCING, false);
            const double share = DifferingShare(instanced, single);
            Report("instanced and one-by-one frames differ in " + std::to_string(share * 100.0) + "% of the pixels");
            ok = ok && share < 0.01;
        }
        world.graph.Clear();
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    return testsupport::RunDemoInGameFolder(argc, argv, "model_impostors_demo", "build/test-out", Run);
}
