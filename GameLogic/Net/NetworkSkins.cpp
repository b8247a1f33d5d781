// The players' vehicle skins in a network game: the local player's change (set and told on a
// server, asked of the server on a client), the server's relay of a client's skin to its own
// player and on to every playing client, and the client's take of a skin the server tells. A
// mask index beyond the masks is refused with one "net_err: " line.
#include "GameLogic/Net/Network.h"

#include "GameLogic/CustomSkinInfo.h"
#include "GameLogic/Net/NetReport.h"
#include "GameLogic/Net/NetVehiclePackets.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Player.h"

namespace ai {

namespace {

bool IsSkinMask(int mask)
{
    return mask >= 0 && mask < kCustomSkinMaskCount;
}

// The packet of a known mask; an error line for a short one or another mask.
std::optional<tkx::NetPacketChangeVehicleSkin> ReadSkin(Network& network, std::span<const uint8_t> packet, int connection)
{
    auto skin = tkx::NetPacketChangeVehicleSkin::Read(packet);
    if (!skin)
        network.ReportRefusal("a vehicle skin packet is too short", connection);
    else if (!IsSkinMask(skin->maskIndex))
        network.ReportRefusal(CStr("a vehicle skin packet names mask ") + CStr(unsigned(skin->maskIndex)) + " of " +
                             CStr(kCustomSkinMaskCount) + ": ignored",
                         connection);
    else
        return skin;
    return std::nullopt;
}

}  // namespace

bool Network::ChangeVehicleSkin(int mask, uint32_t color0, uint32_t color1, uint32_t color2)
{
    Player* local = LocalPlayer();
    if (!local || !IsSkinMask(mask))
        return false;
    tkx::NetPacketChangeVehicleSkin skin;
    skin.playerServerId = static_cast<uint32_t>(local->GetServerId());
    skin.maskIndex = static_cast<uint8_t>(mask);
    skin.colors = {color0, color1, color2};
    if (m_networkMode == SERVER_GAME) {
        local->SetCustomSkin(mask, color0, color1, color2);
        BroadcastToClients(skin.Write(), 0);
    } else if (m_networkMode == CLIENT_GAME) {
        skin.command = tkx::CMD_CLT_CHANGE_VEHICLE_SKIN;
        SendTo(0, skin.Write());
    }
    return true;
}

void Network::OnServerVehicleSkin(Network& network, std::span<const uint8_t> packet, int connection)
{
    const auto skin = ReadSkin(network, packet, connection);
    auto* player = skin && theObjects ? dynamic_cast<Player*>(theObjects->GetServerObjects().Get(
                                            static_cast<ObjId>(skin->playerServerId)))
                                      : nullptr;
    if (player)
        player->SetCustomSkin(skin->maskIndex, skin->colors[0], skin->colors[1], skin->colors[2]);
}

void Network::OnClientVehicleSkin(Network& network, std::span<const uint8_t> packet, int connection)
{
    auto skin = ReadSkin(network, packet, connection);
    Player* sender = network.SenderPlayer(connection);
    if (!skin || !sender)
        return;
    sender->SetCustomSkin(skin->maskIndex, skin->colors[0], skin->colors[1], skin->colors[2]);
    // Whatever player the packet named, it tells of the sender's.
    skin->playerServerId = static_cast<uint32_t>(sender->GetServerId());
    skin->command = tkx::CMD_SRV_CHANGE_VEHICLE_SKIN;
    network.BroadcastToClients(skin->Write(), 0);
}

}  // namespace ai
