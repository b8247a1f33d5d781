/*
 * Collects the processor's identity through CPUID, and the system's name, host name and process id
 * through POSIX calls.
 */
#include "platform/SystemInfo.h"

#include <cpuid.h>
#include <cstring>
#include <sys/utsname.h>
#include <unistd.h>

namespace platform {

namespace {
constexpr unsigned kMmxBit = 1u << 23, kSseBit = 1u << 25;
constexpr unsigned kBrandLeaves[] = {0x80000002, 0x80000003, 0x80000004};
constexpr size_t kComputerNameBytes = 1024;

// Copies the registers' bytes as they lie in memory, zero bytes included.
std::string Registers(const unsigned* words, int count)
{
    std::string text(reinterpret_cast<const char*>(words), static_cast<size_t>(count) * 4);
    return text;
}
}  // namespace

CpuIdentity ReadCpuIdentity()
{
    CpuIdentity cpu;
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(0, &eax, &ebx, &ecx, &edx)) {
        // Leaf 0 spells the vendor in the order ebx, edx, ecx.
        const unsigned vendor[3] = {ebx, edx, ecx};
        cpu.vendor = Registers(vendor, 3);
    }
    // The brand is read only when the highest extended leaf covers all three brand leaves.
    if (__get_cpuid_max(0x80000000, nullptr) >= kBrandLeaves[2]) {
        for (unsigned leaf : kBrandLeaves) {
            __get_cpuid(leaf, &eax, &ebx, &ecx, &edx);
            const unsigned words[4] = {eax, ebx, ecx, edx};
            cpu.brand += Registers(words, 4);
        }
        // Cuts the brand at its first zero byte, dropping the padding.
        cpu.brand.resize(std::strlen(cpu.brand.c_str()));
    }
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx)) {
        cpu.hasMmx = (edx & kMmxBit) != 0;
        cpu.hasSse = (edx & kSseBit) != 0;
    }
    return cpu;
}

std::string OsVersion()
{
    struct utsname name {};
    if (uname(&name) != 0)
        return {};
    return std::string(name.sysname) + " " + name.release;
}

std::string ComputerName()
{
    // The call gets one byte less than the buffer, so the zeroed last byte ends even a truncated
    // name.
    char name[kComputerNameBytes] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

unsigned ProcessId()
{
    return static_cast<unsigned>(getpid());
}

}  // namespace platform
