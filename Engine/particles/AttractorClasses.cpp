/*
 * Applies the forces of the four attractor classes to particles and to the emitter. Each hook
 * first checks whether it applies, for most classes from the state that UpdateState left and from
 * emitterOn, then takes a fresh sample and adds it to the target. Since the hooks add rather than
 * assign, the effects of several attractors sum up. The exception is the point attractor, which
 * can also end a particle by setting its life to zero.
 */
#include "Engine/particles/AttractorClasses.h"

#include "Core/math/CMatrix.h"
#include "Engine/particles/ParticleRandom.h"
#include "Engine/particles/ParticleSystemInstance.h"
#include "Engine/particles/ParticleWind.h"
#include "Engine/particles/RangeSampling.h"

#include <cmath>

namespace tkx {

namespace {

// Particles closer than this to a "Point" centre die.
constexpr float kPointKillDistance = 0.1f;

CVector Oriented(const CVector& v, const CMatrix& orientation, bool orient)
{
    return orient ? orientation.TransformNormal(v) : v;
}

}  // namespace

// Samples first and rotates afterwards, so the ranges are given in the system's own axes when
// orient is set. The direction matters only for modes other than cartesian and polar.
CVector SpaceAttractor::Sample(float time, const CVector& direction, const CMatrix& orientation, bool orient) const
{
    CVector v;
    if (systemMode == kCartesian)
        v = SampleCartesian(ranges, time);
    else if (systemMode == kPolar)
        v = SamplePolar(ranges, time);
    else
        v = SampleAlong(ranges, time, direction);
    return Oriented(v, orientation, orient);
}

void SpaceAttractor::OnEmit(Particle& particle, float time, const CMatrix& orientation, bool orient, float scaleParts)
{
    if (emitterOn)
        return;
    // An acceleration state does nothing at emission; OnParticle handles it.
    if (state == kVelocity)
        particle.velocity += Sample(time, particle.direction, orientation, orient) * scaleParts;
    else if (state == kPosition)
        particle.position += Sample(time, particle.direction, orientation, orient) * scaleParts;
}

void SpaceAttractor::OnParticle(Particle& particle, float time, const CMatrix& orientation, bool orient,
                                float scaleParts)
{
    if (!emitterOn && state == kAcceleration)
        particle.acceleration += Sample(time, particle.direction, orientation, orient) * scaleParts;
}

void SpaceAttractor::OnReset(ParticleSystemInstance& instance, const CMatrix& orientation, bool orient,
                             float scaleParts)
{
    // An emitter has no particle direction, so a zero vector is passed, and the instance's own
    // time drives the sample.
    if (emitterOn && state == kVelocity)
        instance.velocity += Sample(instance.time, {0.0f, 0.0f, 0.0f}, orientation, orient) * scaleParts;
}

void SpaceAttractor::OnSystem(ParticleSystemInstance& instance, const CMatrix& orientation, bool orient,
                              float scaleParts)
{
    if (emitterOn && state == kAcceleration)
        instance.acceleration += Sample(instance.time, {0.0f, 0.0f, 0.0f}, orientation, orient) * scaleParts;
}

// In sine mode the absolute value keeps the factor between 0 and 1, so the strength swings from
// min to max and back every pi / frequency. With min 2, max 6 and frequency 1 it is 2 at time 0
// and 6 at time pi / 2. Modes other than random and sine give 0.
float PointAttractor::SampleStrength(float time) const
{
    if (strength.mode == RandomRange::kRandom)
        return ParticleRandomIn(strength.min, strength.max);
    if (strength.mode == RandomRange::kSine)
        return strength.min + std::fabs(std::sin(time * strength.frequency)) * (strength.max - strength.min);
    return 0.0f;
}

void PointAttractor::OnEmit(Particle& particle, float time, const CMatrix&, bool, float scaleParts)
{
    // Position mode goes on even without strength, so the kill distance still applies there;
    // velocity mode needs both bounds to be non-zero.
    if (state != kPosition && !(state == kVelocity && HasStrength()))
        return;
    const float s = SampleStrength(time);
    const CVector d = particle.position - pos;
    const float distance = d.Length();
    // Besides ending the particle, this keeps the divisions below away from a distance of zero.
    if (distance < kPointKillDistance) {
        particle.life = 0.0f;
        return;
    }
    // Both branches move along the unit vector away from pos, whatever the distance. With pos at
    // the origin, a particle at (0, 3, 4), strength 2 and scale 1, the addition is (0, 1.2, 1.6).
    if (state == kVelocity)
        particle.velocity += d / distance * s * scaleParts;
    else
        particle.position += d.Normalized() * s * scaleParts;
}

void PointAttractor::OnParticle(Particle& particle, float time, const CMatrix&, bool, float scaleParts)
{
    // The kill distance sits behind this test, so living particles can die at the centre only
    // while the attractor is in its acceleration state.
    if (state != kAcceleration || !HasStrength())
        return;
    const float s = SampleStrength(time);
    const CVector d = particle.position - pos;
    const float distance = d.Length();
    if (distance < kPointKillDistance) {
        particle.life = 0.0f;
        return;
    }
    // Unit direction times inverse square: strength 50 gives 2 at distance 5 and 0.5 at distance
    // 10. The kill distance of 0.1 limits the factor to about 100 times the strength.
    particle.acceleration += d / distance * (s / (distance * distance)) * scaleParts;
}

void RotateAttractor::OnEmit(Particle& particle, float time, const CMatrix&, bool, float)
{
    if (emitterOn || state != kVelocity)
        return;
    // Always a cartesian sample; systemMode has no effect on spin.
    particle.angularVelocity += SampleCartesian(ranges, time);
}

void RotateAttractor::OnParticle(Particle& particle, float time, const CMatrix&, bool, float)
{
    if (emitterOn || state != kAcceleration)
        return;
    particle.angularAcceleration += SampleCartesian(ranges, time);
}

void RotateAttractor::OnReset(ParticleSystemInstance& instance, const CMatrix&, bool, float)
{
    if (!emitterOn || state != kVelocity)
        return;
    // In the velocity state the emitter's rotation itself is changed, not an angular velocity as
    // for a particle, so a restart turns the emitter by the sample.
    instance.rotation += SampleCartesian(ranges, instance.time);
}

void RotateAttractor::OnSystem(ParticleSystemInstance& instance, const CMatrix&, bool, float)
{
    if (!emitterOn || state != kAcceleration)
        return;
    instance.angularAcceleration += SampleCartesian(ranges, instance.time);
}

void GameAttractor::OnEmit(Particle& particle, float, const CMatrix&, bool, float)
{
    // The wind is fetched anew on each call, and without one the hook does nothing. Neither the
    // time windows nor emitterOn are consulted, so only interaction switches this class off here.
    if (IParticleWind* wind = GetParticleWind(); wind && interaction == 0)
        particle.velocity += wind->GetEmissionWind();
}

void GameAttractor::OnParticle(Particle& particle, float, const CMatrix&, bool, float)
{
    if (IParticleWind* wind = GetParticleWind(); wind && interaction == 0)
        particle.velocity += wind->GetStepWind();
}

}  // namespace tkx
