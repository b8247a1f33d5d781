// Reading a device's back buffer in pixel tests, and keeping the evidence of a failed one: the
// read-back (ARGB words, row 0 = top) written as "<suite>.<test>.png" in the test's working folder.
#pragma once
#include "platform/d3d9gl/D3D9Interfaces.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// The back buffer as ARGB words, row 0 = top, always width x height of them; a failed read or
// another size fails the test.
std::vector<uint32_t> ReadBackBuffer(IDirect3DDevice9& device, uint32_t width, uint32_t height);

// Writes the picture when the running test has failed; the path written, or empty (also when
// there is no picture of that size).
std::string SaveReadBackOnFailure(const std::vector<uint32_t>& argb, uint32_t width, uint32_t height);

}  // namespace testsupport
