// model_renderer_demo [GAME_FOLDER [OUT_FOLDER]]
//
// The animated-model renderer drawing a small scene of the demo models through the animated
// models server, as the scene graph hands it a node group: ten crates in a ring, three rovers
// (one beyond 300 units, which the renderer lists as an impostor and, without the impostor
// stage, does not draw) and a walker walking (MOVE1, stepped over 12 frames of 40 ms). The
// items come from data/models/AnimatedModels.xml of the game folder (build/game by default);
// there is no landscape and no weather, so the models are lit by the neutral lighting of the
// world double. The picture is OUT_FOLDER/renderer.tga (default build/test-out); the frame's
// statistics lines and the impostor count are printed and logged. Headless machines run it
// with SDL_VIDEODRIVER=offscreen (and LIBGL_ALWAYS_SOFTWARE=1 without a GPU).
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/timer/Timer.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/scene/servers/AnimatedModelsServer.h"
#include "Engine/skelModel/ModelActions.h"
#include "dxrender9/CDevice.h"
#include "support/CVarOverride.h"
#include "support/SceneWorldDouble.h"
#include "support/demos/DemoDevice.h"
#include "support/demos/DemoGameFolder.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 512, kHeight = 384;
constexpr const char* kDescriptor = "file:data\\models\\AnimatedModels.xml";
constexpr int kWalkFrames = 12;
constexpr int kFrameMilliseconds = 40;

struct Placed {
    const char* item;
    CVector position;
    float heading;  // degrees about y
};

std::vector<Placed> Layout()
{
    std::vector<Placed> layout;
    for (int i = 0; i < 10; ++i) {
        const float angle = float(i) * 0.6283185f;
        layout.push_back({"demo_crate", CVector(6.0f * std::cos(angle), 0.0f, 14.0f + 4.0f * std::sin(angle)), 20.0f * float(i)});
    }
    layout.push_back({"demo_rover", CVector(-4.0f, 0.0f, 6.0f), 30.0f});
    layout.push_back({"demo_rover", CVector(5.0f, 0.0f, 24.0f), -60.0f});
    layout.push_back({"demo_rover", CVector(40.0f, 0.0f, 320.0f), 0.0f});
    layout.push_back({"demo_walker", CVector(1.0f, 0.0f, 9.0f), 180.0f});
    return layout;
}

// From behind the crates' ring, a little above, looking down the +z axis; 60 degrees wide.
void SetCamera(tkx::CDevice& device)
{
    const CMatrix view = CMatrix::LookAt(CVector(0.0f, 6.0f, -6.0f), CVector(0.0f, 1.0f, 12.0f), CVector(0.0f, 1.0f, 0.0f));
    const float nearPlane = 0.5f, farPlane = 1000.0f;
    const float scale = 1.0f / std::tan(0.5235988f);
    const CMatrix projection =
        CMatrix::Perspective(scale * float(kHeight) / float(kWidth), scale, nearPlane, farPlane);
    device.SetCameraMatrix(&view);
    device.SetViewMatrix(&view);
    device.SetProjectionMatrix(&projection);
}

void Report(const char* line)
{
    std::printf("%s\n", line);
    tkx::LogLine(tkx::LOG_INFO, line);
}

// The items of the layout, read as a level's server list reads them.
void ReadItems(AnimatedModelsServer& server)
{
    DataServer::DescriptorList requests;
    for (const char* id : {"demo_crate", "demo_rover", "demo_walker"}) {
        DataServer::Descriptor request;
        request.id = id;
        request.fileSpec = kDescriptor;
        requests.push_back(request);
    }
    server.ReadItems(requests);
    server.RebuildNameIndex();
    server.Refresh();
}

bool Run(const std::string& out)
{
    const test::CVarOverride tga(CVAR(r_screenshotTGA), "yes");
    const test::CVarOverride mainThread(CVAR(mt_render_in_separate_thread), "no");
    testsupport::DemoDevice demo(kWidth, kHeight, "model_renderer_demo");
    tkx::CDevice* device = demo.Get();
    if (!device)
        return false;
    testsupport::DeviceApplication& application = demo.Application();
    demo.PrepareModelDrawing();
    bool ok = true;
    {
        testsupport::SceneWorldDouble world;
        testsupport::DemoModelsServer models(application);
        AnimatedModelsServer& server = models.Get();
        ReadItems(server);
        std::vector<SgNode*> nodes;
        for (const Placed& placed : Layout()) {
            const int item = server.GetItemByName(CStr(placed.item), true);
            if (item < 0) {
                std::printf("model_renderer_demo: no item %s\n", placed.item);
                ok = false;
                break;
            }
            auto* node = new SgAnimatedModelNode;
            world.graph.GetRoot()->AddChild(node);
            node->SetParam(SgNode::kServerItemParam, &item);
            node->SetOrigin(placed.position);
            Quaternion rotation;
            rotation.FromAxisAngle(CVector(0.0f, 1.0f, 0.0f), placed.heading * 0.017453292f);
            node->SetRotation(rotation);
            if (std::string(placed.item) == "demo_walker") {
                const int32_t walk = tkx::FindModelAction("MOVE1");
                node->SetParam(model_node::kAction, &walk);
            }
            nodes.push_back(node);
        }
        if (ok) {
            world.graph.Purge();
            world.graph.Update(false);
            server.SyncForRender();
            for (int frame = 0; frame < kWalkFrames; ++frame) {
                tkx::g_Kernel->GetTimer()->Tick();
                for (SgNode* node : nodes)
                    server.AnimateNode(node->GetServerItem(), {node, kFrameMilliseconds}, 1);
            }
            SetCamera(*device);
            ModelDrawLists lists;
            server.GatherVisibleMeshes(nodes.data(), int(nodes.size()), ModelRenderParams{}, lists);
            char line[96];
            std::snprintf(line, sizeof line, "listed: %d meshes, %d impostors", lists.meshCount, lists.impostorCount);
            Report(line);
            ok = device->BeginScene();
        }
        if (ok) {
            device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff8098b0u);
            server.Render(nodes.data(), int(nodes.size()), ModelRenderParams{});
            const tkx::FrameTextLines& lines = application.GetFrameTextLines();
            for (int i = 0; i < lines.GetCount(); ++i)
                Report(lines.GetLine(i).c_str());
            device->EndScene();
            const std::string path = out + "/renderer.tga";
            ok = device->Screenshot(path.c_str(), kWidth, kHeight);
            std::printf("%s: %s\n", ok ? "written" : "failed", path.c_str());
        }
        world.graph.Clear();
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    return testsupport::RunDemoInGameFolder(argc, argv, "model_renderer_demo", "build/test-out", Run);
}
