// The bytes of one application message of the reliable layer, shared by reference between the
// queues it passes through: every queued message that carries a payload holds one reference,
// and the bytes are never copied between queues. A payload made with null data and a length
// gets a zeroed buffer of that length (fragment reassembly fills it).
#pragma once
#include "Engine/net/NetRefCounted.h"

#include <cstdint>

namespace tkx {

constexpr uint32_t NET_PAYLOAD_RELIABLE = 1;
constexpr uint32_t NET_PAYLOAD_UNSEQUENCED = 2;

class NetPayload : public NetRefCounted {
public:
    // Reference count 0; null when the buffer cannot be allocated.
    static NetPayload* Create(const void* data, uint32_t length, uint32_t flags);

    uint32_t GetLength() const { return m_length; }
    uint8_t* GetData() { return m_data; }
    const uint8_t* GetData() const { return m_data; }
    uint32_t GetFlags() const { return m_flags; }
    void SetFlags(uint32_t flags) { m_flags = flags; }

protected:
    ~NetPayload() override;

private:
    NetPayload() = default;

    uint32_t m_length = 0;
    uint8_t* m_data = nullptr;  // kernel heap
    uint32_t m_flags = 0;
};

}  // namespace tkx
