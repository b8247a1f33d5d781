/*
 * Keeps one value per shared parameter name, so that effects created with the same pool read and
 * write the same storage. The first Share call for a name makes the value; later calls get the
 * same object, provided type and size agree. The lock covers the map lookup and insertion, not the
 * words or texture inside a value.
 */
#include "platform/d3d9gl/EffectPool.h"

#include "platform/d3d9gl/AdapterProfile.h"
#include "platform/d3d9gl/Counted.h"

#include <map>
#include <mutex>

namespace {

class EffectPool : public d3d9gl::Counted<ID3DXEffectPool> {
public:
    std::shared_ptr<d3d9gl::EffectParameterValue> Share(const std::string& name, uint32_t type, size_t words,
                                                        bool& created)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        created = false;
        auto found = m_parameters.find(name);
        if (found != m_parameters.end()) {
            const Shared& shared = found->second;
            // A mismatch answers null with created still false and leaves the stored value as the
            // first effect made it.
            if (shared.type != type || shared.value->words.size() != words)
                return nullptr;
            return shared.value;
        }
        created = true;
        Shared shared{type, std::make_shared<d3d9gl::EffectParameterValue>(words)};
        // The map's copy and the returned pointer own the value together, so it outlives the pool
        // while a caller holds it.
        m_parameters.emplace(name, shared);
        return shared.value;
    }

private:
    struct Shared {
        uint32_t type;
        std::shared_ptr<d3d9gl::EffectParameterValue> value;
    };

    ~EffectPool() override = default;

    std::mutex m_lock;
    std::map<std::string, Shared> m_parameters;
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

namespace d3d9gl {

// Pools are made only by D3DXCreateEffectPool, so the cast holds.
std::shared_ptr<EffectParameterValue> ShareEffectParameter(ID3DXEffectPool* pool, const std::string& name,
                                                           uint32_t type, size_t words, bool& created)
{
    return static_cast<EffectPool*>(pool)->Share(name, type, words, created);
}

}  // namespace d3d9gl
