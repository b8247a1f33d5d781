// Shared vertex or pixel shader made from a shader assembly file (CDevice::LoadAsmShader);
// Apply binds it on the device. Each load is balanced by one Release.
#pragma once
#include "dxrender9/DeviceObject.h"

namespace tkx {

class IAsmShader : public DeviceObject {
public:
    virtual void Apply() = 0;
};

}  // namespace tkx
