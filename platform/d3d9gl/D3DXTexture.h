// The image functions of the layer, shaped like the D3DX texture helpers the render device
// uses: reading image files from memory (DDS through our reader; PNG, TGA, JPG and BMP
// through stb_image) into textures, creating textures, copying between lockable surfaces
// with scaling, filtering and conversion among the layer's formats, and writing a texture to
// an image file (through stb_image_write). Image files are outside
// input: every size is checked against the buffer and the device's largest texture size
// before anything is allocated.
#pragma once
#include "platform/d3d9gl/D3D9Interfaces.h"

#include <cstddef>
#include <cstdint>

constexpr uint32_t D3DX_DEFAULT = 0xFFFFFFFFu;
constexpr uint32_t D3DX_FILTER_NONE = 1, D3DX_FILTER_POINT = 2, D3DX_FILTER_LINEAR = 3, D3DX_FILTER_TRIANGLE = 4,
                   D3DX_FILTER_BOX = 5;

enum D3DXIMAGE_FILEFORMAT : uint32_t {
    D3DXIFF_BMP = 0,
    D3DXIFF_JPG = 1,
    D3DXIFF_TGA = 2,
    D3DXIFF_PNG = 3,
    D3DXIFF_DDS = 4,
};

struct D3DXIMAGE_INFO {
    uint32_t Width = 0;
    uint32_t Height = 0;
    uint32_t Depth = 1;
    uint32_t MipLevels = 1;
    D3DFORMAT Format = D3DFMT_UNKNOWN;
    D3DRESOURCETYPE ResourceType = D3DRTYPE_TEXTURE;
    D3DXIMAGE_FILEFORMAT ImageFileFormat = D3DXIFF_DDS;
};

HRESULT D3DXGetImageInfoFromFileInMemory(const void* data, uint32_t size, D3DXIMAGE_INFO* info);

// Sizes D3DX_DEFAULT or 0 take the file's; mip levels D3DX_DEFAULT or 0 make the full chain,
// levels the file lacks are made with the mip filter; format D3DFMT_UNKNOWN keeps the file's
// (a DXT format compresses on load). Colour keys and palettes are not supported (0 / null).
HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9* device, const void* data, uint32_t size, uint32_t width,
                                            uint32_t height, uint32_t mipLevels, uint32_t usage, D3DFORMAT format,
                                            D3DPOOL pool, uint32_t filter, uint32_t mipFilter, D3DCOLOR colorKey,
                                            D3DXIMAGE_INFO* info, void* palette, IDirect3DTexture9** texture);
HRESULT D3DXCreateCubeTextureFromFileInMemoryEx(IDirect3DDevice9* device, const void* data, uint32_t size,
                                                uint32_t edgeLength, uint32_t mipLevels, uint32_t usage,
                                                D3DFORMAT format, D3DPOOL pool, uint32_t filter, uint32_t mipFilter,
                                                D3DCOLOR colorKey, D3DXIMAGE_INFO* info, void* palette,
                                                IDirect3DCubeTexture9** texture);
HRESULT D3DXCreateVolumeTextureFromFileInMemoryEx(IDirect3DDevice9* device, const void* data, uint32_t size,
                                                  uint32_t width, uint32_t height, uint32_t depth, uint32_t mipLevels,
                                                  uint32_t usage, D3DFORMAT format, D3DPOOL pool, uint32_t filter,
                                                  uint32_t mipFilter, D3DCOLOR colorKey, D3DXIMAGE_INFO* info,
                                                  void* palette, IDirect3DVolumeTexture9** texture);

// Levels 0 or D3DX_DEFAULT make the full chain.
HRESULT D3DXCreateTexture(IDirect3DDevice9* device, uint32_t width, uint32_t height, uint32_t mipLevels,
                          uint32_t usage, D3DFORMAT format, D3DPOOL pool, IDirect3DTexture9** texture);

// Copies a rectangle (null = whole) of one texture surface into a rectangle of another with
// POINT, LINEAR, TRIANGLE or BOX filtering; palettes and colour keys are not supported. A
// render target takes part on a backend that reads it back: a destination one gets the copy on
// the GPU when the call returns.
HRESULT D3DXLoadSurfaceFromSurface(IDirect3DSurface9* destination, const void* destinationPalette,
                                   const D3DRECT* destinationRect, IDirect3DSurface9* source,
                                   const void* sourcePalette, const D3DRECT* sourceRect, uint32_t filter,
                                   D3DCOLOR colorKey);

// Writes level 0 of a plain texture (read through a read-only lock) as a BMP, JPG (quality
// 90), TGA or PNG file; alpha is kept except in JPG. DDS and other kinds of texture are not
// written (NOTAVAILABLE); a palette is refused. E_FAIL when the file cannot be written.
HRESULT D3DXSaveTextureToFileA(const char* path, D3DXIMAGE_FILEFORMAT format, IDirect3DBaseTexture9* texture,
                               const void* palette);
