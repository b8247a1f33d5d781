// Byte layouts of the LAN locator records.
#include "GameLogic/Net/NetLocatorRecords.h"

#include "Engine/net/NetByteOrder.h"
#include "GameLogic/Net/NetTextFields.h"

namespace tkx {

namespace {

// The record's bytes when they open with the protocol constant and the record's length byte and
// hold the whole record, else null.
const uint8_t* WholeRecord(std::span<const uint8_t> bytes, uint8_t size)
{
    // The size test comes first because the others read bytes 0 to 4. Longer input passes, and the
    // bytes after the record are ignored.
    if (bytes.size() < size || NetLoadLittle32(bytes.data()) != kNetProtocolConstant || bytes[4] != size)
        return nullptr;
    return bytes.data();
}

NetPacketBytes BeginRecord(uint32_t protocol, uint8_t size, uint32_t time)
{
    // Both records share this head: protocol in bytes 0 to 3, length in byte 4, time in bytes 5 to
    // 8. The rest stays zero until the caller fills it.
    NetPacketBytes bytes(size, 0);
    NetStoreLittle32(&bytes[0], protocol);
    bytes[4] = size;
    NetStoreLittle32(&bytes[5], time);
    return bytes;
}

}  // namespace

NetPacketBytes NetLocatorRequest::Write() const
{
    return BeginRecord(protocol, kSize, time);
}

std::optional<NetLocatorRequest> NetLocatorRequest::Read(std::span<const uint8_t> bytes)
{
    const uint8_t* at = WholeRecord(bytes, kSize);
    if (!at)
        return std::nullopt;
    return NetLocatorRequest{NetLoadLittle32(at), NetLoadLittle32(at + 5)};
}

NetPacketBytes NetLocatorReply::Write(const platform::CodePageInfo& codePage) const
{
    NetPacketBytes bytes = BeginRecord(protocol, kSize, time);
    // The fields lie back to back: 40 bytes for the description from 9, 9 for the map name from
    // 49, 15 for the vehicle prototype from 58, then three single bytes and the port at 76. Read
    // repeats these offsets, so a change here must be made there too.
    WriteWideText(&bytes[9], gameDescription.c_str(), codePage);
    WriteNarrowText(&bytes[49], 9, mapName.c_str());
    WriteNarrowText(&bytes[58], 15, vehiclePrototype.c_str());
    bytes[73] = players;
    bytes[74] = maxPlayers;
    bytes[75] = teamCount;
    NetStoreLittle16(&bytes[76], gamePort);
    return bytes;
}

std::optional<NetLocatorReply> NetLocatorReply::Read(std::span<const uint8_t> bytes,
                                                     const platform::CodePageInfo& codePage)
{
    const uint8_t* at = WholeRecord(bytes, kSize);
    if (!at)
        return std::nullopt;
    // The values must stand in the order of the struct's members. Swapping at[73] and at[74] would
    // still compile and exchange the player count with its maximum.
    return NetLocatorReply{NetLoadLittle32(at),
                           NetLoadLittle32(at + 5),
                           ReadWideText(at + 9, codePage),
                           ReadNarrowText(at + 49, 9),
                           ReadNarrowText(at + 58, 15),
                           at[73],
                           at[74],
                           at[75],
                           NetLoadLittle16(at + 76)};
}

}  // namespace tkx
