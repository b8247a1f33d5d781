// The attractors: reading their "Attr" elements, their activity windows, what each class adds
// in its hooks, and their cache records.
#include "Engine/particles/AttractorClasses.h"
#include "Engine/particles/ParticleClasses.h"
#include "Engine/particles/ParticleFilesTest.h"
#include "Engine/particles/ParticleRandom.h"
#include "Engine/particles/ParticleSystemInstance.h"
#include "Engine/particles/ParticleWind.h"
#include "support/LogCapture.h"
#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <typeinfo>

namespace attractortest {

using namespace tkx;

// The attractors of a Quad file with the given "Attr" elements.
std::unique_ptr<ParticleSystem> WithAttractors(const test::TempFolder& folder, const std::string& attrs)
{
    // The attribute text travels in the file's extra part, so a test states just its "Attr"
    // elements and leaves the rest of the effect at the values PsFile starts with.
    particlefiles::PsFile file;
    file.extra = attrs;
    return particlefiles::Load(folder, file);
}

// The emission wind lies along x and the step wind along z, so the two velocity components tell
// which hook added which wind.
class FixedWind final : public IParticleWind {
public:
    CVector GetEmissionWind() override { return {1.0f, 0.0f, 0.0f}; }
    CVector GetStepWind() override { return {0.0f, 0.0f, 0.5f}; }
};

// Sets the state directly instead of going through UpdateState, so a hook can be tried without
// choosing a timing window that would lead to that state. The caller owns the attractor.
template <class T> std::unique_ptr<T> Make(int32_t state)
{
    auto attractor = std::make_unique<T>();
    attractor->enabled = 1;
    attractor->state = state;
    return attractor;
}

// Orienting by this matrix changes nothing, so a test that passes it sees the plain sample whether
// or not orient is set.
const CMatrix kIdentity = CMatrix::Identity();


// Each element leaves out or misstates something on purpose: the checks cover the defaults, the
// fallbacks between axes and the corrections of bad values as well as the plain reading.
TEST(Attractor, ReadingFollowsTheTables)
{
    test::TempFolder folder;
    const auto system = WithAttractors(
        folder,
        "<Attr Class='Space' Name='a'><Emitter FuncMode='sin' PeriodX='4'/></Attr>"
        "<Attr Class='Space' Name='b'><Emitter PeriodX='4' PeriodY='8' SystemMode='cart' WorkMode='pos'/></Attr>"
        "<Attr Class='Space' Name='c'><Emitter FuncMode='sin' PeriodX='4' PeriodZ='1' EmitterOn='yes' "
        "TimeMode='local'/></Attr>"
        "<Attr Class='Point' Name='d'><Force Min='-2' Max='3' Pos='1 2 3'/><Emitter WorkMode='accel' "
        "EmitLength='3' RepeatPeriod='1' TimeMode='local'/></Attr>"
        "<Attr Class='Rotate' Name='e'><Force Min='1 2 3' Max='4 5 6'/><Emitter EmitterOn='1' Phase='-5'/></Attr>"
        "<Attr Class='Game' Name='f' Interaction='2'/>");
    // The indexing below needs all six, so a wrong count must stop the test here.
    ASSERT_EQ(6u, system->attractors.size());
    const auto& a = *system->attractors[0];
    const auto& b = *system->attractors[1];
    const auto& c = *system->attractors[2];
    // The cast is unchecked and relies on the fourth element having Class='Point'; if the elements
    // are reordered, this index has to move with them.
    const auto& d = static_cast<const PointAttractor&>(*system->attractors[3]);
    const auto& e = *system->attractors[4];
    const auto& f = *system->attractors[5];
    const float pi = 3.1415927f;
    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE(axis);
        // In sine mode a period gives pi / period, and an axis without its own period takes that
        // of x: PeriodX='4' alone gives pi / 4 on all three axes.
        EXPECT_FLOAT_EQ(pi / 4, a.ranges[axis].frequency);
        EXPECT_EQ(RandomRange::kSine, a.ranges[axis].mode);
        // Without FuncMode the mode is random and the frequency is 2 pi / PeriodX, here 2 pi / 4 =
        // pi / 2. The PeriodY of 8 has no effect, since y gets the same value as x.
        EXPECT_FLOAT_EQ(pi / 2, b.ranges[axis].frequency);
        EXPECT_EQ(RandomRange::kRandom, b.ranges[axis].mode);
    }
    // Here y falls back to PeriodX (pi / 4), while z uses its own period of 1 and gets pi / 1.
    EXPECT_FLOAT_EQ(pi / 4, c.ranges[1].frequency);
    EXPECT_FLOAT_EQ(pi, c.ranges[2].frequency);
    // The first element names neither a system mode nor a work mode, so these are the defaults:
    // enabled, polar, velocity.
    EXPECT_EQ(1, a.enabled);
    EXPECT_EQ(Attractor::kPolar, a.systemMode);
    EXPECT_EQ(Attractor::kWorkVelocity, a.workMode);
    EXPECT_EQ(Attractor::kCartesian, b.systemMode);
    EXPECT_EQ(Attractor::kWorkPosition, b.workMode);
    // The word "yes" doesn't switch the flag on; the '1' of the fifth element does.
    EXPECT_EQ(0, c.emitterOn);
    EXPECT_EQ(1, c.timeMode);
    EXPECT_FLOAT_EQ(-2.0f, d.strength.min);
    EXPECT_FLOAT_EQ(3.0f, d.strength.max);
    EXPECT_FLOAT_EQ(3.0f, d.pos.z);
    // The file asks for a repeat period of 1 with an emit length of 3. The period is raised to the
    // length, so that a window ends before the next one starts.
    EXPECT_FLOAT_EQ(3.0f, d.repeatPeriod);
    // This element says TimeMode='local' just as the third does, yet it reads as 0 where the third
    // reads as 1.
    EXPECT_EQ(0, d.timeMode);
    EXPECT_EQ(Attractor::kWorkAcceleration, d.workMode);
    EXPECT_FLOAT_EQ(6.0f, e.ranges[2].max);
    EXPECT_EQ(1, e.emitterOn);
    // A negative phase becomes 0. The two values after it aren't in the element, so they show the
    // default length and period.
    EXPECT_FLOAT_EQ(0.0f, e.phase);
    EXPECT_FLOAT_EQ(0.5f, e.emitLength);
    EXPECT_FLOAT_EQ(4.0f, e.repeatPeriod);
    EXPECT_EQ(2, f.interaction);
    EXPECT_STREQ("f", f.name.c_str());
}

TEST(Attractor, StateFollowsTheActivityWindowAndTheWorkMode)
{
    SpaceAttractor attractor;
    // Phase 1, length 0.5 and period 2 open the windows at 1 to 1.5, 3 to 3.5 and so on.
    attractor.SetTiming(1.0f, 0.5f, 2.0f);
    attractor.workMode = Attractor::kWorkPosition;
    // Time 1.2 lies inside the first window, so it is the missing enabled flag that keeps the
    // state inactive.
    attractor.UpdateState(1.2f);
    EXPECT_EQ(Attractor::kInactive, attractor.state) << "disabled";
    attractor.enabled = 1;
    // Time 1.0 shows that the start belongs to the window. At 3.2 the time since the phase is 2.2,
    // which is 0.2 into the second period and below 0.5, so active; at 4.0 it is 1.0 into that
    // period, so inactive.
    const struct {
        float time;
        int32_t state;
    } cases[] = {{0.9f, Attractor::kInactive}, {1.0f, Attractor::kPosition}, {1.6f, Attractor::kInactive},
                 {3.2f, Attractor::kPosition}, {4.0f, Attractor::kInactive}};
    for (const auto& c : cases) {
        attractor.UpdateState(c.time);
        EXPECT_EQ(c.state, attractor.state) << c.time;
    }
    attractor.workMode = Attractor::kWorkVelocity;
    attractor.UpdateState(1.0f);
    EXPECT_EQ(Attractor::kVelocity, attractor.state);
    attractor.workMode = Attractor::kWorkAcceleration;
    attractor.UpdateState(1.0f);
    EXPECT_EQ(Attractor::kAcceleration, attractor.state);
    // The length of 3 exceeds the period of 1, so the period becomes 3 and the windows join
    // without a gap. Time 3.0 begins the second window and 7.5 is 1.5 into the third.
    attractor.SetTiming(0.0f, 3.0f, 1.0f);
    EXPECT_FLOAT_EQ(3.0f, attractor.repeatPeriod);
    for (float time : {0.0f, 2.9f, 3.0f, 7.5f}) {
        attractor.UpdateState(time);
        EXPECT_EQ(Attractor::kAcceleration, attractor.state) << time;
    }
}

TEST(Attractor, PointPushesPullsAndKillsNearItsCentre)
{
    auto point = Make<PointAttractor>(Attractor::kVelocity);
    point->strength = {0.0f, 2.0f, 0.0f, RandomRange::kRandom};
    Particle particle;
    particle.position = {3.0f, 0.0f, 0.0f};
    particle.life = 1.0f;
    point->OnEmit(particle, 0.0f, kIdentity, true, 1.0f);
    EXPECT_FLOAT_EQ(0.0f, particle.velocity.x) << "a zero bound makes the velocity mode inactive";

    point->state = Attractor::kPosition;
    // Seeding twice with the same value makes the attractor draw the very number that s holds.
    // This works as long as the hook's first draw is the one for its strength.
    SetParticleRandomState(0);
    const float s = ParticleRandomIn(0.0f, 2.0f);
    SetParticleRandomState(0);
    point->OnEmit(particle, 0.0f, kIdentity, true, 2.0f);
    // The push is the strength times the scale of 2, away from the centre along x, and isn't
    // weakened by the distance of 3.
    EXPECT_NEAR(3.0f + s * 2.0f, particle.position.x, 1e-4f) << "the position mode ignores the bounds";

    // Equal bounds leave nothing to chance: the strength is exactly -1. At distance 2 that gives
    // -1 / (2 * 2) = -0.25, towards the centre.
    point->strength = {-1.0f, -1.0f, 0.0f, RandomRange::kRandom};
    point->state = Attractor::kAcceleration;
    particle.position = {0.0f, 2.0f, 0.0f};
    point->OnParticle(particle, 0.0f, kIdentity, true, 1.0f);
    EXPECT_FLOAT_EQ(-0.25f, particle.acceleration.y) << "a pull falling with the distance squared";

    // A particle 0.05 from the centre loses its life in each of the three states. Position and
    // life are set anew in each pass, because the hook changes them. Acceleration acts in
    // OnParticle, the other two in OnEmit.
    for (int32_t state : {Attractor::kVelocity, Attractor::kPosition, Attractor::kAcceleration}) {
        point->state = state;
        particle.position = {0.05f, 0.0f, 0.0f};
        particle.life = 1.0f;
        if (state == Attractor::kAcceleration)
            point->OnParticle(particle, 0.0f, kIdentity, true, 1.0f);
        else
            point->OnEmit(particle, 0.0f, kIdentity, true, 1.0f);
        EXPECT_FLOAT_EQ(0.0f, particle.life) << state;
    }
}

TEST(Attractor, SpaceSamplesByItsModeAndOrientation)
{
    auto space = Make<SpaceAttractor>(Attractor::kVelocity);
    space->systemMode = Attractor::kCartesian;
    // Equal bounds fix the x sample at 1, so the results below can be compared with exact numbers.
    space->ranges[0] = {1.0f, 1.0f, 0.0f, RandomRange::kRandom};
    // A quarter turn about y: x becomes -z.
    CMatrix turn = CMatrix::Identity();
    turn.m11 = 0.0f;
    turn.m13 = -1.0f;
    turn.m31 = 1.0f;
    turn.m33 = 0.0f;
    Particle particle;
    // The sample (1, 0, 0) is turned into (0, 0, -1) and then scaled by 2, which gives -2 along z.
    space->OnEmit(particle, 0.0f, turn, true, 2.0f);
    EXPECT_NEAR(0.0f, particle.velocity.x, 1e-6f);
    EXPECT_NEAR(-2.0f, particle.velocity.z, 1e-6f);
    // The hook adds to the velocity the particle already has. The first call left x at about 0, so
    // the 1 found here comes from this call alone.
    space->OnEmit(particle, 0.0f, turn, false, 1.0f);
    EXPECT_NEAR(1.0f, particle.velocity.x, 1e-6f) << "without orient the sample stays in world axes";

    Particle polar;
    space->systemMode = Attractor::kPolar;
    space->ranges[0] = {5.0f, 5.0f, 0.0f, RandomRange::kRandom};
    space->OnEmit(polar, 0.0f, kIdentity, false, 1.0f);
    EXPECT_FLOAT_EQ(0.0f, polar.velocity.LengthSq()) << "no angles add nothing";
    // In polar mode ranges[0] is the length and the next range an angle in degrees. With 90
    // degrees the length of 5 points along x. The particle can be used again, since the call
    // before added nothing to it.
    space->ranges[1] = {90.0f, 90.0f, 0.0f, RandomRange::kRandom};
    space->OnEmit(polar, 0.0f, kIdentity, false, 1.0f);
    EXPECT_NEAR(5.0f, polar.velocity.x, 1e-5f);

    Particle along;
    along.direction = {0.0f, 1.0f, 0.0f};
    // This mode takes the length from ranges[0] and the particle's own direction, so 5 along (0,
    // 1, 0) gives 5 in y. The angle of 90 still in ranges[1] plays no part in that.
    space->systemMode = 2;
    space->state = Attractor::kAcceleration;
    space->OnParticle(along, 0.0f, kIdentity, false, 1.0f);
    EXPECT_FLOAT_EQ(5.0f, along.acceleration.y);

    ParticleSystemInstance instance;
    space->OnSystem(instance, kIdentity, false, 1.0f);
    EXPECT_FLOAT_EQ(0.0f, instance.acceleration.LengthSq()) << "particles only without emitterOn";
    space->emitterOn = 1;
    // Read as Cartesian, ranges[0] is the x part, so the former length of 5 returns as
    // acceleration.x. Just x is compared, because ranges[1] still holds the 90 of the polar step.
    space->systemMode = Attractor::kCartesian;
    space->OnSystem(instance, kIdentity, false, 1.0f);
    EXPECT_FLOAT_EQ(5.0f, instance.acceleration.x);
}

TEST(Attractor, RotateSpinsParticlesOrTheEmitter)
{
    auto rotate = Make<RotateAttractor>(Attractor::kVelocity);
    rotate->ranges[1] = {2.0f, 2.0f, 0.0f, RandomRange::kRandom};
    Particle particle;
    // The scale of 3 would make 6 out of the 2 if it were applied.
    rotate->OnEmit(particle, 0.0f, kIdentity, true, 3.0f);
    EXPECT_FLOAT_EQ(2.0f, particle.angularVelocity.y) << "neither scaled nor oriented";
    ParticleSystemInstance instance;
    rotate->OnReset(instance, kIdentity, true, 1.0f);
    EXPECT_FLOAT_EQ(0.0f, instance.rotation.y);
    // The flag moves the effect from the particles to the emitter: OnReset now turns the instance,
    // and the second OnEmit leaves the particle at the 2 it got before.
    rotate->emitterOn = 1;
    rotate->OnReset(instance, kIdentity, true, 1.0f);
    rotate->OnEmit(particle, 0.0f, kIdentity, true, 1.0f);
    EXPECT_FLOAT_EQ(2.0f, instance.rotation.y);
    EXPECT_FLOAT_EQ(2.0f, particle.angularVelocity.y);
}

TEST(Attractor, GameAddsTheWindWhateverItsStateUnlessItInteracts)
{
    auto game = Make<GameAttractor>(Attractor::kInactive);
    Particle particle;
    game->OnEmit(particle, 0.0f, kIdentity, true, 1.0f);
    EXPECT_FLOAT_EQ(0.0f, particle.velocity.LengthSq()) << "no weather, no wind";
    FixedWind wind;
    SetParticleWind(&wind);
    // One emission adds 1 to x and one step adds 0.5 to z, although the state is inactive. The
    // second OnParticle call runs with interaction set and must add nothing, or z would be 1.
    game->OnEmit(particle, 0.0f, kIdentity, true, 1.0f);
    game->OnParticle(particle, 0.0f, kIdentity, true, 1.0f);
    game->interaction = 1;
    game->OnParticle(particle, 0.0f, kIdentity, true, 1.0f);
    // The wind is a local object behind a global pointer, so the pointer is cleared before the
    // object goes out of scope and later tests run without wind.
    SetParticleWind(nullptr);
    EXPECT_FLOAT_EQ(1.0f, particle.velocity.x);
    EXPECT_FLOAT_EQ(0.5f, particle.velocity.z);
}

TEST(Attractor, UnknownClassIsLoggedAndGivesNothing)
{
    test::LogCapture log;
    // Class names are matched with their case: "Space" is known, "space" isn't.
    EXPECT_EQ(nullptr, Attractor::New("space"));
    EXPECT_TRUE(test::Logged(log, "Wrong class name: space"));
}

TEST(Attractor, DisabledAttractorsAreNotWritten)
{
    test::TempFolder folder;
    const auto system = WithAttractors(folder, "<Attr Class='Game' Name='a'/><Attr Class='Point' Name='b'/>"
                                               "<Attr Class='Space' Name='c'/><Attr Class='Rotate' Name='d'/>");
    ASSERT_EQ(4u, system->attractors.size());
    // The two in the middle are disabled, so the copy shows both that they are left out and that
    // the others keep their order.
    system->attractors[1]->enabled = 0;
    system->attractors[2]->enabled = 0;
    auto document = test::NewDocument();
    auto root = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "PSEditor");
    document->AppendChild(root.get());
    ASSERT_TRUE(system->WriteToXml(document.get(), root.get()));
    const auto copy = particlefiles::Load(folder, test::SaveToString(*document));
    ASSERT_EQ(2u, copy->attractors.size());
    EXPECT_STREQ("a", copy->attractors[0]->name.c_str());
    EXPECT_STREQ("d", copy->attractors[1]->name.c_str());
}

TEST(Attractor, RecordKeepsEveryFieldAndPointsStrength)
{
    // The fields get values that differ from each other and mostly from the defaults, so a field
    // that is dropped or swapped on the way shows up.
    PointAttractor point;
    point.name = "a-very-long-attractor-name-that-does-not-fit-into-fifty-bytes";
    point.className = "Point";
    point.enabled = 1;
    point.SetTiming(0.5f, 1.5f, 2.5f);
    point.timeMode = 1;
    point.workMode = Attractor::kWorkPosition;
    point.state = Attractor::kPosition;
    point.emitterOn = 1;
    point.ranges[2] = {1.0f, 2.0f, 3.0f, RandomRange::kSine};
    point.pos = {4.0f, 5.0f, 6.0f};
    point.systemMode = 7;
    point.interaction = 8;
    point.strength = {-1.0f, 9.0f, 0.25f, RandomRange::kSine};
    AttractorRecord record;
    point.WriteToRecord(record);
    // The name field holds 49 characters and a closing zero at byte 49; the longer name is cut to
    // fit.
    EXPECT_EQ(0, record[49]);
    // The combined value is zero just when all three bytes are zero.
    EXPECT_EQ(0, record[101] | record[102] | record[103]);

    PointAttractor copy;
    copy.ReadFromRecord(record);
    EXPECT_EQ(point.name.SubStr(0, 49).c_str(), std::string(copy.name.c_str()));
    AttractorRecord again;
    copy.WriteToRecord(again);
    // Comparing whole records covers every byte at once, including those of fields that have no
    // check of their own.
    EXPECT_EQ(record, again);
    EXPECT_FLOAT_EQ(9.0f, copy.strength.max);
    EXPECT_FLOAT_EQ(6.0f, copy.pos.z);
    EXPECT_EQ(8, copy.interaction);

    SpaceAttractor space;
    // The record still holds the point's strength from above, so the zeros show that writing a
    // space attractor clears that part instead of leaving old bytes.
    space.WriteToRecord(record);
    for (size_t i = attractorrecord::kStrength; i < kAttractorRecordSize; ++i)
        EXPECT_EQ(0, record[i]) << i;
}

}  // namespace attractortest
