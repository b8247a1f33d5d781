// The received reliable messages of one channel that wait for delivery, held by their reliable
// sequence number. Every held number lies in a window that starts just above what the channel
// has delivered and spans fewer than kNetMaxReliableAhead numbers, so a ring of slots indexed
// by the number's low bits holds each one in its own slot: finding, adding and taking a message
// cost the same however the remote orders its numbers.
//
// The ring is made on the first message and doubles when a number lies beyond it. A ring of the
// starting size costs every channel the same small amount; what it grows beyond that counts
// against the peer's cap, and a ring grown large is given back once the channel holds nothing.
// The window owns the commands it holds.
#pragma once
#include <cstddef>
#include <cstdint>

namespace tkx {

struct NetIncomingCommand;

class NetReliableWindow {
public:
    NetReliableWindow() = default;
    NetReliableWindow(NetReliableWindow&& other) noexcept;
    NetReliableWindow& operator=(NetReliableWindow&& other) noexcept;
    NetReliableWindow(const NetReliableWindow&) = delete;
    NetReliableWindow& operator=(const NetReliableWindow&) = delete;
    ~NetReliableWindow();

    // The command held under the number, or null.
    NetIncomingCommand* Find(uint32_t number) const;
    // Holds the command under its reliable number. The base is the lowest number the window may
    // hold (one above the channel's delivered number); the number is at least the base and less
    // than kNetMaxReliableAhead above it. False when the number is held already or the ring
    // cannot grow.
    bool Insert(NetIncomingCommand* command, uint32_t base);
    // The command held under the number, no longer held, or null.
    NetIncomingCommand* Take(uint32_t number);
    // Deletes every held command and gives the ring back.
    void Clear();

    bool IsEmpty() const { return m_count == 0; }
    uint32_t GetCount() const { return m_count; }
    // Heap bytes of the ring beyond the starting size that every channel may keep.
    size_t GetGrownBytes() const { return m_capacity > kStartingCapacity ? GrownBytes(m_capacity) : 0; }
    // The grown bytes the ring would have once it holds this number.
    size_t GetGrownBytesFor(uint32_t number, uint32_t base) const
    {
        const uint32_t span = number - base + 1;
        return span > m_capacity ? GrownBytes(CapacityFor(m_capacity, span)) : GetGrownBytes();
    }

private:
    // Enough for the messages of a few datagrams in order.
    static constexpr uint32_t kStartingCapacity = 64;

    static uint32_t CapacityFor(uint32_t capacity, uint32_t span);
    static size_t GrownBytes(uint32_t capacity);
    bool Resize(uint32_t capacity);
    uint32_t Slot(uint32_t number) const { return number & (m_capacity - 1); }

    NetIncomingCommand** m_slots = nullptr;  // kernel heap; m_capacity entries, a power of two
    uint32_t m_capacity = 0;
    uint32_t m_count = 0;
};

}  // namespace tkx
