// An include handler of the effect and shader compilers over files held in memory by name.
#pragma once
#include "platform/d3d9gl/ShaderCompiler.h"

#include <cstdint>
#include <map>
#include <string>

namespace testsupport {

class MapInclude : public ID3DXInclude {
public:
    std::map<std::string, std::string> files;
    HRESULT Open(D3DXINCLUDE_TYPE, const char* name, const void*, const void** data, uint32_t* bytes) override
    {
        const auto found = files.find(name);
        if (found == files.end())
            return E_FAIL;
        *data = found->second.data();
        *bytes = uint32_t(found->second.size());
        return S_OK;
    }
    HRESULT Close(const void*) override { return S_OK; }
};

}  // namespace testsupport
