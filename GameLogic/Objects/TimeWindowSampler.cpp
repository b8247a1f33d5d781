/*
 * Turns timed error samples into a clamped steer command. AddSample keeps the sample queue, its
 * total time and its weighted sum in step, so GetOutput can use the sum without walking the
 * history. Clear resets all three together.
 */
#include "GameLogic/Objects/TimeWindowSampler.h"

#include "GameLogic/Objects/Base/GlobalProperties.h"

#include <algorithm>
#include <cmath>

namespace ai {

namespace {

constexpr float kShortestSample = 0.001f;
constexpr float kErrorJump = 0.2f;
constexpr float kDeadBand = 0.2f;
// 30 degrees, and the scale that makes it a full command (6 / pi).
constexpr float kLargestError = 0.5235988f;
constexpr float kErrorToCommand = 1.9098593f;

}  // namespace

void TimeWindowSampler::AddSample(float dt, float value)
{
    if (dt < kShortestSample)
        return;
    m_samples.push_back({dt, value});
    m_totalTime += dt;
    m_weightedSum += dt * value;
    const float window = g_GlobalProperties.m_wheelSteerTimeToAccumulateError;
    // The newest sample stays even when it alone is longer than the window.
    while (m_totalTime > window && m_samples.size() >= 2) {
        const Sample oldest = m_samples.front();
        m_samples.pop_front();
        m_totalTime -= oldest.dt;
        m_weightedSum -= oldest.value * oldest.dt;
    }
    // The new sample is discarded along with the old ones, so GetOutput gives 0 until the next
    // sample arrives.
    if (m_samples.size() >= 2 && std::fabs(m_samples.back().value - m_samples[m_samples.size() - 2].value) > kErrorJump)
        Clear();
}

float TimeWindowSampler::GetOutput() const
{
    if (m_samples.empty())
        return 0.0f;
    const Sample& newest = m_samples.back();
    // A lone sample is compared with 0: an error of 0.1 over 0.02 seconds gives a rate of 5 before
    // the coefficient.
    const float previous = m_samples.size() >= 2 ? m_samples[m_samples.size() - 2].value : 0.0f;
    const float window = g_GlobalProperties.m_wheelSteerTimeToAccumulateError;
    // The window test also guards the division by it.
    if (std::fabs(newest.value) < kDeadBand && window > kShortestSample && std::fabs(m_weightedSum / window) < kDeadBand)
        return 0.0f;
    const float proportional = std::clamp(newest.value, -kLargestError, kLargestError);
    // The division is sound because AddSample refuses steps below kShortestSample.
    const float derivative = (newest.value - previous) / newest.dt * g_GlobalProperties.m_wheelSteerDerivativeCoeff;
    const float integral = m_weightedSum * g_GlobalProperties.m_wheelSteerIntegralCoeff;
    return std::clamp((derivative + integral + proportional) * kErrorToCommand, -1.0f, 1.0f);
}

void TimeWindowSampler::Clear()
{
    m_samples.clear();
    m_totalTime = 0.0f;
    m_weightedSum = 0.0f;
}

}  // namespace ai
