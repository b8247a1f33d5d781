// Gun: the shells a network server makes for its clients' launchers. A client asks for the shell
// of the local player's vehicle; the server's copy of the gun queues the request and fires it
// from the client's start once its own interval and charge allow a shot.
#include "GameLogic/Objects/Guns/Gun.h"

#include "GameLogic/GameLogic.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/Shell.h"
#include "GameLogic/Objects/Player.h"

namespace ai {

namespace {

int GunNetworkMode()
{
    return g_GameLogic ? g_GameLogic->GetNetworkMode() : NO_NETWORK_GAME;
}

}  // namespace

bool Gun::ShootsOnRequests() const
{
    // A request names a slot of the vehicle: a compound gun's sub-gun fires by its trigger.
    if (!AsksServerForShells() || GetCompoundParent() || GunNetworkMode() != SERVER_GAME)
        return false;
    const PhysicObj* carrier = GetOwner();
    const Obj* driver = carrier ? carrier->GetParent() : nullptr;
    return driver && driver->IsKindOf(Player::StaticClass()) && static_cast<const Player*>(driver)->IsRemote();
}

void Gun::QueueShellRequest(const NetShellRequest& request)
{
    m_shellRequests.push_back(request);
    while (m_shellRequests.size() > kMaxShellRequests)
        m_shellRequests.pop_front();
}

void Gun::ShootRequestedShell()
{
    if (m_shellRequests.empty() || m_chargeState != CS_CHARGED || !IsOperational())
        return;
    m_firedRequest = m_shellRequests.front();
    const bool shot = Shoot();
    m_firedRequest.reset();
    if (shot)
        m_shellRequests.pop_front();
}

void Gun::GetShotStart(CVector& point, CVector& direction) const
{
    if (m_firedRequest) {
        point = m_firedRequest->position;
        direction = m_firedRequest->direction;
        return;
    }
    point = GetFirePoint();
    direction = GetFireDirection();
}

void Gun::AskServerForShell(const Shell& shell) const
{
    const LiveWorldServices& services = GetLiveWorldServices();
    const Obj* local = services.localPlayer ? services.localPlayer() : nullptr;
    const PhysicObj* carrier = GetOwner();
    if (!carrier || !local || carrier->GetParentId() != local->GetId() || GunNetworkMode() != CLIENT_GAME)
        return;
    g_GameLogic->GetNetwork()->SendCreateShell(shell);
}

}  // namespace ai
