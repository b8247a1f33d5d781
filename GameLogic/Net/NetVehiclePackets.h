// Wire records about vehicles other than their motion updates: skins, a client's control input,
// damage and repairs, the parts' state when a vehicle appears, weapon fire buttons, a part
// replaced in a slot, a shell fired. Parts and gun slots are named by their part-slot hash
// (GetPartSlotHash). Same Write/Read rules as NetPackets.h.
#pragma once
#include "GameLogic/Net/NetPackets.h"

namespace tkx {

struct NetPacketChangeVehicleSkin {
    uint8_t command = CMD_SRV_CHANGE_VEHICLE_SKIN;
    uint32_t playerServerId = 0;
    uint8_t maskIndex = 0;
    std::array<uint32_t, 3> colors{};

    NetPacketBytes Write() const;
    static std::optional<NetPacketChangeVehicleSkin> Read(std::span<const uint8_t> bytes);
};

// The angles are Angle16 steps.
struct NetPacketClientInput {
    uint8_t command = CMD_CLT_INPUT;
    uint8_t controlFlags = 0;
    NetVector targetPoint;
    uint16_t firstAngle = 0x7FFF;
    uint16_t secondAngle = 0x7FFF;
    NetVector vehiclePosition;

    NetPacketBytes Write() const;
    static std::optional<NetPacketClientInput> Read(std::span<const uint8_t> bytes);
};

struct NetPacketDamageVehicle {
    uint8_t command = CMD_SRV_DAMAGE_VEHICLE;
    uint32_t vehicleServerId = 0;
    uint16_t partSlotHash = 0;
    float healthDamage = 0.0f;
    float durabilityDamage = 0.0f;
    // The two 4-bit values of the vehicle's last-damage record.
    uint8_t highNibble = 0;
    uint8_t lowNibble = 0;
    // Travels as (1100 - source) modulo 256, so 845..1100 arrive unchanged.
    int32_t source = 0;

    NetPacketBytes Write() const;
    static std::optional<NetPacketDamageVehicle> Read(std::span<const uint8_t> bytes);
};

struct NetPacketHealVehicle {
    enum Part : uint8_t { kChassis, kCabin, kBasket };

    uint8_t command = CMD_SRV_HEAL_VEHICLE;
    uint32_t vehicleServerId = 0;
    uint8_t part = kChassis;
    // The chassis' Health and Fuel; the durability of the other parts.
    float firstValue = 0.0f;
    float secondValue = 0.0f;

    // "CHASSIS", "CABIN" or "BASKET" into part; false, part unchanged, for any other name.
    bool SetPart(const CStr& partName);

    NetPacketBytes Write() const;
    static std::optional<NetPacketHealVehicle> Read(std::span<const uint8_t> bytes);
};

struct NetPacketInitVehicle {
    static constexpr int kMaxParts = 7;

    struct Part {
        uint16_t slotHash = 0;
        float durability = 0.0f;
    };

    uint8_t command = CMD_SRV_INIT_VEHICLE;
    uint32_t vehicleServerId = 0;
    uint8_t numParts = 0;
    std::array<Part, kMaxParts> parts{};
    float chassisHealth = 0.0f;
    // Bit j set when wheel j is broken off.
    uint8_t brokenWheels = 0;

    NetPacketBytes Write() const;
    // A part count above seven is refused.
    static std::optional<NetPacketInitVehicle> Read(std::span<const uint8_t> bytes);
};

struct NetPacketUpdateWeapon {
    static constexpr uint16_t kFireMaskBits = 0x7FFF;
    static constexpr uint16_t kFireFlagBit = 0x8000;

    uint8_t command = CMD_CLT_UPDATE_WEAPON;
    uint32_t time = 0;
    uint32_t playerServerId = 0;
    // The weapon groups' fire buttons (15 bits) and the group manager's fire flag.
    uint16_t fireMask = 0;
    bool fire = false;

    NetPacketBytes Write() const;
    static std::optional<NetPacketUpdateWeapon> Read(std::span<const uint8_t> bytes);
};

struct NetPacketReplaceVehiclePart {
    uint8_t command = CMD_SRV_REPLACE_VEHICLE_PART;
    // Informative only: the receiver does not use it.
    uint32_t oldPrototypeIndex = kNetNoId;
    // kNetNoId empties the slot.
    uint32_t newPrototypeIndex = kNetNoId;
    uint32_t vehicleServerId = 0;
    uint16_t slotHash = 0;

    NetPacketBytes Write() const;
    static std::optional<NetPacketReplaceVehiclePart> Read(std::span<const uint8_t> bytes);
};

struct NetPacketCreateShell {
    uint8_t command = CMD_CLT_CREATE_SHELL;
    uint16_t gunSlotHash = 0;
    NetVector position;
    NetVector direction;

    NetPacketBytes Write() const;
    static std::optional<NetPacketCreateShell> Read(std::span<const uint8_t> bytes);
};

}  // namespace tkx
