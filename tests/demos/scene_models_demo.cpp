// scene_models_demo [GAME_FOLDER [OUT_FOLDER [NAME=VALUE ...]]]
//
// The demo rover and walker read from their model files in the game folder (build/game by
// default, whose data the build assembles: the models of modelgen, the textures of texgen) and
// drawn with their own materials (the diffuse model effect) side by side, seen from the rover's
// front (its logo plate faces the camera): the rover on the right in frame 3 of MOVE1 (wheels
// turned by 135 degrees), the walker on the left bent in the middle of ATTACK1. The models are
// read with AnimatedModel::Load: the draft files (.sam), or the tagged files (.gam) when the
// console variable loadFromGAM is on; both draw the same picture. NAME=VALUE arguments set
// console variables first ("loadFromGAM=1"). The picture is OUT_FOLDER/models.tga (default
// build/test-out). Headless machines run it with SDL_VIDEODRIVER=offscreen (and
// LIBGL_ALWAYS_SOFTWARE=1 without a GPU).
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/timer/Timer.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "Engine/skelModel/ModelActions.h"
#include "dxrender9/CDevice.h"
#include "support/CVarOverride.h"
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

constexpr int kSize = 256;

struct Shown {
    const char* file;  // without the extension
    const char* action;
    float position;  // through the animation
    float x;         // placement along x; the camera looks down -z, so +x is on the left
};
constexpr Shown kModels[] = {
    {"data/models/demo/rover", "MOVE1", 3.0f / 7.0f, -2.2f},
    {"data/models/demo/walker", "ATTACK1", 0.5f, 2.6f},
};

// NAME=VALUE arguments set the engine's console variables of those names.
bool SetVariables(int argc, char** argv)
{
    for (int i = 3; i < argc; ++i) {
        const std::string argument = argv[i];
        const size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        tkx::CVar* variable = nullptr;
        for (tkx::CVar* candidate : tkx::g_Kernel->GetEngineCfg()->GetVariables())
            if (equals != std::string::npos && name == candidate->GetName().c_str())
                variable = candidate;
        if (!variable) {
            std::fprintf(stderr, "scene_models_demo: %s does not set a console variable\n", argv[i]);
            return false;
        }
        variable->SetFromString(argument.substr(equals + 1).c_str(), true);
    }
    return true;
}

// Left-handed perspective: 50 degrees, looking from the front, a little above, at both models.
void SetCamera(tkx::CDevice& device)
{
    CMatrix view = CMatrix::LookAt(CVector(1.5f, 4.5f, 9.0f), CVector(0.0f, 1.2f, 0.0f), CVector(0.0f, 1.0f, 0.0f));
    const float nearPlane = 0.5f, farPlane = 100.0f;
    const float scale = 1.0f / std::tan(0.4363323f);
    const CMatrix projection = CMatrix::Perspective(scale, scale, nearPlane, farPlane);
    device.SetViewMatrix(&view);
    device.SetProjectionMatrix(&projection);
}

bool Run(const std::string& out)
{
    const test::CVarOverride tga(CVAR(r_screenshotTGA), "yes");
    testsupport::DemoDevice demo(kSize, kSize, "scene_models_demo");
    tkx::CDevice* device = demo.Get();
    if (!device)
        return false;
    demo.PrepareModelDrawing();
    std::unique_ptr<tkx::AnimatedModel> models[2];
    tkx::AnimatedModelInstance instances[2];
    bool ok = true;
    for (int i = 0; i < 2 && ok; ++i) {
        const std::string file = std::string(kModels[i].file) + (CVAR(loadFromGAM).GetB() ? ".gam" : ".sam");
        models[i] = std::make_unique<tkx::AnimatedModel>();
        ok = models[i]->Load(file.c_str(), true);
        std::printf("%s: %s, %zu meshes, %zu animations\n", file.c_str(), ok ? "loaded" : "not loaded",
                    models[i]->m_Meshes.size(), models[i]->m_Animations.size());
        if (!ok)
            break;
        instances[i].SetModel(models[i].get());
        instances[i].SetAction(tkx::FindModelAction(kModels[i].action));
        instances[i].SetAnimationPosition(kModels[i].position);
    }
    if (ok) {
        tkx::g_Kernel->GetTimer()->Tick();
        for (int i = 0; i < 2; ++i)
            models[i]->Animate(instances[i], false, nullptr);
        ok = device->BeginScene();
    }
    if (ok) {
        device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff6080a0u);
        SetCamera(*device);
        for (int i = 0; i < 2; ++i) {
            CMatrix placement = CMatrix::Identity();
            placement.m41 = kModels[i].x;
            models[i]->RenderAllMeshes(placement, instances[i], 0, true);
        }
        device->EndScene();
        const std::string path = out + "/models.tga";
        ok = device->Screenshot(path.c_str(), kSize, kSize);
        std::printf("%s: %s\n", ok ? "written" : "failed", path.c_str());
    }
    for (int i = 0; i < 2; ++i) {
        instances[i].Release();
        models[i].reset();
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (!SetVariables(argc, argv))
        return 1;
    return testsupport::RunDemoInGameFolder(argc, argv, "scene_models_demo", "build/test-out", Run);
}
