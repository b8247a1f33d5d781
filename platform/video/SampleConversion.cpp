/*
 * Flattens decoded sound, planar or interleaved, into one interleaved 16-bit array by working out
 * the source and target place of every value.
 */
#include "platform/video/SampleConversion.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

int16_t FromFloat(float value)
{
    if (!(value == value))  // NaN
        return 0;
    // 1.0 gives 32767 and -1.0 gives -32767, so -32768 never comes from a float.
    return int16_t(std::lrint(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

template <typename Value>
Value At(const uint8_t* plane, size_t index)
{
    // Copied bytewise because a byte pointer promises no alignment for Value.
    Value value;
    std::memcpy(&value, plane + index * sizeof(Value), sizeof(Value));
    return value;
}

}  // namespace

void ConvertSamples(SampleLayout layout, const uint8_t* const* planes, int channels, int frames,
                    std::vector<int16_t>& out)
{
    out.resize(size_t(channels) * size_t(frames));
    for (int frame = 0; frame < frames; ++frame)
        for (int channel = 0; channel < channels; ++channel) {
            // In stereo, frame 3 of channel 1 goes to 3 * 2 + 1 = 7: planar input is read from
            // planes[1] at 3, interleaved input from planes[0] at 7.
            const size_t to = size_t(frame) * channels + channel;
            switch (layout) {
            case SampleLayout::PlanarFloat:
                out[to] = FromFloat(At<float>(planes[channel], size_t(frame)));
                break;
            case SampleLayout::InterleavedFloat:
                out[to] = FromFloat(At<float>(planes[0], to));
                break;
            case SampleLayout::PlanarInt16:
                out[to] = At<int16_t>(planes[channel], size_t(frame));
                break;
            case SampleLayout::InterleavedInt16:
                out[to] = At<int16_t>(planes[0], to);
                break;
            }
        }
}

}  // namespace platform
