/*
 * Reads shader source through the kernel's file server and serves the includes of a compile from
 * it. Open hands the compiler an allocated copy of the file, which Close frees.
 */
#include "dxrender9/shaders/ShaderInclude.h"

#include "Core/Allocate.h"
#include "Core/Kernel.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Core/scoped_ptr.h"
#include "Core/stringtkx.h"

#include <cstring>

namespace tkx {

bool ReadShaderFile(const char* name, Vector<char>& text)
{
    scoped_ptr<IFile> file(g_Kernel->GetFileServer()->CreateFile());
    if (!file->Open(name, FILE_READ) || !file->IsOpen())
        return false;
    const uint32_t size = file->GetSize();
    text.resize(size);
    // Cuts the text to the count Read returned, so a short read leaves no zero bytes at its end.
    // An empty file gives an empty text and still succeeds.
    text.resize(size ? file->Read(text.data(), size) : 0);
    file->Close();
    return true;
}

HRESULT auxShaderInclude::Open(D3DXINCLUDE_TYPE, const char* fileName, const void*, const void** data,
                               uint32_t* bytes)
{
    *data = nullptr;
    *bytes = 0;
    CStr name(fileName);
    if (!g_Kernel->GetFileServer()->FileExists(fileName))
        name = CStr("data/shaders/") + fileName;
    Vector<char> text;
    if (!ReadShaderFile(name.c_str(), text)) {
        g_Kernel->Printf("auxShaderInclude: could not open include file '%s'", name.c_str());
        return E_FAIL;
    }
    // The extra byte holds a terminating zero that is not counted in bytes; it also keeps the
    // request above zero for an empty file.
    void* buffer = Allocate(text.size() + 1);
    if (!buffer)
        return E_OUTOFMEMORY;
    std::memcpy(buffer, text.data(), text.size());
    static_cast<char*>(buffer)[text.size()] = 0;
    *data = buffer;
    *bytes = uint32_t(text.size());
    return S_OK;
}

HRESULT auxShaderInclude::Close(const void* data)
{
    if (data)
        Release(const_cast<void*>(data));
    return S_OK;
}

}  // namespace tkx
