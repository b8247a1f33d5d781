// Interface helpers: numbers for display.
#include "Game/UiMisc/InterfaceHelpers.h"

#include "Core/NumberText.h"
#include "Core/TextConvert.h"
#include "Core/xml/XmlRead.h"
#include "Engine/ui/UiDrawContext.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/Natives/NativeTargets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

constexpr int kMaxDecimals = 10;
constexpr float kFullTurn = 2.0f * std::numbers::pi_v<float>;
// The percentage PercentToPower puts in place of 0: it rounds back to 0.
constexpr float kZeroPercentStandIn = 0.25f;

}  // namespace

void FormatGroupedNumber(int value, CStr& out)
{
    // Widened to 64 bits before taking the absolute value, because the lowest int has no positive
    // counterpart in 32 bits.
    int64_t rest = std::llabs(int64_t(value));
    // The groups of three digits, least significant first.
    int groups[4] = {};
    int count = 0;
    // The loop body runs at least once, so 0 yields one group and prints "0". Four groups are
    // enough for any 32-bit int, whose largest size is 2 147 483 648.
    do {
        groups[count++] = int(rest % 1000);
        rest /= 1000;
    } while (rest > 0);
    out = FormatStr("%s%d", value < 0 ? "-" : "", groups[count - 1]);
    // The leading group is printed without padding, the rest with three digits: -1234567 gives "-1
    // 234 567" and 1005 gives "1 005".
    for (int i = count - 2; i >= 0; --i)
        out += FormatStr(" %03d", groups[i]);
}

CStr FormatFloat(float value, int decimals)
{
    // Here -1 asks for the interface's configured precision, or 0 without a manager. The result is
    // clamped to between 0 and 10 places.
    if (decimals == -1) {
        IUiManager* manager = GetGameUiManager();
        decimals = manager ? manager->GetGuiFloatPrecision() : 0;
    }
    return tkx::FormatFixed(value, std::clamp(decimals, 0, kMaxDecimals));
}

// Keeps a small positive amount from showing as nothing: 0.2 gives 1, 1.5 gives 2, and zero or
// less gives 0.
int RoundAmount(float x)
{
    if (x <= 0)
        return 0;
    if (x < 1)
        return 1;
    return int(std::lround(x));
}

// Two curves that meet at 50 percent with power 1: a logarithm below, a straight line above. So 25
// gives 2, 75 gives 0.5 and 100 gives 0; a higher percentage means a lower power.
float PercentToPower(float percent)
{
    const float p = std::clamp(percent, 0.0f, 100.0f);
    if (p <= 50)
        return std::log2(100.0f / std::max(p, kZeroPercentStandIn));
    return std::max(0.0f, 2.0f - 0.02f * p);
}

float PowerToPercent(float power)
{
    float percent = 0;
    if (power >= 1) {
        const float steps = std::exp2(power);
        percent = steps <= 0.001f ? 0.0f : 100.0f / steps;
    } else {
        percent = (2.0f - power) * 50.0f;
    }
    return std::round(std::clamp(percent, 0.0f, 100.0f));
}

float WrapAngle(float angle)
{
    const float wrapped = std::fmod(angle, kFullTurn);
    // fmod keeps the sign of its input, so a negative remainder is moved up one turn: -90 degrees,
    // in radians, becomes 270.
    return wrapped < 0 ? wrapped + kFullTurn : wrapped;
}

float WrapAngleSigned(float angle)
{
    const float half = std::numbers::pi_v<float>;
    // Angles already in range return untouched, so both -pi and pi are kept as they are.
    if (angle >= -half && angle <= half)
        return angle;
    const float wrapped = WrapAngle(angle);
    return wrapped > half ? wrapped - kFullTurn : wrapped;
}

bool ReadXmlFloats(const tkx::cmn::XmlNode* node, const char* name, float* values, int count)
{
    constexpr int kMostValues = 4;
    CStr text;
    // The limit on count keeps the writes to the local array below in bounds.
    if (count < 0 || count > kMostValues || !tkx::cmn::ReadXmlString(text, node, name))
        return false;
    tkx::Vector<CStr> items;
    tkx::SplitParamList(text.c_str(), items);
    if (int(items.size()) < count)
        return false;
    float read[kMostValues] = {};
    for (int i = 0; i < count; ++i)
        if (tkx::ReadLeadingFloat(items[size_t(i)].c_str(), read[i]) != tkx::NumberStatus::Read)
            return false;
    // Copied only once every number has been read, so a failure leaves the caller's values
    // unchanged. Items beyond count are ignored.
    std::copy(read, read + count, values);
    return true;
}

bool ReadXmlRect(const tkx::cmn::XmlNode* node, const char* name, UiRect& rect)
{
    float values[4];
    if (!ReadXmlFloats(node, name, values, 4))
        return false;
    rect = {values[0], values[1], values[2], values[3]};
    return true;
}
