// The simulation step and the restart of an instance. The order of the random draws (restart:
// path end x, y, z, offset, start delay; emission: life, emit ranges, then the attractors) is
// part of the effect: the same state replays the same particles.
#include "Core/math/CMatrix.h"
#include "Core/math/MathUtil.h"
#include "Engine/ThreadChecks.h"
#include "Engine/particles/Attractor.h"
#include "Engine/particles/EmitterPath.h"
#include "Engine/particles/ParticlePools.h"
#include "Engine/particles/ParticleRandom.h"
#include "Engine/particles/ParticleSystem.h"
#include "Engine/particles/ParticleSystemInstance.h"
#include "Engine/particles/ParticleTracks.h"
#include "Engine/particles/RangeSampling.h"

#include <algorithm>
#include <cmath>

namespace tkx {

namespace {

// Squared angular speeds up to this leave the position unrotated.
constexpr float kMinAngularSpeedSq = 1e-7f;

// The particle's own motion over dt; rotation turns the position about the origin, x first.
void IntegrateParticle(Particle& particle, float dt)
{
    // Velocity is advanced before position, so an acceleration already moves the particle in the
    // step that sets it: from rest, 2 over a dt of 0.5 gives velocity 1 and a shift of 0.5.
    particle.velocity += particle.acceleration * dt;
    particle.position += particle.velocity * dt;
    particle.angularVelocity += particle.angularAcceleration * dt;
    if (particle.angularVelocity.LengthSq() > kMinAngularSpeedSq) {
        const CVector angles = particle.angularVelocity * dt;
        const CMatrix rotation = CMatrix::Multiply(
            CMatrix::Multiply(CMatrix::RotationX(angles.x), CMatrix::RotationY(angles.y)), CMatrix::RotationZ(angles.z));
        particle.position = rotation.TransformNormal(particle.position);
    }
    // Accelerations last for one step; the attractors supply them again in UpdateParticles before
    // the next call.
    particle.acceleration.Zero();
    particle.angularAcceleration.Zero();
}

// With a stopTime of 3, a particle born at time 5 stops at time 8 under localStop; without it,
// everything is stopped from instance time 3 on.
bool IsStopped(const EmitterParams& emitter, const ParticleSystemInstance& instance, const Particle& particle)
{
    if (emitter.stopTime == 0.0f)
        return false;
    if (emitter.localStop)
        return instance.time - particle.birthTime >= emitter.stopTime;
    return instance.time >= emitter.stopTime;
}

// One trail point when the particle's age has passed the next of trailLen - 1 equal shares.
void RecordTrailPoint(Particle& particle, int32_t trailLen)
{
    if (!particle.trail)
        return;
    const int32_t last = std::min(trailLen, static_cast<int32_t>(TrailBuffer::kPoints)) - 1;
    if (last < 0)
        return;
    const float lived = particle.lifeTotal > 0.0f ? 1.0f - particle.life / particle.lifeTotal : 1.0f;
    // With a trailLen of 10, last is 9, and a particle halfway through its life gets k = 4. A
    // point is added only while trailCount has not passed k, so at most one per step, and the
    // index written stays at or below last, which is at most 14.
    const int32_t k = std::clamp(TruncateToInt(lived * static_cast<float>(last)), 0, last);
    if (k < particle.trailCount)
        return;
    TrailPoint& point = particle.trail->points[particle.trailCount++];
    point.position = particle.position;
    point.origin = particle.origin;
    point.size = particle.size;
    point.color = particle.color;
}

}  // namespace

// Returns false while the start delay runs, and the step that completes the delay is still
// skipped. With resetTime set, the instance is also reset on its first step, at time 0.
bool ParticleSystem::BeginStep(ParticleSystemInstance& instance, float dt, bool clearCount)
{
    if (instance.delayElapsed < instance.startDelay) {
        instance.delayElapsed += dt;
        return false;
    }
    if (emitter.resetTime != 0.0f && (instance.time > emitter.resetTime || instance.time == 0.0f)) {
        // Taken before Reset, which sets the time back to 0. Only a timeout restarts the delay; on
        // the first step, the delay already waited out still counts.
        const bool timedOut = instance.time > emitter.resetTime;
        if (clearCount)
            instance.count = 0;
        Reset(instance);
        if (timedOut)
            instance.delayElapsed = 0.0f;
    }
    for (Attractor* attractor : attractors)
        attractor->UpdateState(instance.time);
    return true;
}

CVector ParticleSystem::SampleEmitRanges(float time) const
{
    return emitSphere ? SamplePolar(emitRanges, time) : SampleCartesian(emitRanges, time);
}

// The order matters: existing particles move first, then the instance, then new particles are
// emitted, so a newborn is not moved in its first step. The key tracks come next so that newborns
// have a colour at once. Time advances near the end because the earlier stages expect the time at
// which the step starts.
int ParticleSystem::Update(ParticleSystemInstance& instance, float dt, bool scaleColor, float colorScale)
{
    AssertRenderSide();
    instance.updated = 1;
    if (!BeginStep(instance, dt, false))
        return 1;
    const CMatrix orientation = instance.GetOrientation();
    UpdateParticles(instance, dt, orientation);
    for (Attractor* attractor : attractors)
        attractor->OnSystem(instance, orientation, orient != 0, scaleParts);
    instance.Integrate(dt);
    EmitParticles(instance, dt, orientation);
    ApplyKeyTracks(instance, scaleColor, colorScale);
    instance.time += dt;
    instance.spriteRotation += spriteAngle * dt;
    return 1;
}

void ParticleSystem::UpdateParticles(ParticleSystemInstance& instance, float dt, const CMatrix& orientation)
{
    const CVector translation = instance.GetTranslation();
    // link points at the pointer that leads to the current particle, either the list head or the
    // previous particle's next. A dead particle is unlinked through it without a special case for
    // the head, and link then stays where it is.
    Particle** link = &instance.head;
    while (Particle* particle = *link) {
        for (Attractor* attractor : attractors)
            attractor->OnParticle(*particle, instance.time, orientation, orient != 0, scaleParts);
        if (IsStopped(emitter, instance, *particle)) {
            particle->velocity.Zero();
            particle->angularVelocity.Zero();
        }
        particle->life -= dt;
        // The successor is taken before the particle goes back to the pool, after which its fields
        // must not be read. The count drops with it, because EmitParticles compares it with the
        // limit.
        if (particle->life <= 0.0f) {
            *link = particle->next;
            ReleaseParticle(particle);
            --instance.count;
            continue;
        }
        // Recorded before the particle moves and before this step's key tracks, so the point shows
        // the particle as the previous step left it.
        if (trails)
            RecordTrailPoint(*particle, trailLen);
        IntegrateParticle(*particle, dt);
        if (updateXForm)
            particle->origin = translation;
        link = &particle->next;
    }
}

void ParticleSystem::EmitParticles(ParticleSystemInstance& instance, float dt, const CMatrix& orientation)
{
    const int n = emitter.GetEmitCount(instance.time, dt);
    if (n <= 0 || instance.count >= instance.maxParticles)
        return;
    const uint64_t target = static_cast<uint64_t>(instance.count) + static_cast<uint64_t>(n);
    // A burst ignores onePerFrame; its particles all belong to one step, and the flag would cut
    // them down to one.
    const bool onePerStep = onePerFrame && emitter.emitLength != EmitterParams::kBurst;
    while (instance.count < target) {
        CVector pathPoint;
        const bool onPath = StepPathCursor(*this, instance, pathPoint);
        Particle* particle = StartParticle(instance);
        if (!particle)
            return;
        // Sampled even when the position comes from the path, because the direction needs it. It
        // also keeps the number of random draws the same in both cases.
        const CVector sampled = instance.offset + SampleEmitRanges(instance.time);
        particle->direction = sampled.Normalized();
        const CVector point = onPath ? instance.offset + pathPoint : sampled;
        particle->position = point * scaleParts;
        FinishParticle(instance, *particle, orientation);
        MovePathCursor(*this);
        // Checked after each particle: with 198 alive, a limit of 200 and 5 due, two are emitted
        // and the rest are dropped, not carried over.
        if (onePerStep || instance.count >= instance.maxParticles)
            break;
    }
}

// Puts a pooled particle at the head of the list, so the newest comes first, and returns null when
// the pool gives none. Life is drawn here, before the emit ranges, to keep the draw order.
Particle* ParticleSystem::StartParticle(ParticleSystemInstance& instance) const
{
    Particle* particle = TakeParticle();
    if (!particle)
        return nullptr;
    particle->next = instance.head;
    instance.head = particle;
    ++instance.count;
    particle->life = ParticleRandomIn(emitter.particleAgeMin, emitter.particleAgeMax);
    particle->birthTime = instance.time;
    return particle;
}

// Runs once the position is set. Velocities are cleared before the attractors' OnEmit, so that it
// does not build on values left from the particle's previous use.
void ParticleSystem::FinishParticle(ParticleSystemInstance& instance, Particle& particle, const CMatrix& orientation) const
{
    particle.startPosition = particle.position;
    particle.velocity.Zero();
    particle.angularVelocity.Zero();
    for (Attractor* attractor : attractors)
        attractor->OnEmit(particle, instance.time, orientation, orient != 0, scaleParts);
    // With updateXForm the particle already follows the instance through its origin, so the
    // parent's velocity is added only without it.
    if (!updateXForm)
        particle.velocity += instance.parentVelocity * parentDependency;
    particle.acceleration.Zero();
    particle.angularAcceleration.Zero();
    // Copied after OnEmit, so if an attractor changes the life, the changed value is the full one
    // and the age fraction still starts at 0.
    particle.lifeTotal = particle.life;
    if (trails)
        TakeTrailBuffer(particle);
    particle.origin = instance.GetTranslation();
}

void ParticleSystem::ApplyKeyTracks(ParticleSystemInstance& instance, bool scaleColor, float colorScale) const
{
    for (Particle* particle = instance.head; particle; particle = particle->next) {
        const float age = GetAgeFraction(*particle);
        particle->color = GetTrackColor(colorKeys, age, scaleColor, colorScale);
        if (instance.useSizeKeys)
            particle->size = GetTrackSize(sizeKeys, age) * scaleParts;
    }
}

// Clears the motion, returns all particles to the pool and then draws the new path end, offset and
// start delay. It leaves delayElapsed alone; BeginStep decides about that.
void ParticleSystem::Reset(ParticleSystemInstance& instance)
{
    if (mainThreadOnly)
        AssertMainThread();
    else
        AssertRenderSide();
    instance.velocity.Zero();
    instance.acceleration.Zero();
    instance.offset.Zero();
    instance.rotation.Zero();
    instance.angularVelocity.Zero();
    instance.angularAcceleration.Zero();
    while (Particle* particle = instance.head) {
        instance.head = particle->next;
        ReleaseParticle(particle);
        --instance.count;
    }
    // Three separate statements fix the draw order as x, y, z. They run even with the path
    // disabled, so pathEnable does not shift the draws that follow.
    const float endX = ParticleRandomIn(pathEnd.x, pathEndMax.x);
    const float endY = ParticleRandomIn(pathEnd.y, pathEndMax.y);
    const float endZ = ParticleRandomIn(pathEnd.z, pathEndMax.z);
    instance.pathEndSample = {endX, endY, endZ};
    if (pathEnable)
        BuildEmitterPath(instance, pathPoints, pathRadius, pathStart, instance.pathEndSample);
    instance.time = 0.0f;
    const CVector offset = SampleCartesian(offsetRanges, 0.0f);
    PlacePathCursor(*this, instance);
    instance.startDelay = ParticleRandomIn(emitter.phaseMax, emitter.phase);
    const CMatrix orientation = instance.GetOrientation();
    for (Attractor* attractor : attractors)
        attractor->OnReset(instance, orientation, orient != 0, scaleParts);
    // The offset is drawn before the start delay but added only after OnReset, so attractors do
    // not see it, and an offset they set themselves is added to, not overwritten.
    instance.offset += offset;
}

}  // namespace tkx
