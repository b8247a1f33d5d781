// Texture handles and image files: a texture's first level written by the device's TGA writer
// or through the layer's image writer, and copies of the frame into textures.
#include "dxrender9/CDevice.h"

#include "dxrender9/SurfaceTga.h"
#include "dxrender9/TexMan.h"
#include "platform/d3d9gl/D3DXTexture.h"

namespace tkx {

namespace {

constexpr const char* kBackBufferTextureName = "$TexFromBackBuf";
constexpr int kManagedRenderTargetFormat = 1;
constexpr int kAddressU = 3, kAddressV = 4, kAddressClamp = 3;

// The first frame's texture of a handle when it is a plain 2D one.
IDirect3DTexture9* FirstFramePlainTexture(const TexMan& texMan, TexHandle handle)
{
    const TexEntry* entry = texMan.Entry(handle);
    if (!entry || entry->frames.empty() || !entry->frames[0]->texture || entry->frames[0]->IsCube() ||
        entry->frames[0]->IsVolume())
        return nullptr;
    return static_cast<IDirect3DTexture9*>(entry->frames[0]->texture);
}

}  // namespace

bool CDevice::SaveTextureSurface(TexHandle handle, const char* path)
{
    CheckRenderThread();
    IDirect3DTexture9* texture = FirstFramePlainTexture(m_texMan, handle);
    IDirect3DSurface9* surface = nullptr;
    if (!texture || texture->GetSurfaceLevel(0, &surface) != D3D_OK)
        return false;
    const HRESULT result = SaveSurfaceTga(m_pDevice, path, surface, -1, -1);
    surface->Release();
    return result == D3D_OK;
}

bool CDevice::SaveTextureToFile(TexHandle handle, const char* path, int fileFormat)
{
    CheckRenderThread();
    const TexEntry* entry = m_texMan.Entry(handle);
    if (!entry || entry->frames.empty() || !entry->frames[0]->texture)
        return false;
    return D3DXSaveTextureToFileA(path, D3DXIMAGE_FILEFORMAT(fileFormat), entry->frames[0]->texture, nullptr) ==
           D3D_OK;
}

TexHandle CDevice::GrabBackBuffer(TexHandle* handle, int width, int height)
{
    CheckRenderThread();
    TexHandle grabbed = CreateTexture(nullptr, kBackBufferTextureName, width, height, kManagedRenderTargetFormat);
    if (grabbed >= 0) {
        SetTextureParam(grabbed, kAddressU, kAddressClamp);
        SetTextureParam(grabbed, kAddressV, kAddressClamp);
        if (!CopyBackBufferToTexture(grabbed)) {
            ReleaseTexture(grabbed);
            grabbed = -1;
        }
    }
    if (handle)
        *handle = grabbed;
    return grabbed;
}

}  // namespace tkx
