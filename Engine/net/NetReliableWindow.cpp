/*
 * Stores command pointers in a power-of-two ring, where the low bits of the reliable number pick
 * the slot. Insert grows the ring through CapacityFor and Resize before it stores, and Take may
 * free it once the last command leaves. Commands still held are deleted by Clear, which the
 * destructor and move assignment both use.
 */
#include "Engine/net/NetReliableWindow.h"

#include "Core/Allocate.h"
#include "Engine/net/NetCommands.h"
#include "Engine/net/NetLimits.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace tkx {

namespace {

// A ring grown up to this size stays when the channel empties (the bursts of a busy sender
// would grow it again at once); a larger one is given back.
constexpr uint32_t kKeptCapacity = 1024;

}  // namespace

// Insert grows only when the span exceeds the capacity, so with both powers of two neither
// doubling nor rounding up can pass this limit.
static_assert(std::has_single_bit(kNetMaxReliableAhead), "the ring's largest size is the window");

NetReliableWindow::NetReliableWindow(NetReliableWindow&& other) noexcept
    : m_slots(std::exchange(other.m_slots, nullptr)),
      m_capacity(std::exchange(other.m_capacity, 0)),
      m_count(std::exchange(other.m_count, 0))
{
}

NetReliableWindow& NetReliableWindow::operator=(NetReliableWindow&& other) noexcept
{
    if (this != &other) {
        Clear();
        m_slots = std::exchange(other.m_slots, nullptr);
        m_capacity = std::exchange(other.m_capacity, 0);
        m_count = std::exchange(other.m_count, 0);
    }
    return *this;
}

NetReliableWindow::~NetReliableWindow()
{
    Clear();
}

NetIncomingCommand* NetReliableWindow::Find(uint32_t number) const
{
    // Without a ring the capacity is 0 and the mask in Slot would be all ones, so this test must
    // come before the indexing.
    if (m_count == 0)
        return nullptr;
    NetIncomingCommand* command = m_slots[Slot(number)];
    // Numbers a multiple of the capacity apart share a slot: with 64 slots, 5 and 69 both give
    // slot 5, so the number itself is compared.
    return command && command->reliableSequence == number ? command : nullptr;
}

bool NetReliableWindow::Insert(NetIncomingCommand* command, uint32_t base)
{
    // Unsigned arithmetic carries this across the wrap: base 0xFFFFFFFE and number 1 give span 4.
    // A number just below the base gives 0, and one further below gives a huge span; both are
    // rejected. On false the command stays the caller's.
    const uint32_t span = command->reliableSequence - base + 1;
    if (span == 0 || span > kNetMaxReliableAhead)
        return false;
    if (span > m_capacity && !Resize(CapacityFor(m_capacity, span)))
        return false;
    // Every held number lies within the ring's span of the base: one in the slot is this one.
    NetIncomingCommand*& slot = m_slots[Slot(command->reliableSequence)];
    if (slot)
        return false;
    slot = command;
    ++m_count;
    return true;
}

NetIncomingCommand* NetReliableWindow::Take(uint32_t number)
{
    NetIncomingCommand* command = Find(number);
    if (!command)
        return nullptr;
    m_slots[Slot(number)] = nullptr;
    // The next Insert after this starts again from the starting capacity.
    if (--m_count == 0 && m_capacity > kKeptCapacity) {
        Release(m_slots);
        m_slots = nullptr;
        m_capacity = 0;
    }
    return command;
}

void NetReliableWindow::Clear()
{
    for (uint32_t i = 0; i < m_capacity && m_count > 0; ++i) {
        if (m_slots[i]) {
            delete m_slots[i];
            --m_count;
        }
    }
    Release(m_slots);
    m_slots = nullptr;
    m_capacity = 0;
    m_count = 0;
}

uint32_t NetReliableWindow::CapacityFor(uint32_t capacity, uint32_t span)
{
    // From capacity 64, span 65 gives 128 and span 200 gives 256.
    return std::max({kStartingCapacity, capacity * 2, std::bit_ceil(span)});
}

size_t NetReliableWindow::GrownBytes(uint32_t capacity)
{
    return capacity > kStartingCapacity ? AllocationFootprint(capacity * sizeof(NetIncomingCommand*)) : 0;
}

bool NetReliableWindow::Resize(uint32_t capacity)
{
    auto* slots = static_cast<NetIncomingCommand**>(Allocate(capacity * sizeof(NetIncomingCommand*)));
    // The old ring is still untouched here, so a failed growth loses no command.
    if (!slots)
        return false;
    std::memset(slots, 0, capacity * sizeof(NetIncomingCommand*));
    // Slots change with the mask: growing from 64 to 128 moves number 70 from slot 6 to slot 70.
    // Numbers in different slots before cannot meet in the larger ring.
    for (uint32_t i = 0; i < m_capacity; ++i) {
        if (NetIncomingCommand* command = m_slots[i])
            slots[command->reliableSequence & (capacity - 1)] = command;
    }
    Release(m_slots);
    m_slots = slots;
    m_capacity = capacity;
    return true;
}

}  // namespace tkx
