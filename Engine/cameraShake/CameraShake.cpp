/*
 * Keeps one blast as source, radius, start time, duration and strength, and turns it at each
 * update into a random roll and offset that the getters hand out. Start and Update only add the
 * kernel time to StartAt and UpdateAt, which do the work. A start time of 0 means no shake: Clear
 * sets it, and UpdateAt then just clears again.
 */
#include "Engine/cameraShake/CameraShake.h"

#include "Core/Random.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/CameraParams.h"
#include "Engine/KernelTime.h"

#include <algorithm>

namespace tkx {

float ShakeRandom() { return static_cast<float>(Rand() % 1000) * 0.001f; }

void CameraShake::SetProperties(const float* maxShakeDamage, const float* damageToDurationCoeff)
{
    m_maxShakeDamage = maxShakeDamage;
    m_damageToDurationCoeff = damageToDurationCoeff;
}

void CameraShake::Start(const CVector& position, float radius, float damage)
{
    StartAt(position, radius, damage, KernelTime());
}

void CameraShake::Update() { UpdateAt(KernelTime()); }

void CameraShake::StartAt(const CVector& position, float radius, float damage, uint32_t now)
{
    // The negated comparison also turns away a NaN radius; the accepted radius later serves
    // UpdateAt as a divisor.
    if (!m_camera || !m_maxShakeDamage || !m_damageToDurationCoeff || !(radius > 0.0f))
        return;
    if ((position - m_camera->WorldOrigin).Length() > radius)
        return;
    m_source = position;
    m_radius = radius;
    m_startTime = now;
    const float maxDamage = *m_maxShakeDamage;
    // With a maximum of 200 and a coefficient of 2, damage 50 gives strength 0.25 and 500 ms.
    const float strength = std::clamp(damage, 0.0f, maxDamage) / maxDamage;
    m_duration = static_cast<int>(*m_damageToDurationCoeff * strength * 1000.0f);
    m_intensity = strength;
}

void CameraShake::Clear()
{
    m_offset = CVector(0.0f, 0.0f, 0.0f);
    m_roll = 0.0f;
    m_startTime = 0;
}

void CameraShake::UpdateAt(uint32_t now)
{
    if (!m_camera)
        return;
    const int elapsed = static_cast<int>(now - m_startTime);
    // Expiry comes before the range test: frozen values clear at the full duration even while
    // the camera is out of range.
    if (m_startTime == 0 || elapsed > m_duration) {
        Clear();
        return;
    }
    const float distance = (m_source - m_camera->WorldOrigin).Length();
    if (distance > m_radius)
        return;
    const float t = distance / m_radius;
    const float effective = static_cast<float>(m_duration) * (1.0f - t);
    if (static_cast<float>(elapsed) > effective || effective < 0.001f)
        return;
    // At half the radius a 1000 ms shake has an effective time of 500; after 250 ms the amplitude
    // is 0.5 x 0.5 = 0.25 of the intensity.
    const float amplitude = (1.0f - static_cast<float>(elapsed) / effective) * m_intensity * (1.0f - t);
    m_roll = (ShakeRandom() - 0.5f) * amplitude * CVAR(g_shakeAngleAmplitude).GetF() * 2.0f;
    const float x = ShakeRandom();
    const float y = ShakeRandom();
    const float z = ShakeRandom();
    m_offset = CVector(x, y, z).Normalized() * (amplitude * CVAR(g_shakeLinearAmplitude).GetF());
}

}  // namespace tkx
