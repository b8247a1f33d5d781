// Vehicle: the queue of snapshots received from the peer. A peer whose clock runs ahead of the
// replay time would have its snapshots never consumed: the queue keeps the newest
// kMaxServerStates records within three seconds of the newest.
#include "Engine/net/NetTime.h"
#include "GameLogic/Objects/Vehicle.h"

namespace ai {

namespace {

constexpr uint32_t kReceivedSpan = 3000;

}  // namespace

void Vehicle::AddServerState(const VehicleNetState& state)
{
    m_serverStates.push_back(state);
    while (m_serverStates.size() > kMaxServerStates ||
           tkx::NetTimeGreater(uint32_t(m_serverStates.back().time),
                               uint32_t(m_serverStates.front().time) + kReceivedSpan))
        m_serverStates.pop_front();
}

void Vehicle::ClearServerStates()
{
    m_serverStates.clear();
}

}  // namespace ai
