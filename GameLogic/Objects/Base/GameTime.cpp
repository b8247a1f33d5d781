/*
 * Converts between calendar fields and a single count of milliseconds, using a calendar in which
 * every month has 30 days. SetTime packs the fields into the count, the getters unpack it by
 * division and remainder, and elapsed time is the distance from the start value that SetTime
 * stores along with the current one.
 */
#include "GameLogic/Objects/Base/GameTime.h"

#include "Core/stringtkx.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"

#include <algorithm>
#include <cinttypes>

namespace ai {

namespace {

constexpr int64_t kMsPerHour = 3'600'000;
constexpr int64_t kMsPerMinute = 60'000;

}  // namespace

GameTime::GameTime()
{
    SetTime(8, 0, 14, 9, 1211);
}

void GameTime::SetTime(int hour, int minute, int day, int month, int year)
{
    // Clamping comes first because the sum below would carry an excess into the next unit: day 31
    // would become day 1 of the next month.
    month = month <= 0 ? 1 : std::min(month, 12);
    day = day <= 0 ? 1 : std::min(day, 30);
    hour = std::clamp(hour, 0, 23);
    minute = std::clamp(minute, 0, 59);
    // Month and day count from 1, hence the subtractions. The default date gives 1211 * 360 + 8 *
    // 30 + 13 = 436213 days. The sum must be 64-bit, as the milliseconds far exceed 32 bits.
    const int64_t dayIndex = int64_t(year) * 360 + int64_t(month - 1) * 30 + (day - 1);
    m_current = m_start = ((dayIndex * 24 + hour) * 60 + minute) * kMsPerMinute;
}

tkx::Vector<int> GameTime::GetDate() const
{
    // Undoes SetTime: for the default date 253 whole days remain after the years, giving month 253
    // / 30 + 1 = 9 and day 13 + 1 = 14.
    const int64_t year = m_current / kGameMsPerYear;
    int64_t rest = m_current % kGameMsPerYear;
    const int64_t month = rest / kGameMsPerMonth + 1;
    rest %= kGameMsPerMonth;
    const int64_t day = rest / kGameMsPerDay + 1;
    rest %= kGameMsPerDay;
    const int64_t hour = rest / kMsPerHour;
    const int64_t minute = (rest - hour * kMsPerHour) / kMsPerMinute;
    return {int(hour), int(minute), int(day), int(month), int(year)};
}

tkx::Vector<int> GameTime::Get24HourTime() const
{
    const int64_t rest = m_current % kGameMsPerDay;
    const int64_t hour = rest / kMsPerHour;
    const int64_t minute = (rest % kMsPerHour) / kMsPerMinute;
    const int64_t second = (rest % kMsPerMinute) / 1000;
    return {int(hour), int(minute), int(second)};
}

// Subtracts as integers before converting; at the default date a float could only tell apart times
// about 70 minutes from each other.
float GameTime::GetElapsedSeconds() const
{
    return static_cast<float>(m_current - m_start) * 0.001f;
}

void GameTime::LoadFromXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode* node)
{
    tkx::cmn::ReadInt64FromXml(m_current, node, "Seconds");
    tkx::cmn::ReadInt64FromXml(m_start, node, "Seconds0");
}

void GameTime::SaveToXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode* node) const
{
    node->SetAttribute("Seconds", FormatStr("%" PRId64, m_current).c_str());
    node->SetAttribute("Seconds0", FormatStr("%" PRId64, m_start).c_str());
}

}  // namespace ai
