// The "PhysicModel" step: every emission makes a splinter object of the game instead of a
// particle. The random draw of each count comes first, so a network client, which makes no
// objects, keeps counting in step with the server.
#include "Core/math/CMatrix.h"
#include "Core/math/Quaternion.h"
#include "Engine/ThreadChecks.h"
#include "Engine/particles/Attractor.h"
#include "Engine/particles/ParticleClasses.h"
#include "Engine/particles/ParticleRandom.h"
#include "Engine/particles/ParticleSplinters.h"
#include "Engine/particles/ParticleSystemInstance.h"

#include <algorithm>

namespace tkx {

namespace {

constexpr const char* kSplinterPrototype = "particleSplinter";

IParticleSplinterHost* g_particleSplinterHost = nullptr;

CVector LocalToWorld(const CMatrix& world, const CVector& p)
{
    return world.TransformNormal(p) + CVector(world.m41, world.m42, world.m43);
}

}  // namespace

void SetParticleSplinterHost(IParticleSplinterHost* host)
{
    g_particleSplinterHost = host;
}

IParticleSplinterHost* GetParticleSplinterHost()
{
    return g_particleSplinterHost;
}

int PhysicModelParticleSystem::Update(ParticleSystemInstance& instance, float dt, bool, float)
{
    AssertMainThread();
    if (!BeginStep(instance, dt, true))
        return 1;
    const CMatrix orientation = instance.GetOrientation();
    const int n = emitter.GetEmitCount(instance.time, dt);
    if (n > 0 && instance.count < instance.maxParticles) {
        const uint64_t target = static_cast<uint64_t>(instance.count) + static_cast<uint64_t>(n);
        while (instance.count < target && instance.count < instance.maxParticles) {
            ++instance.count;
            ParticleRandom();
            SpawnSplinter(instance, orientation);
        }
    }
    instance.time += dt;
    return 1;
}

void PhysicModelParticleSystem::SpawnSplinter(const ParticleSystemInstance& instance, const CMatrix& orientation)
{
    IParticleSplinterHost* host = g_particleSplinterHost;
    if (!host || host->GetNetworkMode() == IParticleSplinterHost::kClientGame)
        return;
    IParticleSplinter* splinter = host->GetSplinter(host->CreateNewObject(host->GetPrototypeId(kSplinterPrototype)));
    if (!splinter)
        return;
    const float scale = ParticleRandomIn(sizeKeys[0], sizeKeys[1]) * scaleParts;
    splinter->ChangeModel(modelName);
    splinter->SetScale(scale, true);
    const SplinterTimes times = host->GetSplinterTimes();
    splinter->SetLifeTimers(times.lifeTime, times.timeToCollideWithNpcVehicles, 0.0f);
    splinter->SetFadeTimers(times.lifeTime - times.fadeTime, times.fadeTime);
    // sizeKeys[2] is the mass at the smallest scale; a zero smallest scale keeps that mass.
    const float smallest = scaleParts * std::min(sizeKeys[0], sizeKeys[1]);
    const float c = smallest != 0.0f ? scale / smallest : 1.0f;
    splinter->SetMass(sizeKeys[2] * c * c * c);
    const CVector position = (instance.offset + SampleEmitRanges(instance.time)) * scaleParts;
    splinter->SetPosition(LocalToWorld(instance.world, position));
    Quaternion rotation;
    rotation.FromMatrix(instance.world.Inverse());
    splinter->SetRotation(rotation);
    // A scratch particle, not from the pool, collects the attractors' emission velocities.
    Particle scratch;
    for (Attractor* attractor : attractors)
        attractor->OnEmit(scratch, instance.time, orientation, orient != 0, scaleParts);
    splinter->SetLinearVelocity(scratch.velocity);
    splinter->SetAngularVelocity(scratch.angularVelocity);
}

}  // namespace tkx
