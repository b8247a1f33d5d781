// Keeps the evidence of a failed pixel test: the read-back (ARGB words, row 0 = top) written as
// "<suite>.<test>.png" in the test's working folder.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Writes the picture when the running test has failed; the path written, or empty.
std::string SaveReadBackOnFailure(const std::vector<uint32_t>& argb, uint32_t width, uint32_t height);

}  // namespace testsupport
