// The client's pre-update thread: while the main thread loads the server's level it alone
// services the host every 33 ms, so that the connection is acknowledged and kept. It ends on
// a disconnect or a network error (1), on the server's finish-game packet (2) or when asked
// (0); every other packet of that time is dropped.
#include "GameLogic/Net/Network.h"

#include "Core/Assert.h"
#include "Engine/net/NetHost.h"
#include "Engine/net/NetPayload.h"
#include "platform/Thread.h"

#include <chrono>

namespace ai {

namespace {

constexpr unsigned kServiceIntervalMilliseconds = 33;
constexpr auto kStopWait = std::chrono::milliseconds(5000);

enum PreUpdateExit { kExitStopped = 0, kExitDisconnected = 1, kExitFinished = 2, kExitNone = -1 };

bool IsFinishGame(const tkx::NetPayload& payload)
{
    return payload.GetLength() >= 2 && payload.GetData()[0] == tkx::PACKET_SIMPLE &&
           payload.GetData()[1] == tkx::CMD_SRV_FINISH_GAME;
}

}  // namespace

int Network::RunClientPreUpdateThread()
{
    tkx::NetEventList events;
    for (;;) {
        platform::SleepMilliseconds(kServiceIntervalMilliseconds);
        const int result = m_host->Service(events, 0);
        int exit = kExitNone;
        for (const tkx::NetEvent& event : events) {
            if (event.type == tkx::NET_EVENT_DISCONNECT && exit == kExitNone)
                exit = kExitDisconnected;
            if (event.type != tkx::NET_EVENT_RECEIVE || !event.payload)
                continue;
            if (exit == kExitNone && IsFinishGame(*event.payload))
                exit = kExitFinished;
            event.payload->Release();
        }
        events.clear();
        if (exit != kExitNone)
            return exit;
        if (result < 0)
            return kExitDisconnected;
        if (m_stopPreUpdateThread.exchange(0) != 0)
            return kExitStopped;
    }
}

bool Network::StartClientPreUpdateThread()
{
    if (m_clientPreUpdateThread.joinable() || !m_host)
        return false;
    m_stopPreUpdateThread.store(0);
    std::promise<int> exit;
    m_clientPreUpdateExit = exit.get_future();
    m_clientPreUpdateThread = std::thread([this, exit = std::move(exit)]() mutable {
        exit.set_value(RunClientPreUpdateThread());
    });
    return true;
}

int Network::StopClientPreUpdateThread()
{
    if (!m_clientPreUpdateThread.joinable())
        return kExitNone;
    m_stopPreUpdateThread.store(1);
    const bool ended = m_clientPreUpdateExit.wait_for(kStopWait) == std::future_status::ready;
    m_clientPreUpdateThread.join();
    const int exit = m_clientPreUpdateExit.get();
    return ended ? exit : kExitNone;
}

}  // namespace ai
