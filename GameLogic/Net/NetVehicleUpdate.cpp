// Vehicle update records: defaults, unpacking into snapshots and the two delta forms.
#include "GameLogic/Net/NetVehicleUpdate.h"

#include "Core/Log.h"
#include "Core/console/IConsole.h"
#include "Engine/EngineConsole.h"
#include "Engine/net/BitStream.h"
#include "Engine/net/NetByteOrder.h"
#include "Engine/net/NetQuantized.h"
#include "GameLogic/Net/NetPacketFields.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"

#include <algorithm>

namespace tkx {

namespace {

// Codes vehicle state as a fixed byte record and as the difference between two such records. A
// sender passes its base and the new record to BuildVehicleDeltaPacket, which tries the bit stream
// first and falls back to a byte-wise record. A receiver calls PeekVehicleDeltaId to learn whose
// base it needs, then ReadVehicleDeltaPacket to rebuild the record, and UnpackVehicleUpdate to get
// usable values. Both ends must hold the same base, and WriteVehicleDelta and ReadVehicleDelta
// must keep the same field order and widths, since the stream carries no field tags.
constexpr int kMaxDeltaStreamBytes = 84;
constexpr int kContainerHeaderBytes = 3;
// The gear byte holds two things: gear 3 with the teleport flag is 0x13.
constexpr uint8_t kGearBits = 0x0F;
constexpr uint8_t kTeleportBit = 0x10;

// Codes count consecutive 16-bit words from offset: one 0 bit for an unchanged word, else a 1 bit
// and the 16-bit difference. The difference wraps, so 65530 to 4 is sent as 10, and the reader's
// wrapping addition gives 4 again.
void WriteDelta16(const NetVehicleUpdate& base, const NetVehicleUpdate& next, int offset, int count, IBitStream& out)
{
    for (int i = 0; i < count; ++i) {
        const int at = offset + 2 * i;
        const uint16_t b = NetLoadLittle16(&base[at]);
        const uint16_t n = NetLoadLittle16(&next[at]);
        if (b == n) {
            out.Write0();
        } else {
            out.Write1();
            out.Write(static_cast<uint16_t>(n - b));
        }
    }
}

// ReadBitUnchecked does not test for the end of the stream, so the test is made here; false means
// that no bits are left.
bool ReadFlag(IBitStream& in, bool& bit)
{
    if (in.GetNumberOfUnreadBits() < 1)
        return false;
    bit = in.ReadBitUnchecked();
    return true;
}

// Mirror of WriteDelta16. An unchanged word leaves delta at 0, so the base's word is stored. On
// false, the words before the failing one have already been written to result.
bool ReadDelta16(const NetVehicleUpdate& base, int offset, int count, IBitStream& in, NetVehicleUpdate& result)
{
    for (int i = 0; i < count; ++i) {
        const int at = offset + 2 * i;
        bool changed = false;
        uint16_t delta = 0;
        if (!ReadFlag(in, changed) || (changed && !in.Read(delta)))
            return false;
        NetStoreLittle16(&result[at], static_cast<uint16_t>(NetLoadLittle16(&base[at]) + delta));
    }
    return true;
}

void ReportBadField(const char* field, int value)
{
    const CStr text = CStr("Invalid ") + field + " in delta packet! " + CStr(value);
    LogLine(LOG_ERROR, CStr("net: ") + text);
    if (IConsole* console = EngineConsole())
        console->Print(CStr("net_err: ") + text + "\n");
}

}  // namespace

// The fields fill all 85 bytes without gaps; the delta code relies on neighbouring fields
// touching, so a moved offset changes the deltas as well.
NetVehicleUpdate NetPacketUpdateVehicle::Write() const
{
    NetVehicleUpdate update{};
    update[0] = PACKET_UPDATE_VEHICLE;
    update[1] = command;
    NetStoreLittle32(&update[kUpdateTime], time);
    NetStoreLittle32(&update[kUpdateVehicleId], vehicleServerId);
    position.Store(&update[kUpdatePosition]);
    rotation.Store(&update[kUpdateRotation]);
    update[kUpdateFlags] = controlFlags;
    linearVelocity.Store(&update[kUpdateLinearVelocity]);
    angularVelocity.Store(&update[kUpdateAngularVelocity]);
    update[kUpdateGear] = static_cast<uint8_t>((gear & kGearBits) | (teleporting ? kTeleportBit : 0));
    aimPoint.Store(&update[kUpdateAimPoint]);
    for (size_t k = 0; k < gunAngles.size(); ++k)
        NetStoreLittle16(&update[kUpdateGunAngles + 2 * k], gunAngles[k]);
    for (size_t i = 0; i < guns.size(); ++i) {
        uint8_t* gun = &update[kUpdateGuns + 3 * i];
        gun[0] = guns[i].index;
        gun[1] = guns[i].chargeState;
        gun[2] = guns[i].shellsInCharge;
    }
    for (size_t j = 0; j < wheelOffsets.size(); ++j)
        NetStoreLittle16(&update[kUpdateWheels + 2 * j], wheelOffsets[j]);
    return update;
}

// Reverses Write. Nothing comes back when WholePacket yields no pointer or a vector is out of
// range.
std::optional<NetPacketUpdateVehicle> NetPacketUpdateVehicle::Read(std::span<const uint8_t> bytes)
{
    const uint8_t* at = WholePacket(bytes, PACKET_UPDATE_VEHICLE);
    if (!at)
        return std::nullopt;
    NetPacketUpdateVehicle packet;
    packet.command = at[1];
    packet.time = NetLoadLittle32(at + kUpdateTime);
    packet.vehicleServerId = NetLoadLittle32(at + kUpdateVehicleId);
    packet.position = NetVector::Load(at + kUpdatePosition);
    packet.rotation = NetQuaternion::Load(at + kUpdateRotation);
    packet.controlFlags = at[kUpdateFlags];
    packet.linearVelocity = NetVector::Load(at + kUpdateLinearVelocity);
    packet.angularVelocity = NetVector::Load(at + kUpdateAngularVelocity);
    packet.gear = at[kUpdateGear] & kGearBits;
    packet.teleporting = (at[kUpdateGear] & kTeleportBit) != 0;
    packet.aimPoint = NetVector::Load(at + kUpdateAimPoint);
    for (size_t k = 0; k < packet.gunAngles.size(); ++k)
        packet.gunAngles[k] = NetLoadLittle16(at + kUpdateGunAngles + 2 * k);
    for (size_t i = 0; i < packet.guns.size(); ++i) {
        const uint8_t* gun = at + kUpdateGuns + 3 * i;
        packet.guns[i] = {gun[0], gun[1], gun[2]};
    }
    for (size_t j = 0; j < packet.wheelOffsets.size(); ++j)
        packet.wheelOffsets[j] = NetLoadLittle16(at + kUpdateWheels + 2 * j);
    // Gear and gun indices are not judged here; UnpackVehicleUpdate checks them, where the gun
    // lists are at hand.
    const bool inRange = packet.position.InRange() && packet.linearVelocity.InRange() &&
                         packet.angularVelocity.InRange() && packet.aimPoint.InRange();
    return inRange ? std::optional(packet) : std::nullopt;
}

NetVehicleUpdate MakeDefaultVehicleUpdate(uint8_t command)
{
    NetPacketUpdateVehicle packet;
    packet.command = command;
    return packet.Write();
}

// Works straight on the bytes and overwrites each field of the snapshot that it decodes, except a
// refused gear or gun index, which keeps what the caller passed in. The teleport bit is masked off
// the gear and not handed on.
void UnpackVehicleUpdate(const NetVehicleUpdate& update, const NetGunSlotPrototypes& guns, ai::VehicleNetState& state)
{
    state.time = static_cast<int32_t>(NetLoadLittle32(&update[kUpdateTime]));
    state.position = NetVector::Load(&update[kUpdatePosition]).ToVector();
    state.rotation = NetQuaternion::Load(&update[kUpdateRotation]).ToQuaternion();
    state.controlFlags = update[kUpdateFlags];
    state.linearVelocity = NetVector::Load(&update[kUpdateLinearVelocity]).ToVector();
    state.angularVelocity = NetVector::Load(&update[kUpdateAngularVelocity]).ToVector();
    // A gear beyond the gearbox leaves the state's first gear.
    if (const uint8_t gear = update[kUpdateGear] & kGearBits; gear < ai::kGearCount)
        state.currentGear = gear;
    else
        ReportBadField("gear", gear);
    state.aimPoint = NetVector::Load(&update[kUpdateAimPoint]).ToVector();
    for (int i = 0; i < ai::kNetGunSlots; ++i) {
        // Each slot takes four bytes of angles, yaw before pitch: slot 1 has its yaw at byte 56
        // and its pitch at 58.
        state.gunAngles[i].yaw = DecodeAngle16(NetLoadLittle16(&update[kUpdateGunAngles + 4 * i]));
        state.gunAngles[i].pitch = DecodeAngle16(NetLoadLittle16(&update[kUpdateGunAngles + 4 * i + 2]));
        const uint8_t* gun = &update[kUpdateGuns + 3 * i];
        // Tested before the list lookup, so that an empty slot is not reported as a bad index.
        if (gun[0] == kNoGunIndex)
            state.guns[i].prototypeId = -1;
        else if (gun[0] < guns[i].size())
            state.guns[i].prototypeId = guns[i][gun[0]];
        else
            ReportBadField("gun id", gun[0]);
        state.guns[i].chargeState = gun[1];
        state.guns[i].shellsInCharge = gun[2];
    }
    for (int j = 0; j < ai::kNetWheels; ++j)
        state.wheelTravel[j] = DecodeUnit16(NetLoadLittle16(&update[kUpdateWheels + 2 * j]));
}

// The kind and command bytes are not written, so the rebuilt record keeps those of the base. With
// nothing changed but the time, the stream takes 108 bits: 64 for time and id, and 44 single
// flags.
void WriteVehicleDelta(const NetVehicleUpdate& base, const NetVehicleUpdate& next, IBitStream& out)
{
    // The time goes as a wrapping difference: base 1000 and next 1050 give 50.
    out.Write(static_cast<uint32_t>(NetLoadLittle32(&next[kUpdateTime]) - NetLoadLittle32(&base[kUpdateTime])));
    // The id goes whole, not as a difference, because the receiver needs it to find the base;
    // PeekVehicleDeltaId reads it at this place in the stream.
    out.Write(NetLoadLittle32(&next[kUpdateVehicleId]));
    // Eight words cover position and rotation together, bytes 10 to 25.
    WriteDelta16(base, next, kUpdatePosition, 8, out);
    if (base[kUpdateFlags] == next[kUpdateFlags]) {
        out.Write0();
    } else {
        out.Write1();
        out.WriteBits(&next[kUpdateFlags], 4);
    }
    // Again two fields in one run: linear and angular velocity, bytes 27 to 42.
    WriteDelta16(base, next, kUpdateLinearVelocity, 8, out);
    const uint8_t gear = next[kUpdateGear] & kGearBits;
    // Compared without the teleport bit, so that a teleport alone does not resend the gear.
    if ((base[kUpdateGear] & kGearBits) == gear) {
        out.Write0();
    } else {
        out.Write1();
        out.Write(static_cast<uint32_t>(gear));
    }
    // Sent as it is each time, not compared with the base.
    out.Write((next[kUpdateGear] & kTeleportBit) != 0);
    WriteDelta16(base, next, kUpdateAimPoint, 4, out);
    WriteDelta16(base, next, kUpdateGunAngles, 6, out);
    for (int i = 0; i < ai::kNetGunSlots; ++i) {
        const int at = kUpdateGuns + 3 * i;
        if (base[at] == next[at]) {
            out.Write0();
        } else {
            out.Write1();
            // Four bytes go out although the reader keeps only the first, the index. For slot 2
            // they are bytes 70 to 73, reaching into the first wheel offset but still inside the
            // record.
            out.WriteBytes(&next[at], 4);
        }
        // The charge state shrinks to one bit, so any non-zero state arrives as 1.
        out.Write(next[at + 1] != 0);
        if (base[at + 2] == next[at + 2]) {
            out.Write0();
        } else {
            out.Write1();
            out.Write(next[at + 2]);
        }
    }
    WriteDelta16(base, next, kUpdateWheels, 6, out);
}

// Starts from a copy of the base, so a field flagged as unchanged needs no work. The reads must
// follow WriteVehicleDelta step by step: one bit too many or too few would shift everything after
// it.
bool ReadVehicleDelta(const NetVehicleUpdate& base, IBitStream& in, NetVehicleUpdate& result)
{
    result = base;
    uint32_t time = 0, id = 0;
    if (!in.Read(time) || !in.Read(id))
        return false;
    NetStoreLittle32(&result[kUpdateTime], time + NetLoadLittle32(&base[kUpdateTime]));
    NetStoreLittle32(&result[kUpdateVehicleId], id);
    if (!ReadDelta16(base, kUpdatePosition, 8, in, result))
        return false;
    bool changed = false;
    if (!ReadFlag(in, changed))
        return false;
    if (changed) {
        uint8_t flags = 0;
        if (!in.ReadBits(&flags, 4))
            return false;
        result[kUpdateFlags] = flags;
    }
    if (!ReadDelta16(base, kUpdateLinearVelocity, 8, in, result) || !ReadFlag(in, changed))
        return false;
    // The base's teleport bit is dropped here; the flag in this stream alone decides it, so a
    // teleport does not carry over into later updates.
    uint8_t gear = base[kUpdateGear] & kGearBits;
    if (changed) {
        uint32_t word = 0;
        if (!in.Read(word))
            return false;
        gear = static_cast<uint8_t>(word & kGearBits);
    }
    bool teleporting = false;
    if (!ReadFlag(in, teleporting))
        return false;
    result[kUpdateGear] = static_cast<uint8_t>(gear | (teleporting ? kTeleportBit : 0));
    if (!ReadDelta16(base, kUpdateAimPoint, 4, in, result) || !ReadDelta16(base, kUpdateGunAngles, 6, in, result))
        return false;
    for (int i = 0; i < ai::kNetGunSlots; ++i) {
        const int at = kUpdateGuns + 3 * i;
        if (!ReadFlag(in, changed))
            return false;
        if (changed) {
            // Takes in all four bytes that the writer sent for a changed index, to stay in step
            // with the stream.
            uint8_t word[4];
            if (!in.ReadBytes(word, 4))
                return false;
            result[at] = word[0];
        }
        bool charging = false;
        if (!ReadFlag(in, charging) || !ReadFlag(in, changed))
            return false;
        result[at + 1] = charging ? 1 : 0;
        uint8_t shells = base[at + 2];
        if (changed && !in.Read(shells))
            return false;
        result[at + 2] = shells;
    }
    return ReadDelta16(base, kUpdateWheels, 6, in, result);
}

NetPacketBytes BuildVehicleDeltaPacket(const NetVehicleUpdate& base, const NetVehicleUpdate& next, uint8_t command)
{
    BitStream body;
    WriteVehicleDelta(base, next, body);
    const int bytes = kContainerHeaderBytes + body.GetNumberOfBytesUsed();
    // The limit counts the header: a body of 81 bytes gives 84 and fits, one of 82 gives 85 and
    // goes as the byte-wise record.
    if (bytes <= kMaxDeltaStreamBytes) {
        // The third byte is the body's length without the header, at most 81 here.
        NetPacketBytes packet = {PACKET_SMALL_CONTAINER, command, static_cast<uint8_t>(bytes - kContainerHeaderBytes)};
        packet.insert(packet.end(), body.GetData(), body.GetData() + body.GetNumberOfBytesUsed());
        return packet;
    }
    NetVehicleUpdate delta = MakeDefaultVehicleUpdate(command);
    MakePacketDelta(base, next, delta);
    // The plain id replaces whatever the difference left there, so that the receiver can read it
    // before it knows the base.
    std::copy_n(&next[kUpdateVehicleId], 4, &delta[kUpdateVehicleId]);
    return NetPacketBytes(delta.begin(), delta.end());
}

// Handles both delta forms without needing a base, since each carries the vehicle's id undiffed.
std::optional<uint32_t> PeekVehicleDeltaId(std::span<const uint8_t> packet)
{
    const size_t size = GetPacketSize(packet);
    if (size == 0 || packet.size() < size)
        return std::nullopt;
    if (packet[0] == PACKET_UPDATE_VEHICLE)
        return NetLoadLittle32(&packet[kUpdateVehicleId]);
    // The body must hold at least the four bytes of time and the four of id.
    if (packet[0] != PACKET_SMALL_CONTAINER || packet[2] < 8)
        return std::nullopt;
    return NetLoadLittle32(&packet[kContainerHeaderBytes + 4]);
}

// The base must be the one for the vehicle that PeekVehicleDeltaId names. It is not changed; the
// caller gets a new record.
std::optional<NetVehicleUpdate> ReadVehicleDeltaPacket(const NetVehicleUpdate& base, std::span<const uint8_t> packet)
{
    const size_t size = GetPacketSize(packet);
    if (size == 0 || packet.size() < size)
        return std::nullopt;
    NetVehicleUpdate result = base;
    if (packet[0] == PACKET_UPDATE_VEHICLE) {
        ApplyPacketDelta(base, packet.first(kVehicleUpdateSize), result);
        // The id travelled whole, so it is copied over the result and not added to the base's id.
        std::copy_n(&packet[kUpdateVehicleId], 4, &result[kUpdateVehicleId]);
        return result;
    }
    if (packet[0] != PACKET_SMALL_CONTAINER)
        return std::nullopt;
    BitStream in;
    // The length is given in bits: a body of 14 bytes makes 112. Padding after the last field is
    // simply left unread.
    in.SetData(packet.data() + kContainerHeaderBytes, 8 * packet[2]);
    if (!ReadVehicleDelta(base, in, result))
        return std::nullopt;
    return result;
}

}  // namespace tkx
