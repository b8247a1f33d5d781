// A statistic graph: the latest 1000 samples of one plotted figure (frames per second, draw
// calls, memory) and the scale it is drawn against. The scale follows an exponentially smoothed
// sample value, jumping to it whenever the two differ by more than a tenth, so that a graph
// rescales only for lasting changes.
#pragma once

namespace tkx {

class StatGraph {
public:
    static constexpr int kSampleCount = 1000;

    void AddSample(float x);
    // Folds x into the running average over n samples and adds the average as the sample.
    void AddAveragedSample(float x, int n);
    // The sample in slot (write position + k - 1) of the ring, divided by the scale: k = 0 is the
    // newest sample, k = 1 the oldest, k = 999 the one before the newest. Any k reads inside.
    float GetNormalizedSample(int k) const;
    float GetScale() const { return m_scale; }
    int GetWritePosition() const { return m_writePosition; }

private:
    float m_samples[kSampleCount] = {};
    int m_writePosition = 1;
    float m_smoothed = 1.0f;
    float m_scale = 1.0f;
    float m_runningAverage = 1.0f;
};

}  // namespace tkx
