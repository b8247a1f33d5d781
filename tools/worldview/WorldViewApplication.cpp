/*
 * Runs a level frame by frame and adds what a caller asks for: a single model, a camera pose or
 * path, a tyre track, spawned objects, post effects. LoadLevel comes before the calls that need a
 * World; they reach it through m_holder and do nothing or return false without one. Requests leave
 * their state in members, which UpdateGame advances and RenderDebugInfo draws once a frame. The
 * live world is started on first need by StartLiveWorld, and ReleaseWorld takes everything down in
 * a fixed order, because the parts point into each other.
 */
#include "tools/worldview/WorldViewApplication.h"

#include "Core/Kernel.h"
#include "Core/ref_ptr.h"
#include "Core/timer/Timer.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/math/Quaternion.h"
#include "Engine/CameraParams.h"
#include "Engine/Cinematic/Cinematic.h"
#include "Engine/DebugLineStates.h"
#include "Engine/Weather/WeatherManager.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/level/Level.h"
#include "Engine/scene/servers/AnimatedModelsServer.h"
#include "Engine/world/World.h"
#include "GameLogic/LiveWorldServices.h"
#include "dxrender9/IDevice.h"
#include "platform/d3d9gl/D3D9Interfaces.h"
#include "platform/d3d9gl/ReadBackImage.h"

#include <cmath>


namespace worldview {
namespace {

// The terrain the live world's objects stand on: the loaded level's landscape.
const Landscape* g_liveLandscape = nullptr;

// terrainHeight is a plain function pointer that carries no object, so the landscape reaches this
// function through g_liveLandscape. StartLiveWorld sets that pointer and ReleaseWorld clears it
// before the World is unloaded; without a landscape the height is 0.
float LiveLandscapeHeight(float x, float z)
{
    return g_liveLandscape ? g_liveLandscape->GetHeight(x, z) : 0.0f;
}

}  // namespace

WorldViewApplication::WorldViewApplication() : tkxApplication("worldview.log") {}

WorldViewApplication::~WorldViewApplication()
{
    // Left to member destruction, which runs in reverse order of declaration, m_liveWorld would go
    // before m_liveObjects and the global hooks would stay set. After an earlier ReleaseWorld the
    // pointers are null and this call changes nothing.
    ReleaseWorld();
}

bool WorldViewApplication::LoadLevel(const std::string& path)
{
    // The game clock stands still until the first frame: one empty frame starts it, so the load
    // measures its steps, as a level load after the game's menu does.
    if (tkx::g_Kernel->GetTimer()->GetFrameCount() == 0)
        RunFrames(1);
    // The services point at members declared before m_holder, so the host and the resources
    // outlive the holder that uses them.
    WorldServices services;
    services.host = &m_host;
    services.resources = &m_resources;
    m_holder = std::make_unique<WorldHolder>(services);
    m_holder->CreateWorld();
    World& world = *m_holder->GetWorld();
    // A refused level still leaves a World in m_holder, so the checks in the other methods pass;
    // callers must go by the returned flag.
    const bool loaded = world.Load(path.c_str(), GetCamera(), false);
    tkx::g_Kernel->GetTimer()->SkipNextFrame(true);
    UpdateProjection();
    return loaded;
}

int WorldViewApplication::RunFrames(int n)
{
    int drawn = 0;
    // The count is tested before the messages are pumped, so n = 0 touches nothing. If the window
    // closes before the third of three passes, the result is 2.
    for (; drawn < n && PumpMessages(); ++drawn) {
        PollInput();
        DispatchEvents();
        Frame();
    }
    return drawn;
}

bool WorldViewApplication::WriteShot(const std::string& path)
{
    IDirect3DDevice9* device = m_device ? m_device->GetD3DDevice() : nullptr;
    std::vector<uint32_t> pixels;
    uint32_t width = 0, height = 0;
    return device && Succeeded(device->ReadBackBuffer(pixels, width, height)) &&
           d3d9gl::WriteReadBackPng(path, pixels, width, height);
}

bool WorldViewApplication::ShowModel(const std::string& modelPath, const std::string& action,
                                     const ai::CustomSkinInfo* skin, std::string& error)
{
    auto* server = dynamic_cast<AnimatedModelsServer*>(GetServer(kAnimatedModelsServer));
    World* world = m_holder ? m_holder->GetWorld() : nullptr;
    if (!server || !world) {
        error = "no level with an animated models server";
        return false;
    }
    // The view is built aside and moved into m_modelView only once model, action and skin have all
    // succeeded, so a failed call leaves the view shown before in place.
    auto view = std::make_unique<ModelView>();
    if (!view->Create(*server, world->GetSceneGraph(), modelPath, action, error))
        return false;
    if (skin && !view->WearCustomSkin(*skin, error))
        return false;
    m_modelView = std::move(view);
    return true;
}

void WorldViewApplication::ReleaseWorld()
{
    // The model's node goes with the world's scene graph.
    m_modelView.reset();
    m_navigationMap.reset();
    // The objects' nodes go before the world's scene graph, their bodies before the physics.
    m_liveObjects.reset();
    if (m_liveWorld) {
        ai::GetDebugDrawServices() = ai::DebugDrawServices();
        // The hook is cleared only while it is still this file's function; one that someone else
        // has installed since stays.
        if (ai::GetLiveWorldServices().terrainHeight == &LiveLandscapeHeight)
            ai::GetLiveWorldServices().terrainHeight = nullptr;
        g_liveLandscape = nullptr;
        ai::DynamicScene::MakeCurrent(nullptr);
        m_liveWorld.reset();
        ai::DestroyPhysicsWorlds();
    }
    if (m_holder && m_holder->GetWorld())
        m_holder->GetWorld()->Unload();
    m_holder.reset();
}

bool WorldViewApplication::InitMedia()
{
    // A failed Initialize leaves m_postEffects null and start-up still succeeds, so each use of
    // the pointer has to test it.
    m_postEffects = std::make_unique<tkx::PostEffectManager>(m_device);
    if (!m_postEffects->Initialize())
        m_postEffects.reset();
    return true;
}

bool WorldViewApplication::StartPostEffect(const std::string& sequence)
{
    if (!m_postEffects)
        return false;
    // True means only that the request was queued. UpdateGame carries it out through
    // ProcessRequests, so nothing starts before the next frame that has a holder.
    m_postEffects->RequestEffect(CStr(sequence.c_str()), 0.0f, 0);
    return true;
}

bool WorldViewApplication::SetWeather(int index)
{
    WeatherManager* weather = m_holder && m_holder->GetWorld() ? m_holder->GetWorld()->GetWeatherManager() : nullptr;
    // Valid indices run from 0 to the count less one: with 3 weathers, 2 is accepted and 3 refused
    // before anything changes.
    if (!weather || index < 0 || index >= weather->GetWeatherCount())
        return false;
    weather->SetWeather(index);
    return weather->ApplyCurrentWeather();
}

bool WorldViewApplication::SetTimeOfDay(int timeOfDay)
{
    WeatherManager* weather = m_holder && m_holder->GetWorld() ? m_holder->GetWorld()->GetWeatherManager() : nullptr;
    if (!weather || !weather->GetCurrent() || timeOfDay < 0 || timeOfDay >= Weather::kTimeOfDayCount)
        return false;
    // The time is set by building a small state document in memory and passing it to the weather
    // manager's own LoadState. The document names the current weather, which is why a level
    // without a current one is refused above.
    ref_ptr<tkx::cmn::XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<tkx::cmn::XmlNode> state(document->CreateNode(2, "WeatherState"));
    document->AppendChild(state.get());
    state->SetAttribute("WeatherName", weather->GetCurrent()->GetName().c_str());
    state->SetAttribute("DayTime", CStr(timeOfDay).c_str());
    weather->LoadState(document.get(), state.get());
    return true;
}

// The camera turned by heading (from +z toward +x) and looking down by pitch, level: the
// camera's own angles turn the other way (Engine/CameraParams.h).
void WorldViewApplication::PlaceCamera(const CVector& position, float heading, float pitch)
{
    CameraParams& camera = GetCamera();
    camera.WorldOrigin = position;
    // A heading of 0.5 and a pitch of 0.2 are stored as RotYaw -0.5 and RotPitch -0.2. Skid
    // negates RotYaw again to get the heading back, so the two must change together.
    camera.RotYaw = -heading;
    camera.RotPitch = -pitch;
    camera.RotRoll = 0.0f;
    UpdateProjection();
}

bool WorldViewApplication::SelectCameraPath(const std::string& name)
{
    Cinematic* cinematic = GetCinematic();
    World* world = m_holder ? m_holder->GetWorld() : nullptr;
    if (!cinematic || !world)
        return false;
    // The folder is set before the load because the file is named without a path. The path is
    // selected only after the file has loaded.
    cinematic->SetFolder(world->GetLevel().m_path);
    return cinematic->LoadFromFile("camera_paths.xml") && cinematic->SelectPath(name.c_str());
}

bool WorldViewApplication::EditCameraPath(const std::string& name)
{
    if (!SelectCameraPath(name))
        return false;
    // Debug mode stays on after this call. RenderDebugInfo asks for it every frame and draws the
    // overlay only when neither a model view nor a live world takes its place.
    GetCinematic()->SetDebugMode(true);
    return true;
}

bool WorldViewApplication::ShowCameraPath(const std::string& name, float seconds)
{
    if (!SelectCameraPath(name))
        return false;
    Cinematic* cinematic = GetCinematic();
    // FindPath's result is used unchecked, which relies on SelectCameraPath having just selected a
    // path of this name.
    cinematic->Play(cinematic->FindPath(name.c_str()).m_fullTime);
    if (!cinematic->Start())
        return false;
    // The first frame plays the start and moves the clock on to the time, the second plays there.
    cinematic->Update(GetCamera(), seconds);
    cinematic->Update(GetCamera(), 0.0f);
    UpdateProjection();
    return true;
}

void WorldViewApplication::StartPostEffect(const CStr& name, float value)
{
    if (m_postEffects)
        m_postEffects->RequestEffect(name, value, 0);
}

void WorldViewApplication::ReloadPostEffects()
{
    if (m_postEffects)
        m_postEffects->Reload();
}

void WorldViewApplication::StartSkid(int points)
{
    World* world = m_holder ? m_holder->GetWorld() : nullptr;
    if (!world)
        return;
    WheelTraces& traces = world->GetWheelTraces();
    traces.SetTextureCount(1);
    // The console variable is read here, once, so a new texture name must be set before this call.
    traces.LoadTexture(0, CVAR(skidTexName).GetS());
    // These two fields arm Skid, which UpdateGame calls each frame: 3 points are laid at steps 0,
    // 1 and 2, and after that it returns at once.
    m_skidPoints = points;
    m_skidStep = 0;
}

// An S-curve ahead of the camera, a point every 1.5 units, the tyre 0.9 units wide.
void WorldViewApplication::Skid()
{
    World* world = m_holder ? m_holder->GetWorld() : nullptr;
    if (!world || m_skidStep >= m_skidPoints)
        return;
    const CMatrix placement = GetCamera().GetPlacement();
    // The height part of both axes is dropped and the rest normalised, so a camera that looks
    // partly down still gives distances measured along the ground. The axes are read anew for each
    // point, so turning or moving the camera during the skid moves the rest of the track.
    const CVector right(placement.m11, 0.0f, placement.m13);
    const CVector forward(placement.m31, 0.0f, placement.m33);
    // Step 0 lies 6 units ahead with no side shift; step 10 lies 6 + 15 = 21 units ahead and 3 *
    // sin(1.5), about 2.99, to the right.
    const float along = 6.0f + 1.5f * float(m_skidStep);
    const float across = 3.0f * std::sin(0.15f * float(m_skidStep));
    CVector point = GetCamera().WorldOrigin + forward.Normalized() * along + right.Normalized() * across;
    // The height is sampled last because it depends on the final x and z.
    point.y = world->GetLandscape().GetHeight(point.x, point.z) + 0.05f;
    Quaternion rotation;
    rotation.FromAxisAngle(CVector(0.0f, 1.0f, 0.0f), -GetCamera().RotYaw + 0.45f * std::cos(0.15f * float(m_skidStep)));
    WheelTraces& traces = world->GetWheelTraces();
    // The application's own address serves as the key of its trace. The first point acquires the
    // trace, and the later ones find it by the same key.
    const bool first = !traces.HasTrace(this);
    if (first)
        traces.AcquireTrace(this, 0);
    traces.AddPoint(point, rotation, 2.7f, this, 0, first);
    ++m_skidStep;
}

void WorldViewApplication::StartLiveWorld()
{
    // The live world is made once, so Spawn and StartDebugOverlay can both call this freely. Load
    // the level first: a live world started without one gets no terrain hook and no navigation
    // map, and later calls return here.
    if (m_liveWorld)
        return;
    ai::InitPhysicsWorlds();
    if (World* world = m_holder ? m_holder->GetWorld() : nullptr) {
        g_liveLandscape = &world->GetLandscape();
        ai::GetLiveWorldServices().terrainHeight = &LiveLandscapeHeight;
    }
    // The game classes are registered before the live world builds its contact table.
    m_liveObjects = std::make_unique<LiveObjects>();
    m_liveWorld = std::make_unique<ai::DynamicScene>();
    ai::DynamicScene::MakeCurrent(m_liveWorld.get());
    ai::GetDebugDrawServices() = {&m_debugCanvas, &m_debugCanvas};
    LoadNavigationMap();
}

void WorldViewApplication::StartDebugOverlay(float cursorX, float cursorY)
{
    StartLiveWorld();
    SetMousePos(cursorX, cursorY);
}

// The parameter type needs its namespace, since inside the class the plain name Spawn finds this
// method. The World is checked before StartLiveWorld, so a call without a level starts nothing;
// after StartLiveWorld m_liveObjects is set and can be used unchecked.
bool WorldViewApplication::Spawn(const worldview::Spawn& spawn, CVector& placed, std::string& error)
{
    World* world = m_holder ? m_holder->GetWorld() : nullptr;
    if (!world) {
        error = "no level to place " + spawn.prototype + " on";
        return false;
    }
    StartLiveWorld();
    if (!m_liveObjects->Spawn(spawn.prototype, spawn.x, spawn.z, world->GetLandscape(), placed, error))
        return false;
    // Light objects show as they do after a level load: only while the weather casts no shadows.
    m_liveWorld->UpdateLightObjects(world->GetShadowVisibility());
    return true;
}

void WorldViewApplication::SendVehiclesTo(float x, float z)
{
    World* world = m_holder ? m_holder->GetWorld() : nullptr;
    // The target height comes from the terrain at the same x and z, so callers give only the
    // ground position.
    if (world && m_liveObjects)
        m_liveObjects->SendVehiclesTo(CVector(x, world->GetLandscape().GetHeight(x, z), z));
}

void WorldViewApplication::LoadNavigationMap()
{
    World* world = m_holder ? m_holder->GetWorld() : nullptr;
    if (!world)
        return;
    const Level& level = world->GetLevel();
    // The level's size is scaled to the map's units: an m_levelSize of 8 gives sides of 1024.
    // Cells and map are both square, hence each value is passed twice.
    const float cellSize = float(level.m_passMapCellSize), levelSize = float(level.m_levelSize) * 128.0f;
    m_navigationMap = std::make_unique<ai::Map>();
    m_navigationMap->Create(cellSize, cellSize, levelSize, levelSize);
    m_navigationMap->Reset();
    ai::Map::SetCurrent(m_navigationMap.get());
    m_navigationMap->Load(level.MakePath(level.m_passMap));
}

void WorldViewApplication::UpdateGame()
{
    // Frames without a holder, such as the empty one LoadLevel runs first, stop here. Queued
    // post-effect requests then stay queued until a later frame.
    if (!m_holder)
        return;
    m_holder->Update(0.0f);
    // The new track point changes the World's wheel traces, so it is added before the render data
    // is prepared.
    Skid();
    // Frames are drawn on the main thread (worldview keeps the render thread out), so the render
    // side is idle here.
    m_holder->PrepareDataForRender();
    if (m_modelView)
        m_modelView->Advance();
    if (m_postEffects)
        m_postEffects->ProcessRequests();
}

// The game's debug pass draws its overlays in flat debug-line states: unlit, unfogged and
// untextured, whatever the world's passes left.
void WorldViewApplication::DrawCinematicDebug()
{
    if (m_device)
        tkx::SetDebugLineStates(*m_device);
    // The cinematic is used unchecked: RenderDebugInfo, the caller, has already tested it.
    GetCinematic()->DrawDebug();
    if (m_device)
        tkx::RestoreDebugLineStates(*m_device);
}

void WorldViewApplication::RenderDebugInfo(bool)
{
    if (!m_holder || !m_holder->GetWorld())
        return;
    // One picture is chosen per frame. A model view replaces the world along with both overlays,
    // and a live world's overlay takes precedence over the path editing one. The post effects are
    // rendered over whichever was drawn.
    if (m_modelView) {
        if (m_device)
            m_modelView->Draw(*m_device);
    } else {
        // The level's start camera views the world.
        if (m_device) {
            m_device->SetViewMatrix(&GetCameraViewMatrix());
            m_device->SetProjectionMatrix(&GetCameraProjection());
        }
        m_holder->GetWorld()->Draw();
        if (m_liveWorld)
            m_liveWorld->RenderDebugInfo();
        else if (GetCinematic() && GetCinematic()->IsDebugMode())
            DrawCinematicDebug();
    }
    if (m_postEffects)
        m_postEffects->Render(false);
    const tkx::FrameTextLines& lines = GetFrameTextLines();
    // The lines are copied so that GetLastFrameLines can hand them out after the frame. A frame
    // without a World returns earlier and leaves the previous copy as it was.
    m_lastFrameLines.clear();
    for (int i = 0; i < lines.GetCount(); ++i)
        m_lastFrameLines.emplace_back(lines.GetLine(i).c_str());
}

}  // namespace worldview
