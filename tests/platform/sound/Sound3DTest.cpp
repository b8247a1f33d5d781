/*
 * Measures where and how loudly positioned sounds land in the rendered stereo mix. Each test
 * starts the loopback output, places the listener, plays a tone at a position and compares the
 * levels of the two sides, or the zero crossings where pitch matters. Ratios between renders are
 * checked instead of absolute levels, so the results don't depend on the loudness of the test
 * tone.
 */
#include "SoundTestFixture.h"

#include <array>

namespace {

using namespace platform;
using test::Tone;

// The manager hands over engine vectors (x, y, z) as (x, z, -y).
std::array<float, 3> Mapped(float x, float y, float z)
{
    // Engine forward (0, 0, 1) becomes (0, 1, 0) and engine up (0, 1, 0) becomes (0, 0, -1).
    // Listener and sources must go through the same mapping, or left, right and depth no longer
    // agree.
    return {x, z, -y};
}

class Sound3D : public test::SoundTest {
protected:
    // Listener at the origin facing engine +z with engine +y up.
    void PlaceListener()
    {
        const std::array<float, 3> origin{}, forward = Mapped(0, 0, 1), top = Mapped(0, 1, 0);
        sound.setListener(origin.data(), origin.data(), forward[0], forward[1], forward[2], top[0], top[1], top[2]);
    }

    test::Mix PlayAt(SoundSample* sample, std::array<float, 3> position, std::array<float, 3> velocity = {})
    {
        // Starts paused so that position and velocity are set before the first frame is mixed.
        const int handle = sound.playSample(kAnyChannel, sample, true);
        EXPECT_TRUE(sound.setChannelAttributes(handle, position.data(), velocity.data()));
        sound.setPaused(handle, false);
        // Discards the first 0.05 s, so the level measured next is not affected by the start of
        // the voice. Together with the 0.2 s below this stays within the 1 s tones used here.
        Render(0.05);
        test::Mix mix = Render(0.2);
        sound.stopChannel(handle);
        return mix;
    }
};

TEST_F(Sound3D, SidesFollowTheListenerAndOnlyMono3DSoundsArePlaced)
{
    struct Case {
        const char* name;
        int channels;
        unsigned mode;
        float engineX;
        int louder;  // 0 left, 1 right, -1 neither
    };
    const Case cases[] = {
        {"mono 3D right", 1, 0, 5, 1},
        {"mono 3D left", 1, 0, -5, 0},
        {"stereo 3D right", 2, 0, 5, -1},
        {"mono 2D right", 1, kSound2D, 5, -1},
    };
    StartLoopback();
    PlaceListener();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundSample* sample = LoadTone(std::string(c.name) + ".wav", Tone{.seconds = 1.0, .channels = c.channels}, c.mode);
        const test::Mix mix = PlayAt(sample, Mapped(c.engineX, 0, 0));
        const double left = mix.Rms(0), right = mix.Rms(1);
        ASSERT_GT(left + right, 100);
        if (c.louder < 0) {
            EXPECT_NEAR(left / right, 1.0, 0.02);
            // Plays the sample again at the listener's own position. An equal level shows that the
            // 5 units of distance had no effect on a sound that is not placed.
            EXPECT_NEAR(left / PlayAt(sample, Mapped(0, 0, 0)).Rms(0), 1.0, 0.02) << "no fall with distance";
        } else {
            EXPECT_GT(c.louder == 1 ? right / left : left / right, 1.5);
        }
        sound.freeSample(sample);
    }
}

TEST_F(Sound3D, LevelFallsBetweenTheDistancesAndStaysPastTheMaximum)
{
    StartLoopback();
    PlaceListener();
    SoundSample* sample = LoadTone("mono.wav", Tone{.seconds = 1.0}, 0);
    // Full level up to distance 1, no further fall beyond 10.
    ASSERT_TRUE(sound.setSampleDistances(sample, 1, 10));
    auto level = [&](float distance) { return PlayAt(sample, Mapped(0, 0, distance)).Rms(0); };
    const double near = level(0.5), minimum = level(1), middle = level(5), maximum = level(10), far = level(20),
                 farther = level(40);
    EXPECT_NEAR(near / minimum, 1.0, 0.02);
    // Between the two distances the level goes as minimum / distance: 1 at distance 1, 1/5 at 5
    // and 1/10 at 10, which gives the ratios 5 and 2.
    EXPECT_NEAR(minimum / middle, 5.0, 0.25);
    EXPECT_NEAR(middle / maximum, 2.0, 0.1);
    EXPECT_NEAR(far / maximum, 1.0, 0.02);
    EXPECT_NEAR(farther / maximum, 1.0, 0.02);
}

// Vectors are given in the left-handed frame: facing +x with +y up, -z is on the right; a
// source ahead that approaches is heard higher (Doppler at OpenAL's defaults).
TEST_F(Sound3D, DepthOfPositionsAndVelocitiesIsTurnedToo)
{
    StartLoopback();
    SoundSample* sample = LoadTone("mono.wav", Tone{.seconds = 1.0}, 0);
    const std::array<float, 3> origin{};
    // These vectors go in directly, without Mapped, to check the frame the sound manager itself
    // expects.
    sound.setListener(origin.data(), origin.data(), 1, 0, 0, 0, 1, 0);
    const test::Mix side = PlayAt(sample, {0, 0, -5});
    EXPECT_GT(side.Rms(1) / side.Rms(0), 1.5);

    sound.setListener(origin.data(), origin.data(), 0, 0, 1, 0, 1, 0);
    // The crossings counted in equal lengths of mix grow with the frequency, so their ratio is the
    // pitch ratio.
    const double still = PlayAt(sample, {0, 0, 10}).ZeroCrossings(0);
    const double approaching = PlayAt(sample, {0, 0, 10}, {0, 0, -50}).ZeroCrossings(0);
    // With the listener at rest, the Doppler factor is c / (c - v): 343.3 / 293.3, about 1.17.
    EXPECT_NEAR(approaching / still, 343.3 / (343.3 - 50), 0.04);
}

}  // namespace
