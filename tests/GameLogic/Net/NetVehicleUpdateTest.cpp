/*
 * Checks how one vehicle record is turned into a delta against a base record, rebuilt from it and
 * unpacked into a game state. MovingVehicle supplies the base and Step a small change to it; the
 * tests build a packet from such a pair and read it back against the same base, since a delta
 * means nothing without the record it was made from. Small changes travel as a bit stream in a
 * small container, and larger ones as a byte-wise difference with the size of a full update. The
 * remaining tests feed in wrong lengths, sizes, gun indices and gears, and expect a refusal that
 * leaves the previous value in place.
 */
#include "Engine/net/BitStream.h"
#include "Engine/net/NetByteOrder.h"
#include "GameLogic/Net/NetVehicleUpdate.h"
#include "support/AssertRecorder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace tkx;

// A moving vehicle: every field away from the default record.
NetVehicleUpdate MovingVehicle()
{
    NetVehicleUpdate u = MakeDefaultVehicleUpdate();
    NetStoreLittle32(&u[kUpdateTime], 5000);
    NetStoreLittle32(&u[kUpdateVehicleId], 0x8003);
    NetVector(CVector(10.5f, 2.0f, -40.0f)).Store(&u[kUpdatePosition]);
    NetQuaternion(Quaternion(0.0f, 0.6f, 0.0f, 0.8f)).Store(&u[kUpdateRotation]);
    u[kUpdateFlags] = 0x05;
    NetVector(CVector(3.0f, 0.1f, -7.0f)).Store(&u[kUpdateLinearVelocity]);
    NetVector(CVector(0.0f, 0.5f, 0.0f)).Store(&u[kUpdateAngularVelocity]);
    u[kUpdateGear] = 3;
    NetVector(CVector(30.0f, 1.0f, -80.0f)).Store(&u[kUpdateAimPoint]);
    // Two angles per gun: the value at i = 3, which is 0.4, comes back as the pitch of gun 1.
    for (int i = 0; i < 6; ++i)
        NetStoreLittle16(&u[kUpdateGunAngles + 2 * i], EncodeAngle16(0.1f * (i + 1)));
    // Three bytes per gun slot: prototype index, charge state, shells in the charge. Slot 0 is
    // index 0, state 1, 2 shells; slot 1 holds no gun.
    const uint8_t guns[9] = {0, 1, 2, kNoGunIndex, 0, 0, 1, 0, 5};
    std::copy_n(guns, 9, &u[kUpdateGuns]);
    for (int j = 0; j < 6; ++j)
        NetStoreLittle16(&u[kUpdateWheels + 2 * j], EncodeUnit16(-0.1f * j));
    return u;
}

NetVehicleUpdate Step(NetVehicleUpdate u)
{
    NetStoreLittle32(&u[kUpdateTime], NetLoadLittle32(&u[kUpdateTime]) + 100);
    NetVector(CVector(11.0f, 2.0f, -41.0f)).Store(&u[kUpdatePosition]);
    // Gear 4 in the low four bits with the teleport bit 0x10 set beside it.
    u[kUpdateGear] = 4 | 0x10;
    // Slot 0 drops from 2 shells to 1, and the next line moves slot 2 from prototype index 1 to 0.
    u[kUpdateGuns + 2] = 1;
    u[kUpdateGuns + 6] = 0;
    NetStoreLittle16(&u[kUpdateWheels + 10], EncodeUnit16(0.3f));
    return u;
}

TEST(NetVehicleUpdateTest, AnUnchangedVehicleCostsSeventeenBytes)
{
    const NetVehicleUpdate base = MovingVehicle();
    const NetPacketBytes packet = BuildVehicleDeltaPacket(base, base, CMD_SRV_UPDATE_VEHICLE_DELTA);
    // Three header bytes and a payload of 14, the number that packet[2] carries.
    ASSERT_EQ(packet.size(), 17u);
    EXPECT_EQ(packet[0], PACKET_SMALL_CONTAINER);
    EXPECT_EQ(packet[1], CMD_SRV_UPDATE_VEHICLE_DELTA);
    EXPECT_EQ(packet[2], 14);
    EXPECT_EQ(GetPacketSize(packet), 17u);
    EXPECT_EQ(PeekVehicleDeltaId(packet), 0x8003u);
    EXPECT_EQ(ReadVehicleDeltaPacket(base, packet), base);
}

TEST(NetVehicleUpdateTest, ASmallChangeTravelsAsBitsAndRebuildsTheNewUpdate)
{
    const NetVehicleUpdate base = MovingVehicle();
    const NetVehicleUpdate next = Step(base);
    const NetPacketBytes packet = BuildVehicleDeltaPacket(base, next, CMD_CLT_UPDATE_VEHICLE_DELTA);
    EXPECT_EQ(packet[0], PACKET_SMALL_CONTAINER);
    EXPECT_LT(packet.size(), 40u);
    EXPECT_EQ(ReadVehicleDeltaPacket(base, packet), next);
}

TEST(NetVehicleUpdateTest, EverythingChangedTravelsAsTheByteWiseDelta)
{
    const NetVehicleUpdate base = MovingVehicle();
    NetVehicleUpdate next = base;
    // The first two bytes, kind and command, stay as they are. Each later byte goes up by one on
    // its own, wrapping from 255 to 0 without a carry.
    for (size_t i = 2; i < next.size(); ++i)
        ++next[i];
    BitStream stream;
    WriteVehicleDelta(base, next, stream);
    // With the 24 header bits the bit form would need 800 bits, or 100 bytes, more than the 85 of
    // the byte-wise form, so the builder takes the latter.
    EXPECT_EQ(stream.GetNumberOfBitsUsed() + 24, 800);

    const NetPacketBytes packet = BuildVehicleDeltaPacket(base, next, CMD_SRV_UPDATE_VEHICLE_DELTA);
    ASSERT_EQ(packet.size(), 85u);
    EXPECT_EQ(packet[0], PACKET_UPDATE_VEHICLE);
    EXPECT_EQ(packet[1], CMD_SRV_UPDATE_VEHICLE_DELTA);
    // The id travels as its new value, not as a difference, so it can be read without a base.
    // Bytes 03 80 00 00 each went up by one, giving 0x01018104.
    EXPECT_EQ(NetLoadLittle32(&packet[kUpdateVehicleId]), 0x8004u + 0x0100u + 0x010000u + 0x01000000u);
    EXPECT_EQ(packet[kUpdateFlags], static_cast<uint8_t>(next[kUpdateFlags] - base[kUpdateFlags]));
    const auto rebuilt = ReadVehicleDeltaPacket(base, packet);
    ASSERT_TRUE(rebuilt);
    EXPECT_TRUE(std::equal(&(*rebuilt)[2], &(*rebuilt)[6], &next[2]));
    EXPECT_TRUE(std::equal(&(*rebuilt)[6], &(*rebuilt)[85], &next[6]));
}

TEST(NetVehicleUpdateTest, TruncatedOrOverlongDeltasAreRejected)
{
    const NetVehicleUpdate base = MovingVehicle();
    const NetPacketBytes packet = BuildVehicleDeltaPacket(base, Step(base), CMD_SRV_UPDATE_VEHICLE_DELTA);
    // The cut stops while one payload byte is left. Each shortened packet is tried twice: with a
    // length byte that matches what remains, and with the earlier one, which claims more than is
    // there.
    for (size_t cut = 1; cut < packet.size() - 3; ++cut) {
        NetPacketBytes shorter(packet.begin(), packet.end() - cut);
        shorter[2] = static_cast<uint8_t>(shorter.size() - 3);
        EXPECT_FALSE(ReadVehicleDeltaPacket(base, shorter)) << cut;
        NetPacketBytes claimsMore = shorter;
        claimsMore[2] = packet[2];
        EXPECT_FALSE(ReadVehicleDeltaPacket(base, claimsMore)) << cut;
    }
    const NetPacketBytes byteWise = BuildVehicleDeltaPacket(MakeDefaultVehicleUpdate(), base, CMD_SRV_UPDATE_VEHICLE_DELTA);
    EXPECT_FALSE(ReadVehicleDeltaPacket(base, std::span(byteWise).first(84)));
    EXPECT_FALSE(ReadVehicleDeltaPacket(base, NetPacketSimple{CMD_SRV_UPDATE_VEHICLE_DELTA}.Write()));
    // The length byte agrees with the seven bytes that follow, but they are too few to hold a
    // delta, whose smallest payload is 14.
    EXPECT_FALSE(PeekVehicleDeltaId(NetPacketBytes{PACKET_SMALL_CONTAINER, CMD_SRV_UPDATE_VEHICLE_DELTA, 7, 0, 0, 0, 0, 1, 2, 3}));
}

TEST(NetVehicleUpdateTest, ByteWiseDeltasOfPacketsOfDifferentSizesAssertAndLeaveTheResult)
{
    const NetVehicleUpdate base = MovingVehicle();
    const NetPacketBytes simple = NetPacketSimple{CMD_SRV_FINISH_GAME}.Write();
    NetVehicleUpdate result = MakeDefaultVehicleUpdate();
    const NetVehicleUpdate before = result;
    test::AssertRecorder asserts;
    // The two-byte packet cannot be paired with a full update: the first call has it as the next
    // state, the second as the result buffer. Both must assert before writing anything.
    MakePacketDelta(base, simple, result);
    NetPacketBytes smallResult = simple;
    ApplyPacketDelta(base, base, smallResult);
    EXPECT_EQ(asserts.texts(), (std::vector<std::string>{"len == GetPacketSize( next )", "len == GetPacketSize( res )"}));
    EXPECT_EQ(result, before);
    EXPECT_EQ(smallResult, simple);
}

TEST(NetVehicleUpdateTest, UnpackingResolvesGunIndicesThroughTheSlotLists)
{
    NetVehicleUpdate update = MovingVehicle();
    // Slot 2 has two prototypes, so index 7 is out of range. The state starts with 61 there, which
    // shows that a bad index keeps the previous gun.
    update[kUpdateGuns + 6] = 7;
    const NetGunSlotPrototypes lists = {{{40, 41}, {50}, {60, 61}}};
    ai::VehicleNetState state;
    state.guns[2].prototypeId = 61;
    test::LogCapture log;
    UnpackVehicleUpdate(update, lists, state);

    EXPECT_EQ(state.time, 5000);
    EXPECT_NEAR(state.position.x, 10.5f, 0.01f);
    EXPECT_NEAR(state.rotation.w, 0.8f, 1e-4f);
    EXPECT_EQ(state.controlFlags, 0x05);
    EXPECT_EQ(state.currentGear, 3);
    EXPECT_NEAR(state.aimPoint.z, -80.0f, 0.01f);
    EXPECT_NEAR(state.gunAngles[1].pitch, 0.4f, 1e-4f);
    EXPECT_EQ(state.guns[0].prototypeId, 40);
    EXPECT_EQ(state.guns[0].chargeState, 1);
    EXPECT_EQ(state.guns[0].shellsInCharge, 2);
    EXPECT_EQ(state.guns[1].prototypeId, -1);
    EXPECT_EQ(state.guns[2].prototypeId, 61);
    EXPECT_NEAR(state.wheelTravel[5], -0.5f, 1e-4f);
    const auto lines = log.texts();
    // Only the bad index is logged; the empty slot 1 becomes -1 silently.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("net: Invalid gun id in delta packet! 7"), std::string::npos);
}

// A gear beyond the gearbox (the byte's four gear bits, the teleport bit beside them) is not taken.
TEST(NetVehicleUpdateTest, UnpackingRefusesAGearBeyondTheGearbox)
{
    // 0x14 is gear 4 plus the teleport bit and is taken. 0x15 is gear 5 and 0x0F is gear 15: both
    // are refused, leave the gear at 0 and log one line.
    const struct {
        uint8_t byte;
        int gear;
        size_t lines;
    } cases[] = {{0x14, 4, 0}, {0x15, 0, 1}, {0x0F, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.byte));
        NetVehicleUpdate update = MakeDefaultVehicleUpdate();
        update[kUpdateGear] = c.byte;
        ai::VehicleNetState state;
        test::LogCapture log;
        UnpackVehicleUpdate(update, {{{40}, {50}, {60}}}, state);
        EXPECT_EQ(state.currentGear, c.gear);
        const auto lines = log.texts();
        ASSERT_EQ(lines.size(), c.lines);
        if (c.lines)
            EXPECT_NE(lines[0].find("net: Invalid gear in delta packet! " + std::to_string(c.byte & 0x0F)),
                      std::string::npos);
    }
}

}  // namespace
