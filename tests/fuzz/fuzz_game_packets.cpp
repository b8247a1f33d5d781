// Any bytes to every game packet reader, the LAN locator records' readers and the vehicle delta
// reader, over the default base and over a base taken from the input. A vehicle update that reads
// unpacks into a snapshot of a gear within the gearbox. A delta that reads, written
// again and read back, gives the same time, vehicle id, vectors, rotation, angles and wheels (the
// bit form keeps only the low four bits of the flags, the gear byte's gear and teleport bits and a
// charge state of 0 or 1).
#include "GameLogic/Net/NetLocatorRecords.h"
#include "GameLogic/Net/NetObjectPackets.h"
#include "GameLogic/Net/NetPackets.h"
#include "GameLogic/Net/NetVehiclePackets.h"
#include "GameLogic/Net/NetVehicleUpdate.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/VehicleNetState.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A record that reads is written again: the writers take any values a reader gives.
template <class Record> void Read(std::span<const uint8_t> packet)
{
    if (const auto record = Record::Read(packet))
        record->Write();
}

template <class Record> void Read(std::span<const uint8_t> packet, const platform::CodePageInfo& codePage)
{
    if (const auto record = Record::Read(packet, codePage))
        record->Write(codePage);
}

void CheckUnpacked(std::span<const uint8_t> packet)
{
    const auto update = tkx::NetPacketUpdateVehicle::Read(packet);
    if (!update)
        return;
    ai::VehicleNetState state;
    tkx::UnpackVehicleUpdate(update->Write(), {}, state);
    if (state.currentGear >= ai::kGearCount)
        std::abort();
}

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
    Read<tkx::NetPacketSimple>(packet);
    Read<tkx::NetPacketSessionInit>(packet);
    Read<tkx::NetPacketText>(packet);
    Read<tkx::NetPacketTimeSync>(packet);
    Read<tkx::NetPacketInitGame>(packet);
    Read<tkx::NetPacketDeleteObject>(packet);
    Read<tkx::NetPacketJoinTeam>(packet);
    Read<tkx::NetPacketGameStats>(packet);
    Read<tkx::NetPacketCreateObject>(packet);
    Read<tkx::NetPacketCreatePhysicObject>(packet);
    Read<tkx::NetPacketCreateDummyObject>(packet);
    Read<tkx::NetPacketCreateEffect>(packet);
    Read<tkx::NetPacketUpdateVehicle>(packet);
    Read<tkx::NetPacketChangeVehicleSkin>(packet);
    Read<tkx::NetPacketClientInput>(packet);
    Read<tkx::NetPacketDamageVehicle>(packet);
    Read<tkx::NetPacketHealVehicle>(packet);
    Read<tkx::NetPacketInitVehicle>(packet);
    Read<tkx::NetPacketUpdateWeapon>(packet);
    Read<tkx::NetPacketReplaceVehiclePart>(packet);
    Read<tkx::NetPacketCreateShell>(packet);
    Read<tkx::NetLocatorRequest>(packet);
    for (const platform::CodePageInfo* codePage : {&cp1251, &utf8}) {
        Read<tkx::NetPacketJoinGame>(packet, *codePage);
        Read<tkx::NetPacketCreatePlayer>(packet, *codePage);
        Read<tkx::NetLocatorReply>(packet, *codePage);
    }

    CheckUnpacked(packet);
    CheckDelta(tkx::MakeDefaultVehicleUpdate(), packet);
    if (size > tkx::kVehicleUpdateSize) {
        tkx::NetVehicleUpdate base = tkx::MakeDefaultVehicleUpdate();
        std::copy_n(data + 2, tkx::kVehicleUpdateSize - 2, base.begin() + 2);
        CheckDelta(base, packet.subspan(tkx::kVehicleUpdateSize));
    }
    return 0;
}
