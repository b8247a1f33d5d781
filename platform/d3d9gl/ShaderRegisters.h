// The constant registers of one shader stage: float4, int4 and bool registers that the device's
// Set*ShaderConstant* calls fill and that the bound programs read at draw time (each shader
// constant is bound to a register range by the compiler, see ShaderCompiler.h).
#pragma once
#include "platform/d3d9gl/D3D9Types.h"

#include <cstring>
#include <vector>

namespace d3d9gl {

class ShaderRegisters {
public:
    static constexpr uint32_t kIntRegisters = 16, kBoolRegisters = 16;

    explicit ShaderRegisters(uint32_t floatRegisters) : m_floats(floatRegisters * 4u, 0.0f) {}

    uint32_t FloatCount() const { return uint32_t(m_floats.size() / 4); }
    // Every call copies count registers; a range past the end is refused and changes nothing.
    HRESULT SetF(uint32_t start, const float* data, uint32_t count) { return Write(m_floats.data(), FloatCount(), 4, start, data, count); }
    HRESULT SetI(uint32_t start, const int32_t* data, uint32_t count) { return Write(m_ints, kIntRegisters, 4, start, data, count); }
    HRESULT SetB(uint32_t start, const BOOL* data, uint32_t count) { return Write(m_bools, kBoolRegisters, 1, start, data, count); }
    HRESULT GetF(uint32_t start, float* data, uint32_t count) const { return Read(m_floats.data(), FloatCount(), 4, start, data, count); }
    HRESULT GetI(uint32_t start, int32_t* data, uint32_t count) const { return Read(m_ints, kIntRegisters, 4, start, data, count); }
    HRESULT GetB(uint32_t start, BOOL* data, uint32_t count) const { return Read(m_bools, kBoolRegisters, 1, start, data, count); }

    const float* Floats(uint32_t start) const { return m_floats.data() + start * 4u; }
    const int32_t* Ints(uint32_t start) const { return m_ints + start * 4u; }
    const BOOL* Bools(uint32_t start) const { return m_bools + start; }
    // Raised by every change; the programs upload again when it moved.
    uint64_t Generation() const { return m_generation; }

private:
    static bool InRange(const void* data, uint32_t size, uint32_t start, uint32_t count)
    {
        return data && start <= size && count <= size - start;
    }
    template <class Value>
    HRESULT Write(Value* file, uint32_t size, uint32_t width, uint32_t start, const Value* data, uint32_t count)
    {
        if (!InRange(data, size, start, count))
            return D3DERR_INVALIDCALL;
        std::memcpy(file + start * width, data, size_t(count) * width * sizeof(Value));
        ++m_generation;
        return D3D_OK;
    }
    template <class Value>
    static HRESULT Read(const Value* file, uint32_t size, uint32_t width, uint32_t start, Value* data, uint32_t count)
    {
        if (!InRange(data, size, start, count))
            return D3DERR_INVALIDCALL;
        std::memcpy(data, file + start * width, size_t(count) * width * sizeof(Value));
        return D3D_OK;
    }

    std::vector<float> m_floats;
    int32_t m_ints[kIntRegisters * 4] = {};
    BOOL m_bools[kBoolRegisters] = {};
    uint64_t m_generation = 1;
};

// Float4 registers of the pixel stage for a pixel shader version: 8 up to 1.4, 32 for 2.x,
// 224 from 3.0.
inline uint32_t PixelFloatRegisters(uint32_t pixelShaderVersion)
{
    const uint32_t major = (pixelShaderVersion >> 8) & 0xFF;
    return major >= 3 ? 224 : major == 2 ? 32 : 8;
}

}  // namespace d3d9gl
