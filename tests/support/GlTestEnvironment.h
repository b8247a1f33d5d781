// Guard for tests that need an OpenGL context. Without one such a test is skipped, except in
// CI (CI=true), where a missing context is a failure: the headless set-up must provide it.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace testsupport {

inline bool InContinuousIntegration()
{
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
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
