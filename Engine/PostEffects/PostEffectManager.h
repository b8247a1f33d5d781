// Full-screen post effects drawn over every rendered frame: sepia toning, bloom, motion blur, a
// coloured mask, an old-film look and two noise overlays. One manager, owned by the game
// application, holds
//   - 28 named float parameters that switch the passes on and tune them (PostEffectParam.h);
//   - the models and sequences of data\PostEffects.xml: a sequence is a named list of models
//     played one after another, looping or not (PostEffectModel.h);
//   - the running steps, one PostEffect each, updated every frame;
//   - a queue of start and kill requests from the main thread;
//   - the screen copy, two reduced render targets, the film and noise textures and the shaders.
//
// The main thread queues starts and kills (RequestEffect, RequestKill) and reads or writes
// parameters by name; while the render thread waits, the frame's preparation carries out the
// queue (ProcessRequests). The render side runs Render after the scene: it drops finished and
// killed steps, updates the running ones, then draws motion blur, bloom, mask, sepia, film and
// the noise overlays in this order (PostEffectPasses.cpp). Names are compared exactly.
#pragma once
#include "Core/Allocate.h"
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"
#include "Engine/PostEffects/PostEffectModel.h"
#include "Engine/PostEffects/PostEffectParam.h"
#include "dxrender9/DeviceTypes.h"

namespace tkx {

class IAsmShader;
class IDevice;
class IHlslShader;
class PostEffect;

class PostEffectManager : public IDeviceResetCallback, public KernelHeap {
public:
    static constexpr const char* kEffectsFile = "data\\PostEffects.xml";

    // The device the passes draw with; without one the manager keeps its parameters, models and
    // steps and draws nothing.
    explicit PostEffectManager(IDevice* device);
    ~PostEffectManager();
    PostEffectManager(const PostEffectManager&) = delete;
    PostEffectManager& operator=(const PostEffectManager&) = delete;

    // Main thread. Parameters to their defaults, the effects file, targets, textures, shaders;
    // false (with a log line) when the file does not read: then only the parameters are there.
    bool Initialize();
    // Waits for the render thread, clears and initialises again. Queued requests stay queued.
    bool Reload();
    // Destroys effects, models, sequences and resources; the request queue stays.
    void Clear();

    // False for a name that is no parameter.
    bool GetParam(const CStr& name, float& value) const;
    bool SetParam(const CStr& name, float value);

    // Main thread: queued until ProcessRequests.
    void RequestEffect(const CStr& name, float value, int startStep);
    void RequestKill(const CStr& name);
    // Main thread while the render side waits: starts and kills in queue order.
    void ProcessRequests();

    // Render side. StartEffect starts a step of a sequence (step 0 of a running sequence
    // restarts it); false when the sequence is unknown or the step lies past its end and it
    // does not loop. KillEffect stops the first running step of the name; false when none runs.
    bool StartEffect(const CStr& name, float value, int startStep);
    bool KillEffect(const CStr& name);
    // The step is destroyed at the start of the next Render.
    void ScheduleRemoval(PostEffect* effect);
    // The post-effect frame; frameCopied: the frame texture already holds the image to process.
    void Render(bool frameCopied);

    // Screen size and targets, after a device reset and from Initialize.
    void OnDeviceReset();
    int OnReserved() override { return 0; }
    void OnLostDevice() override {}
    void OnResetDevice() override { OnDeviceReset(); }

    // What runs, for the tools and the tests.
    const Vector<PostEffect*>& GetActiveEffects() const { return m_activeEffects; }
    bool IsSequenceRunning(const CStr& name) const;
    size_t GetRequestCount() const { return m_requests.size(); }
    TexHandle GetBloomTarget(int index) const { return index == 0 ? m_tex1 : m_tex2; }

private:
    struct EffectSequence {
        Vector<PostEffectModel*> steps;
        bool loop = false;
        bool running = false;
    };
    struct EffectRequest {
        CStr name;
        float value = 0.0f;
        int startStep = 0;
        bool start = true;
    };
    // The shaders of the passes, in loading order.
    struct Shaders {
        IHlslShader* downsampleVs = nullptr;
        IHlslShader* downsamplePs = nullptr;
        IHlslShader* blurVs = nullptr;
        IHlslShader* blurPs = nullptr;
        IHlslShader* finalCompVs = nullptr;
        IAsmShader* finalCompPsAsm = nullptr;
        IHlslShader* filmVs = nullptr;
        IAsmShader* filmPsAsm = nullptr;
        IHlslShader* blackNWhiteVs = nullptr;
        IAsmShader* blackNWhitePs = nullptr;
        IHlslShader* noiseVs = nullptr;
        IHlslShader* noisePs = nullptr;
        IHlslShader* noiseVs1 = nullptr;
        IHlslShader* noisePs1 = nullptr;
    };

    void ResetParams();
    void LoadEffects(cmn::XmlFile& file, const cmn::XmlNode& effects);
    void LoadSequence(cmn::XmlFile& file, const cmn::XmlNode& element);
    float Param(PostEffectParamId id) const { return m_paramRecords[id].Get(); }
    void RemoveScheduled();

    // Resources (PostEffectResources.cpp).
    void LoadTextures();
    void LoadShaders();
    void ReleaseResources();
    void RegisterWithDevice();
    void UnregisterFromDevice();

    // Passes (PostEffectPasses.cpp).
    void DrawPasses(bool frameCopied);
    void CopyFrame(bool frameCopied);
    void DrawFullScreenSprite(uint32_t colour);
    void DrawMotionBlur();
    void SetCommonStates();
    void DrawBloom(bool frameCopied);
    void DrawMask();
    void DrawSepia(bool frameCopied);
    void DrawFilm(bool frameCopied, float seconds);
    void DrawNoise(TexHandle texture, IHlslShader* vertex, IHlslShader* pixel, float seconds);
    float ClampedSepiaIntensity();

    IDevice* m_device;
    TexHandle m_frameTex = -1, m_tex1 = -1, m_tex2 = -1;
    TexHandle m_filmFrameTex = -1, m_filmScratchTex = -1, m_filmShiftTex = -1;
    TexHandle m_noiseTex = -1, m_noise1Tex = -1;
    Shaders m_shaders;
    PostEffectParam m_paramRecords[kPostEffectParamCount];
    PostEffectParamMap m_params;
    Vector<PostEffect*> m_removeList;
    Vector<PostEffect*> m_activeEffects;
    Vector<PostEffectModel*> m_models;
    Map<CStr, EffectSequence> m_sequence;
    Vector<EffectRequest> m_requests;
    bool m_registered = false;
    // Set by a successful Initialize: the passes have their resources.
    bool m_ready = false;
};

// Gives a texture back to the application's device when there is one.
void ReleaseDeviceTexture(TexHandle& handle);

}  // namespace tkx
