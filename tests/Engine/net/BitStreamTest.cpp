/*
 * Checks how bits are packed into bytes and read back: bit order, unaligned moves, reads past the
 * end, buffer growth, and copied against borrowed memory. A stream has separate write and read
 * positions, so the tests write first and then read the same object from its start. A second
 * reader, which walks over several separate buffers, is tested for bytes that span them. The last
 * test applies random operations to BitStream and to a simple bytewise model side by side and
 * compares positions and memory after each one.
 */
#include "Engine/net/BitStream.h"

#include "Core/Allocate.h"
#include "Engine/net/NetGatherStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using tkx::BitStream;

// A partly filled last byte is included whole, so 3 used bits give one byte.
std::vector<uint8_t> UsedBytes(const BitStream& stream)
{
    return {stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed()};
}

TEST(BitStream, SingleBitsFillAByteFromTheLeastSignificantBit)
{
    BitStream stream;
    stream.Write1();
    stream.Write0();
    stream.Write1();
    // The bits 1, 0, 1 land at positions 0, 1 and 2, which makes 1 + 4 = 0x05.
    EXPECT_EQ(UsedBytes(stream), std::vector<uint8_t>{0x05});
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 3);
    EXPECT_EQ(stream.GetNumberOfBytesUsed(), 1);
    EXPECT_TRUE(stream.ReadBit());
    EXPECT_FALSE(stream.ReadBit());
    EXPECT_TRUE(stream.ReadBit());
    EXPECT_TRUE(stream.IsReadAtEnd());
    // At the end ReadBit returns false and stays put, so a false result alone does not tell a zero
    // bit from the end; IsReadAtEnd does.
    EXPECT_FALSE(stream.ReadBit());
    EXPECT_EQ(stream.GetReadOffset(), 3);
}

TEST(BitStream, UnalignedWriteBitsKeepsTheBitsBeforeIt)
{
    BitStream stream;
    const uint8_t low = 0x05;
    stream.WriteBits(&low, 4);
    const uint8_t source[] = {0xAB, 0xCD};
    stream.WriteBits(source, 12);
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 16);
    // The low half of 0xAB goes above the 5, giving 0xB5. The next byte takes the remaining A and
    // then the low half of 0xCD, giving 0xDA; the C lies beyond the 12 bits.
    EXPECT_EQ(UsedBytes(stream), (std::vector<uint8_t>{0xB5, 0xDA}));

    // Read back at the same unaligned offset.
    uint8_t first = 0;
    uint8_t rest[2] = {};
    ASSERT_TRUE(stream.ReadBits(&first, 4));
    ASSERT_TRUE(stream.ReadBits(rest, 12));
    EXPECT_EQ(first, 0x05);
    EXPECT_EQ(rest[0], 0xAB);
    // The last 4 bits arrive in the low half of the byte, with zeros above them.
    EXPECT_EQ(rest[1], 0x0D);
}

TEST(BitStream, ReadsPastTheEndFailWithoutMovingTheOffset)
{
    BitStream stream;
    stream.Write(uint8_t{0x81});
    uint16_t wide = 0x7777;
    // Nine bits are asked for and eight are there. The read is all or nothing: neither the offset
    // nor the target changes, so the byte can still be read afterwards.
    EXPECT_FALSE(stream.ReadBits(&wide, 9));
    EXPECT_EQ(stream.GetReadOffset(), 0);
    EXPECT_EQ(wide, 0x7777);
    EXPECT_FALSE(stream.Read(wide));
    uint8_t byte = 0;
    EXPECT_TRUE(stream.Read(byte));
    EXPECT_EQ(byte, 0x81);
    EXPECT_FALSE(stream.ReadBytes(&byte, 1));
    EXPECT_EQ(stream.GetNumberOfUnreadBits(), 0);
}

TEST(BitStream, ValuesRoundTripAsTheirLittleEndianImageAtAnyOffset)
{
    BitStream stream;
    // A bool takes a single bit, which pushes each later value off the byte boundary.
    stream.Write(true);
    stream.Write(uint32_t{0xDEADBEEF});
    stream.Write(int16_t{-2});
    stream.Write(2.5f);
    stream.Write(int8_t{-100});
    stream.Write(int32_t{-7});
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 1 + 32 + 16 + 32 + 8 + 32);

    BitStream aligned;
    aligned.Write(uint32_t{0x11223344});
    EXPECT_EQ(UsedBytes(aligned), (std::vector<uint8_t>{0x44, 0x33, 0x22, 0x11}));

    bool flag = false;
    uint32_t u32 = 0;
    int16_t i16 = 0;
    float f = 0;
    int8_t i8 = 0;
    int32_t i32 = 0;
    flag = stream.ReadBit();
    ASSERT_TRUE(stream.Read(u32) && stream.Read(i16) && stream.Read(f) && stream.Read(i8) && stream.Read(i32));
    EXPECT_TRUE(flag);
    EXPECT_EQ(u32, 0xDEADBEEFu);
    EXPECT_EQ(i16, -2);
    // An exact comparison is right here, since the float's bits are moved unchanged.
    EXPECT_EQ(f, 2.5f);
    EXPECT_EQ(i8, -100);
    EXPECT_EQ(i32, -7);
    EXPECT_TRUE(stream.IsReadAtEnd());
}

TEST(BitStream, GrowingPastTheInlineBufferKeepsItsBytes)
{
    BitStream stream;
    for (int i = 0; i < 256; ++i)
        stream.Write(static_cast<uint8_t>(i));
    // 256 bytes, or 2048 bits, fill the inline buffer exactly; bit 2049 forces the move to a
    // larger one, which must take the old bytes along.
    EXPECT_TRUE(stream.IsInline());
    stream.Write1();
    EXPECT_FALSE(stream.IsInline());
    EXPECT_GE(stream.GetNumberOfBitsAllocated(), 2049);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(stream.GetData()[i], i);
    for (int i = 0; i < 3000; ++i)
        stream.Write(static_cast<uint8_t>(i * 7));
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(stream.GetData()[i], i);
    // Skips the 2048 bits of the first loop and the single bit after them, so the reads below
    // start one bit into a byte.
    stream.IgnoreBits(256 * 8 + 1);
    uint8_t byte = 0;
    for (int i = 0; i < 3000; ++i) {
        ASSERT_TRUE(stream.Read(byte));
        ASSERT_EQ(byte, static_cast<uint8_t>(i * 7));
    }
}

TEST(BitStream, CopiedBorrowedAndReplacedContents)
{
    // 300 bytes are more than the 256 that fit inline.
    std::vector<uint8_t> source(300);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<uint8_t>(i);

    BitStream copied(source.data(), 300, true);
    BitStream borrowed(source.data(), 300, false);
    EXPECT_EQ(copied.GetNumberOfBitsUsed(), 2400);
    EXPECT_NE(copied.GetData(), source.data());
    EXPECT_EQ(borrowed.GetData(), source.data());
    EXPECT_EQ(UsedBytes(copied), source);

    // Writing to a borrowing stream past its bytes takes a copy; the caller's bytes stay.
    borrowed.Write(uint32_t{0xFFFFFFFF});
    EXPECT_NE(borrowed.GetData(), source.data());
    EXPECT_EQ(source.size(), 300u);
    // The source holds each index modulo 256, and 299 - 256 = 43. The new bytes follow directly
    // after it.
    EXPECT_EQ(borrowed.GetData()[299], 43);
    EXPECT_EQ(borrowed.GetData()[300], 0xFF);

    uint8_t* out = nullptr;
    // Returns the count in bits, 300 * 8, and hands over a new buffer that the caller must free
    // with tkx::Release.
    EXPECT_EQ(copied.CopyData(out), 2400);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 300), source);
    tkx::Release(out);

    const uint8_t replacement[] = {0x0F, 0x01};
    // Nine bits need two bytes, the second contributing only its lowest bit.
    copied.SetData(replacement, 9);
    EXPECT_EQ(copied.GetNumberOfBitsUsed(), 9);
    EXPECT_EQ(copied.GetReadOffset(), 0);
    EXPECT_EQ(UsedBytes(copied), (std::vector<uint8_t>{0x0F, 0x01}));

    // A bit count past the allocation grows the buffer, so reads stay inside it.
    BitStream small;
    small.SetNumberOfBitsUsed(4000 * 8);
    EXPECT_GE(small.GetNumberOfBitsAllocated(), 4000 * 8);
    uint8_t last[4000];
    EXPECT_TRUE(small.ReadBytes(last, 4000));
    BitStream held(source.data(), 10, false);
    held.SetNumberOfBitsUsed(1000);
    // A borrowed buffer is not grown by a larger bit count: 1000 is cut to the 10 * 8 bits that
    // the caller's memory has.
    EXPECT_EQ(held.GetNumberOfBitsUsed(), 80);
}

TEST(NetGatherStream, ReadsBytesAcrossThePiecesOfADatagram)
{
    uint8_t first[] = {1, 2, 3};
    uint8_t second[] = {4, 5, 6, 7, 8};
    const tkx::NetBuffer buffers[] = {{3, first}, {5, second}};
    tkx::NetGatherStream stream(buffers, 2);
    EXPECT_EQ(stream.GetNumberOfBytesUsed(), 8);
    EXPECT_FALSE(stream.IsReadAtEnd());

    uint8_t out[6] = {};
    EXPECT_TRUE(stream.ReadBytes(out, 6));
    EXPECT_EQ(std::vector<uint8_t>(out, out + 6), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
    uint8_t tail[3] = {0, 0, 0xAA};
    // Two bytes are left and three are asked for. Unlike BitStream, this reader delivers what it
    // has, leaves the third byte alone, returns false and ends up at the end.
    EXPECT_FALSE(stream.ReadBytes(tail, 3));
    EXPECT_EQ(std::vector<uint8_t>(tail, tail + 3), (std::vector<uint8_t>{7, 8, 0xAA}));
    EXPECT_TRUE(stream.IsReadAtEnd());

    stream.Reset();
    uint8_t byte = 0;
    EXPECT_TRUE(stream.Read(byte));
    EXPECT_EQ(byte, 1);
    uint32_t wide = 0;
    // Seven bytes are still unread, yet a four-byte value and a single bit are both refused, so
    // here a false result does not mean the end.
    EXPECT_FALSE(stream.Read(wide));
    EXPECT_FALSE(stream.ReadBit());
}

TEST(NetGatherStream, EmptyTrailingPiecesCountAsRead)
{
    uint8_t data[] = {9};
    // The empty last piece has a null pointer, so the end must be recognised without reading from
    // it.
    const tkx::NetBuffer buffers[] = {{1, data}, {0, nullptr}};
    tkx::NetGatherStream stream(buffers, 2);
    uint8_t byte = 0;
    ASSERT_TRUE(stream.Read(byte));
    EXPECT_TRUE(stream.IsReadAtEnd());
    EXPECT_TRUE(tkx::NetGatherStream(nullptr, 0).IsReadAtEnd());
}

}  // namespace

namespace bitstreamtest {

// The writes and reads of a bit stream spelled out one byte at a time, over a plain buffer: what
// BitStream's word-wide moves must leave in every byte, also beyond the bits used.
struct PlainBits {
    // The test resets once more than 3000 bytes are used, and one round adds under 80, so 4096 is
    // never exceeded.
    std::vector<uint8_t> bytes = std::vector<uint8_t>(4096, 0);
    int used = 0;
    int read = 0;

    void Write(const uint8_t* source, int count)
    {
        while (count > 0) {
            const int k = std::min(8, count);
            // The last partial byte keeps only its k low bits: for 3 bits the mask is 0x07.
            const uint8_t byte = k < 8 ? static_cast<uint8_t>(*source & ((1u << k) - 1)) : *source;
            const int shift = used % 8;
            uint8_t* target = bytes.data() + used / 8;
            // On a byte boundary the whole byte is stored, so a short write also clears the bits
            // above it.
            if (shift == 0) {
                *target = byte;
            } else {
                // Off the boundary only the written bits are replaced. With shift 4 and 3 bits the
                // mask is 0x70, and bit 7 keeps its old value.
                const int here = std::min(k, 8 - shift);
                *target = static_cast<uint8_t>((*target & ~(((1u << here) - 1) << shift)) | (byte << shift));
                // With shift 6 and 8 bits, 2 go into this byte and the other 6 into the next,
                // which is overwritten whole.
                if (k > 8 - shift)
                    target[1] = static_cast<uint8_t>(byte >> (8 - shift));
            }
            used += k;
            count -= k;
            ++source;
        }
    }

    // Write0 and Write1 touch their one bit only.
    void WriteBit(bool one)
    {
        const uint8_t mask = static_cast<uint8_t>(1u << (used % 8));
        bytes[used / 8] = static_cast<uint8_t>(one ? bytes[used / 8] | mask : bytes[used / 8] & ~mask);
        ++used;
    }

    // There is no end check; the caller must not ask for more than used - read.
    std::vector<uint8_t> Read(int count)
    {
        std::vector<uint8_t> out((count + 7) / 8, 0);
        for (uint8_t& target : out) {
            const int k = std::min(8, count);
            const int shift = read % 8;
            unsigned byte = bytes[read / 8] >> shift;
            // The next byte is fetched only when the bits really cross into it.
            if (k > 8 - shift)
                byte |= static_cast<unsigned>(bytes[read / 8 + 1]) << (8 - shift);
            target = static_cast<uint8_t>(k < 8 ? byte & ((1u << k) - 1) : byte);
            read += k;
            count -= k;
        }
        return out;
    }
};

TEST(BitStream, WordWideMovesLeaveEveryByteAsBytewiseOnes)
{
    // The fixed seed repeats the same sequence on each run, so a failing round can be reproduced.
    std::mt19937 random(5);
    BitStream stream;
    PlainBits plain;
    std::vector<uint8_t> source(80);
    for (int round = 0; round < 4000; ++round) {
        SCOPED_TRACE(round);
        // Reset keeps the stale bytes: later short writes must keep or clear them as before.
        if (random() % 40 == 0 || plain.used > 3000 * 8) {
            stream.Reset();
            plain.used = plain.read = 0;
        }
        for (uint8_t& byte : source)
            byte = static_cast<uint8_t>(random());
        // About a quarter of the rounds may move up to 639 bits, which the 80 source bytes cover;
        // the others stay below 20 to exercise partial bytes.
        const int count = random() % 4 == 0 ? static_cast<int>(random() % 640) : static_cast<int>(random() % 20);
        switch (random() % 3) {
        case 0:
            stream.WriteBits(source.data(), count);
            plain.Write(source.data(), count);
            break;
        case 1:
            if (count % 2)
                stream.Write1();
            else
                stream.Write0();
            plain.WriteBit(count % 2);
            break;
        default: {
            const int readable = std::min(count, plain.used - plain.read);
            // One byte more than needed, filled with 0xEE: 10 bits need 2 bytes, and the third
            // shows whether the read wrote too far.
            std::vector<uint8_t> out((readable + 7) / 8 + 1, 0xEE);
            ASSERT_TRUE(stream.ReadBits(out.data(), readable));
            const std::vector<uint8_t> expected = plain.Read(readable);
            ASSERT_TRUE(std::equal(expected.begin(), expected.end(), out.begin())) << readable;
            ASSERT_EQ(out.back(), readable > 0 ? 0xEE : out.back());
        }
        }
        ASSERT_EQ(stream.GetNumberOfBitsUsed(), plain.used);
        ASSERT_EQ(stream.GetReadOffset(), plain.read);
        // Covers the byte at the write position and the one after it, so stale bits beyond the
        // used ones must match too, but stays inside the stream's allocation.
        const int touched = std::min(plain.used / 8 + 2, stream.GetNumberOfBitsAllocated() / 8);
        ASSERT_TRUE(std::equal(plain.bytes.begin(), plain.bytes.begin() + touched, stream.GetData()));
    }
}

}  // namespace bitstreamtest
