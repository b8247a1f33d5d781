// Any bytes to every game packet reader and to the vehicle delta reader, over the default base and
// over a base taken from the input. A delta that reads, written again and read back, gives the same
// time, vehicle id, vectors, rotation, angles and wheels (the bit form keeps only the low four
// bits of the flags, the gear byte's gear and teleport bits and a charge state of 0 or 1).
#include "GameLogic/Net/NetPackets.h"
#include "GameLogic/Net/NetVehicleUpdate.h"

#include <algorithm>
#include <cstdlib>

namespace {

void CheckDelta(const tkx::NetVehicleUpdate& base, std::span<const uint8_t> packet)
{
    const auto result = tkx::ReadVehicleDeltaPacket(base, packet);
    tkx::PeekVehicleDeltaId(packet);
    if (!result)
        return;
    const tkx::NetPacketBytes again = tkx::BuildVehicleDeltaPacket(base, *result, tkx::CMD_SRV_UPDATE_VEHICLE_DELTA);
    const auto reread = tkx::ReadVehicleDeltaPacket(base, again);
    if (tkx::GetPacketSize(again) != again.size() || !reread)
        std::abort();
    const auto same = [&](int from, int to) { return std::equal(&(*reread)[from], &(*reread)[to], &(*result)[from]); };
    if (!same(tkx::kUpdateTime, tkx::kUpdateFlags) || !same(tkx::kUpdateLinearVelocity, tkx::kUpdateGear) ||
        !same(tkx::kUpdateAimPoint, tkx::kUpdateGuns) || !same(tkx::kUpdateWheels, tkx::kVehicleUpdateSize))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> packet(data, size);
    tkx::GetPacketKindName(size ? data[0] : 0);
    tkx::GetPacketCommandName(size > 1 ? data[1] : 0);
    platform::CodePageInfo cp1251, utf8{65001, 4, "UTF-8"};
    platform::GetCodePageInfo(1251, cp1251);
    tkx::NetPacketSimple::Read(packet);
    tkx::NetPacketSessionInit::Read(packet);
    tkx::NetPacketText::Read(packet);
    tkx::NetPacketTimeSync::Read(packet);
    tkx::NetPacketInitGame::Read(packet);
    tkx::NetPacketJoinGame::Read(packet, cp1251);
    tkx::NetPacketJoinGame::Read(packet, utf8);
    tkx::NetPacketDeleteObject::Read(packet);
    tkx::NetPacketJoinTeam::Read(packet);
    tkx::NetPacketGameStats::Read(packet);

    CheckDelta(tkx::MakeDefaultVehicleUpdate(), packet);
    if (size > tkx::kVehicleUpdateSize) {
        tkx::NetVehicleUpdate base = tkx::MakeDefaultVehicleUpdate();
        std::copy_n(data + 2, tkx::kVehicleUpdateSize - 2, base.begin() + 2);
        CheckDelta(base, packet.subspan(tkx::kVehicleUpdateSize));
    }
    return 0;
}
