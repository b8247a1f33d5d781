#include "platform/d3d9gl/EffectPool.h"

#include "platform/d3d9gl/AdapterProfile.h"
#include "platform/d3d9gl/Counted.h"

#include <atomic>

namespace {

class EffectPool : public d3d9gl::Counted<ID3DXEffectPool> {
public:

private:
    ~EffectPool() override = default;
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
