// Sound values as FFmpeg's decoders leave them (float or 16-bit, one plane per channel or
// interleaved) made into the 16-bit interleaved values that OpenAL plays. Floats are clamped to
// -1..1 and scaled by 32767.
#pragma once
#include <cstdint>
#include <vector>

namespace platform {

enum class SampleLayout { PlanarFloat, InterleavedFloat, PlanarInt16, InterleavedInt16 };

// planes holds one pointer per channel for the planar layouts, one pointer for the others.
void ConvertSamples(SampleLayout layout, const uint8_t* const* planes, int channels, int frames,
                    std::vector<int16_t>& out);

}  // namespace platform
