/*
 * Checks the numbers that game state turns into on the wire. Vectors, rotations, unit values and
 * angles are encoded to 16-bit numbers, compared with fixed expected values, then decoded and
 * compared with a tolerance, since quantising loses precision. Inputs outside the encodable range
 * are covered as well: they are clamped or replaced, in some cases with an assert that a recorder
 * turns into text the test can read. The later tests cover packet sizes, which come from the
 * leading bytes of a packet, the copying that relies on those sizes, and the names printed for
 * kinds and commands.
 */
#include "Engine/net/NetLayerPacket.h"
#include "Engine/net/NetQuantized.h"
#include "support/AssertRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace tkx;

struct VectorCase {
    // The vector to encode; the four numbers below are its expected wire form.
    CVector in;
    uint16_t x, y, z, length;
    // What decoding gives, which differs slightly from the input because the numbers are whole.
    CVector back;
};

TEST(NetVectorTest, EncodesAndDecodesTheTableOfVectors)
{
    // A component is stored as its share of the stored length, with -1..1 spread over 0..65535.
    // For (3, 4, 0) the length is 5 and x is (3/5 + 1) * 32767.5 = 52428. The length is rounded
    // up, so 0.4 travels as 1 and z keeps the share 0.4. Zero has no exact number: 32768 lies half
    // a step above the middle, which at length 5 decodes to about 0.00008.
    const VectorCase cases[] = {
        {{0, 0, 0}, 32768, 32768, 32768, 0, {0, 0, 0}},
        {{3, 4, 0}, 52428, 58981, 32768, 5, {3.0f, 3.99992f, 0.00008f}},
        {{0, 0, 0.4f}, 32768, 32768, 45874, 1, {0.00002f, 0.00002f, 0.39998f}},
        {{-3, 0, 4}, 13107, 32768, 58981, 5, {-3.0f, 0.00008f, 3.99992f}},
    };
    for (const VectorCase& c : cases) {
        const NetVector v(c.in);
        EXPECT_EQ(v.x, c.x) << c.in.x << " " << c.in.y << " " << c.in.z;
        EXPECT_EQ(v.y, c.y);
        EXPECT_EQ(v.z, c.z);
        EXPECT_EQ(v.length, c.length);
        const CVector back = v.ToVector();
        EXPECT_NEAR(back.x, c.back.x, 1e-5f);
        EXPECT_NEAR(back.y, c.back.y, 1e-5f);
        EXPECT_NEAR(back.z, c.back.z, 1e-5f);

        // The low byte goes first, and the length follows the three components at offset 6.
        uint8_t bytes[NetVector::kSize];
        v.Store(bytes);
        EXPECT_EQ(bytes[0], c.x & 0xFF);
        EXPECT_EQ(bytes[1], c.x >> 8);
        EXPECT_EQ(bytes[6], c.length & 0xFF);
        const NetVector loaded = NetVector::Load(bytes);
        EXPECT_EQ(loaded.z, c.z);
        EXPECT_EQ(loaded.length, c.length);
    }
}

TEST(NetVectorTest, TooLongAVectorAssertsAndKeepsItsDirectionAtTheLongestLength)
{
    test::AssertRecorder asserts;
    // The length is 40000, since 24000, 32000 and 40000 form a 3-4-5 triangle, so it exceeds the
    // limit while y / z stays -0.75.
    const NetVector v(CVector(0.0f, 24000.0f, -32000.0f));
    ASSERT_EQ(asserts.texts().size(), 1u);
    EXPECT_EQ(asserts.texts()[0], "fw - NET_VECTOR_MAX_LEN < 0.001f");
    EXPECT_EQ(v.length, NET_VECTOR_MAX_LEN);
    const CVector back = v.ToVector();
    // The tolerance of 2 allows for the rounding of each component, which is multiplied by the
    // full length on decoding.
    EXPECT_NEAR(std::sqrt(back.x * back.x + back.y * back.y + back.z * back.z), 32767.0f, 2.0f);
    EXPECT_NEAR(back.y / back.z, -0.75f, 1e-3f);
}

TEST(NetVectorTest, ANonFiniteVectorAssertsAndTravelsAsZero)
{
    test::AssertRecorder asserts;
    const NetVector v(CVector(NAN, 1.0f, 0.0f));
    EXPECT_EQ(asserts.texts().size(), 1u);
    // With a length of 0 the decoded vector is zero whatever the components hold; they are still
    // set to the middle, so no NaN is converted to an integer.
    EXPECT_EQ(v.length, 0);
    EXPECT_EQ(v.x, 32768);
}

TEST(NetQuaternionTest, RoundTripsAUnitRotationInXyzwOrder)
{
    // Four components of 0.5 in size give a squared sum of 1, so normalising on decode leaves them
    // as they are. The negative y makes a swapped pair visible in the bytes.
    const Quaternion q(0.5f, -0.5f, 0.5f, 0.5f);
    const NetQuaternion n(q);
    uint8_t bytes[NetQuaternion::kSize];
    n.Store(bytes);
    EXPECT_EQ(bytes[0] | (bytes[1] << 8), 49151);
    EXPECT_EQ(bytes[2] | (bytes[3] << 8), 16384);
    const Quaternion back = NetQuaternion::Load(bytes).ToQuaternion();
    EXPECT_NEAR(back.x, 0.5f, 2e-5f);
    EXPECT_NEAR(back.y, -0.5f, 2e-5f);
    EXPECT_NEAR(back.z, 0.5f, 2e-5f);
    EXPECT_NEAR(back.w, 0.5f, 2e-5f);
    const Quaternion identity = NetQuaternion().ToQuaternion();
    EXPECT_NEAR(identity.w, 1.0f, 1e-6f);
}

TEST(NetQuaternionTest, AnyReceivedRotationComesOutNormalised)
{
    // What a peer may send: a long one, a short one, the wire's zero.
    const std::vector<std::array<uint16_t, 4>> cases = {
        {65535, 65535, 65535, 65535}, {40000, 30000, 32768, 36000}, {32768, 32768, 32768, 32768}};
    // The fields are set directly because encoding a real rotation would not produce such lengths.
    // Four times 65535 decodes to (1, 1, 1, 1), of length 2, while the second row has a length of
    // about 0.26.
    for (const auto& [x, y, z, w] : cases) {
        NetQuaternion n;
        n.x = x;
        n.y = y;
        n.z = z;
        n.w = w;
        const Quaternion q = n.ToQuaternion();
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f) << x << " " << y << " " << z << " " << w;
    }
    NetQuaternion zero;
    zero.w = 32768;
    // The comparison is exact on purpose. Four equal leftovers of about 0.000015 would normalise
    // to 0.5 each, so a w of exactly 1 shows that the identity is returned instead.
    EXPECT_EQ(zero.ToQuaternion().w, 1.0f);
}

TEST(NetQuantizedTest, Unit16AndAngle16RoundTripAndClampOutOfRangeInputs)
{
    // One step is 2 / 65535, about 0.00003, so the tolerance asks for rounding to the nearest
    // number. 0.7 lands at 55704.75, and dropping the fraction would already miss by 0.000023.
    for (float v : {-1.0f, -0.25f, 0.0f, 0.7f, 1.0f})
        EXPECT_NEAR(DecodeUnit16(EncodeUnit16(v)), v, 2e-5f) << v;
    for (float a : {-3.0f, -1.0f, 0.0f, 0.5f, 3.1f})
        EXPECT_NEAR(DecodeAngle16(EncodeAngle16(a)), a, 1e-4f) << a;
    EXPECT_EQ(EncodeUnit16(-7.0f), 0);
    EXPECT_EQ(EncodeUnit16(1.5f), 65535);
    // NaN compares false with both limits, so a plain clamp could let it through to an integer
    // conversion that is undefined.
    EXPECT_EQ(EncodeUnit16(NAN), 0);
    EXPECT_EQ(EncodeAngle16(-10.0f), 0);
    EXPECT_EQ(EncodeAngle16(10.0f), 65535);
    EXPECT_EQ(EncodeAngle16(INFINITY), 65535);
}

TEST(NetLayerPacketTest, SizesFollowTheKindAndTheContainersLengthByte)
{
    const std::vector<uint8_t> container = {PACKET_SMALL_CONTAINER, CMD_SRV_UPDATE_VEHICLE_DELTA, 14};
    // Three leading bytes plus the 14 named by the third byte.
    EXPECT_EQ(GetPacketSize(container), 17u);
    const std::vector<uint8_t> teams = {PACKET_TEAMS_INFO, CMD_SRV_UPDATE_TEAMS};
    // The size comes from the kind alone: two bytes are given and 435 are reported, so a caller
    // must still compare it with what it holds.
    EXPECT_EQ(GetPacketSize(teams), 435u);
    const std::vector<uint8_t> vehicle = {PACKET_UPDATE_VEHICLE};
    EXPECT_EQ(GetPacketSize(vehicle), 85u);
    for (int kind : {0, 27, 28, 200, 255}) {
        const std::vector<uint8_t> bad = {static_cast<uint8_t>(kind), 0, 0};
        EXPECT_EQ(GetPacketSize(bad), 0u) << kind;
    }
    const std::vector<uint8_t> cutContainer = {PACKET_SMALL_CONTAINER, 21};
    // The container ends before its length byte, so no size can be worked out.
    EXPECT_EQ(GetPacketSize(cutContainer), 0u);
    EXPECT_EQ(GetPacketSize({}), 0u);
}

TEST(NetLayerPacketTest, CopiesThePacketsSizeAndRefusesAPacketWithoutOne)
{
    // The length byte is 2, so the packet is 3 + 2 = 5 bytes and the two 99s after it must stay
    // behind.
    const std::vector<uint8_t> container = {PACKET_SMALL_CONTAINER, CMD_SRV_UPDATE_VEHICLE_DELTA, 2, 7, 8, 99, 99};
    const Vector<uint8_t> copy = CopyPacket(container);
    EXPECT_EQ(std::vector<uint8_t>(copy.begin(), copy.end()),
              std::vector<uint8_t>(container.begin(), container.begin() + 5));

    const std::vector<uint8_t> cut = {PACKET_DELETE_OBJECT, CMD_SRV_DELETE_OBJECT, 1, 2};
    EXPECT_TRUE(CopyPacket(cut).empty());

    // The recorder starts here so that the texts below belong to the two kinds without a size, one
    // assert for each.
    test::AssertRecorder asserts;
    const std::vector<uint8_t> unknown = {PACKET_UNKNOWN, 0, 0}, beyond = {27, 0, 0};
    EXPECT_TRUE(CopyPacket(unknown).empty());
    EXPECT_TRUE(CopyPacket(beyond).empty());
    EXPECT_EQ(asserts.texts(), (std::vector<std::string>{"packetSize", "packetSize"}));
}

TEST(NetLayerPacketTest, NamesKindsAndCommandsForTheLogs)
{
    EXPECT_STREQ(GetPacketKindName(PACKET_UNKNOWN), "PACKET_UNKNOWN");
    EXPECT_STREQ(GetPacketKindName(PACKET_CREATE_SGNODE_OBJECT), "PACKET_CREATE_SGNODE_OBJECT");
    EXPECT_STREQ(GetPacketKindName(PACKET_TEAMS_INFO), "PACKET_TEAMS_INFO");
    // A number past the last kind gets a printable text and not a null pointer, so a log line can
    // use the result unchecked.
    EXPECT_STREQ(GetPacketKindName(27), "?");
    EXPECT_STREQ(GetPacketCommandName(CMD_CLT_UPDATE_VEHICLE_DELTA), "CMD_CLT_UPDATE_VEHICLE_DELTA");
    EXPECT_STREQ(GetPacketCommandName(CMD_SRV_FINISH_GAME), "CMD_SRV_FINISH_GAME");
    EXPECT_STREQ(GetPacketCommandName(40), "?");
}

}  // namespace
