// The simulation step: the emission law, the emitter path and its shared cursor, ageing, death,
// trails, motion, the key tracks, restarts, the node's emit and set requests, and the order of
// the random draws.
#include "Core/math/CMatrix.h"
#include "Engine/particles/AttractorClasses.h"
#include "Engine/particles/ParticleClasses.h"
#include "Engine/particles/ParticlePools.h"
#include "Engine/particles/ParticlePoolsOnce.h"
#include "Engine/particles/ParticleRandom.h"
#include "Engine/particles/ParticleSystemInstance.h"
#include "Engine/particles/ParticleTracks.h"
#include "Engine/particles/ParticleWind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace particleupdatetest {

using namespace tkx;

// The tests run particle effects through Update with chosen step lengths and compare counts,
// positions and tracks with values worked out by hand. An Effect pairs one template with one
// instance: a test edits the template, calls Restart so that the instance takes up delay and
// offset, and then steps. Particles hang in a list with the newest at the head, so index 0 is the
// latest birth. Random state, pools, wind and the path cursor outlive a single step or instance,
// so the order of calls decides results. The last test replays a seeded run against recorded
// particles.
constexpr float kStep = 1.0f / 30.0f;

using particletest::EnsurePools;

// A template of the class with fixed ages, no path and a zero emission volume, and one
// instance of it, restarted.
struct Effect {
    // Leaves the instance initialised but not restarted, since a test changes the template first.
    // With equal ages and zero ranges the random draws cannot affect a result, and the state of 0
    // makes them repeatable anyway.
    explicit Effect(const char* className = "Quad", float life = 10.0f) : system(ParticleSystem::New(className))
    {
        EnsurePools();
        SetParticleRandomState(0);
        system->pathEnable = 0;
        system->emitter.particleAgeMin = system->emitter.particleAgeMax = life;
        for (RandomRange& range : system->emitRanges)
            range = {0.0f, 0.0f, 0.0f, RandomRange::kRandom};
        instance.Init();
    }
    // Returns the live particles and their trails to the shared pools; without it each test would
    // leave the pools emptier.
    ~Effect() { instance.Clear(); }

    void Restart() { system->Reset(instance); }
    void Step(float dt = kStep) { system->Update(instance, dt, false, 1.0f); }
    std::vector<Particle*> Particles() const
    {
        // The pointers are only good until a step lets a particle die, because the particle then
        // goes back to the pool.
        std::vector<Particle*> list;
        for (Particle* p = instance.head; p; p = p->next)
            list.push_back(p);
        return list;
    }
    // The attractor joins the template before the caller fills in its ranges through the returned
    // reference. Its window of 1000 s equals its period, so it acts throughout the short runs here
    // and does not repeat.
    template <class T> T& Add(int32_t workMode)
    {
        T* attractor = new T;
        attractor->enabled = 1;
        attractor->workMode = workMode;
        attractor->emitLength = attractor->repeatPeriod = 1000.0f;
        system->attractors.push_back(attractor);
        return *attractor;
    }

    std::unique_ptr<ParticleSystem> system;
    ParticleSystemInstance instance;
};

CMatrix Translation(float x, float y, float z)
{
    // The translation sits in the fourth row, as row vectors need it.
    CMatrix m = CMatrix::Identity();
    m.m41 = x;
    m.m42 = y;
    m.m43 = z;
    return m;
}

TEST(EmitterParams, EmitCountFollowsTheLaw)
{
    // The step covers the time from t to t + dt. With 10 particles in a 1 s window the marks are
    // 0.1 s apart: 0.28 to 0.33 crosses 0.3 and emits one, while 0.21 to 0.26 crosses none. At t =
    // 2.2 the period of 2 s leaves 0.2 s, inside the window again, and half a window gives 5.
    struct Case {
        float emitLength, emitAtPeriod, repeatPeriod, t, dt;
        int count;
        const char* what;
    };
    const Case cases[] = {
        {0.1f, 25.0f, 10.0f, 0.0f, kStep, 25, "the burst sentinel emits everything at t = 0"},
        {0.1f, 25.0f, 10.0f, kStep, kStep, 0, "and nothing afterwards"},
        {0.1f, 25.0f, 10.0f, 0.05f, kStep, 0, "not even inside its window"},
        {1.0f, 10.0f, 2.0f, 0.0f, kStep, 1, "any other length emits one at t = 0"},
        {1.0f, 0.5f, 2.0f, 0.0f, kStep, 1, "even with less than one per window"},
        {1.0f, 10.0f, 2.0f, 0.2f, 0.5f, 5, "half the window spreads half the particles"},
        {1.0f, 10.0f, 2.0f, 0.28f, 0.05f, 1, "a step that crosses a spacing mark emits one"},
        {1.0f, 10.0f, 2.0f, 0.21f, 0.05f, 0, "a step between two marks emits none"},
        {1.0f, 10.0f, 2.0f, 1.5f, 0.5f, 0, "outside the window of the period nothing"},
        {1.0f, 10.0f, 2.0f, 2.2f, 0.5f, 5, "the next period opens the window again"},
        {1.0f, 10.0f, 2.0f, -0.5f, 0.5f, 0, "before the start nothing"},
        {0.0f, 10.0f, 2.0f, 0.0f, kStep, 0, "a zero window never emits"},
        {0.0f, 10.0f, 0.0f, 0.5f, kStep, 0, "nor a zero window and period"},
        {1.0f, 10.0f, 0.0f, 0.0f, kStep, 1, "a zero period emits its first particle"},
        {1.0f, 10.0f, 0.0f, 0.5f, kStep, 0, "and nothing after t = 0"},
        {1.0f, 1e30f, 2.0f, 0.2f, 0.5f, 2147483647, "a huge rate saturates"},
    };
    for (const Case& c : cases) {
        EmitterParams params;
        params.emitLength = c.emitLength;
        params.emitAtPeriod = c.emitAtPeriod;
        params.repeatPeriod = c.repeatPeriod;
        // The huge rate is why the result has to be limited: converting a float beyond the int
        // range is undefined in C++.
        EXPECT_EQ(c.count, params.GetEmitCount(c.t, c.dt)) << c.what;
    }
}

TEST(ParticleUpdate, EmissionKeepsToTheLimitsOfTheClassAndInstance)
{
    Effect burst;
    // This replaces the whole emitter, including the ages set by the constructor, so they are set
    // again below. With a life of 10 s nobody dies within the ten steps, and a constant 25 means
    // no second emission.
    burst.system->emitter = {};
    burst.system->emitter.emitLength = EmitterParams::kBurst;
    burst.system->emitter.emitAtPeriod = 25.0f;
    burst.system->emitter.repeatPeriod = 10.0f;
    burst.system->emitter.particleAgeMin = burst.system->emitter.particleAgeMax = 10.0f;
    burst.Restart();
    for (int i = 0; i < 10; ++i) {
        burst.Step();
        EXPECT_EQ(25u, burst.instance.count) << "step " << i;
    }

    Effect pulse;
    pulse.system->emitter.emitLength = 0.5f;
    pulse.system->emitter.repeatPeriod = 1.0f;
    pulse.system->emitter.emitAtPeriod = 5.0f;
    pulse.Restart();
    std::vector<uint32_t> counts;
    for (int i = 0; i < 20; ++i) {
        // Nothing dies in these 2 s, so the growth of the count is what this step emitted. Each
        // period of ten steps still adds 2 + 2 + 1 = 5, the full emitAtPeriod.
        const uint32_t before = pulse.instance.count;
        pulse.Step(0.1f);
        counts.push_back(pulse.instance.count - before);
    }
    // The share u of the window is compared with its length in seconds: the law cuts the window
    // of 0.5 s short.
    const std::vector<uint32_t> expected = {2, 2, 1, 0, 0, 0, 0, 0, 0, 0, 2, 2, 1, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(expected, counts) << "a period longer than the window pulses";

    // Half of the 1 s window at 100 per window asks for about 50, but the one-per-frame class
    // takes a single particle. The burst length gets past that limit and all 100 appear.
    for (float emitLength : {1.0f, EmitterParams::kBurst}) {
        Effect strip("StripOne");
        strip.system->emitter.emitLength = emitLength;
        strip.system->emitter.emitAtPeriod = 100.0f;
        strip.system->emitter.repeatPeriod = 1.0f;
        strip.Restart();
        strip.Step(0.5f);
        EXPECT_EQ(emitLength == 1.0f ? 1u : 100u, strip.instance.count) << "one per step unless it bursts";
    }

    Effect full;
    full.system->emitter.emitLength = EmitterParams::kBurst;
    // Asks for more than an instance may hold; the surplus is dropped, not kept for later steps'
    // sake.
    full.system->emitter.emitAtPeriod = 500.0f;
    full.Restart();
    full.Step();
    EXPECT_EQ(EmitterParams::kMaxParticles, full.instance.count) << "the instance's live limit";
}

TEST(ParticleUpdate, DyingParticlesLeaveInTheirStepAndTrailsRecordEqualShares)
{
    Effect effect("Quad", 0.1f);
    effect.system->emitter.emitLength = EmitterParams::kBurst;
    effect.system->emitter.emitAtPeriod = 1.0f;
    effect.Restart();
    // The step that emits does not age the new particle. Its age is 0, then 0.06, then 0.12, past
    // the life of 0.1, so it goes in the third step and not in the second.
    effect.Step(0.06f);
    effect.Step(0.06f);
    ASSERT_EQ(1u, effect.instance.count);
    effect.Step(0.06f);
    EXPECT_EQ(0u, effect.instance.count);
    EXPECT_EQ(nullptr, effect.instance.head) << "not left in the list to be drawn";

    struct Case {
        float dt;
        std::vector<int32_t> counts;  // trail points after each step that follows the emission
    };
    // With a life of 0.9 s and 10 points a share is 0.9 / 9 = 0.1 s. At 0.045 s per step the ages
    // 0.135, 0.225, 0.315 and 0.405 each add a point. Then 0.45 and 0.495 both fall in the share
    // already recorded, which explains the three fives, and 0.54 adds the next.
    const Case cases[] = {
        // Shares of 0.1 s: the first step records, then every age past 0.1 k.
        {0.045f, {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9}},
        {0.3f, {1, 2}},  // at most one per step
    };
    for (const Case& c : cases) {
        Effect strip("StripAll", 0.9f);
        strip.system->trailLen = 10;
        strip.system->emitter.emitLength = EmitterParams::kBurst;
        strip.system->emitter.emitAtPeriod = 1.0f;
        // A steady speed along x makes the positions before and after a step differ, so the check
        // on the first trail point can tell them apart.
        strip.Add<SpaceAttractor>(Attractor::kWorkVelocity).ranges[0] = {1.0f, 1.0f, 0.0f, RandomRange::kRandom};
        strip.Restart();
        strip.Step(c.dt);
        Particle* particle = strip.instance.head;
        ASSERT_NE(nullptr, particle);
        ASSERT_NE(nullptr, particle->trail);
        std::vector<int32_t> counts;
        for (size_t i = 0; i < c.counts.size(); ++i) {
            // A copy, because the step changes the particle in place.
            const CVector before = particle->position;
            strip.Step(c.dt);
            counts.push_back(particle->trailCount);
            if (i == 0) {
                EXPECT_FLOAT_EQ(before.x, particle->trail->points[0].position.x) << "the position before moving";
            }
        }
        EXPECT_EQ(c.counts, counts) << "dt " << c.dt;
        // 19 steps of 0.045 s make 0.855 and two more reach 0.945, past the life. From here on the
        // particle is back in the pool and must not be read.
        strip.Step(2.0f * c.dt);
        EXPECT_EQ(0u, strip.instance.count);
    }
}

TEST(ParticleUpdate, PathCursorWrapsOrBouncesAndIsSharedByTheInstances)
{
    struct Case {
        bool forward, bounce;
        std::vector<float> points;
    };
    // Five points over a length of 4 lie 1 apart. A bounce does not repeat the end point (3, 4,
    // 3), a wrap jumps from 4 to 0, and a backward path starts at the far end.
    const Case cases[] = {
        {true, true, {0, 1, 2, 3, 4, 3, 2, 1, 0, 1}},
        {false, true, {4, 3, 2, 1, 0, 1, 2, 3, 4, 3}},
        {true, false, {0, 1, 2, 3, 4, 0, 1, 2, 3, 4}},
        {false, false, {4, 3, 2, 1, 0, 4, 3, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        Effect strip("StripOne");
        strip.system->pathEnable = 1;
        strip.system->pathRadius = 0.0f;
        strip.system->pathPoints = 5;
        // Equal ends leave nothing to draw, so the line has the same length in every step.
        strip.system->pathEnd = strip.system->pathEndMax = {4.0f, 0.0f, 0.0f};
        strip.system->pathForward = c.forward;
        strip.system->pathBounce = c.bounce;
        strip.system->emitter.emitAtPeriod = 100.0f;
        strip.Restart();
        std::vector<float> points;
        for (int i = 0; i < 10; ++i) {
            strip.Step();
            // The class emits once per step, so the head is the particle of this step.
            points.push_back(strip.instance.head->startPosition.x);
        }
        EXPECT_EQ(c.points, points) << "forward " << c.forward << " bounce " << c.bounce;
    }

    Effect shared("StripOne");
    shared.system->pathEnable = 1;
    shared.system->pathRadius = 0.0f;
    shared.system->pathPoints = 5;
    shared.system->pathEnd = shared.system->pathEndMax = {4.0f, 0.0f, 0.0f};
    shared.system->emitter.emitAtPeriod = 100.0f;
    ParticleSystemInstance other;
    other.Init();
    // Both instances are reset before the first update, so no restart comes between the
    // alternating steps.
    shared.system->Reset(other);
    shared.Restart();
    std::vector<float> points;
    for (int i = 0; i < 4; ++i) {
        // Even steps go to the first instance and odd ones to the second. With a cursor of their
        // own they would give 0, 0, 1, 1.
        ParticleSystemInstance& instance = i % 2 ? other : shared.instance;
        shared.system->Update(instance, kStep, false, 1.0f);
        points.push_back(instance.head->startPosition.x);
    }
    // This instance belongs to no Effect, so its particles have to be returned by hand.
    other.Clear();
    EXPECT_EQ((std::vector<float>{0, 1, 2, 3}), points) << "the second instance goes on where the first left off";

    Effect circle("StripOne");
    circle.system->pathEnable = 1;
    circle.system->pathRadius = 2.0f;
    circle.system->pathPoints = 4;
    circle.system->emitter.emitAtPeriod = 100.0f;
    circle.Restart();
    circle.Step();
    circle.Step();
    // Four points on a circle are a quarter turn apart: the older particle sits at (2, 0, 0), the
    // newer at (0, 0, 2). The second check has a tolerance because the sine and cosine are
    // rounded.
    EXPECT_FLOAT_EQ(2.0f, circle.Particles()[1]->position.x);
    EXPECT_NEAR(2.0f, circle.Particles()[0]->position.z, 1e-5f) << "a horizontal circle";

    // One point or none gives no spacing, as length / (points - 1) needs at least two. The
    // particle then stays where the emission range put it, at x = 7.
    for (int32_t count : {0, 1}) {
        Effect few("StripOne");
        few.system->pathEnable = 1;
        few.system->pathRadius = 0.0f;
        few.system->pathPoints = count;
        few.system->emitRanges[0] = {7.0f, 7.0f, 0.0f, RandomRange::kRandom};
        few.system->emitter.emitAtPeriod = 100.0f;
        few.Restart();
        few.Step();
        few.Step();
        ASSERT_EQ(2u, few.instance.count);
        EXPECT_FLOAT_EQ(7.0f, few.instance.head->position.x) << count << " points: the sampled point";
    }
}

TEST(ParticleUpdate, ParticlesMoveSpinAboutTheirOriginAndStop)
{
    Effect effect;
    effect.system->emitter.emitLength = EmitterParams::kBurst;
    effect.system->emitter.emitAtPeriod = 1.0f;
    effect.system->emitRanges[0] = {1.0f, 1.0f, 0.0f, RandomRange::kRandom};
    effect.Add<SpaceAttractor>(Attractor::kWorkVelocity).ranges[0] = {2.0f, 2.0f, 0.0f, RandomRange::kRandom};
    effect.Add<SpaceAttractor>(Attractor::kWorkAcceleration).ranges[1] = {-10.0f, -10.0f, 0.0f, RandomRange::kRandom};
    // The world offset must not show up in position: it goes into origin, and position stays
    // relative to it.
    effect.instance.world = Translation(5.0f, 0.0f, 0.0f);
    effect.Restart();
    effect.Step(0.1f);
    effect.Step(0.1f);
    Particle& particle = *effect.instance.head;
    // The first step only emits at x = 1. In the second, 1 + 2 * 0.1 = 1.2. For y the velocity
    // comes first, -10 * 0.1 = -1, and then moves the particle by -1 * 0.1 = -0.1; moving with the
    // old velocity would leave y at 0.
    EXPECT_FLOAT_EQ(1.2f, particle.position.x) << "the new velocity moves the particle";
    EXPECT_FLOAT_EQ(-0.1f, particle.position.y);
    EXPECT_FLOAT_EQ(-1.0f, particle.velocity.y);
    EXPECT_FLOAT_EQ(0.0f, particle.acceleration.y) << "used up by the step";
    EXPECT_FLOAT_EQ(5.0f, particle.origin.x) << "relative to the translation at emission";

    Effect spin;
    spin.system->emitter.emitLength = EmitterParams::kBurst;
    spin.system->emitter.emitAtPeriod = 1.0f;
    spin.system->emitRanges[0] = {1.0f, 1.0f, 0.0f, RandomRange::kRandom};
    spin.Add<RotateAttractor>(Attractor::kWorkVelocity).ranges[1] = {5.0f, 5.0f, 0.0f, RandomRange::kRandom};
    spin.Restart();
    spin.Step(0.1f);
    spin.Step(0.1f);
    // 5 rad/s over one step of 0.1 s turns (1, 0, 0) by 0.5 rad about y, to (0.878, 0, -0.479).
    EXPECT_NEAR(std::cos(0.5f), spin.instance.head->position.x, 1e-6f) << "half a radian about y";
    EXPECT_NEAR(-std::sin(0.5f), spin.instance.head->position.z, 1e-6f);

    struct Case {
        uint8_t localStop;
        float stopTime;
        bool stoppedAtSecondStep;
    };
    // One particle a step; the one born at 0.1 s has its first step at 0.2 s.
    for (const Case& c : {Case{0, 0.2f, true}, Case{1, 0.2f, false}, Case{1, 0.1f, true}, Case{1, 0.0f, false}}) {
        Effect stop;
        stop.system->emitter.emitLength = 1.0f;
        stop.system->emitter.repeatPeriod = 100.0f;
        stop.system->emitter.emitAtPeriod = 10.0f;
        stop.system->emitter.localStop = c.localStop;
        stop.system->emitter.stopTime = c.stopTime;
        stop.Add<SpaceAttractor>(Attractor::kWorkVelocity).ranges[0] = {2.0f, 2.0f, 0.0f, RandomRange::kRandom};
        stop.Add<RotateAttractor>(Attractor::kWorkVelocity).ranges[1] = {5.0f, 5.0f, 0.0f, RandomRange::kRandom};
        stop.Restart();
        stop.Step(0.1f);
        stop.Step(0.1f);
        stop.Step(0.1f);
        ASSERT_EQ(3u, stop.instance.count);
        // Of three particles, newest first, index 1 was born in the second step and has moved
        // once.
        Particle* particle = stop.Particles()[1];
        EXPECT_EQ(c.stoppedAtSecondStep, particle->velocity.x == 0.0f && particle->angularVelocity.y == 0.0f)
            << "localStop " << int(c.localStop) << " stopTime " << c.stopTime;
    }
}

TEST(ParticleTracks, ColourAndSizeFollowTheKeys)
{
    uint32_t colors[20];
    std::fill(std::begin(colors), std::end(colors), ParticleSystem::kUnsetColor);
    colors[2] = 0x80402010u;
    colors[6] = 0x014161F1u;
    struct ColorCase {
        float age;
        bool scale;
        float factor;
        uint32_t color;
        const char* what;
    };
    // Age 0.25 is position 5 of 20, so (5 - 2) / (6 - 2) = 0.75 of the way. The first byte is 128
    // + 0.75 * (1 - 128) = 32.75, cut to 0x20, and the last is 16 + 0.75 * 225 = 184.75, cut to
    // 0xB8. Age 0.12 falls on key 2, which is set, so it does not blend, and the flag alone
    // decides whether the factor applies.
    const ColorCase colorCases[] = {
        {0.1f, false, 0.5f, 0x80402010u, "a set key as it is"},
        {0.12f, true, 0.5f, 0x40201008u, "each byte scaled"},
        {0.25f, false, 1.0f, 0x204050B8u, "three quarters from key 2 to key 6, bytewise"},
        {0.25f, false, 0.5f, 0x1020285Cu, "interpolated bytes are always scaled"},
        {0.0f, false, 1.0f, 0x80402010u, "before the first set key it holds"},
        {0.95f, false, 1.0f, 0x014161F1u, "after the last set key it holds"},
        {3.0f, false, 1.0f, 0x014161F1u, "ages past the end use key 19"},
    };
    for (const ColorCase& c : colorCases)
        EXPECT_EQ(c.color, GetTrackColor(colors, c.age, c.scale, c.factor)) << c.what;
    std::fill(std::begin(colors), std::end(colors), ParticleSystem::kUnsetColor);
    // The factor applies here although the flag is off: 255 * 0.5 = 127.5, cut to 0x7F in each
    // byte.
    EXPECT_EQ(0x7F7F7F7Fu, GetTrackColor(colors, 0.5f, false, 0.5f)) << "white without any key";

    float sizes[20];
    for (int k = 0; k < 20; ++k)
        sizes[k] = float(k);
    // The jump at the last key shows up wrong blending near the end: age 0.94 is position 18.8, so
    // 18 + 0.8 * (100 - 18) = 83.6.
    sizes[19] = 100.0f;
    struct SizeCase {
        float age, size;
    };
    // Ages are not held at 0 from below: -0.07 is position -1.4, and its fraction of -0.4 between
    // keys 0 and 1 gives -0.4. Beyond the end the last key holds.
    for (const SizeCase& c : {SizeCase{0.0f, 0.0f}, SizeCase{0.125f, 2.5f}, SizeCase{0.94f, 83.6f},
                              SizeCase{0.95f, 100.0f}, SizeCase{2.0f, 100.0f}, SizeCase{-0.07f, -0.4f}})
        EXPECT_NEAR(c.size, GetTrackSize(sizes, c.age), 1e-4f) << c.age;

    // The default particle has no life, so age divided by life would have no value; the result 1
    // counts it as finished.
    Particle unborn;
    EXPECT_FLOAT_EQ(1.0f, GetAgeFraction(unborn)) << "a particle without life has lived it all";
}

TEST(ParticleUpdate, RestartsDelaysAndTheEmittersOwnMotion)
{
    Effect effect;
    effect.system->emitter.resetTime = 0.25f;
    // Equal limits fix the delay at 0.2 s, exactly two steps of 0.1 s.
    effect.system->emitter.phase = effect.system->emitter.phaseMax = 0.2f;
    effect.system->emitter.emitAtPeriod = 100.0f;
    effect.system->offsetRanges[1] = {3.0f, 3.0f, 0.0f, RandomRange::kRandom};
    RotateAttractor& spin = effect.Add<RotateAttractor>(Attractor::kWorkVelocity);
    // With emitterOn the attractor drives the instance's own rotation and not that of its
    // particles.
    spin.emitterOn = 1;
    spin.ranges[2] = {1.0f, 1.0f, 0.0f, RandomRange::kRandom};
    spin.state = Attractor::kVelocity;
    effect.Restart();
    EXPECT_FLOAT_EQ(0.2f, effect.instance.startDelay);
    EXPECT_FLOAT_EQ(3.0f, effect.instance.offset.y) << "the restart's offset";
    EXPECT_FLOAT_EQ(1.0f, effect.instance.rotation.z) << "a spinning emitter";
    std::vector<uint32_t> counts;
    std::vector<float> times;
    for (int i = 0; i < 10; ++i) {
        effect.Step(0.1f);
        counts.push_back(effect.instance.count);
        times.push_back(effect.instance.time);
    }
    // Two steps of delay, then time 0 restarts and emits; past 0.25 s everything goes, the step
    // goes on from time 0 and the delay runs again.
    const std::vector<uint32_t> expected = {0, 0, 10, 20, 30, 10, 10, 10, 20, 30};
    EXPECT_EQ(expected, counts);
    // The seventh step falls into the second delay: the time stands still at 0.1, where the step
    // after the restart left it.
    EXPECT_FLOAT_EQ(0.1f, times[6]);
    EXPECT_FLOAT_EQ(3.0f, effect.instance.head->position.y) << "emitted at the offset";

    Effect pushed;
    pushed.system->emitter.emitLength = EmitterParams::kBurst;
    SpaceAttractor& push = pushed.Add<SpaceAttractor>(Attractor::kWorkAcceleration);
    push.emitterOn = 1;
    push.ranges[0] = {10.0f, 10.0f, 0.0f, RandomRange::kRandom};
    pushed.Restart();
    pushed.Step(0.1f);
    pushed.Step(0.1f);
    // Both steps push the emitter, the first included: the velocity goes to 1 and then 2, and the
    // offset grows by 1 * 0.1 + 2 * 0.1 = 0.3.
    EXPECT_FLOAT_EQ(2.0f, pushed.instance.velocity.x);
    EXPECT_FLOAT_EQ(0.3f, pushed.instance.offset.x) << "the emitter moves its emission point";
}

TEST(ParticleUpdate, NodeRequestsEmitAndSetTheLiveParticles)
{
    for (uint8_t local : {0, 1}) {
        Effect effect;
        effect.system->updateXForm = local;
        effect.system->scaleParts = 2.0f;
        effect.system->sizeKeys[0] = 0.25f;
        effect.system->colorKeys[0] = 0xFF112233u;
        effect.system->parentDependency = 0.5f;
        effect.instance.parentVelocity = {4.0f, 0.0f, 0.0f};
        effect.system->emitter.emitLength = EmitterParams::kBurst;
        // A rate of 0 keeps the regular emission out, so the particles below come from the request
        // alone.
        effect.system->emitter.emitAtPeriod = 0.0f;

        // The rotation comes first and the translation second, so the turn does not move the 10
        // along x.
        const CMatrix world = CMatrix::Multiply(CMatrix::RotationY(1.5707964f), Translation(10.0f, 0.0f, 0.0f));
        effect.system->UpdateBeforeFirstEmit(effect.instance, world);
        EXPECT_FLOAT_EQ(0.001f, effect.instance.time) << "one short step first";
        EXPECT_FLOAT_EQ(0.0f, effect.instance.parentVelocity.x);
        // The call above cleared the parent's velocity, so it is set again for the emission below.
        effect.instance.parentVelocity = {4.0f, 0.0f, 0.0f};
        effect.system->UpdateBeforeFirstEmit(effect.instance, CMatrix::Identity());
        EXPECT_FLOAT_EQ(0.001f, effect.instance.time) << "only for a never-updated instance";
        // The second call does not even take over the identity matrix; the world of the first call
        // stays.
        EXPECT_FLOAT_EQ(10.0f, effect.instance.world.m41);

        const CVector points[] = {{10.0f, 0.0f, 3.0f}, {11.0f, 0.0f, 0.0f}, {12.0f, 0.0f, 0.0f}};
        // The points are world positions and are emitted in array order, so the last one, x = 12,
        // ends up at the head. Relative to the origin at 10 that is 2.
        effect.system->EmitAtPoints(effect.instance, points);
        ASSERT_EQ(3u, effect.instance.count) << "without the emission law";
        Particle& newest = *effect.instance.head;
        // Key 0 times scaleParts: 0.25 * 2 = 0.5.
        EXPECT_FLOAT_EQ(0.5f, newest.size);
        EXPECT_EQ(0xFF112233u, newest.color);
        EXPECT_FLOAT_EQ(10.0f, newest.origin.x);
        if (local) {
            // (2, 0, 0) in the world is (0, 0, 2) in the turned space.
            EXPECT_NEAR(2.0f, newest.position.z, 1e-5f);
            EXPECT_FLOAT_EQ(0.0f, newest.velocity.x) << "local particles inherit nothing";
        } else {
            EXPECT_NEAR(2.0f, newest.position.x, 1e-5f);
            // Half of the parent's velocity of 4, as parentDependency says.
            EXPECT_FLOAT_EQ(2.0f, newest.velocity.x);
        }
        EXPECT_NEAR(1.0f, newest.direction.LengthSq(), 1e-5f);

        // One position for three live particles: values are assigned from the head on, and
        // particles beyond the array keep theirs. The world point (10, 5, 0) is again stored
        // relative to the origin.
        const CVector moved[] = {{10.0f, 5.0f, 0.0f}};
        effect.system->SetParticlePositions(effect.instance, moved);
        EXPECT_NEAR(5.0f, newest.position.y, 1e-5f);
        EXPECT_NEAR(0.0f, newest.position.x, 1e-5f);

        const float sizes[] = {7.0f, 8.0f};
        effect.system->SetParticleSizes(effect.instance, sizes);
        // The head gets age 0, the second particle 100, far past its life of 10 s, and the third
        // keeps its age.
        const float ages[] = {0.0f, 100.0f};
        effect.system->SetParticleAges(effect.instance, ages);
        effect.Step();
        ASSERT_EQ(2u, effect.instance.count) << "an age past the life kills at the next step";
        EXPECT_FLOAT_EQ(7.0f, effect.Particles()[0]->size) << "the size track stays off";
        // The particle that got no size stays at 0.5 as well. A running track would have moved it
        // to about 0.507 by now, so setting sizes stops the track for the whole instance.
        EXPECT_FLOAT_EQ(0.5f, effect.Particles()[1]->size);
    }
}

TEST(ParticleUpdate, AttractorsActThroughTheStep)
{
    for (int32_t workMode : {Attractor::kWorkVelocity, Attractor::kWorkPosition}) {
        Effect point;
        point.system->emitter.emitLength = EmitterParams::kBurst;
        point.system->emitter.emitAtPeriod = 0.0f;
        point.Add<PointAttractor>(workMode).strength = {1.0f, 1.0f, 0.0f, RandomRange::kRandom};
        point.Restart();
        point.Step();
        // One point lies close to the centre at the origin, the other 1 away from it.
        const CVector points[] = {{0.05f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}};
        point.system->EmitAtPoints(point.instance, points);
        point.Step();
        ASSERT_EQ(1u, point.instance.count) << "born near the centre: dead before its first step";
        // Pushed away from the centre by the strength: as velocity, or at once as position.
        const float expected = workMode == Attractor::kWorkVelocity ? 1.0f + kStep : 2.0f;
        EXPECT_NEAR(expected, point.instance.head->position.x, 1e-5f) << workMode;
    }

    struct FixedWind final : IParticleWind {
        CVector GetEmissionWind() override { return {1.0f, 0.0f, 0.0f}; }
        CVector GetStepWind() override { return {0.0f, 0.0f, 0.5f}; }
    } wind;
    // The wind is a global pointer to a local object, so it has to be set back to null before this
    // test returns.
    SetParticleWind(&wind);
    Effect windy;
    windy.system->emitter.emitLength = EmitterParams::kBurst;
    windy.system->emitter.emitAtPeriod = 1.0f;
    windy.Add<GameAttractor>(Attractor::kWorkAcceleration);
    windy.Restart();
    windy.Step(0.1f);
    windy.Step(0.1f);
    windy.Step(0.1f);
    SetParticleWind(nullptr);
    EXPECT_FLOAT_EQ(1.0f, windy.instance.head->velocity.x) << "the emission wind once";
    // The first step only emits; the next two add 0.5 each, which makes 1.0. Multiplied by dt it
    // would be just 0.1.
    EXPECT_FLOAT_EQ(1.0f, windy.instance.head->velocity.z) << "the step wind every step, not times dt";
}

// A template with every draw of the step: a random age, polar emission, an offset, a straight
// path end, velocity, acceleration and spin attractors, colour and size tracks, a start delay.
std::unique_ptr<ParticleSystem> MakeRecordedEffect()
{
    std::unique_ptr<ParticleSystem> system(ParticleSystem::New("Quad"));
    system->emitter.particleAgeMin = 0.2f;
    system->emitter.particleAgeMax = 0.5f;
    system->emitter.emitAtPeriod = 30.0f;
    system->emitter.emitLength = 1.0f;
    system->emitter.repeatPeriod = 1.0f;
    system->emitter.phase = 0.0f;
    system->emitter.phaseMax = 0.05f;
    system->emitSphere = 1;
    system->emitRanges[0] = {0.5f, 1.0f, 0.0f, RandomRange::kRandom};
    system->emitRanges[1] = {0.0f, 360.0f, 0.0f, RandomRange::kRandom};
    system->emitRanges[2] = {10.0f, 80.0f, 0.0f, RandomRange::kRandom};
    system->offsetRanges[0] = {-1.0f, 1.0f, 0.0f, RandomRange::kRandom};
    system->pathEnable = 0;
    system->pathEnd = {0.0f, 0.0f, 0.0f};
    system->pathEndMax = {1.0f, 2.0f, 3.0f};
    // Only the two end keys are set, so the keys between them are blended when the track is read.
    system->colorKeys[0] = 0xFFFF8000u;
    system->colorKeys[19] = 0x000000FFu;
    for (int k = 0; k < ParticleSystem::kKeyCount; ++k)
        system->sizeKeys[k] = 0.1f + 0.05f * float(k);
    auto* burst = new SpaceAttractor;
    burst->enabled = 1;
    burst->workMode = Attractor::kWorkVelocity;
    burst->systemMode = Attractor::kPolar;
    burst->emitLength = burst->repeatPeriod = 100.0f;
    burst->ranges[0] = {2.0f, 4.0f, 0.0f, RandomRange::kRandom};
    burst->ranges[1] = {0.0f, 360.0f, 0.0f, RandomRange::kRandom};
    burst->ranges[2] = {20.0f, 70.0f, 0.0f, RandomRange::kRandom};
    auto* gravity = new SpaceAttractor;
    gravity->enabled = 1;
    gravity->workMode = Attractor::kWorkAcceleration;
    gravity->emitLength = gravity->repeatPeriod = 100.0f;
    gravity->ranges[1] = {-9.8f, -9.8f, 0.0f, RandomRange::kRandom};
    auto* spin = new RotateAttractor;
    spin->enabled = 1;
    spin->workMode = Attractor::kWorkVelocity;
    spin->emitLength = spin->repeatPeriod = 100.0f;
    spin->ranges[0] = {-2.0f, 2.0f, 0.0f, RandomRange::kRandom};
    // The order in this list is also the order in which the attractors draw. Swapping them, or
    // adding one that draws, shifts the later random numbers and changes the recorded values.
    system->attractors = {burst, gravity, spin};
    return system;
}

TEST(ParticleUpdate, TheSameRandomStateReplaysTheRecordedParticles)
{
    EnsurePools();
    std::unique_ptr<ParticleSystem> system = MakeRecordedEffect();
    ParticleSystemInstance instance;
    instance.Init();
    // The state has to be set before Reset, which already draws the start delay and the offset.
    SetParticleRandomState(0);
    system->Reset(instance);
    for (int i = 0; i < 10; ++i)
        system->Update(instance, kStep, false, 1.0f);
    struct Recorded {
        float x, y, z;
        uint32_t color;
        float size;
    };
    // The first row was born in the last step and still has the colour and size of key 0. In the
    // second, size 0.23154 means position (0.23154 - 0.1) / 0.05 = 2.63 on the keys. Its top byte
    // is then 255 * (1 - 2.63 / 19) = 219.7, cut to 0xDB, so colour and size agree on the age.
    const std::vector<Recorded> recorded = {
        // Newest first, after ten steps of 1/30 s from the random state 0.
        {-0.646669f, 0.163700f, -0.638292f, 0xFFFF8000u, 0.100000f},
        {-0.431783f, 0.357288f, -0.821545f, 0xDBDB6E23u, 0.231540f},
        {-0.582518f, 0.985261f, -0.079475f, 0xCACA6534u, 0.294336f},
        {-0.359988f, 1.048478f, -0.207528f, 0xC6C66338u, 0.310386f},
        {-0.722792f, 0.188248f, 0.592459f, 0x7171398Du, 0.626332f},
        {-0.536876f, 1.045771f, -0.123826f, 0x6D6D3791u, 0.640978f},
        {-1.154528f, 1.053308f, -0.529531f, 0x86864378u, 0.548406f},
        {-0.888384f, 0.817828f, -1.279798f, 0x4A4A25B4u, 0.770900f},
    };
    std::vector<Particle*> live;
    for (Particle* p = instance.head; p; p = p->next)
        live.push_back(p);
    // Stops on a different number of particles, because the loop indexes both lists in parallel.
    ASSERT_EQ(recorded.size(), live.size());
    for (size_t i = 0; i < live.size(); ++i) {
        SCOPED_TRACE(i);
        // Positions gather rounding over several steps and get a tolerance, while the colours must
        // match bit for bit.
        EXPECT_NEAR(recorded[i].x, live[i]->position.x, 1e-4f);
        EXPECT_NEAR(recorded[i].y, live[i]->position.y, 1e-4f);
        EXPECT_NEAR(recorded[i].z, live[i]->position.z, 1e-4f);
        EXPECT_EQ(recorded[i].color, live[i]->color);
        EXPECT_NEAR(recorded[i].size, live[i]->size, 1e-5f);
    }
    instance.Clear();
}

}  // namespace particleupdatetest
