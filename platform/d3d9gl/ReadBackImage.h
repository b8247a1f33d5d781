// Read-backs of the device layer (ARGB words, row 0 = top, see IDirect3DDevice9::ReadBackBuffer)
// written as PNG files: the frame demonstration tool saves its frame with it, the pixel tests
// the pictures of their failures.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace d3d9gl {

// Writes width x height pixels as an 8-bit RGB PNG (a frame's colour: the back buffer's alpha,
// which an X8R8G8B8 buffer doesn't keep, is left out); false when the pixels are fewer than that,
// the size is empty or the file cannot be written.
bool WriteReadBackPng(const std::string& path, const std::vector<uint32_t>& argb, uint32_t width, uint32_t height);

}  // namespace d3d9gl
