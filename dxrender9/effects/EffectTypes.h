// Values, parameter blocks, technique records and the registry key of the device's effects.
// Parameters are addressed by semantic number (ShaderSemantics.h: 0 WORLD_MATRIX ... 48).
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"
#include "dxrender9/DeviceTypes.h"
#include "dxrender9/shaders/ShaderSemantics.h"
#include "platform/d3d9gl/ShaderCompiler.h"

#include <cstdint>
#include <xmmintrin.h>

namespace tkx {

enum EffectValueKind : uint32_t {
    EFFECT_VALUE_NONE = 0,
    EFFECT_VALUE_BOOL = 1,
    EFFECT_VALUE_INT = 2,
    EFFECT_VALUE_FLOAT = 3,
    EFFECT_VALUE_VECTOR = 4,
    EFFECT_VALUE_MATRIX = 5,
    EFFECT_VALUE_TEXTURE = 6,
};

// A typed value: bool in the first byte, int and texture handle as one integer, float, vector
// and matrix as floats.
struct EffectValue {
    uint32_t kind = EFFECT_VALUE_NONE;
    union {
        uint8_t b;
        int32_t i;
        float f[16];
    } data = {};

    static EffectValue Int(int value);
    static EffectValue Float(float value);
    static EffectValue Vector(float x, float y, float z, float w);

    // Kinds equal and the data of the kind equal (float by float: a NaN never equals). Inline:
    // a parameter block compares every value it holds with the effect's cache.
    bool operator==(const EffectValue& other) const
    {
        if (kind != other.kind)
            return false;
        // Blocks hold vectors above all: they are told without the jump through the kinds.
        if (kind == EFFECT_VALUE_VECTOR)
            return SameFour(data.f, other.data.f);
        switch (kind) {
        case EFFECT_VALUE_BOOL: return data.b == other.data.b;
        case EFFECT_VALUE_INT:
        case EFFECT_VALUE_TEXTURE: return data.i == other.data.i;
        case EFFECT_VALUE_FLOAT: return data.f[0] == other.data.f[0];
        case EFFECT_VALUE_MATRIX:
            return SameFour(data.f, other.data.f) & SameFour(data.f + 4, other.data.f + 4) &
                   SameFour(data.f + 8, other.data.f + 8) & SameFour(data.f + 12, other.data.f + 12);
        default: return true;
        }
    }
    bool operator!=(const EffectValue& other) const { return !(*this == other); }

private:
    // Four floats compared at once, each as == compares it.
    static bool SameFour(const float* a, const float* b)
    {
        return _mm_movemask_ps(_mm_cmpeq_ps(_mm_loadu_ps(a), _mm_loadu_ps(b))) == 0xF;
    }
};

// Values a caller pushes into effects, per semantic with a set flag.
struct EffectParamBlock {
    uint8_t set[kEffectParamCount] = {};
    EffectValue values[kEffectParamCount];

    void Reset();
    void SetInt(int semantic, int value);
    void SetFloat(int semantic, float value);
    void SetVector(int semantic, float x, float y, float z, float w);
    void SetValue(int semantic, const EffectValue& value);
};

enum EffectUserParamKind : int32_t {
    EFFECT_USER_MATRIX = 0,
    EFFECT_USER_VECTOR4 = 1,
    EFFECT_USER_VECTOR = 2,
    EFFECT_USER_FLOAT = 3,
};

struct EffectUserParam {
    CStr name;
    int32_t kind = EFFECT_USER_FLOAT;
};

struct EffectTechniqueInfo {
    CStr name;
    int32_t passes = 0;
    CStr description;
    CStr vertexFormat;
    int32_t vertexType = 0;
    bool computeTangentSpace = false;
    bool isDefault = false;
    bool isPs20 = false;
    bool useAlpha = true;
    int32_t maxInstances = 0;
    Vector<EffectUserParam> userParams;
    D3DXHANDLE handle = nullptr;
};

// The registry key: the normalised name, then the sorted switch ids (a prefix first).
struct EffectKey {
    CStr name;
    Vector<int> switches;

    bool operator<(const EffectKey& other) const;
};

}  // namespace tkx
