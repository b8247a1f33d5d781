// What the machine is: processor identification, operating system and host name. The
// application logs these at start-up and refuses a processor without the instruction sets the
// engine's code needs.
#pragma once
#include <string>

namespace platform {

struct CpuIdentity {
    std::string vendor;  // 12 characters of identification leaf 0
    std::string brand;   // 48 characters of leaves 0x80000002..0x80000004; empty without them
    bool hasMmx = false;
    bool hasSse = false;
};

CpuIdentity ReadCpuIdentity();

// Kernel name and release, for example "Linux 6.1.0-18-amd64".
std::string OsVersion();

std::string ComputerName();

unsigned ProcessId();

}  // namespace platform
