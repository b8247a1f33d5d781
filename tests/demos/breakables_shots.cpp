// breakables_shots [GAME_FOLDER [OUT_FOLDER]]
//
// The breakables course of breakables_run drawn as the hauler drives through it: the game logic
// brings flat_test up on a real device (support/demos/HeadlessGameLogic.h) with the course
// (support/demos/BreakablesCourse.h: the crate fence, the explosive barrel, the two poles and
// their rope) and the demo crate flattened into a slab whose top is the ground. Frames of 0.04 s
// are stepped; at 0, 0.5, 1 and 3 s every model node of the scene (the breakables, their debris,
// the rope and the hauler) is drawn by the animated-model renderer from behind and to the side
// into OUT_FOLDER/breakables_0.0s.png .. breakables_3.0s.png (default build/screens), and the
// crates gone, the pole's tilt and the debris alive are printed. Headless machines run it with
// SDL_VIDEODRIVER=offscreen (and LIBGL_ALWAYS_SOFTWARE=1 without a GPU).
#include "Core/cvar/EngineConfig.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/scene/servers/AnimatedModelsServer.h"
#include "Engine/scene/servers/ModelNodeAccess.h"
#include "Engine/world/World.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/CompositeObj.h"
#include "dxrender9/CDevice.h"
#include "platform/d3d9gl/ReadBackImage.h"
#include "support/CVarOverride.h"
#include "support/SceneWorldDouble.h"
#include "support/demos/BreakablesCourse.h"
#include "support/demos/DemoDevice.h"
#include "support/demos/DemoGameFolder.h"
#include "support/demos/HeadlessGameLogic.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 384, kHeight = 288;
constexpr float kFrame = 0.04f;
constexpr int kShotFrames[] = {0, 12, 25, 75};

// Behind the hauler's start and to the right, looking down the course.
void SetCamera(tkx::CDevice& device)
{
    testsupport::LookAt(device, kWidth, kHeight, CVector(249.0f, 6.0f, 143.0f), CVector(257.5f, 1.0f, 157.0f));
}

// The nodes under the node that show a model, depth first.
void CollectModelNodes(Object* parent, std::vector<SgNode*>& nodes)
{
    for (Object* child = parent->GetFirstChild(); child; child = child->GetNextSibling()) {
        auto* node = dynamic_cast<SgNode*>(child);
        if (!node)
            continue;
        if (ModelNodeItem(node) >= 0)
            nodes.push_back(node);
        CollectModelNodes(node, nodes);
    }
}

bool Shoot(tkx::CDevice& device, AnimatedModelsServer& server, SceneGraph& graph, const std::string& path)
{
    graph.Purge();
    graph.Update(false);
    server.SyncForRender();
    SetCamera(device);
    std::vector<SgNode*> nodes;
    CollectModelNodes(graph.GetRoot(), nodes);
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
    std::printf("%s: %s (%zu nodes, %d meshes)\n", written ? "written" : "failed", path.c_str(), nodes.size(),
                lists.meshCount);
    return written;
}

bool Drive(tkx::CDevice& device, AnimatedModelsServer& server, testsupport::SceneWorldDouble& scene,
           ai::GameLogic& logic, const std::string& out)
{
    server.Refresh();
    World world{WorldServices{}};
    testsupport::BreakablesCourse course(logic, world);
    if (!course.Start("breakables_shots"))
        return false;
    auto* ground = new SgAnimatedModelNode;
    scene.graph.GetRoot()->AddChild(ground);
    const int crate = server.GetItemByName(CStr("demo_crate"), true);
    ground->SetParam(SgNode::kServerItemParam, &crate);
    ground->SetScale(CVector(24.0f, 0.02f, 24.0f));
    ground->SetOrigin(CVector(257.0f, -0.02f, 155.0f));

    bool ok = true;
    int frame = 0;
    for (const int shot : kShotFrames) {
        for (; frame < shot; ++frame)
            course.Step(kFrame);
        const float seconds = float(frame) * kFrame;
        std::printf("%4.2fs crates gone %d barrel gone %d pole tilt %.1f debris %d\n", double(seconds),
                    course.CratesGone(), int(course.IsBarrelGone()), double(course.PoleTilt()),
                    testsupport::LiveCount<ai::CompositeObj>());
        char name[32];
        std::snprintf(name, sizeof name, "/breakables_%.1fs.png", double(seconds));
        ok = Shoot(device, server, scene.graph, out + name) && ok;
    }
    return ok;
}

bool Run(const std::string& out)
{
    const test::CVarOverride mainThread(CVAR(mt_render_in_separate_thread), "no");
    testsupport::DemoDevice demo(kWidth, kHeight, "breakables_shots");
    tkx::CDevice* device = demo.Get();
    if (!device)
        return false;
    demo.PrepareModelDrawing();
    testsupport::SceneWorldDouble scene;
    testsupport::DemoModelsServer models(demo.Application());
    const bool ok = testsupport::RunGameLogic(models.Get(), testsupport::BreakablesCourse::Models(),
                                              [&](ai::GameLogic& logic) { return Drive(*device, models.Get(), scene, logic, out); });
    scene.graph.Clear();
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    return testsupport::RunDemoInGameFolder(argc, argv, "breakables_shots", "build/screens", Run);
}
