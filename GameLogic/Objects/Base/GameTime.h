// The game's calendar clock: milliseconds of game time since year 0, day 1 of month 1, 00:00,
// in years of 12 months of 30 days. The object container owns it and advances it each frame by
// the game-time multiplier; scripts set, read and pause it; the live world file and saved games
// keep it in two attributes.
#pragma once
#include "Core/KernelAllocator.h"

#include <cstdint>

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

namespace ai {

constexpr int64_t kGameMsPerDay = 86'400'000;
constexpr int64_t kGameMsPerMonth = 30 * kGameMsPerDay;
constexpr int64_t kGameMsPerYear = 12 * kGameMsPerMonth;

class GameTime {
public:
    // 8:00, day 14, month 9, year 1211.
    GameTime();
    virtual ~GameTime() = default;

    // Month and day below 1 give 1, above 12 and 30 give 12 and 30; hour and minute are clamped to
    // 0..23 and 0..59. Sets the start too.
    void SetTime(int hour, int minute, int day, int month, int year);
    // [hour, minute, day, month, year].
    tkx::Vector<int> GetDate() const;
    // [hour, minute, second].
    tkx::Vector<int> Get24HourTime() const;
    int64_t GetMs() const { return m_current; }
    int64_t GetStartMs() const { return m_start; }
    // Game seconds since the clock was last set.
    float GetElapsedSeconds() const;
    void Advance(int64_t milliseconds) { m_current += milliseconds; }

    // "Seconds" and "Seconds0" hold the current and start milliseconds; a missing or empty
    // attribute leaves its field.
    virtual void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);
    virtual void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) const;

private:
    int64_t m_current = 0;
    int64_t m_start = 0;
};

}  // namespace ai
