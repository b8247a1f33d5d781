// One named float of the post-effect manager: what the passes read and callers set by name
// (value), a copy kept by a Save unit (saved) and whether such a copy is held (savedFlag, 1 or
// 0). The render side writes these while the main thread may read or write them by name, so
// each is a relaxed atomic: no ordering, just no torn or undefined access.
#pragma once
#include <atomic>

namespace tkx {

struct PostEffectParam {
    std::atomic<float> value{0.0f};
    std::atomic<float> saved{0.0f};
    std::atomic<float> savedFlag{0.0f};

    float Get() const { return value.load(std::memory_order_relaxed); }
    void Set(float v) { value.store(v, std::memory_order_relaxed); }
    float GetSaved() const { return saved.load(std::memory_order_relaxed); }
    bool IsSaved() const { return savedFlag.load(std::memory_order_relaxed) != 0.0f; }
    void Save(float v)
    {
        saved.store(v, std::memory_order_relaxed);
        savedFlag.store(1.0f, std::memory_order_relaxed);
    }
    void ClearSaved() { savedFlag.store(0.0f, std::memory_order_relaxed); }
    void Reset(float defaultValue)
    {
        Set(defaultValue);
        saved.store(0.0f, std::memory_order_relaxed);
        ClearSaved();
    }
};

// The manager's parameters in table order; kPostEffectParamNames and kPostEffectParamDefaults
// give their names and start values.
enum PostEffectParamId : int {
    kParamSepia,
    kParamSepiaIntensity,
    kParamSepiaColorR,
    kParamSepiaColorG,
    kParamSepiaColorB,
    kParamBloom,
    kParamBloomOrigTerm,
    kParamBloomBlurTerm,
    kParamBloomIntensity,
    kParamBloomWidth,
    kParamBloomThreshold,
    kParamMotionBlur,
    kParamMotionBlurAlpha,
    kParamScreenWidth,
    kParamScreenHeight,
    kParamTime,
    kParamMask,
    kParamMaskIntensity,
    kParamMaskColorR,
    kParamMaskColorG,
    kParamMaskColorB,
    kParamFilm,
    kParamFilmIntensity,
    kParamFilmFrameVis,
    kParamFilmSpeed,
    kParamFilmShift,
    kParamNoise,
    kParamNoise1,
    kPostEffectParamCount
};

inline constexpr const char* kPostEffectParamNames[kPostEffectParamCount] = {
    "Sepia",         "SepiaIntensity", "SepiaColorR",  "SepiaColorG",    "SepiaColorB",    "Bloom",
    "BloomOrigTerm", "BloomBlurTerm",  "BloomIntensity", "BloomWidth",   "BloomThreshold", "MotionBlur",
    "MotionBlurAlpha", "ScreenWidth",  "ScreenHeight", "Time",           "Mask",           "MaskIntensity",
    "MaskColorR",    "MaskColorG",     "MaskColorB",   "Film",           "FilmIntensity",  "FilmFrameVis",
    "FilmSpeed",     "FilmShift",      "Noise",        "Noise1",
};

inline constexpr float kPostEffectParamDefaults[kPostEffectParamCount] = {
    0, 0, 0, 0, 0,          // sepia
    0, 1, 0, 0.4f, 3, 0.8f,  // bloom
    1, 0,                    // motion blur: on by default
    0, 0, 0,                 // screen size, time
    0, 0, 1, 0.5f, 0.8f,     // mask
    0, 0, 1, 0, 0,           // film
    0, 0,                    // noise
};

}  // namespace tkx
