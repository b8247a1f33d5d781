/*
 * Answers questions about memory, local time and the program's path from kernel calls and /proc
 * text. The memory figures come from sysinfo, refined by two /proc files read in turn into one
 * stack buffer and scanned by hand. The clock works in two steps that share one atomic offset:
 * PrepareLocalClock stores the zone's distance from UTC, and LocalClock adds it to the system
 * clock and does the calendar arithmetic itself. Until the first step has run the offset is 0, so
 * LocalClock gives UTC.
 */
#include "platform/crash/ProcessState.h"

#include "platform/crash/SafeFile.h"

#include <atomic>
#include <ctime>
#include <linux/limits.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <unistd.h>

namespace platform {

namespace {
constexpr uint64_t kUserAddressSpace = uint64_t(1) << 47;
std::atomic<long> g_utcOffsetSeconds {0};

// The value after "key" in a /proc status text, in kB; 0 when absent.
uint64_t KilobytesAfter(const char* text, const char* key)
{
    // The key is tried only at the start of a line, since a mismatch skips to the next newline. It
    // should include the colon, or it would also match a longer name.
    for (const char* line = text; *line; ++line) {
        const char* k = key;
        const char* c = line;
        while (*k && *c == *k)
            ++k, ++c;
        if (*k == '\0') {
            while (*c == ' ' || *c == '\t')
                ++c;
            uint64_t value = 0;
            while (*c >= '0' && *c <= '9')
                value = value * 10 + static_cast<uint64_t>(*c++ - '0');
            return value;
        }
        while (*line && *line != '\n')
            ++line;
        // Stops on the terminator, which the loop's ++line would otherwise step past.
        if (!*line)
            break;
    }
    return 0;
}

// Reads a small /proc file into text (terminated); false when it cannot be read.
bool ReadSmallFile(const char* path, char* text, size_t size)
{
    SafeFile file(path, SafeFile::Mode::Read);
    if (!file.IsOpen())
        return false;
    size_t used = 0;
    while (used + 1 < size) {
        const ssize_t got = read(file.fd(), text + used, size - 1 - used);
        if (got <= 0)
            break;
        used += static_cast<size_t>(got);
    }
    text[used] = '\0';
    return used > 0;
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian calendar).
void CivilFromDays(int64_t days, int& year, int& month, int& day)
{
    // Years are counted from 1 March of year 0, which puts the leap day last. Day 0 becomes
    // 719468: era 4, year 369 of the era, day 306, month index 10, hence 1 January 1970.
    days += 719468;
    // Division truncates towards zero, so negative days are shifted first to round down.
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}
}  // namespace

bool ReadMemoryStatus(MemoryStatus& status)
{
    struct sysinfo info {};
    if (sysinfo(&info) != 0)
        return false;
    const uint64_t unit = info.mem_unit ? info.mem_unit : 1;
    status.totalPhysical = info.totalram * unit;
    status.totalPageFile = (info.totalram + info.totalswap) * unit;
    status.availablePageFile = (info.freeram + info.freeswap) * unit;

    char text[4096];
    const uint64_t availableKb = ReadSmallFile("/proc/meminfo", text, sizeof text) ? KilobytesAfter(text, "MemAvailable:") : 0;
    // Without a MemAvailable line the estimate is free plus buffer memory, which leaves out the
    // reclaimable page cache.
    status.availablePhysical = availableKb ? availableKb * 1024 : (info.freeram + info.bufferram) * unit;

    struct rlimit limit {};
    status.totalVirtual = getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY ? limit.rlim_cur : kUserAddressSpace;
    const uint64_t mapped = ReadSmallFile("/proc/self/status", text, sizeof text) ? KilobytesAfter(text, "VmSize:") * 1024 : 0;
    // The figures are unsigned, so a limit below what is already mapped must give 0 and not wrap.
    status.availableVirtual = status.totalVirtual > mapped ? status.totalVirtual - mapped : 0;
    return true;
}

void PrepareLocalClock()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    g_utcOffsetSeconds.store(local.tm_gmtoff);
}

ClockTime LocalClock()
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    const int64_t seconds = static_cast<int64_t>(now.tv_sec) + g_utcOffsetSeconds.load();
    int64_t days = seconds / 86400;
    int64_t secondOfDay = seconds % 86400;
    // Moments before 1970 leave a negative remainder: -3600 gives day 0 and -3600, corrected to
    // day -1 and 82800, which is 23:00.
    if (secondOfDay < 0)
        secondOfDay += 86400, --days;
    ClockTime time {};
    CivilFromDays(days, time.year, time.month, time.day);
    time.hour = static_cast<int>(secondOfDay / 3600);
    time.minute = static_cast<int>(secondOfDay / 60 % 60);
    time.second = static_cast<int>(secondOfDay % 60);
    return time;
}

std::string ExecutablePath()
{
    char path[PATH_MAX];
    // readlink adds no terminator, so the string is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return {};
    return std::string(path, static_cast<size_t>(length));
}

}  // namespace platform
