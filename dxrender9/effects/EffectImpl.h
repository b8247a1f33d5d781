// The device's effect: an effect file of the layer (platform/d3d9gl/Effect.h) loaded through
// the file server, its techniques scanned from their annotations, parameters bound by semantic
// with a value cache, and the pass loop the effect draws run:
//   n = Begin(); for each pass i: BeginPass(i), draw, EndPass(); End();
// Begin fills the engine parameters (when asked at load) and pushes the blend and alpha-test
// stacks that End pops; every state a pass sets goes through the device's state manager.
// Shared by CDevice::LoadEffect under its key while it lives.
#pragma once
#include "dxrender9/effects/IEffect.h"

class ID3DXEffect;

namespace tkx {

class CDevice;

class EffectImpl : public IEffect {
public:
    EffectImpl(CDevice& device, bool autoParameters);
    ~EffectImpl() override;

    bool IsValid() override { return m_valid; }
    int GetTechniqueCount() override { return int(m_techniques.size()); }
    const EffectTechniqueInfo& GetTechnique(int index) override;
    void SetTechnique(int index) override;
    void SetTechniqueByName(const char* name) override;
    int GetTechniqueIndex() override { return m_currentTechnique; }
    void SelectTechnique(bool alternative) override;
    bool HasParam(int semantic) override;
    void SetInt(int semantic, int value) override;
    void SetFloat(int semantic, float value) override;
    void SetVector(int semantic, float x, float y, float z, float w) override;
    void SetVector3(int semantic, float x, float y, float z) override;
    void SetVectorDirect(int semantic, float x, float y, float z, float w) override;
    void SetMatrix(int semantic, const D3DMATRIX* matrix) override;
    void SetTexture(int semantic, TexHandle handle) override;
    void SetIntArray(int semantic, const int* values, int count) override;
    void SetFloatArray(int semantic, const float* values, int count) override;
    void SetVectorArray(int semantic, const float* vectors, int count) override;
    void SetVectorArray2(int semantic, const float* vectors, int count) override;
    void SetMatrixArray(int semantic, const D3DMATRIX* matrices, int count) override;
    void SetMatrixPointerArray(int semantic, const D3DMATRIX* const* matrices, int count) override;

    // Loads (or reloads into this object after ReleaseEffectObjects) the file compiled with the
    // switches and the device's macros; false with a log line when it can't be drawn with.
    virtual bool LoadFromFile(const char* fileName, const Vector<int>& compileSwitches);
    virtual bool LoadReserved(int, int) { return false; }
    // The current technique's name; empty when none is current.
    virtual CStr GetTechniqueName();
    // Sets the block's values that differ from the cache, as one parameter block.
    virtual void ApplyParamBlock(const EffectParamBlock& block);

    void BindSemantics();
    // The number of passes of the current technique (0 without one).
    int Begin();
    void BeginPass(int pass);
    void CommitChanges();
    void EndPass();
    void End();
    CStr GetAnnotationString(D3DXHANDLE object, const char* name, const char* fallback);
    bool GetAnnotationBool(D3DXHANDLE object, const char* name, bool fallback);
    int GetAnnotationInt(D3DXHANDLE object, const char* name, int fallback);
    void OnLostDevice();
    void OnResetDevice();
    void ReleaseEffectObjects();

    const CStr& FileName() const { return m_fileName; }
    const Vector<int>& CompileParams() const { return m_compileParams; }
    EffectKey Key() const;
    void SetRegistered(bool registered) { m_registered = registered; }
    // The cached value of a semantic (kind none when nothing went through the cache).
    const EffectValue& CachedValue(int semantic) const { return m_cache[semantic]; }
    int GetSpace(int semantic) const { return m_bindings[semantic].space; }

    // Per-effect statistics, counted by the effect draws and cleared with the frame statistics.
    int m_primitiveCount = 0;
    int m_drawCallCount = 0;

private:
    struct Binding {
        int32_t space = 0;
        D3DXHANDLE handle = nullptr;
    };

    void ApplyEngineParameters();
    void ScanTechniques();
    void SetValue(int semantic, const EffectValue& value);
    // Sets the value by its kind, past the cache (a texture handle sends its first frame).
    void SendValue(int semantic, const EffectValue& value);
    D3DXHANDLE Param(int semantic) const { return semantic >= 0 && semantic < kEffectParamCount ? m_bindings[semantic].handle : nullptr; }

    CDevice& m_device;
    bool m_autoParameters;
    CStr m_fileName;
    Vector<int> m_compileParams;
    ID3DXEffect* m_effect = nullptr;
    bool m_valid = false;
    Binding m_bindings[kEffectParamCount];
    EffectValue m_cache[kEffectParamCount];
    Vector<EffectTechniqueInfo> m_techniques;
    int m_currentTechnique = -1;
    int m_defaultTechnique = -1;
    int m_alternativeTechnique = -1;
    bool m_registered = false;
};

}  // namespace tkx
