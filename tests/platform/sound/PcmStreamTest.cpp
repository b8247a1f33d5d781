#include "platform/sound/PcmStream.h"

#include "SoundTestFixture.h"

namespace pcmstreamtest {

using platform::PcmStream;

class PcmStreamTest : public test::SoundTest {};

std::vector<int16_t> Square(int frames, int16_t level)
{
    std::vector<int16_t> values(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        values[size_t(i)] = (i / 50) % 2 ? level : int16_t(-level);
    return values;
}

TEST_F(PcmStreamTest, NeedsTheRunningLibraryAndOneOrTwoChannels)
{
    EXPECT_EQ(PcmStream::Open(1, 22050), nullptr);
    StartLoopback();
    EXPECT_EQ(PcmStream::Open(3, 22050), nullptr);
    EXPECT_EQ(PcmStream::Open(2, 0), nullptr);
    EXPECT_NE(PcmStream::Open(2, 22050), nullptr);
}

// The position follows what was mixed, the buffers run out after kBufferCount blocks and come
// back as they play, and the gain scales the level.
TEST_F(PcmStreamTest, QueuedBlocksPlayAtTheGainAndMoveTheClock)
{
    StartLoopback();
    std::unique_ptr<PcmStream> stream = PcmStream::Open(1, test::kMixRate);
    ASSERT_NE(stream, nullptr);
    const std::vector<int16_t> block = Square(test::kMixRate / 10, 16000);
    for (int i = 0; i < PcmStream::kBufferCount; ++i)
        ASSERT_TRUE(stream->Queue(block)) << i;
    EXPECT_FALSE(stream->Queue(block));
    EXPECT_TRUE(stream->Playing());
    EXPECT_DOUBLE_EQ(stream->PlayedSeconds(), 0.0);

    const double full = Render(0.3).Rms(0);
    EXPECT_NEAR(stream->PlayedSeconds(), 0.3, 0.01);
    EXPECT_TRUE(stream->Queue(block));
    stream->SetGain(0.25f);
    Render(0.01);  // the mixer fades to the new gain over a few frames
    const double quarter = Render(0.3).Rms(0);
    ASSERT_GT(full, 1000);
    EXPECT_NEAR(full / quarter, 4.0, 0.2);

    Render(double(PcmStream::kBufferCount) / 10);
    EXPECT_FALSE(stream->Playing());
    EXPECT_NEAR(stream->PlayedSeconds(), double(PcmStream::kBufferCount + 1) / 10, 0.001);
    EXPECT_EQ(Render(0.1).Peak(), 0);
}

}  // namespace pcmstreamtest
