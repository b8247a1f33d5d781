/*
 * Keeps the queue records' payload references, works out the heap bytes a record is charged for,
 * and reassembles a payload from its fragments. StartRun allocates one zeroed block with two bit
 * sets, AddFragment marks them while copying, and the two counters it lowers are what IsComplete
 * tests. The payload must be attached and StartRun must have succeeded before the first
 * AddFragment.
 */
#include "Engine/net/NetCommands.h"

#include "Engine/net/NetPayload.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tkx {

namespace {

uint32_t WordsFor(uint32_t bits)
{
    return bits / 32 + (bits % 32 != 0);
}

// Sets the bits first .. first + count - 1; the number of them that were clear.
uint32_t SetBits(uint32_t* words, uint32_t first, uint32_t count)
{
    uint32_t newlySet = 0;
    for (uint32_t bit = first, end = first + count; bit < end;) {
        const uint32_t shift = bit % 32;
        const uint32_t take = std::min(32 - shift, end - bit);
        // Shifting a 32-bit value by 32 is undefined, so a whole word gets its mask directly. With
        // first 30 and count 5, the loop takes two bits of word 0, then three of word 1.
        const uint32_t mask = (take == 32 ? ~0u : (1u << take) - 1) << shift;
        uint32_t& word = words[bit / 32];
        newlySet += static_cast<uint32_t>(std::popcount(mask & ~word));
        word |= mask;
        bit += take;
    }
    return newlySet;
}

}  // namespace

NetOutgoingCommand::~NetOutgoingCommand()
{
    if (payload)
        payload->Release();
}

NetIncomingCommand::~NetIncomingCommand()
{
    if (payload)
        payload->Release();
    tkx::Release(fragments);
}

uint32_t NetOutgoingCommand::HeapBytesFor(uint32_t payloadBytes)
{
    static const uint32_t kRecordBytes =
        static_cast<uint32_t>(AllocationFootprint(sizeof(NetOutgoingCommand)) + sizeof(NetOutgoingCommand*));
    return kRecordBytes + payloadBytes;
}

uint32_t NetIncomingCommand::HeapBytesFor(uint32_t payloadLength, uint32_t fragmentCount)
{
    // The record, the payload object and the queue's pointer to the record.
    static const size_t kRecordBytes = AllocationFootprint(sizeof(NetIncomingCommand)) +
                                       AllocationFootprint(sizeof(NetPayload)) + sizeof(NetIncomingCommand*);
    size_t bytes = kRecordBytes;
    if (payloadLength > 0)
        bytes += AllocationFootprint(payloadLength);
    // This must match the block StartRun allocates: 3 fragments over 100 bytes take 1 + 4 words.
    if (fragmentCount > 0)
        bytes += AllocationFootprint((WordsFor(fragmentCount) + WordsFor(payloadLength)) * sizeof(uint32_t));
    return static_cast<uint32_t>(bytes);
}

bool NetIncomingCommand::StartRun(uint32_t count)
{
    const uint32_t length = payload->GetLength();
    const size_t words = WordsFor(count) + WordsFor(length);
    fragments = static_cast<uint32_t*>(Allocate(words * sizeof(uint32_t)));
    if (!fragments)
        return false;
    std::fill(fragments, fragments + words, 0u);
    fragmentCount = fragmentsRemaining = count;
    missingBytes = length;
    return true;
}

void NetIncomingCommand::AddFragment(uint32_t number, uint32_t offset, const uint8_t* bytes, uint32_t length)
{
    // The caller keeps number below fragmentCount and offset + length within the payload.
    uint32_t& word = fragments[number / 32];
    const uint32_t mask = 1u << (number % 32);
    if (word & mask)
        return;
    word |= mask;
    --fragmentsRemaining;
    std::memcpy(payload->GetData() + offset, bytes, length);
    // Overlapping fragments count each byte once, so missingBytes cannot fall below zero.
    missingBytes -= SetBits(fragments + WordsFor(fragmentCount), offset, length);
}

}  // namespace tkx
