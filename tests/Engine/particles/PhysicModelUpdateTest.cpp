// The "PhysicModel" step: splinter objects made through the game's host instead of particles,
// nothing made on a network client or without a game, and the main-thread rule.
#include "Core/math/CMatrix.h"
#include "Engine/particles/AttractorClasses.h"
#include "Engine/particles/ParticleClasses.h"
#include "Engine/particles/ParticleRandom.h"
#include "Engine/particles/ParticleSplinters.h"
#include "Engine/particles/ParticleSystemInstance.h"
#include "support/AssertRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <thread>
#include <vector>

namespace physicmodelupdatetest {

using namespace tkx;

// Stands in for the game behind the splinter step and checks what one Update asks of it. The
// recording host hands out numbered objects, and its splinters keep what their setters receive.
// The fixture prepares a burst of three and notes the random state right after Reset. Two of the
// tests run Update, then rewind the generator to that state and repeat the draws, which checks the
// values and the number of draws exactly. Generator and registered host are global, so the fixture
// seeds the one and clears the other.
struct RecordingSplinter final : IParticleSplinter {
    void ChangeModel(const CStr& modelFile) override { model = modelFile.c_str(); }
    void SetScale(float value, bool massToo) override
    {
        scale = value;
        scaleMass = massToo;
    }
    // Both timer setters append to one list, so it keeps the order of the calls, and the length of
    // an entry tells which setter made it.
    void SetLifeTimers(float a, float b, float c) override { timers.push_back({a, b, c}); }
    void SetFadeTimers(float a, float b) override { timers.push_back({a, b}); }
    void SetMass(float value) override { mass = value; }
    void SetPosition(const CVector& value) override { position = value; }
    void SetRotation(const Quaternion& value) override { rotation = value; }
    void SetLinearVelocity(const CVector& value) override { linear = value; }
    void SetAngularVelocity(const CVector& value) override { angular = value; }

    std::string model;
    float scale = 0.0f;
    bool scaleMass = false;
    std::vector<std::vector<float>> timers;
    float mass = 0.0f;
    CVector position{0.0f, 0.0f, 0.0f};
    Quaternion rotation;
    CVector linear{0.0f, 0.0f, 0.0f};
    CVector angular{0.0f, 0.0f, 0.0f};
};

struct RecordingHost final : IParticleSplinterHost {
    int GetNetworkMode() override { return mode; }
    int GetPrototypeId(const char* name) override
    {
        prototypeNames.push_back(name);
        return 77;
    }
    // Ids count up from 1000: the first object is 1000 at index 0, the third 1002 at index 2. The
    // subtraction is needed because the splinter is already in the list.
    int CreateNewObject(int prototypeId) override
    {
        createdFrom.push_back(prototypeId);
        splinters.emplace_back();
        return 1000 + int(splinters.size()) - 1;
    }
    // Undoes the offset of CreateNewObject; an id that was never handed out gives null.
    IParticleSplinter* GetSplinter(int objectId) override
    {
        const int index = objectId - 1000;
        return index >= 0 && index < int(splinters.size()) ? &splinters[index] : nullptr;
    }
    SplinterTimes GetSplinterTimes() override { return {5.0f, 2.0f, 1.0f}; }

    int mode = 1;
    std::vector<std::string> prototypeNames;
    std::vector<int> createdFrom;
    // A deque, because growing at the end leaves its elements in place: pointers given out by
    // GetSplinter stay valid while further splinters are made.
    std::deque<RecordingSplinter> splinters;
};

// Three splinters at once, scaled 0.5 to 1.5 times 2, thrown along x and spun about y.
struct Splinters {
    Splinters()
    {
        system.modelName = "plank.gam";
        system.emitter.emitLength = EmitterParams::kBurst;
        system.emitter.emitAtPeriod = 3.0f;
        system.pathEnable = 0;
        system.scaleParts = 2.0f;
        system.orient = 1;
        // The first two keys bound the random scale before scaleParts doubles it, so splinters end
        // up between 1 and 3.
        system.sizeKeys[0] = 1.5f;
        system.sizeKeys[1] = 0.5f;
        system.sizeKeys[2] = 2.0f;
        // Only x varies, from 1 to 2 and doubled to 2 to 4. The empty y and z ranges still cost a
        // draw each.
        system.emitRanges[0] = {1.0f, 2.0f, 0.0f, RandomRange::kRandom};
        system.emitRanges[1] = system.emitRanges[2] = {0.0f, 0.0f, 0.0f, RandomRange::kRandom};
        auto* thrown = new SpaceAttractor;
        thrown->enabled = 1;
        thrown->workMode = Attractor::kWorkVelocity;
        thrown->ranges[0] = {3.0f, 3.0f, 0.0f, RandomRange::kRandom};
        auto* spun = new RotateAttractor;
        spun->enabled = 1;
        spun->workMode = Attractor::kWorkVelocity;
        spun->ranges[1] = {1.0f, 1.0f, 0.0f, RandomRange::kRandom};
        system.attractors = {thrown, spun};
        instance.Init();
        // A quarter turn about y, then 10 along x.
        instance.world = CMatrix::RotationY(1.5707964f);
        instance.world.m41 = 10.0f;
        // The seed comes directly before Reset, and the state saved after it is where Update
        // starts to draw. Drawing in between would break the replay in the tests.
        SetParticleRandomState(0);
        system.Reset(instance);
        afterReset = GetParticleRandomState();
    }
    // The hosts are locals of the tests but the registration is global, so it must not outlast the
    // test that made it.
    ~Splinters() { SetParticleSplinterHost(nullptr); }

    PhysicModelParticleSystem system;
    ParticleSystemInstance instance;
    uint32_t afterReset = 0;
};

TEST(PhysicModelUpdate, AServerMakesEachSplinterWithItsModelScaleTimersMassAndMotion)
{
    Splinters effect;
    RecordingHost host;
    SetParticleSplinterHost(&host);
    effect.system.Update(effect.instance, 1.0f / 30.0f, false, 1.0f);
    // Saved before the replay below overwrites the global state.
    const uint32_t afterUpdate = GetParticleRandomState();
    EXPECT_EQ(3u, effect.instance.count);
    ASSERT_EQ(3u, host.splinters.size());
    EXPECT_EQ(std::vector<std::string>(3, "particleSplinter"), host.prototypeNames);
    EXPECT_EQ(std::vector<int>(3, 77), host.createdFrom);

    // The draws of each splinter: the count, the scale, the emission point (x, y, z), then the
    // attractors (three each).
    SetParticleRandomState(effect.afterReset);
    Quaternion inverseRotation;
    inverseRotation.FromMatrix(effect.instance.world.Inverse());
    // One sequence runs through all three splinters in the order they were created, 11 draws each
    // and 33 together.
    for (const RecordingSplinter& splinter : host.splinters) {
        ParticleRandom();
        const float scale = ParticleRandomIn(1.5f, 0.5f) * 2.0f;
        const float x = ParticleRandomIn(1.0f, 2.0f) * 2.0f;
        // Two draws for y and z, then three for each of the two attractors. Their values don't
        // matter, but skipping one would shift the scale expected for the next splinter.
        for (int draw = 0; draw < 2 + 6; ++draw)
            ParticleRandom();
        EXPECT_EQ("plank.gam", splinter.model);
        EXPECT_FLOAT_EQ(scale, splinter.scale);
        EXPECT_TRUE(splinter.scaleMass);
        EXPECT_EQ((std::vector<std::vector<float>>{{5.0f, 1.0f, 0.0f}, {3.0f, 2.0f}}), splinter.timers);
        // Divides by the smallest possible scale, 2 * 0.5 = 1, and the mass grows with the cube: a
        // scale of 1 gives 2, a scale of 3 gives 2 * 27 = 54.
        const float c = scale / (2.0f * 0.5f);
        EXPECT_FLOAT_EQ(2.0f * c * c * c, splinter.mass) << "the third size key at the smallest scale";
        // Local x turns into world -z.
        EXPECT_NEAR(10.0f, splinter.position.x, 1e-5f);
        EXPECT_NEAR(-x, splinter.position.z, 1e-5f);
        EXPECT_FLOAT_EQ(inverseRotation.y, splinter.rotation.y);
        EXPECT_FLOAT_EQ(inverseRotation.w, splinter.rotation.w);
        // Speed 3 times scaleParts 2 is 6, and the quarter turn sends it from x to -z.
        EXPECT_NEAR(-6.0f, splinter.linear.z, 1e-5f) << "oriented and scaled";
        // The spin axis is also the axis of the turn, so turning leaves it alone, and scaleParts
        // doesn't apply to it.
        EXPECT_FLOAT_EQ(1.0f, splinter.angular.y);
    }
    EXPECT_EQ(afterUpdate, GetParticleRandomState()) << "nothing else drawn";
}

TEST(PhysicModelUpdate, AClientOrNoGameCountsAndDrawsButMakesNothing)
{
    for (bool withHost : {true, false}) {
        // Built anew on each pass, which restarts the seed. The previous pass's destructor has
        // also cleared the host, so the second pass really runs without one.
        Splinters effect;
        RecordingHost client;
        client.mode = IParticleSplinterHost::kClientGame;
        if (withHost)
            SetParticleSplinterHost(&client);
        effect.system.Update(effect.instance, 1.0f / 30.0f, false, 1.0f);
        const uint32_t afterUpdate = GetParticleRandomState();
        EXPECT_EQ(3u, effect.instance.count);
        EXPECT_TRUE(client.createdFrom.empty());
        SetParticleRandomState(effect.afterReset);
        // Three draws instead of 33: the count is still drawn for each splinter, but scale,
        // position and attractors are not.
        for (int draw = 0; draw < 3; ++draw)
            ParticleRandom();
        EXPECT_EQ(afterUpdate, GetParticleRandomState()) << "one draw per count";
    }
}

TEST(PhysicModelUpdate, TheStepBelongsToTheMainThread)
{
    Splinters effect;
    test::AssertRecorder asserts;
    // Only Update runs on the other thread; the effect is built here, and the join comes before
    // the recorded texts are read.
    std::thread other([&] { effect.system.Update(effect.instance, 1.0f / 30.0f, false, 1.0f); });
    other.join();
    EXPECT_EQ(1, std::count(asserts.texts().begin(), asserts.texts().end(),
                            "GetCurrentThreadId() == tkx::g_Kernel->GetMainThreadId()"));
}

}  // namespace physicmodelupdatetest
