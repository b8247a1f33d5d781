// Wire records that make objects on a client: a plain object, a physical or scene-node object
// with its place, a dummy object with its model, a player with its name and logo, and an effect
// at a point. Every object record opens with the same fields (bytes 2..29: name, server id,
// parent, prototype index, belong in network form). Same Write/Read rules as NetPackets.h.
#pragma once
#include "GameLogic/Net/NetPackets.h"

namespace tkx {

// The opening fields of every object record. The belong travels as its distance from the
// relationship table's lowest player belong; the receiver adds that back.
struct NetObjectFields {
    CStr name;
    uint32_t serverId = 0;
    uint32_t parentServerId = kNetNoId;
    uint32_t prototypeIndex = 0;
    uint8_t netBelong = 0;
};

struct NetPacketCreateObject {
    uint8_t command = CMD_SRV_CREATE_OBJECT;
    NetObjectFields object;

    NetPacketBytes Write() const;
    static std::optional<NetPacketCreateObject> Read(std::span<const uint8_t> bytes);
};

// Kind PACKET_CREATE_PHYSIC_OBJECT for physical objects, PACKET_CREATE_SGNODE_OBJECT for
// scene-node objects (their node's place); one layout.
struct NetPacketCreatePhysicObject {
    uint8_t kind = PACKET_CREATE_PHYSIC_OBJECT;
    uint8_t command = CMD_SRV_CREATE_OBJECT;
    NetObjectFields object;
    NetVector position;
    NetQuaternion rotation;

    // Nothing for a kind other than these two.
    NetPacketBytes Write() const;
    // Either of the two kinds.
    static std::optional<NetPacketCreatePhysicObject> Read(std::span<const uint8_t> bytes);
};

// No prototype of its own: the receiver makes its "mpDummyObject" with the model.
struct NetPacketCreateDummyObject {
    uint8_t command = CMD_SRV_CREATE_OBJECT;
    NetObjectFields object{{}, 0, kNetNoId, kNetNoId, 0};
    NetVector position;
    NetQuaternion rotation;
    CStr modelName;
    float nodeScale = 1.0f;

    NetPacketBytes Write() const;
    static std::optional<NetPacketCreateDummyObject> Read(std::span<const uint8_t> bytes);
};

struct NetPacketCreatePlayer {
    uint8_t command = CMD_SRV_CREATE_OBJECT;
    NetObjectFields object;
    CStr playerName;
    uint8_t logo = 255;
    uint32_t reserved = 0;

    NetPacketBytes Write(const platform::CodePageInfo& codePage) const;
    static std::optional<NetPacketCreatePlayer> Read(std::span<const uint8_t> bytes,
                                                     const platform::CodePageInfo& codePage);
};

// A scene server item handle; never the dynamic-model handle.
struct NetPacketCreateEffect {
    uint8_t command = CMD_SRV_CREATE_EFFECT;
    uint32_t effectHandle = 0;
    NetVector position;

    NetPacketBytes Write() const;
    static std::optional<NetPacketCreateEffect> Read(std::span<const uint8_t> bytes);
};

}  // namespace tkx
