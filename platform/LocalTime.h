// Local calendar time and the process's working folder.
#pragma once
#include <string>

namespace platform {

struct LocalTime {
    int year, month, day;  // month 1..12
    int hour, minute, second;
    std::string asctime;   // "Tue Dec 15 03:23:25 2026", without a line end
};

LocalTime Now();

// The working folder, without a trailing separator; empty when it cannot be read.
std::string CurrentDirectory();

}  // namespace platform
