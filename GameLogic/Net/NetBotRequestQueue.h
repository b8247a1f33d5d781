// The server's deferred bot requests: adds and removes asked for during a frame (by the start
// of the game, a key or a script) wait here and run in the order they came at the end of
// Network::Update. Each added bot takes the next name of the "BotNickNames" list of the global
// properties, round and round; with an empty list every bot is "Bot".
#pragma once
#include "Core/stringtkx.h"
#include "Core/KernelAllocator.h"

#include <cstdint>

namespace ai {

class Network;

class NetBotRequestQueue {
public:
    void PushAdd() { m_requests.push_back(kAdd); }
    void PushRemove() { m_requests.push_back(kRemove); }
    // Forgets the requests; the place in the name list stays.
    void Clear() { m_requests.clear(); }
    // Runs every request in order against the network, then forgets them.
    void Process(Network& network, const tkx::Vector<CStr>& nickNames);

    size_t GetCount() const { return m_requests.size(); }

private:
    static constexpr int32_t kAdd = 0;
    static constexpr int32_t kRemove = 1;

    CStr NextName(const tkx::Vector<CStr>& nickNames);

    tkx::Vector<int32_t> m_requests;
    uint32_t m_nameCursor = 0;
};

}  // namespace ai
