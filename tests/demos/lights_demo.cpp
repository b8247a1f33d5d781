// lights_demo [GAME_FOLDER [OUT_FOLDER]]
//
// The projectors, point-lights and decals servers in one frame of the demo level
// (data/maps/demo.ssl): a crate three units high stands in the middle of the level with five
// decals on its faces (three bullet holes and two scorch marks, placed as the game places them:
// a hit's frame and the crate's collision mesh, parameter 10497 on a decal node under the
// crate), the "headlight" projector shines from above and behind the camera onto the ground and
// the crate, and the orange "lamp" point light stands beside it. The items come from the
// demo's descriptors of the game folder (build/game by default). The frame is drawn by the
// world as the game draws it, with the projectors' statistics on. The picture is
// OUT_FOLDER/lights.tga and lights.png (default build/test-out); the statistics are printed.
// Headless machines run it with SDL_VIDEODRIVER=offscreen (and LIBGL_ALWAYS_SOFTWARE=1
// without a GPU).
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/timer/Timer.h"
#include "Engine/CameraParams.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/level/Level.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/nodes/NodeRenderRecords.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/scene/nodes/SgDecalsNode.h"
#include "Engine/scene/nodes/SgPointLightSourceNode.h"
#include "Engine/scene/nodes/SgProjectorNode.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/scene/servers/AnimatedModelsServer.h"
#include "Engine/scene/servers/DecalsServer.h"
#include "Engine/scene/servers/LightsServer.h"
#include "Engine/scene/servers/ProjectorsServer.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/world/World.h"
#include "Engine/world/WorldHolder.h"
#include "dxrender9/CDevice.h"
#include "platform/d3d9gl/ReadBackImage.h"
#include "support/CVarOverride.h"
#include "support/HeadlessApplication.h"
#include "support/demos/DemoDevice.h"
#include "support/demos/DemoGameFolder.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Loads the demo level, puts a crate, a projector and a point light at its middle, sticks decals
// on the crate, draws one frame and saves it as two pictures. Control passes from main through
// RunDemoInGameFolder to Run, which sets up device, servers and world, then to DrawScene, which
// fills the scene and ends in WritePictures. Nodes look their items up by name, so Run reads the
// descriptors before DrawScene starts. Decals need the crate's model and collision mesh, so they
// are placed only after the models server has synced. Failure travels back as false.
constexpr int kWidth = 512, kHeight = 384;
constexpr float kCrateScale = 3.0f;

void Report(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    tkx::LogLine(tkx::LOG_INFO, line.c_str());
}

// One item of a server read as a level's server list reads it.
void ReadItem(DataServer& server, const char* id, const char* file)
{
    DataServer::DescriptorList requests(1);
    requests[0].id = id;
    requests[0].fileSpec = (std::string("file:") + file).c_str();
    server.ReadItems(requests);
    // The name index is rebuilt after each read because DrawScene and AddDecalNode find items by
    // name. The decals server passes through here twice, once for hole and once for scorch.
    server.RebuildNameIndex();
    server.Refresh();
}

void Place(SgNode& node, const CVector& position, const CVector& axis, float angle, const CVector& scale)
{
    node.SetOrigin(position);
    Quaternion rotation;
    rotation.FromAxisAngle(axis, angle);
    node.SetRotation(rotation);
    node.SetScale(scale);
}

// The crate's collision mesh as the decals take it: positions and 32-bit triangle indices.
struct CrateMesh {
    std::vector<int32_t> indices;
    const tkx::AnimatedModel* model = nullptr;

    // The result only borrows: its pointers lead into this object's index vector and the model's
    // vertices, so both must outlive its use and the indices must not grow meanwhile. Call it only
    // after CrateMeshOf has returned true, since model is dereferenced unchecked. The model's
    // address is the key, so all five hits carry the same one.
    tkx::DecalMesh Mesh() const
    {
        tkx::DecalMesh mesh;
        mesh.key = model;
        mesh.triangleCount = int32_t(indices.size() / 3);
        mesh.indices = indices.data();
        mesh.vertices = reinterpret_cast<const uint8_t*>(model->GetCollisionVertices()->data());
        mesh.stride = int32_t(sizeof(CVector));
        return mesh;
    }
};

// Asks the node for its model and flattens the collision triangles, three indices each, so a cube
// of 12 triangles would give 36. Indices are appended, so pass a fresh CrateMesh. False means no
// model or no triangles; in the latter case mesh.model is already set.
bool CrateMeshOf(SgNode& crate, CrateMesh& mesh)
{
    tkx::AnimatedModel* model = nullptr;
    if (!crate.GetServerItemParam(model_item::kModel, &model) || !model)
        return false;
    mesh.model = model;
    for (const tkx::CollisionTriangle& triangle : model->m_CollisionTriangles)
        mesh.indices.insert(mesh.indices.end(), {triangle.vertices[0], triangle.vertices[1], triangle.vertices[2]});
    return !mesh.indices.empty();
}

// Five hits in the crate's model space (a unit cube standing on y = 0): the front face looks
// toward the camera (-z), the top face up.
struct Hit {
    SgDecalsNode* node;
    CVector centre;
    // Outward normal of the face that was hit; the tangent lies in that face, at right angles to
    // it, and sets the decal's roll.
    CVector axis;
    CVector tangent;
};

// Centres lie exactly on the cube's faces, z = -0.5 or y = 1. With the crate's scale of 3 the
// first hole ends up 0.75 to the left of the crate's middle, 2.1 above its foot and 1.5 toward the
// camera. The third hole's tangent (0.8, 0.6, 0) still has length 1 and rolls that decal by about
// 37 degrees.
std::vector<Hit> Hits(SgDecalsNode* holes, SgDecalsNode* scorches)
{
    const CVector front(0.0f, 0.0f, -1.0f), top(0.0f, 1.0f, 0.0f);
    return {{holes, {-0.25f, 0.7f, -0.5f}, front, {1.0f, 0.0f, 0.0f}},
            {holes, {0.05f, 0.45f, -0.5f}, front, {1.0f, 0.0f, 0.0f}},
            {holes, {0.3f, 0.75f, -0.5f}, front, {0.8f, 0.6f, 0.0f}},
            {scorches, {0.1f, 0.2f, -0.5f}, front, {1.0f, 0.0f, 0.0f}},
            {scorches, {-0.2f, 1.0f, 0.1f}, top, {1.0f, 0.0f, 0.0f}}};
}

// The node becomes a child of the crate, which is why hits are given in the crate's model space
// and follow its scale. Nothing here deletes it; the returned pointer is for adding decals and
// counting them.
SgDecalsNode* AddDecalNode(SgNode& crate, DataServer& decals, const char* item)
{
    auto* node = new SgDecalsNode;
    const int32_t index = decals.GetItemByName(CStr(item), true);
    node->SetParam(SgNode::kServerItemParam, &index);
    crate.AddChild(node);
    return node;
}

// The half angle is 30 degrees, so the vertical scale is 1 / tan 30 = 1.732. The horizontal one is
// multiplied by 384 / 512, giving 1.299, which keeps the cube's proportions in the wide picture.
CMatrix Projection()
{
    const float scale = 1.0f / std::tan(0.5235988f);
    return CMatrix::Perspective(scale * float(kHeight) / float(kWidth), scale, 0.5f, 2000.0f);
}

bool WritePictures(tkx::CDevice& device, const std::string& out)
{
    const std::string tga = out + "/lights.tga", png = out + "/lights.png";
    bool ok = device.Screenshot(tga.c_str(), kWidth, kHeight);
    std::vector<uint32_t> pixels;
    uint32_t width = 0, height = 0;
    // The previous result comes last in the chain so that the PNG is still attempted when the TGA
    // failed; either failure makes the whole result false.
    ok = device.GetD3DDevice()->ReadBackBuffer(pixels, width, height) == D3D_OK &&
         d3d9gl::WriteReadBackPng(png, pixels, width, height) && ok;
    Report(std::string(ok ? "written: " : "failed: ") + tga + ", " + png);
    return ok;
}

bool DrawScene(tkx::CDevice& device, testsupport::DeviceApplication& application, World& world, DataServer& decals,
               const std::string& out)
{
    SceneGraph& scene = world.GetSceneGraph();
    // Half the level's side serves as both x and z. The terrain height there gives the crate's
    // foot, and the lights, eye and target are all offsets from that point.
    const float middle = float(world.GetLevel().m_levelSize) * Landscape::kCellSize * 0.5f;
    const CVector ground(middle, world.GetLandscape().GetHeightClamped(middle, middle, -1, 1), middle);

    auto* crate = new SgAnimatedModelNode;
    scene.GetRoot()->AddChild(crate);
    const int32_t crateItem = application.GetServer(tkx::tkxApplication::kAnimatedModelsServer)
                                  ->GetItemByName(CStr("demo_crate"), true);
    crate->SetParam(SgNode::kServerItemParam, &crateItem);
    Place(*crate, ground, {0.0f, 1.0f, 0.0f}, 0.0f, {kCrateScale, kCrateScale, kCrateScale});

    // From above and behind the camera, its local y axis turned down toward the crate.
    auto* headlight = new SgProjectorNode;
    scene.GetRoot()->AddChild(headlight);
    const int32_t headlightItem = application.GetServer(tkx::tkxApplication::kProjectorsServer)
                                      ->GetItemByName(CStr("headlight"), true);
    headlight->SetParam(SgNode::kServerItemParam, &headlightItem);
    // The turn of 2.4 radians, about 137.5 degrees around x, takes the local y axis from straight
    // up to roughly (0, -0.74, 0.68), down and toward the crate. The projector stands two units
    // above the eye chosen below and two units nearer the crate.
    Place(*headlight, ground + CVector(2.0f, 7.0f, -9.0f), {1.0f, 0.0f, 0.0f}, 2.4f, {1.0f, 1.0f, 1.0f});

    auto* lamp = new SgPointLightSourceNode;
    scene.GetRoot()->AddChild(lamp);
    const int32_t lampItem = application.GetServer(tkx::tkxApplication::kLightsServer)->GetItemByName(CStr("lamp"), true);
    lamp->SetParam(SgNode::kServerItemParam, &lampItem);
    // The crate reaches from -1.5 to 1.5 in x and z and up to 3, so the lamp is 2.5 units from its
    // left face, half a unit in front of its front face and below its top.
    Place(*lamp, ground + CVector(-4.0f, 2.5f, -2.0f), {0.0f, 1.0f, 0.0f}, 0.0f, {1.0f, 1.0f, 1.0f});

    SgDecalsNode* holes = AddDecalNode(*crate, decals, "hole");
    SgDecalsNode* scorches = AddDecalNode(*crate, decals, "scorch");
    // Only the three children of the root are linked; the decal nodes hang under the crate.
    for (SgNode* node : std::initializer_list<SgNode*>{crate, headlight, lamp})
        scene.LinkToGrid(node);
    scene.Purge();
    world.PrepareDataForRender();
    DataServer& models = *application.GetServer(tkx::tkxApplication::kAnimatedModelsServer);
    models.SyncForRender();
    models.AnimateNode(crateItem, {crate, 40}, 1);

    CrateMesh mesh;
    // Without a mesh there is nothing for the decals to be placed on, so the demo stops before
    // drawing and writes no picture.
    if (!CrateMeshOf(*crate, mesh)) {
        Report("lights_demo: the crate has no collision mesh");
        return false;
    }
    for (const Hit& hit : Hits(holes, scorches)) {
        // The placement is a local whose address is passed for one call, while mesh stays alive
        // for the whole loop.
        const DecalPlacement placement{hit.centre, hit.axis, hit.tangent, mesh.Mesh()};
        hit.node->SetParam(SgDecalsNode::kAddDecalParam, &placement);
    }
    Report("decals placed: " + std::to_string(holes->GetDecals().GetEntries().size()) + " holes, " +
           std::to_string(scorches->GetDecals().GetEntries().size()) + " scorches");
    // The second row of the matrix is the node's local y axis in the world, the direction in which
    // the projector shines, so the printed line checks the turn given above.
    const CMatrix& direction = headlight->GetRenderMatrix();
    char line[128];
    std::snprintf(line, sizeof line, "headlight direction: %.2f %.2f %.2f", double(direction.m21), double(direction.m22),
                  double(direction.m23));
    Report(line);

    const CVector eye = ground + CVector(2.5f, 5.0f, -11.0f);
    const CMatrix view = CMatrix::LookAt(eye, ground + CVector(0.5f, 1.5f, 0.0f), {0.0f, 1.0f, 0.0f});
    const CMatrix projection = Projection();
    device.SetCameraMatrix(&view);
    device.SetViewMatrix(&view);
    device.SetProjectionMatrix(&projection);
    if (!device.BeginScene())
        return false;
    device.Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF203040u);
    world.Draw();
    // The text lines and both sets of counters are read after Draw, which produces them for this
    // frame.
    const tkx::FrameTextLines& lines = application.GetFrameTextLines();
    for (int i = 0; i < lines.GetCount(); ++i)
        Report(lines.GetLine(i).c_str());
    const LightPassStatistics& projectors = ProjectorsServer::Statistics();
    const LightPassStatistics& lights = LightsServer::Statistics();
    std::snprintf(line, sizeof line, "projectors %d, cells %d, models %d; lights %d, cells %d, models %d", projectors.lights,
                  projectors.cells, projectors.models, lights.lights, lights.cells, lights.models);
    Report(line);
    device.EndScene();
    return WritePictures(device, out);
}

bool Run(const std::string& out)
{
    // The overrides are locals of Run, so they are in force for the device's setup as well as for
    // the drawing and the screenshot.
    const test::CVarOverride tga(CVAR(r_screenshotTGA), "yes");
    const test::CVarOverride mainThread(CVAR(mt_render_in_separate_thread), "no");
    testsupport::DemoDevice demo(kWidth, kHeight, "lights_demo");
    tkx::CDevice* device = demo.Get();
    if (!device)
        return false;
    testsupport::DeviceApplication& application = demo.Application();
    demo.PrepareModelDrawing();
    bool ok = false;
    {
        testsupport::DemoModelsServer models(application);
        ProjectorsServer projectors(device);
        LightsServer lights(device);
        DecalsServer decals(device);
        for (DataServer* server : std::initializer_list<DataServer*>{&projectors, &lights, &decals})
            server->Activate();
        application.SetServer(tkx::tkxApplication::kProjectorsServer, &projectors);
        application.SetServer(tkx::tkxApplication::kLightsServer, &lights);
        application.SetServer(tkx::tkxApplication::kDecalsServer, &decals);
        ReadItem(models.Get(), "demo_crate", R"(data\models\AnimatedModels.xml)");
        ReadItem(projectors, "headlight", R"(data\models\projectors\headlight.xml)");
        ReadItem(lights, "lamp", R"(data\models\lights\lamp.xml)");
        ReadItem(decals, "hole", R"(data\models\decals\hole.xml)");
        ReadItem(decals, "scorch", R"(data\models\decals\scorch.xml)");
        {
            WorldHolder holder{WorldServices{}};
            holder.CreateWorld();
            CameraParams camera;
            ok = holder.GetWorld()->Load("data/maps/demo.ssl", camera, true);
            if (!ok)
                Report("lights_demo: the demo level did not load");
            // Set before DrawScene so that the world's drawing adds the projectors' statistics to
            // the frame's text lines.
            const test::CVarOverride statistics(CVAR(g_showProjectorsStats), "yes");
            ok = ok && DrawScene(*device, application, *holder.GetWorld(), decals, out);
            // Runs after a failed load too, and empties the graph while the servers behind its
            // nodes still exist.
            holder.GetWorld()->GetSceneGraph().Clear();
        }
        // The application holds plain pointers to servers on this stack, so they are taken back
        // before the block ends and the servers are destroyed.
        for (auto kind : {tkx::tkxApplication::kProjectorsServer, tkx::tkxApplication::kLightsServer,
                          tkx::tkxApplication::kDecalsServer})
            application.SetServer(kind, nullptr);
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    return testsupport::RunDemoInGameFolder(argc, argv, "lights_demo", "build/test-out", Run);
}
