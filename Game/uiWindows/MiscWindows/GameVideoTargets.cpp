// The video settings' targets in the running game: the game's render device and its world.
#include "Engine/skelModel/TextureFilterQuality.h"
#include "Engine/world/World.h"
#include "Game/Application/CTessark3d.h"
#include "Game/Natives/NativeTargets.h"
#include "Game/uiWindows/MiscWindows/VideoTargets.h"
#include "dxrender9/IDevice.h"

namespace {

// Applies the video settings to the running game. The device or the world is looked up again on
// each call and no pointer is kept, so the one shared object can be used before a game exists and
// after its world has gone: the two queries then answer false, and the calls that need a device or
// world do nothing. The texture filter goes straight to an engine function without such a test.
tkx::IDevice* GameDevice()
{
    CTessark3d* game = GetGame();
    return game ? game->GetDevice() : nullptr;
}

class RunningGameTargets final : public IVideoTargets {
public:
    bool IsCapSupported(int feature) override
    {
        tkx::IDevice* device = GameDevice();
        return device && device->GetFeature(feature);
    }
    bool IsMultiSampleSupported(int samples) override
    {
        tkx::IDevice* device = GameDevice();
        // The enum's values from 2 to 16 are the sample counts, so 4 becomes
        // D3DMULTISAMPLE_4_SAMPLES.
        return device && device->CheckMultiSampleType(D3DMULTISAMPLE_TYPE(samples));
    }
    void ResetDevice() override
    {
        if (tkx::IDevice* device = GameDevice())
            device->Reset();
    }
    void SetGammaRamp(float gamma, float brightness, float contrast) override
    {
        if (tkx::IDevice* device = GameDevice())
            device->SetGamma(gamma, brightness, contrast);
    }
    void InitShadowTextures() override
    {
        if (World* world = GetGameWorld())
            world->GetSceneGraph().InitShadowTextures();
    }
    void InitWater() override
    {
        if (World* world = GetGameWorld())
            world->GetLandscape().InitWater();
    }
    void ReloadDetailTextures() override
    {
        if (World* world = GetGameWorld())
            world->GetLandscape().ReloadDetailTextures();
    }
    // The tkx:: is needed: without it the method would call itself without end.
    void ApplyTextureFilterQuality() override { tkx::ApplyTextureFilterQuality(); }
};

}  // namespace

IVideoTargets& GameVideoTargets()
{
    static RunningGameTargets targets;
    return targets;
}
