// Guard for tests that need an OpenGL context. Without one such a test is skipped, except in
// CI (CI=true), where a missing context is a failure: the headless set-up must provide it.
#pragma once
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>

namespace testsupport {

inline bool InContinuousIntegration()
{
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

// Keeps every library loaded so far in memory until the process ends. Mesa unloads its driver
// when the last context goes, and the blocks that the driver keeps for the process would then
// look leaked to the leak checker of the sanitizer build.
inline void PinLoadedLibraries()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name)
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

}  // namespace testsupport

// Ends the test when condition is false: skipped locally, failed in CI.
#define REQUIRE_GL(condition, why)                                            \
    do {                                                                      \
        if (!(condition)) {                                                   \
            if (::testsupport::InContinuousIntegration())                     \
                FAIL() << "no OpenGL 4.5 compatibility context: " << (why);   \
            GTEST_SKIP() << "no OpenGL 4.5 compatibility context: " << (why); \
        }                                                                     \
    } while (0)
