// What the video settings reach beyond their console variables: the render device's answers on
// what it can show, its reset and its gamma ramp, and the current world's scene graph and
// landscape, which rebuild their render targets and textures after a change. The options page
// and the presets act through this interface; GameVideoTargets is the running game's (its device
// and its world; each call does nothing while the one it needs is missing).
#pragma once

class IVideoTargets {
public:
    virtual ~IVideoTargets() = default;
    // The device reports the capability (tkx::FEATURE_PS14, tkx::FEATURE_PS20).
    virtual bool IsCapSupported(int feature) = 0;
    // The device can draw with that many samples per pixel.
    virtual bool IsMultiSampleSupported(int samples) = 0;
    // The device is made again with the configured multisampling.
    virtual void ResetDevice() = 0;
    virtual void SetGammaRamp(float gamma, float brightness, float contrast) = 0;
    // The scene graph's shadow render targets at the configured sizes.
    virtual void InitShadowTextures() = 0;
    // The landscape's water at the configured quality.
    virtual void InitWater() = 0;
    // The landscape's detail textures with the configured filter.
    virtual void ReloadDetailTextures() = 0;
    // The model shaders' texture filter from the configuration.
    virtual void ApplyTextureFilterQuality() = 0;
};

IVideoTargets& GameVideoTargets();
