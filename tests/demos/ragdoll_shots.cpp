// ragdoll_shots [GAME_FOLDER [OUT_FOLDER]]
//
// The demo rag doll "demo_ragdoll" drawn as it falls onto flat_test's box and slides off onto the
// ground: the game logic brings flat_test up on a real device (support/demos/HeadlessGameLogic.h)
// with the box (support/demos/LevelBox.h) and the demo crate flattened into a slab whose top is
// the ground, to show where the ground is; the rag doll is made from the prototype "RagDoll" 1.5
// above the box's top, tipped by 30 degrees and pushed by a blow from behind, as ragdoll_rest drops
// it. Frames of 0.04 s are stepped; at 0, 1, 3 and 5 s the slab, the box and the rag doll are drawn
// by the animated-model renderer from the side into OUT_FOLDER/ragdoll_0s.png .. ragdoll_5s.png
// (default build/screens), and the rag doll's origin and state are printed. Headless machines run it with
// SDL_VIDEODRIVER=offscreen (and LIBGL_ALWAYS_SOFTWARE=1 without a GPU).
#include "Core/cvar/EngineConfig.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/scene/servers/AnimatedModelsServer.h"
#include "Engine/world/World.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/RagDollObj.h"
#include "dxrender9/CDevice.h"
#include "platform/d3d9gl/ReadBackImage.h"
#include "support/CVarOverride.h"
#include "support/SceneWorldDouble.h"
#include "support/demos/DemoDevice.h"
#include "support/demos/DemoGameFolder.h"
#include "support/demos/HeadlessGameLogic.h"
#include "support/demos/DemoRagDoll.h"
#include "support/demos/FlatTestBox.h"
#include "support/demos/LevelBox.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 384, kHeight = 288;
constexpr float kFrame = 0.04f;
constexpr int kShotFrames[] = {0, 25, 75, 125};

// From the side, a little above the ground, looking at where the rag doll lands.
void SetCamera(tkx::CDevice& device)
{
    testsupport::LookAt(device, kWidth, kHeight, CVector(262.0f, 3.5f, 326.0f), CVector(256.0f, 1.0f, 320.6f));
}

bool Shoot(tkx::CDevice& device, AnimatedModelsServer& server, SceneGraph& graph, std::vector<SgNode*> nodes,
           const std::string& path)
{
    graph.Purge();
    graph.Update(false);
    server.SyncForRender();
    SetCamera(device);
    ModelDrawLists lists;
    server.GatherVisibleMeshes(nodes.data(), int(nodes.size()), ModelRenderParams{}, lists);
    if (!device.BeginScene())
        return false;
    device.Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff8098b0u);
    server.Render(nodes.data(), int(nodes.size()), ModelRenderParams{});
    device.EndScene();
    std::vector<uint32_t> pixels;
    uint32_t width = 0, height = 0;
    const bool written = device.GetD3DDevice()->ReadBackBuffer(pixels, width, height) == D3D_OK &&
                         d3d9gl::WriteReadBackPng(path, pixels, width, height);
    std::printf("%s: %s (%d meshes)\n", written ? "written" : "failed", path.c_str(), lists.meshCount);
    return written;
}

bool Fall(tkx::CDevice& device, AnimatedModelsServer& server, testsupport::SceneWorldDouble& scene,
          ai::GameLogic& logic, const std::string& out)
{
    server.Refresh();
    World world{WorldServices{}};
    testsupport::FlatTestBox level(logic, world);
    if (!level.Start("ragdoll_shots", 0.0f))
        return false;
    auto* doll = testsupport::DropDemoRagDoll();
    if (!doll) {
        std::printf("ragdoll_shots: no rag doll of the prototype RagDoll\n");
        return false;
    }
    auto* ground = new SgAnimatedModelNode;
    scene.graph.GetRoot()->AddChild(ground);
    const int crate = server.GetItemByName(CStr("demo_crate"), true);
    ground->SetParam(SgNode::kServerItemParam, &crate);
    ground->SetScale(CVector(10.0f, 0.02f, 8.0f));
    ground->SetOrigin(testsupport::LevelBox::Spot(-0.02f) + CVector(0.0f, 0.0f, 1.0f));

    bool ok = doll->GetNode() != nullptr;
    int frame = 0;
    for (const int shot : kShotFrames) {
        for (; frame < shot; ++frame) {
            level.Step(kFrame);
        }
        const CVector origin = doll->GetOrigin();
        std::printf("%4.2fs origin %.3f %.3f %.3f %s\n", double(float(frame) * kFrame), double(origin.x),
                    double(origin.y), double(origin.z), doll->IsEnabled() ? "active" : "at rest");
        const std::string path = out + "/ragdoll_" + std::to_string(int(float(frame) * kFrame + 0.5f)) + "s.png";
        ok = ok && Shoot(device, server, scene.graph, {ground, level.GetBox().GetNode(), doll->GetNode()}, path);
    }
    return ok;
}

bool Run(const std::string& out)
{
    const test::CVarOverride mainThread(CVAR(mt_render_in_separate_thread), "no");
    testsupport::DemoDevice demo(kWidth, kHeight, "ragdoll_shots");
    tkx::CDevice* device = demo.Get();
    if (!device)
        return false;
    demo.PrepareModelDrawing();
    testsupport::SceneWorldDouble scene;
    testsupport::DemoModelsServer models(demo.Application());
    const bool ok = testsupport::RunGameLogic(models.Get(), {"demo_ragdoll", "demo_crate"}, [&](ai::GameLogic& logic) {
        return Fall(*device, models.Get(), scene, logic, out);
    });
    scene.graph.Clear();
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    return testsupport::RunDemoInGameFolder(argc, argv, "ragdoll_shots", "build/screens", Run);
}
