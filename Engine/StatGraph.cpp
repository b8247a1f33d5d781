/*
 * Keeps a ring of samples, where each one added also moves the smoothed value that the drawing
 * scale follows.
 */
#include "Engine/StatGraph.h"

#include <cmath>
#include <cstdint>

namespace tkx {

void StatGraph::AddSample(float x)
{
    m_samples[m_writePosition] = x;
    // One sample moves the smoothed value by 0.5%: from 100, a sample of 300 gives 101, within a
    // tenth of a scale of 100, which stays.
    m_smoothed = static_cast<float>(m_smoothed * 0.995 + x * 0.005);
    if (std::fabs(m_smoothed - m_scale) > m_smoothed * 0.1)
        m_scale = m_smoothed;
    m_writePosition = (m_writePosition + 1) % kSampleCount;
}

void StatGraph::AddAveragedSample(float x, int n)
{
    m_runningAverage = ((n - 1) * m_runningAverage) / n + x / n;
    AddSample(m_runningAverage);
}

float StatGraph::GetNormalizedSample(int k) const
{
    // Non-negative remainder: the slot before position 0 is the last one of the ring.
    int64_t slot = (static_cast<int64_t>(m_writePosition) + k - 1) % kSampleCount;
    if (slot < 0)
        slot += kSampleCount;
    return m_samples[slot] / m_scale;
}

}  // namespace tkx
