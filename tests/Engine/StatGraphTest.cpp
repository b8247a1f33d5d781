/*
 * Feeds a graph known samples and checks its ring of 1000 slots, the scale it divides by and its
 * running average. Samples are read back through a helper that multiplies the scale in again, so
 * expectations hold raw values even after the scale has moved.
 */
#include "Engine/StatGraph.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

float Sample(const tkx::StatGraph& graph, int k)
{
    return graph.GetNormalizedSample(k) * graph.GetScale();
}

TEST(StatGraph, RingOverwritesTheOldest)
{
    tkx::StatGraph graph;
    EXPECT_EQ(graph.GetWritePosition(), 1);
    for (int i = 0; i < 2000; ++i) {
        graph.AddSample(static_cast<float>(i));
        if (i == 998) {
            EXPECT_EQ(graph.GetWritePosition(), 0);
        }
        if (i == 999) {
            EXPECT_EQ(graph.GetWritePosition(), 1);
        }
    }
    EXPECT_EQ(graph.GetWritePosition(), 1);
    // Index k reads the slot at write position - 1 + k, wrapped: 0 is the newest sample, 1 the
    // oldest and 999 the one before the newest.
    EXPECT_FLOAT_EQ(Sample(graph, 0), 1999.0f);
    EXPECT_FLOAT_EQ(Sample(graph, 1), 1000.0f);
    EXPECT_FLOAT_EQ(Sample(graph, 999), 1998.0f);
}

TEST(StatGraph, NormalizedSampleStaysInsideTheRing)
{
    tkx::StatGraph graph;
    // Fills slots 1 to 999, so slot 0 still holds its initial zero.
    for (int i = 0; i < 999; ++i)
        graph.AddSample(static_cast<float>(i + 1));
    ASSERT_EQ(graph.GetWritePosition(), 0);
    EXPECT_FLOAT_EQ(Sample(graph, 0), 999.0f);  // the slot before position 0 is the last one
    EXPECT_FLOAT_EQ(Sample(graph, 1), 0.0f);
    EXPECT_FLOAT_EQ(Sample(graph, -1), 998.0f);
    EXPECT_FLOAT_EQ(Sample(graph, 1000), 999.0f);
    for (int k = -3000; k <= 3000; ++k)
        EXPECT_TRUE(std::isfinite(graph.GetNormalizedSample(k))) << k;
}

TEST(StatGraph, ScaleJumpsWhenTheSmoothedValueDrifts)
{
    tkx::StatGraph graph;
    float smoothed = 1.0f;
    int jumps = 0;
    for (int i = 0; i < 6; ++i) {
        graph.AddSample(5.0f);
        smoothed = static_cast<float>(smoothed * 0.995 + 5.0 * 0.005);
        if (graph.GetScale() != 1.0f)
            ++jumps;
    }
    // From 1.0 the smoothed value reaches about 1.099 after five samples and 1.119 after six.
    EXPECT_EQ(jumps, 1);  // the sixth sample is the first more than a tenth above the scale
    EXPECT_FLOAT_EQ(graph.GetScale(), smoothed);
}

TEST(StatGraph, AveragedSampleFoldsIntoTheRunningAverage)
{
    tkx::StatGraph graph;
    graph.AddAveragedSample(51.0f, 50);
    // The average starts at 1: (1 * 49 + 51) / 50 = 2.
    EXPECT_FLOAT_EQ(Sample(graph, 0), 2.0f);
    graph.AddAveragedSample(2.0f, 50);
    EXPECT_FLOAT_EQ(Sample(graph, 0), 2.0f);
}

}  // namespace
