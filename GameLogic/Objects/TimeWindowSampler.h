// The steering controller of a vehicle's AI motion: it keeps the recent history of a heading
// error (radians) over a sliding time window and turns it into a steer command in [-1, 1], a
// proportional term on the newest error (30 degrees give a full command), an integral term over
// the window and a derivative term on the last two samples. The window and the two coefficients
// are the global properties' WheelSteerTimeToAccumulateError, WheelSteerIntegralCoeff and
// WheelSteerDerivativeCoeff. A jump of the error by more than 0.2 between two samples restarts
// the history; small errors with little accumulated give no command (a dead band).
#pragma once
#include "Core/KernelAllocator.h"

#include <deque>

namespace ai {

class TimeWindowSampler : public tkx::KernelHeap {
public:
    // A sample of less than a millisecond is ignored.
    void AddSample(float dt, float value);
    float GetOutput() const;
    void Clear();

    size_t GetSampleCount() const { return m_samples.size(); }
    float GetTotalTime() const { return m_totalTime; }
    float GetWeightedSum() const { return m_weightedSum; }

private:
    struct Sample {
        float dt;
        float value;
    };

    std::deque<Sample, tkx::KernelAllocator<Sample>> m_samples;
    float m_totalTime = 0.0f;
    float m_weightedSum = 0.0f;
};

}  // namespace ai
