#include "Core/Range.h"

#include "Core/Random.h"

#include <algorithm>

namespace tkx {

float Range::GetRandom() const
{
    const float low = std::min(minimum, maximum), high = std::max(minimum, maximum);
    // Rounding can carry the top draw one step past the upper bound.
    return std::min(high, low + static_cast<float>(Rand()) * (high - low) * (1.0f / kRandMax));
}

}  // namespace tkx
