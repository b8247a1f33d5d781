/*
 * Turns a view's rectangle into a power-of-two side and fetches the device's shared target of that
 * side.
 */
#include "Engine/ui/ViewRenderTarget.h"

#include "Core/math/MathUtil.h"
#include "Engine/ui/WndServices.h"
#include "dxrender9/IDevice.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSmallestTarget = 32, kLargestTarget = 512;

}  // namespace

int GetViewRenderTargetSize(const UiRect& rect)
{
    const int width = tkx::TruncateToInt(std::round(rect.width));
    const int height = tkx::TruncateToInt(std::round(rect.height));
    const int side = std::max(width, height);
    int size = 4;
    // The comparison includes equality: a side of 100 gives 128, but a side of exactly 128 gives
    // 256.
    while (size <= side && size < kLargestTarget)
        size *= 2;
    return std::clamp(size, kSmallestTarget, kLargestTarget);
}

int GetViewRenderTarget(int size)
{
    tkx::IDevice* device = StationDevice();
    return device ? device->GetBufferedRenderTarget(size) : -1;
}
