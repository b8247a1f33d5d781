// part_damage_shots [GAME_FOLDER [OUT_FOLDER]]
//
// The breakable cabin "dmgCabin" drawn before and after two hits: the game logic brings flat_test
// up on a real device (support/demos/HeadlessGameLogic.h), the part is made from its prototype
// beside the level's box and drawn by the animated-model renderer from the front, into
// OUT_FOLDER/dmgcabin_before.png (default build/screens); then two hits of 35 at its front face
// with the bullet decal "DC_BULLET" take the hull from 100 to 30 health, the render requests run,
// and the part is drawn again with its decals into OUT_FOLDER/dmgcabin_after.png. It prints the
// hull's look and health and the decals, and fails unless the hull shows its third look (2) with
// two decals. Headless machines run it with SDL_VIDEODRIVER=offscreen (and LIBGL_ALWAYS_SOFTWARE=1
// without a GPU).
#include "Core/cvar/EngineConfig.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/scene/nodes/SgDecalsNode.h"
#include "Engine/scene/servers/AnimatedModelsServer.h"
#include "Engine/scene/servers/DecalsServer.h"
#include "Engine/skelModel/ModelConfiguration.h"
#include "Engine/world/World.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "dxrender9/CDevice.h"
#include "platform/d3d9gl/ReadBackImage.h"
#include "support/CVarOverride.h"
#include "support/SceneWorldDouble.h"
#include "support/demos/DemoDevice.h"
#include "support/demos/DemoGameFolder.h"
#include "support/demos/FlatTestBox.h"
#include "support/demos/HeadlessGameLogic.h"
#include "support/demos/LevelBox.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Both the device made in Run and the projection set in SetCamera take this size, so the aspect
// ratio of the picture follows from it.
constexpr int kWidth = 384, kHeight = 288;
constexpr float kHitDamage = 35.0f;
// Beside the level's box.
const CVector kPlace = testsupport::LevelBox::Spot(0.0f) + CVector(6.0f, 0.0f, 0.0f);

// The eye is 2.2 to the side, 2.0 up and 3.6 along +z from the part, aimed 0.7 above its origin.
// Both pictures use this view, so they can be compared directly.
void SetCamera(tkx::CDevice& device)
{
    testsupport::LookAt(device, kWidth, kHeight, kPlace + CVector(2.2f, 2.0f, 3.6f),
                        kPlace + CVector(0.0f, 0.7f, 0.0f));
}

// Draws the part alone and returns true only when the PNG was written. A failed BeginScene returns
// before anything is drawn, so EndScene is never reached without its begin.
bool Shoot(tkx::CDevice& device, AnimatedModelsServer& models, DataServer& decals, SceneGraph& graph,
           ai::VehiclePart& part, const std::string& path)
{
    // Changes to the part since the last picture pass through the graph update and the sync before
    // the draw calls below read them.
    graph.Purge();
    graph.Update(false);
    models.SyncForRender();
    SetCamera(device);
    SgNode* node = part.GetNode();
    // These lists serve only the mesh count in the printed line; Render below is given the node
    // itself.
    ModelDrawLists lists;
    models.GatherVisibleMeshes(&node, 1, ModelRenderParams{}, lists);
    if (!device.BeginScene())
        return false;
    device.Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff8098b0u);
    models.Render(&node, 1, ModelRenderParams{});
    // The model renderer gets just the part's node, so the decal sets are drawn here by hand,
    // between the begin and end of one batch. A part without decal nodes leaves the batch empty.
    decals.RenderItem(DataServer::kBeginBatch, nullptr);
    for (const auto& [kind, set] : part.GetDecalNodes())
        set->Render(0, nullptr, 0, 0);
    decals.RenderItem(DataServer::kEndBatch, nullptr);
    device.EndScene();
    std::vector<uint32_t> pixels;
    uint32_t width = 0, height = 0;
    // The && skips the file when the read-back fails, so a PNG is never made from unfilled pixels.
    const bool written = device.GetD3DDevice()->ReadBackBuffer(pixels, width, height) == D3D_OK &&
                         d3d9gl::WriteReadBackPng(path, pixels, width, height);
    std::printf("%s: %s (%d meshes)\n", written ? "written" : "failed", path.c_str(), lists.meshCount);
    return written;
}

// Reads the first group and the first mask element unchecked: the caller must have made sure that
// the part has a node and at least one group.
void PrintHull(const char* when, ai::VehiclePart& part)
{
    // Entries are summed over the sets, since one set can hold several decals; counting the sets
    // would give another number.
    size_t decals = 0;
    for (const auto& [kind, set] : part.GetDecalNodes())
        decals += set->GetDecals().GetEntries().size();
    std::printf("%s: hull look %d, health %.2f of %.0f, decals %zu\n", when,
                int(part.GetNode()->GetConfiguration().GetMeshMask()[0]), double(part.GetGroups()[0].health),
                double(part.GetGroups()[0].maximum), decals);
}

bool Break(tkx::CDevice& device, AnimatedModelsServer& models, DataServer& decals,
           testsupport::SceneWorldDouble& scene, ai::GameLogic& logic, const std::string& out)
{
    models.Refresh();
    // The level box holds on to this world, so it is declared after it and destroyed before it on
    // every return.
    World world{WorldServices{}};
    testsupport::FlatTestBox level(logic, world);
    if (!level.Start("part_damage_shots", 0.0f))
        return false;
    const int prototype = ai::GetPrototypeManager()->FindPrototypeId("dmgCabin");
    auto* part = dynamic_cast<ai::VehiclePart*>(
        ai::theObjects->GetEntityByObjId(ai::theObjects->CreateNewObject(prototype, "", ai::INVALID_ID, 1)));
    // The cast gives null both for a missing object and for one of another type, so this test
    // covers the two cases.
    if (!part) {
        std::printf("part_damage_shots: no part of the prototype dmgCabin\n");
        return false;
    }
    part->SetPosition(kPlace);
    part->PostBuildIfNeeded();
    if (!part->GetNode() || part->GetGroups().empty()) {
        std::printf("part_damage_shots: the dmgCabin has no node or no groups\n");
        return false;
    }
    part->GetNode()->Update(true, true);
    PrintHull("before", *part);
    // A failed first picture is only remembered: the hits and the second picture still run.
    bool ok = Shoot(device, models, decals, scene.graph, *part, out + "/dmgcabin_before.png");
    const int decal = ai::gDynamicScene->RegisterDecal("DC_BULLET");
    // Two points 0.65 apart, one on each side of the centre. Health goes 100, 65, 30.
    for (const float x : {-0.35f, 0.3f}) {
        ai::PartHit hit;
        hit.point = kPlace + CVector(x, 0.75f, 0.8f);
        hit.normal = CVector(0.0f, 0.0f, -1.0f);
        hit.direction = CVector(0.0f, 0.0f, 1.0f);
        hit.damage = kHitDamage;
        hit.decal = decal;
        part->ProcessHit(hit);
        // Runs once per hit, so the requests of the second hit are also done before the next
        // picture.
        logic.PrepareDataForRender();

    }
    PrintHull("after two hits", *part);
    // Shoot stands left of the && so that it runs even when ok is already false.
    ok = Shoot(device, models, decals, scene.graph, *part, out + "/dmgcabin_after.png") && ok;
    size_t placed = 0;
    for (const auto& [kind, set] : part->GetDecalNodes())
        placed += set->GetDecals().GetEntries().size();
    // Each condition can fail the run alone: look 2 with a single decal placed still returns
    // false.
    return ok && part->GetNode()->GetConfiguration().GetMeshMask()[0] == 2 && placed == 2;
}

bool Run(const std::string& out)
{
    // Declared before the device, so the setting holds from its creation until after its
    // destruction.
    const test::CVarOverride mainThread(CVAR(mt_render_in_separate_thread), "no");
    testsupport::DemoDevice demo(kWidth, kHeight, "part_damage_shots");
    tkx::CDevice* device = demo.Get();
    if (!device)
        return false;
    demo.PrepareModelDrawing();
    testsupport::SceneWorldDouble scene;
    testsupport::DemoModelsServer models(demo.Application());
    std::unique_ptr<DataServer> decals(CreateDecalsServer(device));
    // The application gets a plain pointer while the unique_ptr keeps ownership, hence the reset
    // to null before Run returns.
    demo.Application().SetServer(tkx::tkxApplication::kDecalsServer, decals.get());
    decals->LoadItem("file:data\\models\\decals\\hole.xml", CStr("DC_BULLET"));
    decals->RebuildNameIndex();
    const bool ok = testsupport::RunGameLogic(models.Get(), {"dmgCabin"}, [&](ai::GameLogic& logic) {
        return Break(*device, models.Get(), *decals, scene, logic, out);
    });
    // The scene was declared before the model and decal servers and so outlives them; clearing the
    // graph here empties it while both still exist.
    scene.graph.Clear();
    demo.Application().SetServer(tkx::tkxApplication::kDecalsServer, nullptr);
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    return testsupport::RunDemoInGameFolder(argc, argv, "part_damage_shots", "build/screens", Run);
}
