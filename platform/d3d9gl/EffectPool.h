// The pool of parameters that effects created with it share (same-named shared parameters hold
// one value). Effects join it when they are created; until then it holds no parameters.
#pragma once
#include "platform/d3d9gl/D3D9Interfaces.h"

#include <memory>
#include <string>
#include <vector>

class ID3DXEffectPool : public IUnknownD3D {};

// A new, empty pool with one reference; fails when the adapter profile injects a failure.
HRESULT D3DXCreateEffectPool(ID3DXEffectPool** pool);

namespace d3d9gl {

// The value of an effect parameter: 32-bit words (bool and int as integers, floats as floats),
// or a texture it holds a reference to.
class EffectParameterValue {
public:
    EffectParameterValue() = default;
    explicit EffectParameterValue(size_t words) : words(words, 0u) {}
    EffectParameterValue(const EffectParameterValue& other) : words(other.words) { SetTexture(other.texture); }
    EffectParameterValue& operator=(const EffectParameterValue& other)
    {
        words = other.words;
        SetTexture(other.texture);
        return *this;
    }
    ~EffectParameterValue() { SetTexture(nullptr); }

    void SetTexture(IDirect3DBaseTexture9* value)
    {
        if (value)
            value->AddRef();
        if (texture)
            texture->Release();
        texture = value;
    }

    std::vector<uint32_t> words;
    IDirect3DBaseTexture9* texture = nullptr;
};

// The pool's value of a shared parameter; created (with created set) by the first effect that
// declares it. Null when an effect declared the name with another type or size (type is the
// parameter's type number, words its value size).
std::shared_ptr<EffectParameterValue> ShareEffectParameter(ID3DXEffectPool* pool, const std::string& name,
                                                           uint32_t type, size_t words, bool& created);

}  // namespace d3d9gl
