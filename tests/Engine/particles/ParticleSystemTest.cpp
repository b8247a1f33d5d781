// Creation of particle systems by render class, the template's defaults, the shared random
// generator, the two pools and the instance's clearing.
#include "Engine/particles/ParticleClasses.h"
#include "Engine/particles/ParticlePools.h"
#include "Engine/particles/ParticlePoolsOnce.h"
#include "Engine/particles/ParticleRandom.h"
#include "Engine/particles/ParticleSystemInstance.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <typeinfo>
#include <vector>

namespace particlesystemtest {

using namespace tkx;

using particletest::EnsurePools;

// These tests create particle systems by name, edit them, draw from the random generator and move
// particles between the pools and an instance's list. The generator's state and the two pools are
// shared by the whole process, so the tests set the state themselves, call EnsurePools before they
// touch a pool and give back what they took. The trail and clearing tests compare free counts from
// before and after instead of fixed numbers, since an earlier test may have grown the pools. The
// log checks count captured lines that equal a text exactly.
int CountLines(const test::LogCapture& log, const std::string& text)
{
    // The lines are held in a local so that begin() and end() come from the same vector.
    const std::vector<std::string> texts = log.texts();
    return int(std::count(texts.begin(), texts.end(), text));
}


TEST(ParticleSystem, EveryClassNameGivesItsClassWeightAndSpace)
{
    struct Case {
        const char* name;
        // A reference, because type_info objects cannot be copied; typeid results live until the
        // program ends.
        const std::type_info& type;
        float weight;     // with particle ages 2 and 3
        bool localSpace;  // with updateXForm set
    };
    const Case cases[] = {
        {"Quad", typeid(QuadParticleSystem), 30.0f, true},
        {"GlowQuad", typeid(GlowQuadParticleSystem), 1.0f, true},
        {"Sprite", typeid(SpriteParticleSystem), 10.0f, true},
        {"Poly", typeid(PolyParticleSystem), 40.0f, true},
        {"StripAll", typeid(StripAllParticleSystem), 40.0f, false},
        {"Poly1", typeid(Poly1ParticleSystem), 40.0f, true},
        {"StripOne", typeid(StripOneParticleSystem), 40.0f, false},
        {"LandSprite", typeid(LandSpriteParticleSystem), 10.0f, false},
        {"Rain", typeid(RainParticleSystem), 40.0f, true},
        {"Model", typeid(ModelParticleSystem), 40.0f, true},
        {"PhysicModel", typeid(PhysicModelParticleSystem), 40.0f, true},
    };
    // One capture spans the whole loop, so the single check after it covers all eleven names.
    test::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ParticleSystem> system(ParticleSystem::New(c.name));
        // typeid on the dereferenced pointer gives the dynamic type, so a class derived from the
        // expected one would fail here too.
        EXPECT_EQ(c.type, typeid(*system));
        // The range is set in reverse, minimum 3 and maximum 2, and the weights in the table hold
        // for that order.
        system->emitter.particleAgeMin = 3.0f;
        system->emitter.particleAgeMax = 2.0f;
        EXPECT_FLOAT_EQ(c.weight, system->GetClassWeight());
        // Without updateXForm no class is local. With it, StripAll, StripOne and LandSprite still
        // stay in world space, so the flag alone does not decide.
        EXPECT_FALSE(system->IsLocalSpace());
        system->updateXForm = 1;
        EXPECT_EQ(c.localSpace, system->IsLocalSpace());
    }
    EXPECT_EQ(0, CountLines(log, "New: wrong class name"));
}

TEST(ParticleSystem, UnknownOrLowerCaseNameGivesTheBaseClassAndOneLogLine)
{
    for (const char* name : {"quad", "Smoke", ""}) {
        SCOPED_TRACE(name);
        // A new capture for each name, so the count of 1 below belongs to this name alone.
        test::LogCapture log;
        std::unique_ptr<ParticleSystem> system(ParticleSystem::New(name));
        // An unknown name does not give null: callers get a usable base system, here with weight
        // 40, and own it like any other.
        EXPECT_EQ(typeid(ParticleSystem), typeid(*system));
        EXPECT_FLOAT_EQ(40.0f, system->GetClassWeight());
        EXPECT_EQ(1, CountLines(log, "New: wrong class name"));
    }
}

TEST(ParticleSystem, ConstructionSetsTheDefaultsAndTheClassFlags)
{
    std::unique_ptr<ParticleSystem> base(ParticleSystem::New("Quad"));
    // The constructor's 15 lies above the 14 to which SetTrailLength limits its argument; the
    // default does not pass through that limit.
    EXPECT_EQ(15, base->trailLen);
    EXPECT_EQ(1, base->pathEnable);
    EXPECT_FLOAT_EQ(5.0f, base->pathRadius);
    EXPECT_EQ(20, base->pathPoints);
    EXPECT_EQ(2, base->blendMode);
    EXPECT_FLOAT_EQ(1.0f, base->scaleParts);
    EXPECT_EQ(-1, base->texture);
    EXPECT_FLOAT_EQ(-20.0f, base->bboxMin.y);
    EXPECT_FLOAT_EQ(20.0f, base->bboxMax.z);
    for (int k = 0; k < ParticleSystem::kKeyCount; ++k) {
        EXPECT_EQ(0xFFFFFFFFu, base->colorKeys[k]);
        EXPECT_FLOAT_EQ(0.3f, base->sizeKeys[k]);
    }
    for (const RandomRange& range : base->emitRanges)
        EXPECT_FLOAT_EQ(1.5707964f, range.frequency);
    // The three flags are summed, so one of them being set is enough to make the check fail.
    EXPECT_EQ(0, base->trails + base->onePerFrame + base->mainThreadOnly);

    std::unique_ptr<ParticleSystem> strip(ParticleSystem::New("StripAll"));
    std::unique_ptr<ParticleSystem> one(ParticleSystem::New("StripOne"));
    std::unique_ptr<ParticleSystem> physic(ParticleSystem::New("PhysicModel"));
    EXPECT_EQ(1, strip->trails);
    EXPECT_EQ(1, one->onePerFrame);
    EXPECT_EQ(1, physic->mainThreadOnly);
}

TEST(ParticleSystem, EditingClampsKeysTrailAndSize)
{
    ParticleSystem system;
    // Positions run over the life from 0 to 1 and are held to the 20 keys: 1.0 gives key 19 and -3
    // gives key 0. The size's position 0.51 lands on key 10, and its value 25 is cut to 10.
    system.SetColorKey(1.0f, 0xFF102030u);
    system.SetColorKey(-3.0f, 0xFF000001u);
    system.SetSizeKey(0.51f, 25.0f);
    system.SetTrailLength(30);
    EXPECT_EQ(0xFF102030u, system.colorKeys[19]);
    EXPECT_EQ(0xFF000001u, system.colorKeys[0]);
    EXPECT_FLOAT_EQ(10.0f, system.sizeKeys[10]);
    EXPECT_EQ(14, system.trailLen);
    system.SetEmitRange(1, 2.0f, 3.0f, RandomRange::kSine, 4.0f);
    // The last argument is stored as pi divided by it: 4 becomes about 0.7854.
    EXPECT_FLOAT_EQ(3.1415927f / 4.0f, system.emitRanges[1].frequency);
    EXPECT_EQ(RandomRange::kSine, system.emitRanges[1].mode);
}

TEST(ParticleRandom, FollowsTheLinearCongruenceFromZero)
{
    SetParticleRandomState(0);
    // The first step from 0 leaves 0 * 214013 + 2531011 = 2531011. Its upper 16 bits are 38, and
    // 38 / 65535 is about 0.00057984.
    EXPECT_NEAR(0.00057984f, ParticleRandom(), 1e-8f);
    EXPECT_EQ(2531011u, GetParticleRandomState());
    // The lambda sets the state to 0 again before it draws, so this is the same first number, and
    // the state afterwards is once more 2531011.
    EXPECT_FLOAT_EQ(38 * 1.5259022e-05f, [] {
        SetParticleRandomState(0);
        return ParticleRandom();
    }());
    ParticleRandom();
    // The second step wraps at 32 bits: 541671788154 becomes 505908858. Unsigned arithmetic makes
    // that wrap well defined.
    EXPECT_EQ(uint32_t(2531011u * 214013u + 2531011u), GetParticleRandomState());
    SetParticleRandomState(0xFFFF0000u - 2531011u);
    const float top = ParticleRandomIn(2.0f, 4.0f);
    EXPECT_GE(top, 2.0f);
    EXPECT_LE(top, 4.0f);
}

TEST(ParticlePools, GrowPastTheirSizeAndKeepWhatTheyGrew)
{
    EnsurePools();
    PoolManager<Particle>& pool = GetParticlePool();
    // At least, not exactly: the pool may have grown in an earlier test and keeps its size.
    ASSERT_GE(pool.GetCount(), kParticlePoolSize);
    std::vector<Particle*> taken;
    // With the pool drained, the next take has no free particle left and must grow it.
    while (pool.GetFreeCount() > 0)
        taken.push_back(TakeParticle());
    const size_t size = pool.GetCount();
    Particle* extra = TakeParticle();
    ASSERT_NE(nullptr, extra);
    EXPECT_EQ(1, extra->renderOwned);
    EXPECT_EQ(size + 1, pool.GetCount());
    // ReleaseParticle sets the pointer it is given to null, so the address is saved first for the
    // comparison below.
    Particle* kept = extra;
    ReleaseParticle(extra);
    EXPECT_EQ(nullptr, extra);
    EXPECT_EQ(size + 1, pool.GetCount());
    // The released particle is the only free one, so the pool has to hand out this address again.
    EXPECT_EQ(kept, TakeParticle());
    taken.push_back(kept);
    // By reference, so that the null written by ReleaseParticle reaches the vector and no stale
    // pointer stays there.
    for (Particle*& particle : taken)
        ReleaseParticle(particle);
    EXPECT_EQ(pool.GetCount(), pool.GetFreeCount());
}

TEST(ParticlePools, ReleasingAParticleReleasesItsTrailBuffer)
{
    EnsurePools();
    const size_t freeTrails = GetTrailPool().GetFreeCount();
    Particle* particle = TakeParticle();
    TakeTrailBuffer(*particle);
    TrailBuffer* trail = particle->trail;
    // A nonzero count stands for a trail in use; the particle taken after the release must not
    // show it.
    particle->trailCount = 4;
    EXPECT_EQ(freeTrails - 1, GetTrailPool().GetFreeCount());
    ReleaseParticle(particle);
    EXPECT_EQ(freeTrails, GetTrailPool().GetFreeCount());
    Particle* next = TakeParticle();
    EXPECT_EQ(nullptr, next->trail);
    EXPECT_EQ(0, next->trailCount);
    TakeTrailBuffer(*next);
    // The buffer released last is the first to be handed out again.
    EXPECT_EQ(trail, next->trail);
    ReleaseParticle(next);
}

TEST(ParticleSystemInstance, ClearReturnsEveryParticleWithItsTrail)
{
    EnsurePools();
    const size_t freeParticles = GetParticlePool().GetFreeCount();
    const size_t freeTrails = GetTrailPool().GetFreeCount();
    ParticleSystemInstance instance;
    instance.Init();
    EXPECT_EQ(200u, instance.maxParticles);
    EXPECT_EQ(1, instance.useSizeKeys);
    for (int i = 0; i < 3; ++i) {
        Particle* particle = TakeParticle();
        TakeTrailBuffer(*particle);
        // The particle is linked in at the front by hand: next, head and count have to change
        // together for the list to be consistent when Clear runs.
        particle->next = instance.head;
        instance.head = particle;
        ++instance.count;
    }
    instance.Clear();
    EXPECT_EQ(nullptr, instance.head);
    EXPECT_EQ(0u, instance.count);
    // Equal free counts show that the particles went back to the pool, where an emptied list alone
    // could also mean that they were lost.
    EXPECT_EQ(freeParticles, GetParticlePool().GetFreeCount());
    EXPECT_EQ(freeTrails, GetTrailPool().GetFreeCount());
}

}  // namespace particlesystemtest
