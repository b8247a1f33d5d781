// Byte layouts of the vehicle records.
#include "GameLogic/Net/NetVehiclePackets.h"

#include "Engine/net/NetByteOrder.h"
#include "GameLogic/Net/NetPacketFields.h"

namespace tkx {

namespace {

// Converts vehicle records to packed little-endian bytes at fixed offsets and back. Each Write
// gets its buffer from BeginPacket and fills in the fields from byte 2 on; each Read has
// WholePacket check the bytes first and returns nullopt when it yields null. The two methods of a
// record share no offset table, so a change of layout has to be made in both. Records with vectors
// also refuse values out of range, and the vehicle's initial state refuses too large a part count.
constexpr int32_t kDamageSourceBase = 1100;

}  // namespace

NetPacketBytes NetPacketChangeVehicleSkin::Write() const
{
    NetPacketBytes bytes = BeginPacket(PACKET_CHANGE_VEHICLE_SKIN, command);
    NetStoreLittle32(&bytes[2], playerServerId);
    bytes[6] = maskIndex;
    // The single mask byte at 6 puts the colours at the odd offsets 7, 11 and 15, without padding.
    for (size_t k = 0; k < colors.size(); ++k)
        NetStoreLittle32(&bytes[7 + 4 * k], colors[k]);
    return bytes;
}

std::optional<NetPacketChangeVehicleSkin> NetPacketChangeVehicleSkin::Read(std::span<const uint8_t> bytes)
{
    const uint8_t* at = WholePacket(bytes, PACKET_CHANGE_VEHICLE_SKIN);
    if (!at)
        return std::nullopt;
    return NetPacketChangeVehicleSkin{at[1],
                                      NetLoadLittle32(at + 2),
                                      at[6],
                                      {NetLoadLittle32(at + 7), NetLoadLittle32(at + 11), NetLoadLittle32(at + 15)}};
}

NetPacketBytes NetPacketClientInput::Write() const
{
    NetPacketBytes bytes = BeginPacket(PACKET_CLIENT_INPUT, command);
    bytes[2] = controlFlags;
    // Each NetVector has eight bytes of room: the target takes 3..10, the two angles follow at 11
    // and 13, and the vehicle position starts at 15.
    targetPoint.Store(&bytes[3]);
    NetStoreLittle16(&bytes[11], firstAngle);
    NetStoreLittle16(&bytes[13], secondAngle);
    vehiclePosition.Store(&bytes[15]);
    return bytes;
}

std::optional<NetPacketClientInput> NetPacketClientInput::Read(std::span<const uint8_t> bytes)
{
    const uint8_t* at = WholePacket(bytes, PACKET_CLIENT_INPUT);
    // The null test must stay first, as it guards the loads behind it. Checking both vectors here
    // means that a caller never receives a record with a point out of range; the angles are
    // accepted with any 16-bit value.
    if (!at || !NetVector::Load(at + 3).InRange() || !NetVector::Load(at + 15).InRange())
        return std::nullopt;
    return NetPacketClientInput{at[1], at[2], NetVector::Load(at + 3), NetLoadLittle16(at + 11),
                                NetLoadLittle16(at + 13), NetVector::Load(at + 15)};
}

NetPacketBytes NetPacketDamageVehicle::Write() const
{
    NetPacketBytes bytes = BeginPacket(PACKET_DAMAGE_VEHICLE, command);
    NetStoreLittle32(&bytes[2], vehicleServerId);
    NetStoreLittle16(&bytes[6], partSlotHash);
    NetStoreLittleFloat(&bytes[8], healthDamage);
    NetStoreLittleFloat(&bytes[12], durabilityDamage);
    // Both values share one byte: 3 and 5 travel as 0x35. The cast drops what the high value has
    // above four bits and the mask does so for the low one, so neither changes the other.
    bytes[16] = static_cast<uint8_t>((highNibble << 4) | (lowNibble & 0x0F));
    // A source of 1098 travels as 2, and Read gets 1098 back from 1100 - 2. A source of 844 gives
    // 256, which wraps to 0 and would arrive as 1100.
    bytes[17] = static_cast<uint8_t>(kDamageSourceBase - source);
    return bytes;
}

std::optional<NetPacketDamageVehicle> NetPacketDamageVehicle::Read(std::span<const uint8_t> bytes)
{
    const uint8_t* at = WholePacket(bytes, PACKET_DAMAGE_VEHICLE);
    if (!at)
        return std::nullopt;
    return NetPacketDamageVehicle{at[1],
                                  NetLoadLittle32(at + 2),
                                  NetLoadLittle16(at + 6),
                                  NetLoadLittleFloat(at + 8),
                                  NetLoadLittleFloat(at + 12),
                                  static_cast<uint8_t>(at[16] >> 4),
                                  static_cast<uint8_t>(at[16] & 0x0F),
                                  kDamageSourceBase - at[17]};
}

bool NetPacketHealVehicle::SetPart(const CStr& partName)
{
    // The index of the name is stored as the part, so the order must match the Part enumeration.
    static const char* const kPartNames[] = {"CHASSIS", "CABIN", "BASKET"};
    for (uint8_t k = 0; k < 3; ++k) {
        if (partName == kPartNames[k]) {
            part = k;
            return true;
        }
    }
    return false;
}

NetPacketBytes NetPacketHealVehicle::Write() const
{
    NetPacketBytes bytes = BeginPacket(PACKET_HEAL_VEHICLE, command);
    NetStoreLittle32(&bytes[2], vehicleServerId);
    bytes[6] = part;
    // The second value comes first on the wire, opposite to the order of the fields. Read makes up
    // for it by loading offset 11 into firstValue and offset 7 into secondValue.
    NetStoreLittleFloat(&bytes[7], secondValue);
    NetStoreLittleFloat(&bytes[11], firstValue);
    return bytes;
}

std::optional<NetPacketHealVehicle> NetPacketHealVehicle::Read(std::span<const uint8_t> bytes)
{
    const uint8_t* at = WholePacket(bytes, PACKET_HEAL_VEHICLE);
    if (!at)
        return std::nullopt;
    return NetPacketHealVehicle{at[1], NetLoadLittle32(at + 2), at[6], NetLoadLittleFloat(at + 11),
                                NetLoadLittleFloat(at + 7)};
}

NetPacketBytes NetPacketInitVehicle::Write() const
{
    NetPacketBytes bytes = BeginPacket(PACKET_INIT_VEHICLE, command);
    NetStoreLittle32(&bytes[2], vehicleServerId);
    bytes[6] = numParts;
    // All seven entries are written whatever numParts says, so the fields behind them stay in
    // place: 7 + 6 * 7 = 49 is the chassis health. An entry is a two-byte hash and a four-byte
    // float, so entry 1 has them at 13 and 15.
    for (int i = 0; i < kMaxParts; ++i) {
        NetStoreLittle16(&bytes[7 + 6 * i], parts[i].slotHash);
        NetStoreLittleFloat(&bytes[9 + 6 * i], parts[i].durability);
    }
    NetStoreLittleFloat(&bytes[49], chassisHealth);
    bytes[53] = brokenWheels;
    return bytes;
}

std::optional<NetPacketInitVehicle> NetPacketInitVehicle::Read(std::span<const uint8_t> bytes)
{
    const uint8_t* at = WholePacket(bytes, PACKET_INIT_VEHICLE);
    // A larger count would lead a loop over numParts past the end of the parts array. A smaller
    // one is no reason to shorten the read, as the unused entries are present too.
    if (!at || at[6] > kMaxParts)
        return std::nullopt;
    NetPacketInitVehicle packet;
    packet.command = at[1];
    packet.vehicleServerId = NetLoadLittle32(at + 2);
    packet.numParts = at[6];
    for (int i = 0; i < kMaxParts; ++i)
        packet.parts[i] = {NetLoadLittle16(at + 7 + 6 * i), NetLoadLittleFloat(at + 9 + 6 * i)};
    packet.chassisHealth = NetLoadLittleFloat(at + 49);
    packet.brokenWheels = at[53];
    return packet;
}

NetPacketBytes NetPacketUpdateWeapon::Write() const
{
    NetPacketBytes bytes = BeginPacket(PACKET_UPDATE_WEAPON, command);
    NetStoreLittle32(&bytes[2], time);
    NetStoreLittle32(&bytes[6], playerServerId);
    // The fire flag takes the top bit of the buttons: mask 0x0005 with fire set travels as 0x8005.
    // Masking first keeps a stray bit 15 in fireMask from arriving as the flag.
    NetStoreLittle16(&bytes[10], static_cast<uint16_t>((fireMask & kFireMaskBits) | (fire ? kFireFlagBit : 0)));
    return bytes;
}

std::optional<NetPacketUpdateWeapon> NetPacketUpdateWeapon::Read(std::span<const uint8_t> bytes)
{
    const uint8_t* at = WholePacket(bytes, PACKET_UPDATE_WEAPON);
    if (!at)
        return std::nullopt;
    const uint16_t buttons = NetLoadLittle16(at + 10);
    return NetPacketUpdateWeapon{at[1], NetLoadLittle32(at + 2), NetLoadLittle32(at + 6),
                                 static_cast<uint16_t>(buttons & kFireMaskBits), (buttons & kFireFlagBit) != 0};
}

NetPacketBytes NetPacketReplaceVehiclePart::Write() const
{
    NetPacketBytes bytes = BeginPacket(PACKET_REPLACE_VEHICLE_PART, command);
    NetStoreLittle32(&bytes[2], oldPrototypeIndex);
    NetStoreLittle32(&bytes[6], newPrototypeIndex);
    NetStoreLittle32(&bytes[10], vehicleServerId);
    NetStoreLittle16(&bytes[14], slotHash);
    return bytes;
}

std::optional<NetPacketReplaceVehiclePart> NetPacketReplaceVehiclePart::Read(std::span<const uint8_t> bytes)
{
    const uint8_t* at = WholePacket(bytes, PACKET_REPLACE_VEHICLE_PART);
    if (!at)
        return std::nullopt;
    // The values are assigned by position, so they must follow the declaration order of the
    // struct. The three 32-bit fields have the same type, and the compiler would not notice two of
    // them swapped.
    return NetPacketReplaceVehiclePart{at[1], NetLoadLittle32(at + 2), NetLoadLittle32(at + 6),
                                       NetLoadLittle32(at + 10), NetLoadLittle16(at + 14)};
}

NetPacketBytes NetPacketCreateShell::Write() const
{
    NetPacketBytes bytes = BeginPacket(PACKET_CREATE_SHELL, command);
    NetStoreLittle16(&bytes[2], gunSlotHash);
    position.Store(&bytes[4]);
    direction.Store(&bytes[12]);
    return bytes;
}

std::optional<NetPacketCreateShell> NetPacketCreateShell::Read(std::span<const uint8_t> bytes)
{
    const uint8_t* at = WholePacket(bytes, PACKET_CREATE_SHELL);
    // The direction has to pass the same range test as the position, and one bad vector refuses
    // the whole shell.
    if (!at || !NetVector::Load(at + 4).InRange() || !NetVector::Load(at + 12).InRange())
        return std::nullopt;
    return NetPacketCreateShell{at[1], NetLoadLittle16(at + 2), NetVector::Load(at + 4), NetVector::Load(at + 12)};
}

}  // namespace tkx
