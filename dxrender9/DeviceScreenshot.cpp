// Screenshots: render target 0 saved as a TGA by the device's writer or as a JPEG through a
// grabbed texture, under the next free "screenNNNNN" name unless a name is given.
#include "dxrender9/CDevice.h"

#include "Core/cvar/EngineConfig.h"
#include "Core/file/Folders.h"
#include "dxrender9/SurfaceTga.h"
#include "platform/d3d9gl/D3DXTexture.h"

#include <cstdio>

namespace tkx {

namespace {

// The first "screen%05u" name with the extension that nothing on disk has yet.
CStr FreeScreenshotName(const char* extension)
{
    for (uint32_t n = 0;; ++n) {
        const CStr name = FormatStr("screen%05u%s", n, extension);
        if (!FileExists(name.c_str()) && !IsDirectory(name.c_str()))
            return name;
    }
}

}  // namespace

bool CDevice::CopyBackBufferToTexture(TexHandle handle)
{
    CheckRenderThread();
    const TexEntry* entry = m_texMan.Entry(handle);
    if (!m_pDevice || !entry || entry->frames.empty() || !entry->frames[0]->texture ||
        entry->frames[0]->IsCube() || entry->frames[0]->IsVolume())
        return false;
    IDirect3DSurface9 *level = nullptr, *target = nullptr;
    if (static_cast<IDirect3DTexture9*>(entry->frames[0]->texture)->GetSurfaceLevel(0, &level) != D3D_OK)
        return false;
    bool copied = false;
    if (m_pDevice->GetRenderTarget(0, &target) == D3D_OK && target) {
        // A render-target texture takes the copy on the card, stretched with filtering into a
        // smaller one; any other texture through system memory.
        D3DSURFACE_DESC to{}, from{};
        level->GetDesc(&to);
        target->GetDesc(&from);
        if (to.Usage & D3DUSAGE_RENDERTARGET) {
            const bool same = to.Width == from.Width && to.Height == from.Height;
            copied = m_pDevice->StretchRect(target, nullptr, level, nullptr, same ? D3DTEXF_POINT : D3DTEXF_LINEAR) ==
                     D3D_OK;
        } else {
            copied = D3DXLoadSurfaceFromSurface(level, nullptr, nullptr, target, nullptr, nullptr, D3DX_FILTER_POINT,
                                                0) == D3D_OK;
        }
        target->Release();
    }
    level->Release();
    return copied;
}

bool CDevice::Screenshot(const char* fileName, int width, int height)
{
    CheckRenderThread();
    IDirect3DSurface9* target = nullptr;
    if (!m_pDevice || m_pDevice->GetRenderTarget(0, &target) != D3D_OK || !target)
        return false;
    const bool tga = CVAR(r_screenshotTGA).GetB();
    const CStr name = fileName && *fileName ? CStr(fileName) : FreeScreenshotName(tga ? ".tga" : ".jpg");
    if (width == -1)
        width = CVAR(r_width).GetI();
    if (height == -1)
        height = CVAR(r_height).GetI();
    bool saved = false;
    if (tga) {
        saved = SaveSurfaceTga(m_pDevice, name.c_str(), target, width, height) == D3D_OK;
    } else {
        TexHandle grabbed = GrabBackBuffer(nullptr, width, height);
        if (grabbed >= 0) {
            saved = SaveTextureToFile(grabbed, name.c_str(), D3DXIFF_JPG);
            ReleaseTexture(grabbed);
        }
    }
    target->Release();
    return saved;
}

}  // namespace tkx
