#include "GameLogic/Utils.h"

#include <cmath>

namespace ai {

int RoundToPositiveInt(float x)
{
    return x < 1.0f ? 1 : static_cast<int>(std::lrintf(x));
}

int RoundNonNegative(float x)
{
    if (x < 0.0001f)
        return 0;
    return x < 1.0f ? 1 : static_cast<int>(std::lrintf(x));
}

float GetDurabilityRatio(float current, float maximum)
{
    return maximum < 0.001f ? 0.0f : current / maximum;
}

}  // namespace ai
