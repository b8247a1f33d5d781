/*
 * Converts between file times and calendar fields by plain arithmetic on days of 86400 seconds
 * counted from the epoch.
 */
#include "Game/uiWindows/MiscWindows/SaveTime.h"

#include "Core/stringtkx.h"
#include "platform/LocalTime.h"

#include <chrono>
#include <limits>

namespace {

constexpr uint64_t kTicksPerSecond = 10'000'000;
constexpr std::chrono::sys_days kFileTimeEpoch = std::chrono::sys_days{std::chrono::year{1601} / 1 / 1};

}  // namespace

CStr FormatSaveTime(uint64_t fileTime)
{
    if (fileTime > uint64_t(std::numeric_limits<int64_t>::max()))
        return CStr();
    using namespace std::chrono;
    // Parts of a second are dropped. For example, 864610000000 gives 86461 seconds, which is day 1
    // and second 61, shown as "00:01 02/01/1601".
    const int64_t seconds = int64_t(fileTime / kTicksPerSecond);
    const sys_days day = kFileTimeEpoch + days{seconds / 86400};
    const year_month_day date{day};
    const int secondOfDay = int(seconds % 86400);
    return FormatStr("%02d:%02d %02d/%02d/%d", secondOfDay / 3600, secondOfDay / 60 % 60, unsigned(date.day()),
                     unsigned(date.month()), int(date.year()));
}

uint64_t LocalFileTimeNow()
{
    using namespace std::chrono;
    const platform::LocalTime now = platform::Now();
    const sys_days day{year{now.year} / now.month / now.day};
    // Whole seconds are counted, so the result is a multiple of kTicksPerSecond.
    const int64_t seconds = (day - kFileTimeEpoch).count() * 86400 + now.hour * 3600 + now.minute * 60 + now.second;
    return uint64_t(seconds) * kTicksPerSecond;
}
