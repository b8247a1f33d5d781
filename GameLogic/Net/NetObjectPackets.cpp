// Byte layouts of the object records.
#include "GameLogic/Net/NetObjectPackets.h"

#include "Engine/net/NetByteOrder.h"
#include "GameLogic/Net/NetPacketFields.h"
#include "GameLogic/Net/NetTextFields.h"

namespace tkx {

namespace {

// The name takes bytes 2 to 16, so the server id can follow at 17. Changing this width would shift
// every offset behind it.
constexpr size_t kNameWidth = 15;
constexpr size_t kModelNameWidth = 30;
// Where each record's own fields start, behind the object fields.
constexpr size_t kPlaceAt = 30;
// The place has to fit in the 16 bytes from 30 to 45, because the dummy object's model name is
// written directly behind it.
constexpr size_t kTailAt = 46;

// Fills bytes 2 to 29 and leaves bytes 0 and 1 to BeginPacket, so the packet must already have
// been sized for its kind. The offsets here and in LoadObject have to change together.
void StoreObject(uint8_t* packet, const NetObjectFields& object)
{
    WriteNarrowText(packet + 2, kNameWidth, object.name.c_str());
    NetStoreLittle32(packet + 17, object.serverId);
    NetStoreLittle32(packet + 21, object.parentServerId);
    NetStoreLittle32(packet + 25, object.prototypeIndex);
    packet[29] = object.netBelong;
}

// The values are given by position, so their order has to match the declaration order in
// NetObjectFields. The caller must have checked the size with WholePacket first, as nothing is
// checked here.
NetObjectFields LoadObject(const uint8_t* packet)
{
    return {ReadNarrowText(packet + 2, kNameWidth), NetLoadLittle32(packet + 17), NetLoadLittle32(packet + 21),
            NetLoadLittle32(packet + 25), packet[29]};
}

// The rotation's offset is derived from the vector's wire size, and both Read methods that load a
// place derive it the same way.
void StorePlace(uint8_t* packet, const NetVector& position, const NetQuaternion& rotation)
{
    position.Store(packet + kPlaceAt);
    rotation.Store(packet + kPlaceAt + NetVector::kSize);
}

}  // namespace

NetPacketBytes NetPacketCreateObject::Write() const
{
    NetPacketBytes bytes = BeginPacket(PACKET_CREATE_OBJECT, command);
    StoreObject(bytes.data(), object);
    return bytes;
}

std::optional<NetPacketCreateObject> NetPacketCreateObject::Read(std::span<const uint8_t> bytes)
{
    const uint8_t* at = WholePacket(bytes, PACKET_CREATE_OBJECT);
    if (!at)
        return std::nullopt;
    return NetPacketCreateObject{at[1], LoadObject(at)};
}

NetPacketBytes NetPacketCreatePhysicObject::Write() const
{
    // The kind is a plain field that a caller can set to anything, and it decides the buffer size.
    // Another kind could give a buffer too small for the fixed offsets below, so the result is
    // empty instead.
    if (kind != PACKET_CREATE_PHYSIC_OBJECT && kind != PACKET_CREATE_SGNODE_OBJECT)
        return {};
    NetPacketBytes bytes = BeginPacket(static_cast<NetPacketKind>(kind), command);
    StoreObject(bytes.data(), object);
    StorePlace(bytes.data(), position, rotation);
    return bytes;
}

std::optional<NetPacketCreatePhysicObject> NetPacketCreatePhysicObject::Read(std::span<const uint8_t> bytes)
{
    const uint8_t* at = WholePacket(bytes, PACKET_CREATE_PHYSIC_OBJECT);
    // Both kinds share one layout, so a second try with the other kind is enough. The kind that
    // matched is kept from at[0] in the result.
    if (!at)
        at = WholePacket(bytes, PACKET_CREATE_SGNODE_OBJECT);
    // The null test has to come first, since the position may be loaded only once the whole packet
    // is known to be there.
    if (!at || !NetVector::Load(at + kPlaceAt).InRange())
        return std::nullopt;
    return NetPacketCreatePhysicObject{at[0], at[1], LoadObject(at), NetVector::Load(at + kPlaceAt),
                                       NetQuaternion::Load(at + kPlaceAt + NetVector::kSize)};
}

NetPacketBytes NetPacketCreateDummyObject::Write() const
{
    NetPacketBytes bytes = BeginPacket(PACKET_CREATE_DUMMY_OBJECT, command);
    StoreObject(bytes.data(), object);
    StorePlace(bytes.data(), position, rotation);
    // The model name fills bytes 46 to 75, which is why the scale is at 76.
    WriteNarrowText(&bytes[kTailAt], kModelNameWidth, modelName.c_str());
    NetStoreLittleFloat(&bytes[76], nodeScale);
    return bytes;
}

std::optional<NetPacketCreateDummyObject> NetPacketCreateDummyObject::Read(std::span<const uint8_t> bytes)
{
    const uint8_t* at = WholePacket(bytes, PACKET_CREATE_DUMMY_OBJECT);
    if (!at || !NetVector::Load(at + kPlaceAt).InRange())
        return std::nullopt;
    return NetPacketCreateDummyObject{at[1],
                                      LoadObject(at),
                                      NetVector::Load(at + kPlaceAt),
                                      NetQuaternion::Load(at + kPlaceAt + NetVector::kSize),
                                      ReadNarrowText(at + kTailAt, kModelNameWidth),
                                      NetLoadLittleFloat(at + 76)};
}

NetPacketBytes NetPacketCreatePlayer::Write(const platform::CodePageInfo& codePage) const
{
    NetPacketBytes bytes = BeginPacket(PACKET_CREATE_PLAYER, command);
    StoreObject(bytes.data(), object);
    // A player carries no place, so its own fields start at 30, where the other records keep their
    // position. The name has 40 bytes, 30 to 69, ahead of the logo at 70.
    WriteWideText(&bytes[30], playerName.c_str(), codePage);
    bytes[70] = logo;
    NetStoreLittle32(&bytes[71], reserved);
    return bytes;
}

std::optional<NetPacketCreatePlayer> NetPacketCreatePlayer::Read(std::span<const uint8_t> bytes,
                                                                 const platform::CodePageInfo& codePage)
{
    const uint8_t* at = WholePacket(bytes, PACKET_CREATE_PLAYER);
    if (!at)
        return std::nullopt;
    return NetPacketCreatePlayer{at[1], LoadObject(at), ReadWideText(at + 30, codePage), at[70],
                                 NetLoadLittle32(at + 71)};
}

NetPacketBytes NetPacketCreateEffect::Write() const
{
    // An effect has no object fields: its handle takes bytes 2 to 5 directly behind the header,
    // and the position starts at 6.
    NetPacketBytes bytes = BeginPacket(PACKET_CREATE_EFFECT, command);
    NetStoreLittle32(&bytes[2], effectHandle);
    position.Store(&bytes[6]);
    return bytes;
}

std::optional<NetPacketCreateEffect> NetPacketCreateEffect::Read(std::span<const uint8_t> bytes)
{
    const uint8_t* at = WholePacket(bytes, PACKET_CREATE_EFFECT);
    if (!at || !NetVector::Load(at + 6).InRange())
        return std::nullopt;
    return NetPacketCreateEffect{at[1], NetLoadLittle32(at + 2), NetVector::Load(at + 6)};
}

}  // namespace tkx
