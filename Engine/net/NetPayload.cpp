#include "Engine/net/NetPayload.h"

#include <cstring>

namespace tkx {

NetPayload* NetPayload::Create(const void* data, uint32_t length, uint32_t flags)
{
    NetPayload* payload = new NetPayload();
    payload->m_flags = flags;
    if (length > 0) {
        payload->m_data = static_cast<uint8_t*>(Allocate(length));
        if (!payload->m_data) {
            payload->Release();
            return nullptr;
        }
        payload->m_length = length;
        // A buffer to be filled later starts zeroed, so a part that is never filled shows
        // nothing of the heap.
        if (data)
            std::memcpy(payload->m_data, data, length);
        else
            std::memset(payload->m_data, 0, length);
    }
    return payload;
}

NetPayload::~NetPayload()
{
    tkx::Release(m_data);
}

}  // namespace tkx
