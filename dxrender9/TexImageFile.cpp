/*
 * Loads an image file in steps that share one TexFileData: ReadTexFile fills it, KindOfFile
 * inspects the bytes to pick the texture kind, and CreateTextureFromFile decodes the same bytes.
 * The last two work on the contents, so the file has to be read with readBytes first.
 */
#include "dxrender9/TexImageFile.h"

#include "Core/Kernel.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Core/scoped_ptr.h"
#include "platform/d3d9gl/D3DXTexture.h"

namespace tkx {

// When opening fails, file is left as it was; without readBytes, file.bytes is.
bool ReadTexFile(const CStr& name, bool readBytes, TexFileData& file)
{
    scoped_ptr<IFile> handle(g_Kernel->GetFileServer()->CreateFile());
    if (!handle->Open(name.c_str(), FILE_READ) || !handle->IsOpen())
        return false;
    file.size = handle->GetSize();
    file.time = handle->GetTime();
    if (readBytes) {
        file.bytes.resize(file.size);
        // Trims the buffer to the count Read returned, while file.size keeps the size the handle
        // reported. An empty file skips the read.
        file.bytes.resize(file.size ? handle->Read(file.bytes.data(), file.size) : 0);
    }
    handle->Close();
    return true;
}

bool KindOfFile(const TexFileData& file, int32_t& kind, int& resourceType, D3DFORMAT& fileFormat)
{
    D3DXIMAGE_INFO info;
    // The outputs are set before the parse, so unreadable data still leaves a complete 2D answer.
    kind = 0;
    fileFormat = D3DFMT_UNKNOWN;
    resourceType = D3DRTYPE_TEXTURE;
    if (D3DXGetImageInfoFromFileInMemory(file.bytes.data(), uint32_t(file.bytes.size()), &info) != D3D_OK)
        return true;
    fileFormat = info.Format;
    resourceType = info.ResourceType;
    switch (info.ResourceType) {
    case D3DRTYPE_TEXTURE:
        return true;
    case D3DRTYPE_VOLUMETEXTURE:
        kind = 6;
        return true;
    case D3DRTYPE_CUBETEXTURE:
        kind = 3;
        return true;
    default:
        // kind is still 0 here, but resourceType and fileFormat already describe the file.
        return false;
    }
}

void MipHandling(uint32_t flags, uint32_t& levels, uint32_t& filter)
{
    // Higher bits are ignored: flags 5 gives 1, point filtering. Both 2 and 3 give triangle.
    switch (flags & 3) {
    case 0:
        levels = 0;
        filter = D3DX_FILTER_NONE;
        break;
    case 1:
        levels = D3DX_DEFAULT;
        filter = D3DX_FILTER_POINT;
        break;
    default:
        levels = D3DX_DEFAULT;
        filter = D3DX_FILTER_TRIANGLE;
        break;
    }
}

HRESULT CreateTextureFromFile(IDirect3DDevice9* device, const TexFileData& file, int32_t kind, uint32_t flags,
                              D3DFORMAT requestedFormat, IDirect3DBaseTexture9** texture)
{
    uint32_t levels = 0, filter = 0;
    MipHandling(flags, levels, filter);
    const void* data = file.bytes.data();
    // Counts the bytes held, not file.size, which is larger after a short read.
    const uint32_t size = uint32_t(file.bytes.size());
    HRESULT result = D3DERR_INVALIDCALL;
    *texture = nullptr;
    // The numbers match those of KindOfFile, and any other kind is created as 2D. Each D3DX call
    // needs a pointer to its own interface type, so the texture passes through a typed local that
    // starts null.
    if (kind == 3) {
        IDirect3DCubeTexture9* cube = nullptr;
        result = D3DXCreateCubeTextureFromFileInMemoryEx(device, data, size, D3DX_DEFAULT, levels, 0, requestedFormat,
                                                         D3DPOOL_MANAGED, filter, filter, 0, nullptr, nullptr, &cube);
        *texture = cube;
    } else if (kind == 6) {
        IDirect3DVolumeTexture9* volume = nullptr;
        result = D3DXCreateVolumeTextureFromFileInMemoryEx(device, data, size, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT,
                                                           levels, 0, requestedFormat, D3DPOOL_MANAGED, filter, filter,
                                                           0, nullptr, nullptr, &volume);
        *texture = volume;
    } else {
        IDirect3DTexture9* plain = nullptr;
        result = D3DXCreateTextureFromFileInMemoryEx(device, data, size, D3DX_DEFAULT, D3DX_DEFAULT, levels, 0,
                                                     requestedFormat, D3DPOOL_MANAGED, filter, filter, 0, nullptr,
                                                     nullptr, &plain);
        *texture = plain;
    }
    return result;
}

}  // namespace tkx
