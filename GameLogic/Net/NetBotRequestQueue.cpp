#include "GameLogic/Net/NetBotRequestQueue.h"

#include "GameLogic/Net/Network.h"

#include <utility>

namespace ai {

void NetBotRequestQueue::Process(Network& network, const tkx::Vector<CStr>& nickNames)
{
    // Taken out first: a request made while these run waits for the next pass.
    tkx::Vector<int32_t> requests;
    requests.swap(m_requests);
    for (const int32_t request : requests) {
        if (request == kAdd)
            network.AddBot(NextName(nickNames));
        else if (request == kRemove)
            network.RemoveBot();
    }
}

CStr NetBotRequestQueue::NextName(const tkx::Vector<CStr>& nickNames)
{
    if (nickNames.empty())
        return CStr("Bot");
    if (m_nameCursor >= nickNames.size())
        m_nameCursor = 0;
    return nickNames[m_nameCursor++];
}

}  // namespace ai
