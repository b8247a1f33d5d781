#include "Engine/landscape/WaterTexels.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace water {
namespace {

// Closer to the eye's plane than this a corner counts as reaching it.
constexpr float kNearestW = 1e-3f;
// The filter reads the texel at or below the sample point and the next one; one more texel on
// each side absorbs the rounding of the coordinates.
constexpr int kRoundingTexels = 1;

}  // namespace

std::optional<SampleBounds> SampledBounds(const tkx::Vector<WaterBox>& boxes, const CMatrix& texture, float shift)
{
    if (boxes.empty())
        return SampleBounds{1.0f, 1.0f, 0.0f, 0.0f};
    constexpr float kUnbounded = std::numeric_limits<float>::infinity();
    SampleBounds bounds{kUnbounded, kUnbounded, -kUnbounded, -kUnbounded};
    for (const WaterBox& box : boxes)
        for (int corner = 0; corner < 8; ++corner) {
            const float point[4] = {corner & 1 ? box.high.x : box.low.x, corner & 2 ? box.high.y : box.low.y,
                                    corner & 4 ? box.high.z : box.low.z, 1.0f};
            float projected[4];
            texture.TransformVec4(projected, point);
            if (projected[3] < kNearestW)
                return std::nullopt;
            const float u = projected[0] / projected[3], v = projected[1] / projected[3];
            bounds = {std::min(bounds.left, u), std::min(bounds.top, v), std::max(bounds.right, u),
                      std::max(bounds.bottom, v)};
        }
    return SampleBounds{bounds.left - shift, bounds.top - shift, bounds.right + shift, bounds.bottom + shift};
}

TexelRect SampledTexels(const SampleBounds& bounds, int size)
{
    // Texel i holds the sample point i + 0.5: a sample at u reads floor(u x size - 0.5) and the
    // next texel, clamped to the edge texels.
    const auto below = [&](float u) { return int(std::floor(u * float(size) - 0.5f)); };
    const auto first = [&](float u) { return std::clamp(below(u) - kRoundingTexels, 0, size - 1); };
    const auto end = [&](float u) { return std::clamp(below(u) + 2 + kRoundingTexels, 1, size); };
    const int left = first(bounds.left), top = first(bounds.top);
    return {left, top, std::max(left, end(bounds.right)), std::max(top, end(bounds.bottom))};
}

}  // namespace water
