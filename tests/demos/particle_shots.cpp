// particle_shots [GAME_FOLDER [OUT_FOLDER]]
//
// One picture per particle render class: the demo effect of the class (data/models/particles)
// stepped for a while at the middle of the demo level (data/maps/demo.ssl) and drawn with its
// render class through the GL device, inside the block of states the particles' pass sets
// (clockwise culling, depth test without writes, blending and alpha test off, the weather's
// lighting on the effect), over the level's terrain. The ground splat ("LandSprite") is laid
// onto the terrain cells under it (in amber instead of its black); the sprites of "Sprite" sit on the ground samples of the
// lake they are emitted over. The trail of "StripOne" follows its node around a circle.
// "Model" draws the demo rover per particle. The pictures are OUT_FOLDER/particles_<class>.png (default
// build/screens); the game folder defaults to build/game. Headless machines run it with
// SDL_VIDEODRIVER=offscreen (and LIBGL_ALWAYS_SOFTWARE=1 without a GPU).
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Engine/CameraParams.h"
#include "Engine/DeviceValues.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/level/Level.h"
#include "Engine/particles/ParticleClasses.h"
#include "Engine/particles/ParticleIndexRanges.h"
#include "Engine/particles/ParticlePools.h"
#include "Engine/particles/ParticleSystemInstance.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/skelModel/ModelFileReader.h"
#include "Engine/world/World.h"
#include "Engine/world/WorldHolder.h"
#include "dxrender9/CDevice.h"
#include "dxrender9/effects/IEffect.h"
#include "platform/d3d9gl/ReadBackImage.h"
#include "support/HeadlessApplication.h"
#include "support/demos/DemoDevice.h"
#include "support/demos/DemoGameFolder.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 320, kHeight = 240;
constexpr float kStep = 1.0f / 30.0f;
// The particles' pass: cull clockwise, depth test without writes, blending and alpha test off.
constexpr int kDepthReadOnly = 2;
constexpr int kAmbientParam = 20, kDiffuseParam = 21;

struct Shot {
    const char* className;
    const char* effect;
    int steps;
    bool overWater;  // the emitter over the lake, else at the middle of the level
    bool circling;   // the node moves around a circle while it runs
    // The camera: back along -z and up from the emitter, looking at a point above it.
    float distance;
    float height;
    float lookHeight;
};

constexpr Shot kShots[] = {
    {"Quad", "smoke", 45, false, false, 6.0f, 2.0f, 2.0f},
    {"GlowQuad", "glow", 10, false, false, 4.0f, 1.5f, 0.0f},
    {"Sprite", "dust", 20, true, false, 5.0f, 3.0f, 0.0f},
    {"Poly", "ribbon_poly", 20, false, false, 6.0f, 2.5f, 0.5f},
    {"StripAll", "sparks", 8, false, false, 5.0f, 1.5f, 0.0f},
    {"Poly1", "ribbon_poly1", 15, false, false, 5.0f, 2.0f, 1.5f},
    {"StripOne", "ribbon_trail", 24, false, true, 6.0f, 3.0f, 0.0f},
    {"LandSprite", "splat", 2, false, false, 5.0f, 5.0f, 0.0f},
    {"Rain", "rain", 30, false, false, 22.0f, 8.0f, 6.0f},
    {"Model", "debris", 20, false, false, 9.0f, 3.0f, 1.0f},
};

// Left-handed perspective of 60 degrees across.
CMatrix Projection()
{
    const float nearPlane = 0.5f, farPlane = 2000.0f;
    const float scale = 1.0f / std::tan(0.5235988f);
    return CMatrix::Perspective(scale * float(kHeight) / float(kWidth), scale, nearPlane, farPlane);
}

void SetCamera(tkx::CDevice& device, const CVector& emitter, const Shot& shot)
{
    const CVector eye = emitter + CVector{0.0f, shot.height, -shot.distance};
    const CMatrix view = CMatrix::LookAt(eye, emitter + CVector{0.0f, shot.lookHeight, 0.0f}, {0.0f, 1.0f, 0.0f});
    device.SetCameraMatrix(&view);
    device.SetViewMatrix(&view);
    const CMatrix projection = Projection();
    device.SetProjectionMatrix(&projection);
}

// The weather's light on the system's effect, as the particles' pass sets it once a frame.
void SetLighting(tkx::IEffect* effect, const World& world)
{
    if (!effect)
        return;
    const auto set = [effect](int param, uint32_t colour) {
        effect->SetVector3(param, float(colour >> 16 & 0xFF) / 255.0f, float(colour >> 8 & 0xFF) / 255.0f,
                           float(colour & 0xFF) / 255.0f);
    };
    set(kAmbientParam, world.GetAmbientColor());
    set(kDiffuseParam, world.GetDiffuseColor());
}

void PlaceNode(tkx::ParticleSystemInstance& instance, const CVector& at)
{
    instance.world.m41 = at.x, instance.world.m42 = at.y, instance.world.m43 = at.z;
}

// The middle of the level, on the ground.
CVector Middle(World& world)
{
    const float middle = float(world.GetLevel().m_levelSize) * Landscape::kCellSize * 0.5f;
    return {middle, world.GetLandscape().GetHeightClamped(middle, middle, -1, 1), middle};
}

// The wet water cell nearest to the middle of the level, on its surface.
CVector OverWater(World& world)
{
    const Landscape& ground = world.GetLandscape();
    const int side = ground.GetCollisionGridSize();
    const float middle = float(side) * 0.5f;
    CVector best = Middle(world);
    float bestDistance = 1e30f;
    for (int row = 0; row < side; ++row)
        for (int col = 0; col < side; ++col) {
            const float height = ground.GetHeightSample(col, row);
            const float distance = std::hypot(float(col) - middle, float(row) - middle);
            if (height > 0.0f && distance < bestDistance) {
                bestDistance = distance;
                best = {(float(col) + 0.5f) * 32.0f, height, (float(row) + 0.5f) * 32.0f};
            }
        }
    return best;
}

bool DrawShot(tkx::CDevice& device, World& world, const Shot& shot, const std::string& out)
{
    const std::string file = std::string("data/models/particles/") + shot.effect + ".xml";
    std::unique_ptr<tkx::ParticleSystem> system(tkx::ParticleSystem::LoadFromFile(file.c_str()));
    if (system->className != shot.className) {
        std::printf("%s: class %s, not %s\n", file.c_str(), system->className.c_str(), shot.className);
        return false;
    }
    if (auto* models = dynamic_cast<tkx::ModelParticleSystem*>(system.get()))
        models->LoadModel("data/models/demo/rover.sam");
    if (shot.className == std::string("Sprite"))
        system->specific = 1;
    const CVector emitter = shot.overWater ? OverWater(world) : Middle(world);
    tkx::ParticleSystemInstance instance;
    instance.Init();
    PlaceNode(instance, emitter);
    system->Reset(instance);
    for (int step = 0; step < shot.steps; ++step) {
        if (shot.circling) {
            const float angle = float(step) * 0.25f;
            PlaceNode(instance, emitter + CVector{2.0f * std::cos(angle), 1.0f, 2.0f * std::sin(angle)});
        }
        system->Update(instance, kStep, false, 1.0f);
    }
    // The demo's scorch mark is black, as dark as the unlit terrain: shown in amber here.
    if (shot.className == std::string("LandSprite"))
        for (tkx::Particle* particle = instance.head; particle; particle = particle->next)
            particle->color = 0xFFFFB050u;

    bool ok = device.BeginScene();
    if (ok) {
        device.Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF203040u);
        SetCamera(device, emitter, shot);
        world.Draw();
        device.PushAndSetCullMode(tkx::kCullClockwise);
        device.PushAndSetDepthMode(kDepthReadOnly);
        device.PushAndSetBlendMode(0);
        device.PushAndSetAlphaTest(0);
        SetLighting(system->m_shader, world);
        system->Render(instance.world, instance);
        device.PopAlphaTest();
        device.PopBlendMode();
        device.PopDepthMode();
        device.PopCullMode();
        device.EndScene();
        std::vector<uint32_t> pixels;
        uint32_t width = 0, height = 0;
        const std::string path = out + "/particles_" + shot.className + ".png";
        ok = device.GetD3DDevice()->ReadBackBuffer(pixels, width, height) == D3D_OK &&
             d3d9gl::WriteReadBackPng(path, pixels, width, height);
        std::printf("%-10s %-14s %3u particles  %s %s\n", shot.className, shot.effect, instance.count,
                    ok ? "written" : "failed", path.c_str());
    }
    instance.Clear();
    return ok;
}

bool Run(const std::string& out)
{
    testsupport::DemoDevice demo(kWidth, kHeight, "particle_shots");
    tkx::CDevice* device = demo.Get();
    if (!device)
        return false;
    demo.PrepareModelDrawing();
    tkx::ModelFileReader models;
    tkx::SetParticleModelReader(&models);
    tkx::InitParticlePools();
    bool ok = tkx::CreateParticleIndexRanges(*device);
    WorldHolder holder{WorldServices{}};
    holder.CreateWorld();
    CameraParams camera;
    ok = ok && holder.GetWorld()->Load("data/maps/demo.ssl", camera, true);
    if (!ok)
        std::printf("particle_shots: the index ranges or the demo level did not load\n");
    for (const Shot& shot : kShots)
        ok = ok && DrawShot(*device, *holder.GetWorld(), shot, out);
    tkx::ReleaseParticleIndexRanges(*device);
    tkx::SetParticleModelReader(nullptr);
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    return testsupport::RunDemoInGameFolder(argc, argv, "particle_shots", "build/screens", Run);
}
