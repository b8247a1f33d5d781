// Any bytes to every game packet reader and to the vehicle delta reader, over the default base and
// over a base taken from the input. A packet size never exceeds the bytes, and a delta that reads
// rebuilds the same update when it is written again and read back.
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
    if (tkx::GetPacketSize(again) != again.size() || tkx::ReadVehicleDeltaPacket(base, again) != result)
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
