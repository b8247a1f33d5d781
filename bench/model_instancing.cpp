// The animated-model renderer's lit pass on 300 crates of the game folder's "demo_crate" item
// (the diffuse model effect, MaxInstances 16) on the OpenGL backend, with and without geometry
// instancing in the same run: "Instanced" draws runs of equal crates in batches, "OneByOne" masks
// the device's instancing feature (CDevice::MaskFeature) so that every crate is its own draw.
// One iteration is one frame: a clear, AnimatedModelsServer::Render over the 300 nodes and a
// glFinish; the time is the frame's wall-clock time, "draws" the device's draw-call counter of
// the frame. Compare the two on the same machine (llvmpipe draws on threads of its own). Run with
// SDL_VIDEODRIVER=offscreen where there is no display; the game folder is the one
// SKIDRAIL_GAME_DIR names, else build/game.
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/timer/Timer.h"
#include "Engine/DraftModel/ModelTextures.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/scene/servers/AnimatedModelsServer.h"
#include "Engine/scene/servers/MeshMaterialManager.h"
#include "Engine/skelModel/ModelFileReader.h"
#include "dxrender9/CDevice.h"
#include "dxrender9/StandaloneDevice.h"
#include "support/HeadlessApplication.h"
#include "support/SceneWorldDouble.h"
#include "support/demos/DemoGameFolder.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 512, kHeight = 384;
constexpr int kCrates = 300;
constexpr int kColumns = 20;
constexpr float kSpacing = 3.0f;

struct Scene {
    Scene()
    {
        if (!testsupport::EnterGameFolder(testsupport::DefaultGameFolder(), "model_instancing"))
            return;
        device = standalone.Get();
        if (!device)
            return;
        CVAR(mt_render_in_separate_thread).SetFromString("no", true);
        application = std::make_unique<testsupport::DeviceApplication>(device, "model_instancing.log");
        SceneGraph::DetectShadowSupport(device);
        tkx::LoadModelTextureTable();
        world = std::make_unique<testsupport::SceneWorldDouble>();
        server = std::make_unique<AnimatedModelsServer>(std::make_unique<tkx::ModelFileReader>(),
                                                        std::make_unique<MeshMaterialManager>());
        application->SetServer(tkx::tkxApplication::kAnimatedModelsServer, server.get());
        server->Activate();
        DataServer::DescriptorList requests(1);
        requests[0].id = "demo_crate";
        requests[0].fileSpec = "file:data\\models\\AnimatedModels.xml";
        server->ReadItems(requests);
        server->RebuildNameIndex();
        const int item = server->GetItemByName(CStr("demo_crate"), true);
        for (int i = 0; item >= 0 && i < kCrates; ++i) {
            auto* node = new SgAnimatedModelNode;
            world->graph.GetRoot()->AddChild(node);
            node->SetParam(SgNode::kServerItemParam, &item);
            node->SetOrigin(CVector((float(i % kColumns) - 0.5f * kColumns) * kSpacing, 0.0f,
                                    10.0f + float(i / kColumns) * kSpacing));
            nodes.push_back(node);
        }
        world->graph.Purge();
        world->graph.Update(false);
        server->SyncForRender();
        // Frame 0 would take every node, never stamped, for one in the shadow-map area.
        tkx::g_Kernel->GetTimer()->Tick();
        const CMatrix view = CMatrix::LookAt(CVector(0.0f, 25.0f, -15.0f), CVector(0.0f, 0.0f, 30.0f),
                                             CVector(0.0f, 1.0f, 0.0f));
        const float scale = 1.0f / std::tan(0.5235988f);
        const CMatrix projection = CMatrix::Perspective(scale * kHeight / kWidth, scale, 0.5f, 500.0f);
        device->SetCameraMatrix(&view);
        device->SetViewMatrix(&view);
        device->SetProjectionMatrix(&projection);
    }
    ~Scene()
    {
        if (!device)
            return;
        world->graph.Clear();
        server->Deactivate();
        application->SetServer(tkx::tkxApplication::kAnimatedModelsServer, nullptr);
    }

    tkx::StandaloneDevice standalone{kWidth, kHeight, "model_instancing"};
    tkx::CDevice* device = nullptr;
    std::unique_ptr<testsupport::DeviceApplication> application;
    std::unique_ptr<testsupport::SceneWorldDouble> world;
    std::unique_ptr<AnimatedModelsServer> server;
    std::vector<SgNode*> nodes;
};

Scene& Instance()
{
    static Scene scene;
    return scene;
}

// The draw calls of one frame.
uint32_t Frame(Scene& scene)
{
    tkx::CDevice& device = *scene.device;
    device.ResetFrameStatistics();
    device.BeginScene();
    device.Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff8098b0u);
    scene.server->Render(scene.nodes.data(), int(scene.nodes.size()), ModelRenderParams{});
    device.EndScene();
    glFinish();
    tkx::FrameStatistics statistics{};
    device.GetFrameStatistics(&statistics);
    return statistics.drawCalls + statistics.indexedDrawCalls;
}

void Frames(benchmark::State& state, bool instancing)
{
    Scene& scene = Instance();
    if (!scene.device || scene.nodes.size() != kCrates) {
        state.SkipWithError("no device or no demo_crate item in the game folder");
        return;
    }
    scene.device->MaskFeature(tkx::FEATURE_INSTANCING, !instancing);
    uint32_t draws = Frame(scene);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        draws = Frame(scene);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
    }
    state.counters["draws"] = double(draws);
    scene.device->MaskFeature(tkx::FEATURE_INSTANCING, false);
}

void Instanced(benchmark::State& state) { Frames(state, true); }
void OneByOne(benchmark::State& state) { Frames(state, false); }

BENCHMARK(Instanced)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(OneByOne)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
