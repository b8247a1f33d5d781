// Rain seen from low over the ground: the streaks fall between the camera and the ground in front
// of it, not only above the horizon.
#include "Engine/Weather/WeatherManager.h"
#include "Engine/world/World.h"
#include "Engine/world/WorldHolder.h"
#include "GameRun.h"

#include <cstdio>

namespace gamerun {

namespace {

// Pixels of the picture's lower third brighter than the pixels two to the left and right of them:
// the thin light streaks of rain over the ground.
int StreakPixelsInTheLowerThird(const Picture& picture)
{
    constexpr int kLighter = 24;
    const auto luminance = [&](int x, int y) {
        const size_t i = 3 * (size_t(y) * size_t(picture.width) + size_t(x));
        return int(picture.rgb[i]) + int(picture.rgb[i + 1]) + int(picture.rgb[i + 2]);
    };
    int count = 0;
    for (int y = 2 * picture.height / 3; y < picture.height; ++y)
        for (int x = 2; x + 2 < picture.width; ++x) {
            const int here = luminance(x, y);
            count += here > luminance(x - 2, y) + kLighter && here > luminance(x + 2, y) + kLighter ? 1 : 0;
        }
    return count;
}

}  // namespace

TEST_F(GameRun, RainFallsBetweenALowCameraAndTheGroundInFront)
{
    ASSERT_NO_FATAL_FAILURE(StartTesterOnDemo());
    ASSERT_NE(PlayerVehicle(), nullptr);
    WeatherManager& weather = *game().GetWorldHolder()->GetWorld()->GetWeatherManager();

    // The chase camera behind the hauler, low over the ground, first in the clear weather.
    int streaks[2] = {};
    const char* names[2] = {"clear", "rain"};
    for (int i = 0; i < 2; ++i) {
        weather.SetWeatherByName(CStr(names[i]));
        weather.ApplyCurrentWeather();
        ASSERT_STREQ(weather.GetCurrent()->GetName().c_str(), names[i]);
        StepFrames(kShotFrames);
        streaks[i] = StreakPixelsInTheLowerThird(Shot(std::string("low_view_") + names[i], false));
    }
    std::printf("streak pixels in the lower third: clear %d, rain %d\n", streaks[0], streaks[1]);
    EXPECT_GT(streaks[1], streaks[0] + 300) << "rain falls in front of the camera, below the horizon";
}

}  // namespace gamerun
