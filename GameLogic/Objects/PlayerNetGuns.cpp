// Player: the time-limited aux gun and the use-once special gun of network games. The local
// player and the bots change their own vehicle at once; the part of any other player's vehicle is
// replaced on its client, which the server asks for through the network object.
#include "Core/Assert.h"
#include "Core/Log.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/Objects/Base/CriticalError.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/BotPlayer.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/UpgradeManager.h"

namespace ai {
namespace {

const MultiplayerType& GunSlots()
{
    return *g_GlobalProperties.GetCurrentMultiplayerType();
}

INetwork* NetworkOfGame()
{
    return g_GameLogic ? g_GameLogic->GetNetwork() : nullptr;
}

// A part out of every slot leaves the world with it.
void RemoveIfLoose(VehiclePart& part)
{
    if (part.IsAlive() && !part.GetOwner())
        part.Remove();
}

}  // namespace

void Player::RestoreUpgradeSlot(Vehicle& vehicle, const CStr& slot)
{
    auto* upgrades = m_upgradeManager && m_upgradeManager->IsKindOf(UpgradeManager::StaticClass())
                         ? static_cast<UpgradeManager*>(m_upgradeManager)
                         : nullptr;
    if (upgrades && slot == upgrades->GetMainGunSlot())
        upgrades->RestoreMainGun(vehicle);
    else if (upgrades && slot == upgrades->GetAuxGunSlot())
        upgrades->RestoreAuxGun(vehicle);
    else
        vehicle.SetPart(slot, nullptr, false);
}

bool Player::IsRemote() const
{
    return !IsLocal() && !IsKindOf(BotPlayer::StaticClass());
}

void Player::CheckAuxGunTimeout(float dt)
{
    if (!m_auxGunTimerRunning)
        return;
    m_auxGunTimer.Advance(dt);
    if (m_auxGunTimer.GetValue() > m_auxGunTimer.GetMin())
        return;
    m_auxGunTimerRunning = false;
    Vehicle* vehicle = GetVehicle();
    if (!vehicle)
        return;
    const CStr& slot = GunSlots().m_auxSlotName;
    VehiclePart* part = vehicle->GetPartByName(slot);
    if (!part) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: vehicle of ") + Describe() + " hasn't part '" + slot + "'");
        tkx::Assert(false, kCriticalError);
        return;
    }
    if (IsRemote()) {
        if (INetwork* network = NetworkOfGame())
            network->SendReplaceVehiclePart(*vehicle, slot, -1, part->GetPrototypeId());
        return;
    }
    RestoreUpgradeSlot(*vehicle, slot);
    RemoveIfLoose(*part);
}

void Player::CheckSpecialGunUsedUp()
{
    Vehicle* vehicle = GetVehicle();
    if (!m_specialGunGiven || !vehicle)
        return;
    const CStr& slot = GunSlots().m_specialSlotName;
    VehiclePart* part = vehicle->GetPartByName(slot);
    if (!part)
        return;
    if (!tkx::Assert(part->IsKindOf(Gun::StaticClass()), "IS_KIND_OF( vp, Gun )"))
        return;
    const Gun& gun = *static_cast<const Gun*>(part);
    if (gun.GetShellsInCurrentCharge() > 0 || (gun.IsWithShellsPoolLimit() && gun.GetShellsInPool() > 0))
        return;
    m_specialGunGiven = false;
    if (IsRemote()) {
        if (INetwork* network = NetworkOfGame())
            network->SendReplaceVehiclePart(*vehicle, slot, -1, gun.GetPrototypeId());
        return;
    }
    vehicle->SetPart(slot, nullptr, false);
    RemoveIfLoose(*part);
}

}  // namespace ai
