// The particle step of 100 instances of one template with 200 live particles each, under a
// gravity ("Space", acceleration) and a push ("Point", acceleration) attractor, with trails off
// ("Quad") and on ("StripAll"), against a flat-array loop that does the same work on the same
// number of particles: the gravity with its three random draws, the inverse-square push, the
// integration, the ageing and the colour and size tracks. The counter "per_particle" is the time
// of one particle-step. Then the particle pool's Get and Release against the kernel allocator
// making and freeing the same records. Run the pairs interleaved:
//   bench_particles_update --benchmark_enable_random_interleaving=true --benchmark_repetitions=5
#include "Core/Allocate.h"
#include "Engine/particles/AttractorClasses.h"
#include "Engine/particles/ParticlePools.h"
#include "Engine/particles/ParticleRandom.h"
#include "Engine/particles/ParticleSystem.h"
#include "Engine/particles/ParticleSystemInstance.h"
#include "Engine/particles/ParticleTracks.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <new>
#include <vector>

namespace {

// 100 instances of 200 particles make 20,000 particles. The flat loop steps the same number, so
// both sides divide their time by kParticles.
constexpr int kInstances = 100;
constexpr int kPerInstance = 200;
constexpr int kParticles = kInstances * kPerInstance;
constexpr float kStep = 1.0f / 60.0f;
// The flat loop divides by the distance to this point. Particles start with y between 0 and 1, so
// the distance is at least 4 at the start, and both forces then drive them further away.
const CVector kPushCentre{0.0f, 5.0f, 0.0f};
constexpr float kPushStrength = 5.0f;

// The comma expression runs InitParticlePools while the static is initialised, so the pools are
// set up once per process however many benchmarks ask for them.
void EnsurePools()
{
    static const bool inited = (tkx::InitParticlePools(), true);
    (void)inited;
}

// Builds the template that the engine benchmarks step and from which the flat loop takes its
// colour and size tracks. A change to the forces or start ranges here has to be repeated in
// FlatArrayStep, which holds its own copy of them.
std::unique_ptr<tkx::ParticleSystem> MakeTemplate(const char* className)
{
    std::unique_ptr<tkx::ParticleSystem> system(tkx::ParticleSystem::New(className));
    system->pathEnable = 0;
    system->trailLen = 14;
    system->emitter.emitLength = tkx::EmitterParams::kBurst;
    system->emitter.emitAtPeriod = float(kPerInstance);
    // With 1e6 seconds of life against steps of 1/60 second, no particle reaches its end during a
    // run and the load stays constant.
    system->emitter.particleAgeMin = system->emitter.particleAgeMax = 1e6f;
    system->emitRanges[0] = {-1.0f, 1.0f, 0.0f, tkx::RandomRange::kRandom};
    system->emitRanges[1] = {0.0f, 1.0f, 0.0f, tkx::RandomRange::kRandom};
    system->emitRanges[2] = {-1.0f, 1.0f, 0.0f, tkx::RandomRange::kRandom};
    system->colorKeys[0] = 0xFFFFFFFFu - 1;
    system->colorKeys[19] = 0x00FF0000u;
    // Both bounds are -9.8, so the draw has a fixed result but still costs a random number, as it
    // does in the flat loop.
    auto* gravity = new tkx::SpaceAttractor;
    gravity->enabled = 1;
    gravity->workMode = tkx::Attractor::kWorkAcceleration;
    // Ten times the particle age, so neither attractor runs out before the particles do.
    gravity->emitLength = gravity->repeatPeriod = 1e7f;
    gravity->ranges[1] = {-9.8f, -9.8f, 0.0f, tkx::RandomRange::kRandom};
    auto* push = new tkx::PointAttractor;
    push->enabled = 1;
    push->workMode = tkx::Attractor::kWorkAcceleration;
    push->emitLength = push->repeatPeriod = 1e7f;
    push->pos = kPushCentre;
    push->strength = {kPushStrength, kPushStrength, 0.0f, tkx::RandomRange::kRandom};
    system->attractors = {gravity, push};
    return system;
}

// Times Update over all instances of one shared template; className selects the particle class and
// with it the trail work.
void ParticleStep(benchmark::State& state, const char* className)
{
    EnsurePools();
    std::unique_ptr<tkx::ParticleSystem> system = MakeTemplate(className);
    std::vector<tkx::ParticleSystemInstance> instances(kInstances);
    for (tkx::ParticleSystemInstance& instance : instances) {
        instance.Init();
        system->Reset(instance);
        // One step before the timing starts, so whatever the first Update does after a Reset is
        // not counted in the loop below.
        system->Update(instance, kStep, false, 1.0f);
    }
    for (auto _ : state)
        for (tkx::ParticleSystemInstance& instance : instances)
            system->Update(instance, kStep, false, 1.0f);
    // The counts have to be read before Clear. The total should be 20,000: per_particle divides by
    // kParticles whatever the real number is, so another value of "live" makes that figure wrong.
    uint64_t live = 0;
    for (tkx::ParticleSystemInstance& instance : instances) {
        live += instance.count;
        instance.Clear();
    }
    state.counters["live"] = double(live);
    // A rate inverted is seconds per particle-step: 10 iterations in 10 ms are 200,000 steps,
    // shown as 50 ns.
    state.counters["per_particle"] =
        benchmark::Counter(double(state.iterations()) * kParticles, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void ParticleStepWithoutTrails(benchmark::State& state)
{
    ParticleStep(state, "Quad");
}
BENCHMARK(ParticleStepWithoutTrails)->Unit(benchmark::kMicrosecond);

void ParticleStepWithTrails(benchmark::State& state)
{
    ParticleStep(state, "StripAll");
}
BENCHMARK(ParticleStepWithTrails)->Unit(benchmark::kMicrosecond);

// One array per property; index i means the same particle in all of them, so they must have equal
// lengths.
struct FlatParticles {
    std::vector<CVector> position, velocity;
    std::vector<float> life, lifeTotal, size;
    std::vector<uint32_t> color;
};

// Start positions come from the same ranges as the template's emitRanges. The instances and the
// particle pool are not used here.
void FlatArrayStep(benchmark::State& state)
{
    const std::unique_ptr<tkx::ParticleSystem> system = MakeTemplate("Quad");
    FlatParticles p;
    p.position.resize(kParticles);
    p.velocity.assign(kParticles, {0.0f, 0.0f, 0.0f});
    p.life.assign(kParticles, 1e6f);
    p.lifeTotal.assign(kParticles, 1e6f);
    p.size.resize(kParticles);
    p.color.resize(kParticles);
    for (CVector& position : p.position)
        position = {tkx::ParticleRandomIn(-1.0f, 1.0f), tkx::ParticleRandomIn(0.0f, 1.0f), tkx::ParticleRandomIn(-1.0f, 1.0f)};
    for (auto _ : state) {
        for (int i = 0; i < kParticles; ++i) {
            // Equal bounds keep the three random calls in the measured work although the result is
            // simply (0, -9.8, 0).
            CVector acceleration{tkx::ParticleRandomIn(0.0f, 0.0f), tkx::ParticleRandomIn(-9.8f, -9.8f),
                                 tkx::ParticleRandomIn(0.0f, 0.0f)};
            const CVector d = p.position[i] - kPushCentre;
            const float distance = d.Length();
            // The unit vector away from the centre times strength over squared distance. A
            // particle at the origin has d = (0, -5, 0) and distance 5, so it gets 5 / 25 = 0.2
            // downwards, -10 in y together with gravity.
            acceleration += d / distance * (tkx::ParticleRandomIn(kPushStrength, kPushStrength) / (distance * distance));
            p.life[i] -= kStep;
            // Velocity first: the position then moves by the velocity already updated in this
            // step.
            p.velocity[i] += acceleration * kStep;
            p.position[i] += p.velocity[i] * kStep;
        }
        for (int i = 0; i < kParticles; ++i) {
            // The age is a fraction of the whole life, 0 at birth and 1 at the end, which is what
            // the tracks are sampled with.
            const float age = (p.lifeTotal[i] - p.life[i]) / p.lifeTotal[i];
            p.color[i] = tkx::GetTrackColor(system->colorKeys, age, false, 1.0f);
            p.size[i] = tkx::GetTrackSize(system->sizeKeys, age) * system->scaleParts;
        }
        benchmark::DoNotOptimize(p.position.data());
        benchmark::DoNotOptimize(p.color.data());
    }
    state.counters["per_particle"] =
        benchmark::Counter(double(state.iterations()) * kParticles, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FlatArrayStep)->Unit(benchmark::kMicrosecond);

// Takes 200 records before giving any back, so the pool has to serve them all at once. One
// processed item is a Get together with its Release.
void ParticlePoolGetRelease(benchmark::State& state)
{
    EnsurePools();
    tkx::PoolManager<tkx::Particle>& pool = tkx::GetParticlePool();
    std::vector<tkx::Particle*> taken(kPerInstance);
    for (auto _ : state) {
        for (tkx::Particle*& particle : taken)
            particle = pool.Get();
        benchmark::DoNotOptimize(taken.data());
        for (tkx::Particle*& particle : taken)
            pool.Release(particle);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kPerInstance);
}
BENCHMARK(ParticlePoolGetRelease);

void KernelAllocatorNewDelete(benchmark::State& state)
{
    std::vector<tkx::Particle*> taken(kPerInstance);
    for (auto _ : state) {
        for (tkx::Particle*& particle : taken)
            particle = new (tkx::Allocate(sizeof(tkx::Particle))) tkx::Particle();
        benchmark::DoNotOptimize(taken.data());
        for (tkx::Particle* particle : taken) {
            // The record was built by placement new in memory from Allocate, so it is destroyed by
            // hand and the memory returned through Release, not by delete.
            particle->~Particle();
            tkx::Release(particle);
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kPerInstance);
}
BENCHMARK(KernelAllocatorNewDelete);

}  // namespace

BENCHMARK_MAIN();
