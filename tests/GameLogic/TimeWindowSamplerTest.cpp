// The steering controller: a heading error over a sliding window turned into a steer command.
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/TimeWindowSampler.h"

#include <gtest/gtest.h>

namespace samplertest {
namespace {

using ai::TimeWindowSampler;

// The proportional term alone: the integral and derivative coefficients are 0.
TEST(TimeWindowSampler, ProportionalCommandWithItsDeadBandAndLimit)
{
    struct Case {
        float error;
        float command;
    };
    for (const Case& c : {Case{0.25f, 0.4775f}, Case{0.6f, 1.0f}, Case{-0.6f, -1.0f}, Case{0.1f, 0.0f}}) {
        TimeWindowSampler sampler;
        sampler.AddSample(0.1f, c.error);
        EXPECT_NEAR(sampler.GetOutput(), c.command, 1e-4f) << c.error;
    }
}

TEST(TimeWindowSampler, WindowDropsOldSamplesAndJumpsRestart)
{
    TimeWindowSampler sampler;
    sampler.AddSample(0.0005f, 0.3f);
    EXPECT_EQ(sampler.GetSampleCount(), 0u) << "shorter than a millisecond";
    EXPECT_FLOAT_EQ(sampler.GetOutput(), 0.0f);

    ASSERT_FLOAT_EQ(ai::g_GlobalProperties.m_wheelSteerTimeToAccumulateError, 0.5f);
    for (int i = 0; i < 3; ++i)
        sampler.AddSample(0.2f, 0.3f);
    EXPECT_EQ(sampler.GetSampleCount(), 2u);
    EXPECT_NEAR(sampler.GetTotalTime(), 0.4f, 1e-6f);
    EXPECT_NEAR(sampler.GetWeightedSum(), 0.12f, 1e-6f);

    TimeWindowSampler jumping;
    jumping.AddSample(0.1f, 0.1f);
    jumping.AddSample(0.1f, 0.35f);
    EXPECT_EQ(jumping.GetSampleCount(), 0u);
    EXPECT_FLOAT_EQ(jumping.GetTotalTime(), 0.0f);
}

}  // namespace
}  // namespace samplertest
