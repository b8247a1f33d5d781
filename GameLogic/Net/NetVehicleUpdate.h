// The 85-byte vehicle update record (kind PACKET_UPDATE_VEHICLE) and its delta coding. An update
// is kept as its wire bytes: each side holds the last update exchanged for a vehicle as the base
// of the next delta. The delta travels as a bit stream in a small container; where that stream
// would exceed 84 bytes, as the byte-wise difference in an update record instead.
#pragma once
#include "Engine/net/IBitStream.h"
#include "GameLogic/Net/NetPackets.h"
#include "GameLogic/Objects/VehicleNetState.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tkx {

constexpr int kVehicleUpdateSize = 85;
// A gun slot's index byte for an empty slot.
constexpr uint8_t kNoGunIndex = 255;

using NetVehicleUpdate = std::array<uint8_t, kVehicleUpdateSize>;
// For each multiplayer gun slot, the prototype ids of the slot's gun list, in its order.
using NetGunSlotPrototypes = std::array<std::vector<int32_t>, ai::kNetGunSlots>;

// Byte offsets of the update's fields.
enum NetVehicleUpdateOffset : int {
    kUpdateTime = 2,
    kUpdateVehicleId = 6,
    kUpdatePosition = 10,
    kUpdateRotation = 18,
    kUpdateFlags = 26,
    kUpdateLinearVelocity = 27,
    kUpdateAngularVelocity = 35,
    kUpdateGear = 43,
    kUpdateAimPoint = 44,
    kUpdateGunAngles = 52,
    kUpdateGuns = 64,
    kUpdateWheels = 73,
};

// The update's fields as values; the quantised ones as they travel. The default is time 0,
// vehicle -1, zero vectors, the identity rotation and everything else 0.
struct NetPacketUpdateVehicle {
    struct Gun {
        // Position in the slot's gun list; kNoGunIndex for none.
        uint8_t index = 0;
        // 0 charged, 1 recharging.
        uint8_t chargeState = 0;
        uint8_t shellsInCharge = 0;
    };

    uint8_t command = CMD_SRV_UPDATE_VEHICLE;
    uint32_t time = 0;
    uint32_t vehicleServerId = kNetNoId;
    NetVector position;
    NetQuaternion rotation;
    uint8_t controlFlags = 0;
    NetVector linearVelocity;
    NetVector angularVelocity;
    // 0..15.
    uint8_t gear = 0;
    bool teleporting = false;
    NetVector aimPoint;
    // Yaw and pitch of slots 0, 1 and 2, as Angle16 steps.
    std::array<uint16_t, 2 * ai::kNetGunSlots> gunAngles{};
    std::array<Gun, ai::kNetGunSlots> guns{};
    // Unit16 steps.
    std::array<uint16_t, ai::kNetWheels> wheelOffsets{};

    NetVehicleUpdate Write() const;
    static std::optional<NetPacketUpdateVehicle> Read(std::span<const uint8_t> bytes);
};

// The default record's bytes.
NetVehicleUpdate MakeDefaultVehicleUpdate(uint8_t command = CMD_SRV_UPDATE_VEHICLE);

// Decodes an update into a snapshot. A gun index beyond its slot's list is logged and leaves the
// slot's prototype id as the snapshot held it.
void UnpackVehicleUpdate(const NetVehicleUpdate& update, const NetGunSlotPrototypes& guns, ai::VehicleNetState& state);

// Appends the delta's fields (everything after the container's three header bytes).
void WriteVehicleDelta(const NetVehicleUpdate& base, const NetVehicleUpdate& next, IBitStream& out);
// Builds result from base and the fields; false, result unspecified, when the stream runs out.
bool ReadVehicleDelta(const NetVehicleUpdate& base, IBitStream& in, NetVehicleUpdate& result);

// The packet that carries next as a delta of base under the delta command: the small container,
// or the byte-wise form when the bit stream would exceed 84 bytes.
NetPacketBytes BuildVehicleDeltaPacket(const NetVehicleUpdate& base, const NetVehicleUpdate& next, uint8_t command);
// The vehicle server id that a delta packet names; nothing for a malformed packet.
std::optional<uint32_t> PeekVehicleDeltaId(std::span<const uint8_t> packet);
// The update a delta packet of either form builds on base; nothing for a packet of another kind,
// one shorter than its size or a bit stream that runs out.
std::optional<NetVehicleUpdate> ReadVehicleDeltaPacket(const NetVehicleUpdate& base, std::span<const uint8_t> packet);

}  // namespace tkx
