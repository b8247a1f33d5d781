// shadow_maps_demo [GAME_FOLDER [OUT_FOLDER]]
//
// The sun's shadows on the demo level (data/maps/demo.ssl): the level's tower, with the model
// renderer's crates and rovers on the ground beside it, under the clear weather at sunrise, seen
// from a little above and to the south. The scene is drawn twice: with the shadow-map cascade
// (g_shadowMap on, the casters drawn into the maps from the sun, the terrain and the models
// reading them), written to OUT_FOLDER/shadowmaps.tga, and with g_shadowMap off, written to
// projected.tga, where the projected shadow textures take over. Each
// picture is drawn after a first frame, whose view test the shadow pass reads. The items come
// from the game folder's descriptors (build/game by default); the frames' statistics lines are
// printed, and the number of pixels the first picture shows darker than the second. Headless
// machines run it with SDL_VIDEODRIVER=offscreen (and LIBGL_ALWAYS_SOFTWARE=1 without a GPU).
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/ref_ptr.h"
#include "Core/timer/Timer.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Engine/CameraParams.h"
#include "Engine/Weather/WeatherManager.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/scene/NodeWalk.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/scene/servers/AnimatedModelsServer.h"
#include "Engine/world/World.h"
#include "Engine/world/WorldHolder.h"
#include "dxrender9/CDevice.h"
#include "platform/d3d9gl/ReadBackImage.h"
#include "support/CVarOverride.h"
#include "support/demos/DemoDevice.h"
#include "support/demos/DemoGameFolder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 512, kHeight = 384;
constexpr const char* kDescriptor = R"(data\models\AnimatedModels.xml)";
constexpr int kClearWeather = 0, kSunrise = 0;
constexpr int kFrameMilliseconds = 40;

void Report(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    tkx::LogLine(tkx::LOG_INFO, line.c_str());
}

void ReadItems(DataServer& server)
{
    DataServer::DescriptorList requests;
    for (const char* id : {"demo_tower", "demo_crate", "demo_rover"}) {
        DataServer::Descriptor request;
        request.id = id;
        request.fileSpec = (std::string("file:") + kDescriptor).c_str();
        requests.push_back(request);
    }
    server.ReadItems(requests);
    server.RebuildNameIndex();
    server.Refresh();
}

// The clear weather made current at sunrise, as a saved game restores a time of day.
bool SetSunrise(World& world)
{
    WeatherManager* weather = world.GetWeatherManager();
    if (!weather || weather->GetWeatherCount() <= kClearWeather)
        return false;
    weather->SetWeather(kClearWeather);
    if (!weather->ApplyCurrentWeather() || !weather->GetCurrent())
        return false;
    ref_ptr<tkx::cmn::XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<tkx::cmn::XmlNode> state(document->CreateNode(2, "WeatherState"));
    document->AppendChild(state.get());
    state->SetAttribute("WeatherName", weather->GetCurrent()->GetName().c_str());
    state->SetAttribute("DayTime", CStr(kSunrise).c_str());
    weather->LoadState(document.get(), state.get());
    return true;
}

// Crates and rovers of the model renderer's scene on the ground beside the tower, clear of the
// tower's shadow at sunrise.
void PlaceModels(World& world, DataServer& models, const CVector& tower)
{
    struct Placed {
        const char* item;
        float dx, dz, heading;
    };
    const Placed layout[] = {
        {"demo_crate", 5.0f, -6.0f, 20.0f}, {"demo_crate", 7.0f, -3.5f, 65.0f}, {"demo_crate", 8.0f, -8.0f, 10.0f},
        {"demo_rover", -14.0f, 2.0f, 30.0f}, {"demo_rover", 12.0f, -12.0f, -60.0f},
    };
    SceneGraph& scene = world.GetSceneGraph();
    for (const Placed& placed : layout) {
        auto* node = new SgAnimatedModelNode;
        scene.GetRoot()->AddChild(node);
        const int32_t item = models.GetItemByName(CStr(placed.item), true);
        node->SetParam(SgNode::kServerItemParam, &item);
        const float x = tower.x + placed.dx, z = tower.z + placed.dz;
        node->SetOrigin(CVector(x, world.GetLandscape().GetHeightClamped(x, z, -1, 1), z));
        Quaternion rotation;
        rotation.FromAxisAngle(CVector(0.0f, 1.0f, 0.0f), placed.heading * 0.017453292f);
        node->SetRotation(rotation);
        scene.LinkToGrid(node);
    }
}

void SetCamera(tkx::CDevice& device, const CVector& tower)
{
    const CVector eye = tower + CVector(-4.0f, 9.0f, -24.0f);
    const CMatrix view = CMatrix::LookAt(eye, tower + CVector(-2.0f, 2.0f, -4.0f), {0.0f, 1.0f, 0.0f});
    const float scale = 1.0f / std::tan(0.5235988f);
    const CMatrix projection = CMatrix::Perspective(scale * float(kHeight) / float(kWidth), scale, 0.5f, 2000.0f);
    device.SetCameraMatrix(&view);
    device.SetViewMatrix(&view);
    device.SetProjectionMatrix(&projection);
}

bool DrawFrame(tkx::CDevice& device, World& world, DataServer& models)
{
    tkx::g_Kernel->GetTimer()->Tick();
    world.GetSceneGraph().Purge();
    world.PrepareDataForRender();
    models.SyncForRender();
    if (!device.BeginScene())
        return false;
    device.Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF8098B0u);
    world.Draw();
    device.EndScene();
    return true;
}

using Pixels = std::vector<uint32_t>;

bool WritePicture(tkx::CDevice& device, const std::string& path, Pixels& pixels)
{
    uint32_t width = 0, height = 0;
    const bool ok = device.Screenshot(path.c_str(), kWidth, kHeight) &&
                    device.GetD3DDevice()->ReadBackBuffer(pixels, width, height) == D3D_OK;
    Report(std::string(ok ? "written: " : "failed: ") + path);
    return ok;
}

int Luminance(uint32_t pixel)
{
    return int((pixel >> 16) & 0xFF) * 3 + int((pixel >> 8) & 0xFF) * 6 + int(pixel & 0xFF);
}

// The pixels that the first picture shows darker than the second, by 4% of full brightness.
int DarkerPixels(const Pixels& first, const Pixels& second)
{
    int darker = 0;
    for (size_t i = 0; i < std::min(first.size(), second.size()); ++i)
        darker += Luminance(first[i]) + 100 < Luminance(second[i]) ? 1 : 0;
    return darker;
}

// One picture of the scene under the shadow technique that g_shadowMap chooses at start-up.
bool DrawScene(tkx::CDevice& device, testsupport::DeviceApplication& application, DataServer& models,
               const char* shadowMaps, const std::string& path, Pixels& pixels)
{
    const test::CVarOverride technique(CVAR(g_shadowMap), shadowMaps);
    SceneGraph::DetectShadowSupport(&device);
    Report(std::string("g_shadowMap ") + shadowMaps + ": shadow maps " +
           (SceneGraph::AreShadowMapsAvailable() ? "on" : "off"));
    WorldHolder holder{WorldServices{}};
    holder.CreateWorld();
    World& world = *holder.GetWorld();
    CameraParams camera;
    bool ok = world.Load("data/maps/demo.ssl", camera, true);
    SgNode* tower = ok ? AsSceneNode(world.GetSceneGraph().GetRoot()->FindChild("tower")) : nullptr;
    if (!tower) {
        Report("shadow_maps_demo: the demo level did not load with its tower");
        ok = false;
    }
    if (ok && !SetSunrise(world)) {
        Report("shadow_maps_demo: the demo level has no clear weather");
        ok = false;
    }
    if (ok) {
        const CVector base = tower->GetOrigin() +
                             CVector(0.0f, world.GetLandscape().GetHeightClamped(tower->GetOrigin().x,
                                                                                 tower->GetOrigin().z, -1, 1),
                                     0.0f);
        PlaceModels(world, models, base);
        SetCamera(device, base);
        ok = DrawFrame(device, world, models) && DrawFrame(device, world, models);
        const tkx::FrameTextLines& lines = application.GetFrameTextLines();
        for (int i = 0; i < lines.GetCount(); ++i)
            Report(lines.GetLine(i).c_str());
        ok = ok && WritePicture(device, path, pixels);
    }
    world.GetSceneGraph().Clear();
    return ok;
}

bool Run(const std::string& out)
{
    const test::CVarOverride tga(CVAR(r_screenshotTGA), "yes");
    const test::CVarOverride mainThread(CVAR(mt_render_in_separate_thread), "no");
    const test::CVarOverride shadows(CVAR(dsShadows), "yes");
    testsupport::DemoDevice demo(kWidth, kHeight, "shadow_maps_demo");
    tkx::CDevice* device = demo.Get();
    if (!device)
        return false;
    testsupport::DeviceApplication& application = demo.Application();
    demo.PrepareModelDrawing();
    bool ok = false;
    {
        testsupport::DemoModelsServer models(application);
        ReadItems(models.Get());
        Pixels shadowMapped, projected;
        ok = DrawScene(*device, application, models.Get(), "yes", out + "/shadowmaps.tga", shadowMapped);
        ok = DrawScene(*device, application, models.Get(), "no", out + "/projected.tga", projected) && ok;
        Report("pixels darker with the shadow maps than with the projected textures: " + std::to_string(DarkerPixels(shadowMapped, projected)));
    }
    // Back to the technique the configuration chooses.
    SceneGraph::DetectShadowSupport(device);
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    return testsupport::RunDemoInGameFolder(argc, argv, "shadow_maps_demo", "build/test-out", Run);
}
