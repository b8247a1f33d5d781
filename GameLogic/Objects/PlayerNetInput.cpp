// Player: the input records of remote players replayed into the weapon groups, and the network
// passes that replay them.
#include "Core/cvar/EngineConfig.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/RealTime.h"
#include "GameLogic/WeaponGroupManager.h"

#include <algorithm>

namespace ai {
namespace {

// Bits 0 to 4 of a record's buttons are the fire buttons of groups 0 to 4.
constexpr int kFireButtonGroups = 5;
constexpr uint32_t kRechargeRequestBit = 1u << 15;

// A negative setting counts as 0, so it cannot push the replay time ahead of the clock.
int32_t ReplayLatency()
{
    return std::max(0, CVAR(net_vehicleInterpolationLatency).GetI());
}

// The real time moved by the clock offset, net_vehicleInterpolationLatency in the past; the
// millisecond count wraps.
int32_t InputTime(int32_t clockOffset)
{
    // Summed as unsigned, where wrapping is well defined; signed overflow would not be.
    return static_cast<int32_t>(RealTime() + static_cast<uint32_t>(clockOffset) -
                                static_cast<uint32_t>(ReplayLatency()));
}

}  // namespace

// When the queue is full the oldest records go first, so the newest input is kept.
void Player::PushInputRecord(const InputRecord& record)
{
    m_inputRecords.push_back(record);
    while (m_inputRecords.size() > kMaxInputRecords)
        m_inputRecords.pop_front();
}

// Applies the last record older than t and returns its index. The search expects records in time
// order. With times 100, 150, 200 and t = 180 it picks 150 and returns 1. If none reaches t, the
// newest is used; if the first already does, the first.
int Player::ReplayInputRecords(int32_t t)
{
    if (m_inputRecords.empty())
        return 0;
    const auto reaching = std::find_if(m_inputRecords.begin(), m_inputRecords.end(),
                                       [t](const InputRecord& record) { return record.time >= t; });
    const auto chosen = reaching == m_inputRecords.begin() ? reaching : reaching - 1;
    for (int group = 0; group < kFireButtonGroups; ++group)
        m_weaponGroups->SetFireButton(group, (chosen->buttons >> group) & 1u);
    m_weaponGroups->SetReloadButton((chosen->buttons & kRechargeRequestBit) != 0);
    return static_cast<int>(chosen - m_inputRecords.begin());
}

void Player::ReplayAndDrop(int32_t t)
{
    // The applied record itself stays, so its buttons keep holding on later passes until a newer
    // record takes over.
    const int older = ReplayInputRecords(t);
    m_inputRecords.erase(m_inputRecords.begin(), m_inputRecords.begin() + older);
}

void Player::UpdateOnServer(float dt)
{
    ReplayAndDrop(InputTime(0));
    // Without a vehicle both gun states are cleared before the checks, so neither carries over to
    // the next vehicle.
    if (!GetVehicle()) {
        m_auxGunTimerRunning = false;
        m_specialGunGiven = false;
    }
    CheckAuxGunTimeout(dt);
    CheckSpecialGunUsedUp();
}

void Player::UpdateOnClient(float)
{
    const INetwork* network = g_GameLogic ? g_GameLogic->GetNetwork() : nullptr;
    ReplayAndDrop(InputTime(network ? network->GetClockOffset() : 0));
}

}  // namespace ai
