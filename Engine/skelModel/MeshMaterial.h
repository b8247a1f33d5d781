// The material of a model's mesh: fixed-function colours, the effect in its four compiled
// variants, the texture bindings and the values of the effect's user parameters. Materials sit
// in the skin rows of an AnimatedModel (AnimatedModel.h); a row is loaded (effects and textures
// on the device) or released as a whole by the model's skin operations.
//
// A material is copied member by member: effect pointers and texture handles are shared with the
// source without a reference, and destroying a material releases nothing on the device. Only
// the model's skin operations and its Clear release them.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"
#include "dxrender9/DeviceTypes.h"
#include "platform/d3d9gl/D3D9Types.h"

#include <array>
#include <cstdint>

namespace tkx {

class IDevice;

// One compiled variant of a material's effect. The effect holds one reference, which Release
// gives back.
struct MaterialPass {
    // Variant bits: bit 0 instanced, bit 1 with shadow-map support.
    enum Variant : int { PLAIN = 0, INSTANCED = 1, SHADOW_MAP = 2, INSTANCED_SHADOW_MAP = 3, COUNT = 4 };

    CStr effectName;  // a file under data/shaders/ without ".fx"
    IEffect* effect = nullptr;

    void Release();
};

struct TextureBinding {
    enum Kind : int32_t { DIFFUSE = 0, BUMP = 1, LIGHT_MAP = 2, CUBE_MAP = 3, DETAIL = 4, MASK = 5 };

    int32_t kind = DIFFUSE;
    int32_t texCoords = 0;  // coordinate source of the fixed-function path
    CStr textureName;
    TexHandle texture = -1;
};

// A value of one of the effect's user parameters: a matrix, or four, three or one float at the
// start of the value.
struct ShaderParam {
    enum Kind : int32_t { MATRIX = 0, VECTOR4 = 1, VECTOR = 2, FLOAT = 3 };

    CStr name;
    int32_t id = 0;  // GetEffectParamId of the name
    int32_t kind = FLOAT;
    float value[16] = {};
};

struct MeshMaterial {
    D3DMATERIAL9 colours = {};  // used when the material has no effect
    std::array<MaterialPass, MaterialPass::COUNT> passes;
    Vector<TextureBinding> bindings;
    Vector<ShaderParam> shaderParams;

    // The four effects and every texture given back (textures only through a device); pointers
    // are null and handles -1 after. Nothing that is absent reaches the device.
    void ReleaseResources(IDevice* device);
    // Prepares a draw with the pass's variant (0 to 3): its effect gets the textures and the
    // parameter values and is returned; without an effect the device's fixed-function material
    // and texture stages are set (stage i for binding i) and the result is null.
    IEffect* Apply(int pass) const;
};
static_assert(sizeof(D3DMATERIAL9) == 68);

using SkinRow = Vector<MeshMaterial>;

}  // namespace tkx
