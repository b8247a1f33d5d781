/*
 * Reads the local time and the working folder from the C library.
 */
#include "platform/LocalTime.h"

#include <ctime>
#include <unistd.h>
#include <vector>

namespace platform {

LocalTime Now()
{
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char text[64] = {};
    asctime_r(&local, text);
    std::string asctimeText = text;
    while (!asctimeText.empty() && (asctimeText.back() == '\n' || asctimeText.back() == '\r'))
        asctimeText.pop_back();
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 give 2026 and 12.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour, local.tm_min, local.tm_sec, asctimeText};
}

std::string CurrentDirectory()
{
    std::vector<char> buffer(4096);
    // Each failure doubles the buffer; when 2 MiB fails too, the result is empty.
    while (!getcwd(buffer.data(), buffer.size())) {
        if (buffer.size() > (1u << 20))
            return {};
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

}  // namespace platform
