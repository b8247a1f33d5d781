// An effect the device loaded (CDevice::LoadEffect): techniques chosen by index or name, and
// parameters set by semantic. Each load is balanced by one Release.
#pragma once
#include "dxrender9/DeviceObject.h"
#include "dxrender9/effects/EffectTypes.h"

struct D3DMATRIX;

namespace tkx {

class IEffect : public DeviceObject {
public:
    virtual int GetTechniqueCount() = 0;
    virtual const EffectTechniqueInfo& GetTechnique(int index) = 0;
    virtual void SetTechnique(int index) = 0;
    // Every technique of that name in turn: the last one wins; none changes nothing.
    virtual void SetTechniqueByName(const char* name) = 0;
    virtual int GetTechniqueIndex() = 0;
    // The alternative (pixel shader 2.0) technique when asked for and present, else the default.
    virtual void SelectTechnique(bool alternative) = 0;
    virtual bool HasParam(int semantic) = 0;
    // SetInt, SetFloat and SetVector go through the value cache; the others don't.
    virtual void SetInt(int semantic, int value) = 0;
    virtual void SetFloat(int semantic, float value) = 0;
    virtual void SetVector(int semantic, float x, float y, float z, float w) = 0;
    // Sends x, y, z, 1.
    virtual void SetVector3(int semantic, float x, float y, float z) = 0;
    virtual void SetVectorDirect(int semantic, float x, float y, float z, float w) = 0;
    virtual void SetMatrix(int semantic, const D3DMATRIX* matrix) = 0;
    // The handle's current animation frame; an invalid handle sets nothing.
    virtual void SetTexture(int semantic, TexHandle handle) = 0;
    virtual void SetIntArray(int semantic, const int* values, int count) = 0;
    virtual void SetFloatArray(int semantic, const float* values, int count) = 0;
    // Four floats per vector.
    virtual void SetVectorArray(int semantic, const float* vectors, int count) = 0;
    virtual void SetVectorArray2(int semantic, const float* vectors, int count) = 0;
    virtual void SetMatrixArray(int semantic, const D3DMATRIX* matrices, int count) = 0;
    virtual void SetMatrixPointerArray(int semantic, const D3DMATRIX* const* matrices, int count) = 0;
};

}  // namespace tkx
