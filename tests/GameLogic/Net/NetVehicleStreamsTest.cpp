// The per-receiver memory of vehicle states: full updates for vehicles a receiver has no base
// for, deltas afterwards that rebuild exactly the state sent, vehicles forgotten when they stop
// taking part, the receiver's own vehicle never sent, a teleport rebasing the other receivers.
#include "GameLogic/Net/NetVehicleStreams.h"

#include <gtest/gtest.h>

namespace {

using tkx::NetPacketBytes;
using tkx::NetVehicleBases;
using tkx::NetVehicleUpdate;

constexpr uint8_t kDelta = tkx::CMD_SRV_UPDATE_VEHICLE_DELTA;

// The record is written through the packet class, so fields not set here keep that class's
// defaults and equal arguments give equal bytes. The tests rely on this when they call it again to
// name an expected state.
NetVehicleUpdate StateOf(ai::ObjId vehicle, float x, uint32_t time = 100)
{
    tkx::NetPacketUpdateVehicle update;
    update.vehicleServerId = static_cast<uint32_t>(vehicle);
    update.time = time;
    update.position = tkx::NetVector(CVector(x, 2.0f, 3.0f));
    return update.Write();
}

bool IsFull(const NetPacketBytes& packet, const NetVehicleUpdate& state)
{
    return NetPacketBytes(state.begin(), state.end()) == packet;
}

// The delta names the vehicle and rebuilds the state from the base.
bool IsDelta(const NetPacketBytes& packet, const NetVehicleUpdate& base, const NetVehicleUpdate& state)
{
    // The reader can return nothing, so the result is tested before it is dereferenced; the size
    // test guards packet[1] in the same way.
    const auto rebuilt = tkx::ReadVehicleDeltaPacket(base, packet);
    return packet.size() > 1 && packet[1] == kDelta && rebuilt && *rebuilt == state &&
           tkx::PeekVehicleDeltaId(packet) == tkx::NetPacketUpdateVehicle::Read(state)->vehicleServerId;
}

TEST(VehicleStreams, ALateJoinerGetsEveryOtherVehicleInFullThenDeltas)
{
    // Vehicle 9 is the receiver's own, so three states give two packets, 4 before 12.
    const NetVehicleBases first = {{4, StateOf(4, 1.0f)}, {9, StateOf(9, 2.0f)}, {12, StateOf(12, 3.0f)}};
    NetVehicleBases bases;
    const std::vector<NetPacketBytes> joined = tkx::BuildVehicleBatch(bases, first, 9, kDelta);
    ASSERT_EQ(joined.size(), 2u);
    EXPECT_TRUE(IsFull(joined[0], first.at(4)));
    EXPECT_TRUE(IsFull(joined[1], first.at(12)));
    EXPECT_EQ(bases.count(9), 0u) << "the receiver's own vehicle";

    // Vehicle 12 keeps its position and differs only in time, 100 to 200, yet still gets a packet.
    // The deltas must build on the states in first, which the receiver already holds.
    const NetVehicleBases next = {{4, StateOf(4, 1.5f, 200)}, {9, StateOf(9, 2.5f, 200)}, {12, StateOf(12, 3.0f, 200)}};
    const std::vector<NetPacketBytes> later = tkx::BuildVehicleBatch(bases, next, 9, kDelta);
    ASSERT_EQ(later.size(), 2u);
    EXPECT_TRUE(IsDelta(later[0], first.at(4), next.at(4)));
    EXPECT_TRUE(IsDelta(later[1], first.at(12), next.at(12)));
    // The memory has to move on to the state just sent, because the next delta will be applied to
    // that one.
    EXPECT_EQ(bases.at(4), next.at(4));
    EXPECT_EQ(bases.at(12), next.at(12));
}

TEST(VehicleStreams, AVehicleThatStopsTakingPartIsForgottenAndComesBackInFull)
{
    NetVehicleBases bases;
    // INVALID_ID as the own vehicle matches neither 4 nor 5, so nothing is held back.
    tkx::BuildVehicleBatch(bases, {{4, StateOf(4, 1.0f)}, {5, StateOf(5, 1.0f)}}, ai::INVALID_ID, kDelta);
    // Leaving vehicle 4 out of the batch erases its base, while vehicle 5, although unchanged,
    // still costs a packet.
    const std::vector<NetPacketBytes> dead = tkx::BuildVehicleBatch(bases, {{5, StateOf(5, 1.0f)}}, ai::INVALID_ID, kDelta);
    EXPECT_EQ(dead.size(), 1u);
    EXPECT_EQ(bases.count(4), 0u);
    const NetVehicleUpdate respawned = StateOf(4, 40.0f, 900);
    // Remembered vehicles go ahead of new ones, so the delta of 5 precedes the full state of 4
    // despite the lower id.
    const std::vector<NetPacketBytes> back =
        tkx::BuildVehicleBatch(bases, {{4, respawned}, {5, StateOf(5, 1.0f)}}, ai::INVALID_ID, kDelta);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0][1], kDelta) << "vehicle 5, remembered, first";
    EXPECT_TRUE(IsFull(back[1], respawned));
}

TEST(VehicleStreams, AnOwnVehicleGoesInFullOnceThenAsDeltasBesideTheReceivedStates)
{
    // Sending vehicle 7 must add its base and leave 30 alone, unlike a batch, which drops the
    // vehicles it is not given.
    NetVehicleBases bases = {{30, StateOf(30, 9.0f)}};
    const NetVehicleUpdate start = StateOf(7, 1.0f);
    EXPECT_TRUE(IsFull(tkx::BuildVehicleStatePacket(bases, 7, start, tkx::CMD_CLT_UPDATE_VEHICLE_DELTA), start));
    const NetVehicleUpdate moved = StateOf(7, 6.0f, 300);
    const NetPacketBytes delta = tkx::BuildVehicleStatePacket(bases, 7, moved, tkx::CMD_CLT_UPDATE_VEHICLE_DELTA);
    EXPECT_EQ(delta[1], tkx::CMD_CLT_UPDATE_VEHICLE_DELTA);
    EXPECT_EQ(tkx::ReadVehicleDeltaPacket(start, delta), moved);
    EXPECT_EQ(bases.at(7), moved);
    EXPECT_EQ(bases.at(30), StateOf(30, 9.0f));
}

TEST(VehicleStreams, ATeleportRebasesEveryReceiverButTheOwner)
{
    constexpr ai::ObjId owner = 2, other = 3, empty = 4;
    tkx::NetVehicleMemory memory = {{owner, {}}, {other, {{8, StateOf(8, 1.0f)}}}, {empty, {}}};
    const NetVehicleUpdate teleported = StateOf(8, 500.0f, 400);
    tkx::RebaseTeleportedVehicle(memory, owner, 8, teleported);
    EXPECT_EQ(memory.at(owner).count(8), 0u);
    EXPECT_EQ(memory.at(other).at(8), teleported);
    EXPECT_EQ(memory.at(empty).at(8), teleported);
    const NetVehicleUpdate after = StateOf(8, 501.0f, 500);
    // The delta has to build on the teleported state, not on the older one at x = 1.0.
    const std::vector<NetPacketBytes> next = tkx::BuildVehicleBatch(memory.at(other), {{8, after}}, 5, kDelta);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_TRUE(IsDelta(next[0], teleported, after));

    // With INVALID_ID as the owner no player is passed over, so all three memories gain vehicle
    // 11.
    tkx::RebaseTeleportedVehicle(memory, ai::INVALID_ID, 11, teleported);
    for (const auto& [player, bases] : memory)
        EXPECT_EQ(bases.count(11), 1u) << player;
}

}  // namespace
