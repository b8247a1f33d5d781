// Sprouts and appendices: the flag's flutter and heading in the relative air flow, its inertia at
// two frame times, the spikes' ramming coefficient, their swallowed animations and saved state.
#include "DropperWorldFixture.h"

#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "support/FixedStepClock.h"
#include "support/XmlTestUtil.h"

#include <cmath>
#include <string>

using dropperworld::DropperWorld;

namespace {

// Mounts flags and spikes on a hauler and steps them by hand, with no real time involved. The
// hauler's velocity is the air flow the flag turns into; Run moves the clock and updates the flag,
// and the tests measure the angle that is left. For the spikes they read the hauler's ramming
// coefficient and the saved attributes. 'ornament' has the same ThornForce as 'spikes' but no
// AppendixType, which shows that the force alone raises nothing.
const std::string kParts =
    "<Item Class='Sprout' Name='flag' ModelFile='hauler_flag' Durability='100' SproutType='2'/>"
    "<Item Class='Appendix' Name='spikes' ModelFile='hauler_cannon' Durability='100' AppendixType='1' "
    "  ThornForce='50' CollisionEffectName='sparks'/>"
    "<Item Class='Appendix' Name='ornament' ModelFile='hauler_cannon' Durability='100' ThornForce='50'/>";

// Radians in one degree, pi / 180.
constexpr float kDegree = 0.017453292f;

class Sprouts : public DropperWorld {
protected:
    void SetUp() override
    {
        // The log is kept so that a test can look for loading errors in these parts.
        log = LoadDroppers(kParts);
        // The clock's first step is no fixed one.
        clock.Advance(20);
    }
    // Updates of the flag, each one frame of the milliseconds.
    void Run(ai::Sprout& flag, int frames, int milliseconds)
    {
        for (int frame = 0; frame < frames; ++frame) {
            // Clock and Update get the same time, the clock first: 20 milliseconds are a frame of
            // 0.02 seconds.
            clock.Advance(milliseconds);
            flag.Update(0.001f * float(milliseconds), 0);
        }
    }
    static float AngleBetween(const CVector& a, const CVector& b)
    {
        // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN;
        // the clamp prevents that.
        return std::acos(std::clamp(a.Normalized().Dot(b.Normalized()), -1.0f, 1.0f)) / kDegree;
    }

    test::FixedStepClock clock;
    std::string log;
};

TEST_F(Sprouts, AFlagFluttersInTheFlowAndHangsBelowFourMetresASecond)
{
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
    auto* flag = Mounted<ai::Sprout>("flag");
    ASSERT_NE(flag->GetNode(), nullptr);
    // True for a point along -Z although a newly mounted flag heads along +Z: aiming does not
    // depend on the heading.
    EXPECT_TRUE(flag->IsAimedAt(CVector(0.0f, 0.0f, -100.0f), 0.0f));
    // Standing in a wind along +X is a flow along -X.
    hauler->SetLinearVelocity(CVector(-3.0f, 0.0f, 0.0f));
    Run(*flag, 1, 20);
    EXPECT_FALSE(flag->IsFlowing());
    EXPECT_EQ(flag->GetAnimAction(), ai::Sprout::kFallAction);
    hauler->SetLinearVelocity(CVector(-5.0f, 0.0f, 0.0f));
    // 200 frames are 4 seconds, long enough for the inertia's lag to fade below half a degree.
    Run(*flag, 200, 20);
    EXPECT_TRUE(flag->IsFlowing());
    EXPECT_EQ(flag->GetAnimAction(), ai::Sprout::kFlutterAction);
    EXPECT_LT(AngleBetween(flag->GetFlagDirection(), CVector(-1.0f, 0.0f, 0.0f)), 0.5f);
    // The node itself has to turn as well, not just the stored direction.
    EXPECT_LT(AngleBetween(flag->GetRotation().Rotate(CVector(0.0f, 0.0f, 1.0f)), CVector(-1.0f, 0.0f, 0.0f)), 0.5f);
}

TEST_F(Sprouts, TheFlutterRateGrowsWithTheAirSpeedUpToTen)
{
    struct Case {
        float speed;
        float rate;
    };
    // 400 runs into the upper limit of 10, and 5, just above the speed where fluttering starts,
    // gives 1.
    for (const Case c : {Case{50.0f, 2.2f}, Case{400.0f, 10.0f}, Case{5.0f, 1.0f}})
        EXPECT_NEAR(ai::Sprout::FlutterRate(c.speed), c.rate, 1e-5f) << c.speed;
}

TEST_F(Sprouts, TheFlagKeepsTheInertiasShareOfItsOffsetEachFrame)
{
    struct Case {
        int milliseconds;
        float offset;
    };
    // The flag starts 30 degrees off the flow. A frame of 20 ms keeps 0.9 of that, 27 degrees; one
    // of 40 ms keeps 0.8, 24 degrees. The loss grows in proportion to the frame time: two short
    // frames would leave 0.81, or 24.3 degrees, which the tolerance of 0.05 tells apart.
    for (const Case c : {Case{20, 27.0f}, Case{40, 24.0f}}) {
        // A new flag each round, as the last one has already turned.
        auto* flag = Mounted<ai::Sprout>("flag");
        ASSERT_LT(AngleBetween(flag->GetFlagDirection(), CVector(0.0f, 0.0f, 1.0f)), 0.01f);
        const CVector flow(10.0f * std::sin(30.0f * kDegree), 0.0f, 10.0f * std::cos(30.0f * kDegree));
        hauler->SetLinearVelocity(flow);
        Run(*flag, 1, c.milliseconds);
        EXPECT_NEAR(AngleBetween(flag->GetFlagDirection(), flow), c.offset, 0.05f) << c.milliseconds;
    }
}

TEST_F(Sprouts, RammingSpikesRaiseTheRammingCoefficientWhileAttached)
{
    struct Case {
        const char* prototype;
        float attached;
    };
    for (const Case c : {Case{"spikes", 2.0f}, Case{"ornament", 1.0f}}) {
        // A new hauler, so that no part from the round before counts.
        hauler = NewHauler();
        auto* appendix = New<ai::Appendix>(c.prototype);
        appendix->SetThornMultiplier(2.0f);
        hauler->SetPart(CStr("CABIN_SMALL_GUN"), appendix, false);
        EXPECT_FLOAT_EQ(hauler->GetRammingCoeff(), c.attached) << c.prototype;
        // Replacing the spikes takes their raise back: the coefficient returns to 1.
        hauler->SetPart(CStr("CABIN_SMALL_GUN"), New<ai::Appendix>("ornament"), false);
        EXPECT_FLOAT_EQ(hauler->GetRammingCoeff(), 1.0f) << c.prototype;
    }
}

TEST_F(Sprouts, AnAppendixLoopsItsOwnAnimationAndKeepsOnlyItsMultiplier)
{
    auto* spikes = Mounted<ai::Appendix>("spikes");
    EXPECT_EQ(spikes->GetAnimAction(), ai::Appendix::kLoopAction);
    // The request for another action is swallowed; the loop goes on.
    spikes->SetNodeAction(8, true);
    EXPECT_EQ(spikes->GetAnimAction(), ai::Appendix::kLoopAction);
    EXPECT_STREQ(spikes->GetCollisionEffectName().c_str(), "sparks");

    spikes->SetThornMultiplier(1.5f);
    ref_ptr<tkx::cmn::XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<tkx::cmn::XmlNode> runtime = ai::NewElement(document.get(), "Runtime");
    spikes->SaveRuntimeToXml(document.get(), runtime.get());
    ref_ptr<tkx::cmn::XmlNode> objectKeys = ai::NewElement(document.get(), "Runtime");
    // The qualified call writes just the keys of the base object. Adding the multiplier to them
    // gives the full expected set, so a key saved by a class in between would fail the comparison.
    spikes->Obj::SaveRuntimeToXml(document.get(), objectKeys.get());
    objectKeys->SetAttribute("ThornMultiplier", "1.500");
    EXPECT_EQ(test::AttributesOf(runtime.get()), test::AttributesOf(objectKeys.get()));

    auto* loaded = New<ai::Appendix>("spikes");
    loaded->LoadRuntimeFromXml(document.get(), runtime.get());
    EXPECT_FLOAT_EQ(loaded->GetThornMultiplier(), 1.5f);
}

}  // namespace
