// A shader made from a shader assembly file (type 0 vertex, any other pixel); made and shared
// by CDevice::LoadAsmShader, registered under its normalised file name while it lives.
#pragma once
#include "Core/stringtkx.h"
#include "dxrender9/shaders/IAsmShader.h"

class IUnknownD3D;

namespace tkx {

class CDevice;

class AsmShaderImpl : public IAsmShader {
public:
    explicit AsmShaderImpl(CDevice& device) : m_device(device) {}
    ~AsmShaderImpl() override;

    bool IsValid() override { return false; }
    void Apply() override;

    bool LoadFromFile(const char* fileName, int type);
    bool LoadReserved(const char*, int, int) { return false; }
    void ReleaseD3DObjects();
    const CStr& FileName() const { return m_fileName; }
    int Type() const { return m_type; }
    void SetRegistered(bool registered) { m_registered = registered; }

private:
    CDevice& m_device;
    CStr m_fileName;
    int m_type = 0;
    IUnknownD3D* m_shader = nullptr;
    bool m_registered = false;
};

}  // namespace tkx
