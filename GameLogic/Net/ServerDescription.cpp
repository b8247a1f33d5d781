/*
 * Turns a locator reply and the address it came from into the record for the interface: the reply
 * supplies the game's data and port, the sender the host, and the caller's clock the ping.
 */
#include "GameLogic/Net/ServerDescription.h"

#include "GameLogic/Net/NetLocatorRecords.h"

namespace ai {

namespace {

CStr HostText(const tkx::NetAddress& sender)
{
    CStr name;
    sender.GetHostName(name);
    tkx::NetAddress resolved;
    if (!resolved.SetHost(name.c_str()) || resolved.host != sender.host)
        sender.GetHostIP(name);
    return name;
}

}  // namespace

ServerDescription MakeServerDescription(const tkx::NetLocatorReply& reply, const tkx::NetAddress& sender,
                                        uint32_t now)
{
    ServerDescription server;
    server.hostText = HostText(sender);
    server.address = tkx::NetAddress{sender.host, reply.gamePort};
    // The difference is cut to 16 bits before it is halved: a reply stamped 1000 and read at 1090
    // gives 45, and a round trip of 65536 ms or more wraps.
    server.ping = static_cast<uint16_t>(now - reply.time) >> 1;
    server.description = reply.gameDescription;
    server.mapName = reply.mapName;
    server.vehicle = reply.vehiclePrototype;
    server.players = reply.players;
    server.maxPlayers = reply.maxPlayers;
    server.teamCount = reply.teamCount;
    return server;
}

}  // namespace ai
