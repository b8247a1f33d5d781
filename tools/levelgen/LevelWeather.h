// The level's weather detail file (WeatherDetail.xml): root "Weather" with one "WeatherItem"
// per weather of data/Weather.xml that the level enables, each naming the clouds texture of
// every time of day in its "ColorType" children.
#pragma once
#include <string>

namespace levelgen {

// The weathers the demo level enables, in the weather file's names.
inline constexpr const char* kLevelWeathers[] = {"clear", "fog", "rain", "storm"};

// False when the file cannot be written.
bool WriteWeatherDetail(const std::string& path);

}  // namespace levelgen
