#include "platform/d3d9gl/EffectPool.h"

#include "platform/d3d9gl/AdapterProfile.h"

#include <atomic>

namespace {

class EffectPool : public ID3DXEffectPool {
public:
    uint32_t AddRef() override { return ++m_refCount; }
    uint32_t Release() override
    {
        const uint32_t count = --m_refCount;
        if (count == 0)
            delete this;
        return count;
    }

private:
    ~EffectPool() override = default;
    std::atomic<uint32_t> m_refCount{1};
};

}  // namespace

HRESULT D3DXCreateEffectPool(ID3DXEffectPool** pool)
{
    if (!pool)
        return D3DERR_INVALIDCALL;
    *pool = nullptr;
    const AdapterProfile* profile = GetAdapterProfileOverride();
    if (profile && Failed(profile->failures.createEffectPool))
        return profile->failures.createEffectPool;
    *pool = new EffectPool();
    return D3D_OK;
}
