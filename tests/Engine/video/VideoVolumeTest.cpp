/*
 * Checks how the sound settings become a video volume in hundredths of a decibel, and how that
 * volume becomes a linear gain.
 */
#include "Engine/video/VideoVolume.h"

#include "Core/cvar/EngineConfig.h"
#include "support/CVarOverride.h"

#include <gtest/gtest.h>

namespace videovolumetest {

TEST(VideoVolume, HalvingsOfTheSoundVolumeLowerTheVideoByAThousand)
{
    struct Case {
        const char* enabled;
        const char* percent;
        int volume;
    };
    // The volume is 1000 * log2(percent / 100), cut towards zero: 18 gives -2473.9, so -2473. It
    // is held between -10000 and 0, and switched-off sound wins over the percentage.
    const Case cases[] = {
        {"yes", "100", 0},     {"yes", "50", -1000}, {"yes", "25", -2000},  {"yes", "18", -2473},
        {"yes", "0", -10000},  {"yes", "-5", -10000}, {"yes", "1000", 0},   {"no", "100", -10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.enabled) + " " + c.percent);
        test::CVarOverride enabled(CVAR(snd_Enable), c.enabled);
        test::CVarOverride percent(CVAR(snd_2dVolume), c.percent);
        EXPECT_EQ(tkx::VideoVolumeFromSettings(), c.volume);
    }
    EXPECT_FLOAT_EQ(tkx::VideoGain(0), 1.0f);
    // The gain is 10^(volume / 2000), so -2000 gives 10^-1.
    EXPECT_NEAR(tkx::VideoGain(-2000), 0.1f, 1e-6);
    EXPECT_NEAR(tkx::VideoGain(tkx::kSilentVideoVolume), 1e-5f, 1e-9);
}

}  // namespace videovolumetest
