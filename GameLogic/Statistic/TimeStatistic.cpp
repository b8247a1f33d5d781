/*
 * Keeps a running count of milliseconds and turns it into calendar-like parts only when asked.
 * GetText and GetValue share SplitDuration, so the shown text and the listed numbers agree, while
 * the XML methods store the raw count and lose nothing below a second.
 */
#include "GameLogic/Statistic/TimeStatistic.h"

#include "Core/Log.h"
#include "Core/NumberText.h"
#include "Core/math/MathUtil.h"
#include "Core/xml/XmlNode.h"

#include <cinttypes>

namespace ai {

namespace {

struct Duration {
    int64_t days;
    int hours;
    int minutes;
    int seconds;
};

Duration SplitDuration(int64_t milliseconds)
{
    // The part of a second is dropped here. 93784000 ms gives 93784 s, which splits into 1 day, 2
    // hours, 3 minutes and 4 seconds.
    const int64_t seconds = milliseconds / 1000;
    return {seconds / 86400, static_cast<int>(seconds / 3600 % 24), static_cast<int>(seconds / 60 % 60),
            static_cast<int>(seconds % 60)};
}

}  // namespace

tkx::Class TimeStatistic::s_class = {"TimeStatistic", sizeof(TimeStatistic), tkx::CreateInstanceOf<TimeStatistic>,
                                     &Statistic::StaticClass};

void TimeStatistic::Add(int64_t milliseconds)
{
    // Added as unsigned numbers because signed overflow is undefined in C++; a sum past the range
    // wraps instead.
    m_milliseconds = static_cast<int64_t>(static_cast<uint64_t>(m_milliseconds) + static_cast<uint64_t>(milliseconds));
}

bool TimeStatistic::ReadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    Statistic::ReadFromXml(file, node);
    // A missing or empty attribute leaves the present count as it was, and the result is true in
    // either case.
    const char* text = node->GetAttribute("Milliseconds");
    if (text && *text && tkx::ReadLeadingInt64(text, m_milliseconds) == tkx::NumberStatus::OutOfRange)
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: number out of range: Milliseconds=\"") + text + "\"");
    return true;
}

bool TimeStatistic::WriteToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    Statistic::WriteToXml(file, node);
    return node->SetAttribute("Milliseconds", CStr(m_milliseconds).c_str());
}

CStr TimeStatistic::GetText() const
{
    const Duration d = SplitDuration(m_milliseconds);
    CStr text;
    // Zero parts are skipped one by one, so 3604000 ms reads "01 hours 04 seconds " with its
    // trailing blank.
    if (d.days != 0)
        text += FormatStr("%" PRId64 " days ", d.days);
    if (d.hours != 0)
        text += FormatStr("%.2d hours ", d.hours);
    if (d.minutes != 0)
        text += FormatStr("%.2d minutes ", d.minutes);
    if (d.seconds != 0)
        text += FormatStr("%.2d seconds ", d.seconds);
    return text;
}

tkx::AIParam TimeStatistic::GetValue() const
{
    const Duration d = SplitDuration(m_milliseconds);
    // Days alone can outgrow an int, hence the conversion; the other parts stay below 60.
    return tkx::AIParam(
        tkx::AIParam::NumList{tkx::TruncateToInt(static_cast<double>(d.days)), d.hours, d.minutes, d.seconds});
}

}  // namespace ai
