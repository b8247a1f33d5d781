// The camera shake of blasts: a random position offset and roll angle that fade linearly with
// the camera's distance from the blast and with time. A shake lasts `duration` milliseconds; at
// distance fraction t of its radius it draws new values for duration x (1 - t), keeps the last
// ones until the full duration has passed and then clears them, wherever the camera is by then.
// The camera and the game's two shake properties are set by the game before the first Start or
// Update; without them nothing happens.
#pragma once
#include "Core/math/CVector.h"

#include <cstdint>

struct CameraParams;

namespace tkx {

// (Rand() mod 1000) x 0.001: a value in 0..0.999 in steps of 0.001.
float ShakeRandom();

class CameraShake {
public:
    void SetCamera(const CameraParams* camera) { m_camera = camera; }
    // The game's "MaxShakeDamage" (damage of full strength) and "ShakeDamageToDurationCoeff"
    // (seconds of a full-strength shake), read at every Start.
    void SetProperties(const float* maxShakeDamage, const float* damageToDurationCoeff);

    // A new shake when the camera is within radius of position (radius above 0); a running
    // shake is replaced. Timed by the kernel timer.
    void Start(const CVector& position, float radius, float damage);
    // Once per frame.
    void Update();
    void StartAt(const CVector& position, float radius, float damage, uint32_t now);
    void UpdateAt(uint32_t now);

    const CVector& GetOffset() const { return m_offset; }
    float GetRoll() const { return m_roll; }
    float GetIntensity() const { return m_intensity; }
    int GetDuration() const { return m_duration; }

    void Enable() { m_enabled = true; }
    void Disable() { m_enabled = false; }
    bool IsEnabled() const { return m_enabled; }

private:
    void Clear();

    float m_intensity = 1.0f;
    int m_duration = 0;
    bool m_enabled = true;
    const CameraParams* m_camera = nullptr;
    const float* m_maxShakeDamage = nullptr;
    const float* m_damageToDurationCoeff = nullptr;
    uint32_t m_startTime = 0;
    CVector m_source{0.0f, 0.0f, 0.0f};
    float m_radius = 0.0f;
    CVector m_offset{0.0f, 0.0f, 0.0f};
    float m_roll = 0.0f;
};

}  // namespace tkx
