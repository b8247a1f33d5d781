// The textures of the device layer. Every texture keeps each image (face x level) in memory in
// Direct3D's byte layout; that copy answers locks, level descriptions and the image functions
// of D3DXTexture.h on every backend. A backend that draws (OpenGL) gives the texture an
// uploader, which receives each image when a write lock ends. Render targets and depth
// textures are not lockable, as in Direct3D.
#pragma once
#include "platform/d3d9gl/Counted.h"
#include "platform/d3d9gl/PixelFormat.h"

#include <memory>
#include <vector>

namespace d3d9gl {

struct TextureShape {
    D3DRESOURCETYPE type = D3DRTYPE_TEXTURE;  // TEXTURE, CUBETEXTURE or VOLUMETEXTURE
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 1;
    uint32_t levels = 0;  // 0 = the full chain
    uint32_t usage = 0;
    D3DFORMAT format = D3DFMT_UNKNOWN;
    D3DPOOL pool = D3DPOOL_MANAGED;
};

struct TextureImage {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 1;
    uint32_t pitch = 0;
    uint32_t slicePitch = 0;
    std::vector<uint8_t> bytes;
    bool locked = false;
    bool readOnly = false;
};

class TextureStorage;

class TextureUploader {
public:
    virtual ~TextureUploader() = default;
    // Sends one image of the storage to the GPU.
    virtual void Upload(const TextureStorage& storage, uint32_t face, uint32_t level) = 0;
    // Reads a render-target image back from the GPU into the memory copy; false when it can't.
    virtual bool ReadBack(TextureStorage&, uint32_t, uint32_t) { return false; }
};

class TextureStorage {
public:
    TextureStorage(const TextureShape& shape, const PixelFormat& format);

    const TextureShape& Shape() const { return m_shape; }
    const PixelFormat& Format() const { return m_format; }
    uint32_t Faces() const { return m_shape.type == D3DRTYPE_CUBETEXTURE ? 6 : 1; }
    bool Lockable() const { return !(m_shape.usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL)); }
    bool Has(uint32_t face, uint32_t level) const { return face < Faces() && level < m_shape.levels; }
    TextureImage& Image(uint32_t face, uint32_t level) { return m_images[face * m_shape.levels + level]; }
    const TextureImage& Image(uint32_t face, uint32_t level) const { return m_images[face * m_shape.levels + level]; }
    D3DSURFACE_DESC SurfaceDesc(uint32_t level) const;
    D3DVOLUME_DESC VolumeDesc(uint32_t level) const;

    HRESULT Lock(uint32_t face, uint32_t level, uint32_t flags, TextureImage*& image);
    HRESULT Unlock(uint32_t face, uint32_t level);
    // Sends an image written without a lock (the image functions) to the GPU.
    void Changed(uint32_t face, uint32_t level);
    void SetUploader(std::unique_ptr<TextureUploader> uploader) { m_uploader = std::move(uploader); }
    const TextureUploader* Uploader() const { return m_uploader.get(); }

private:
    TextureShape m_shape;
    const PixelFormat& m_format;
    std::vector<TextureImage> m_images;
    std::unique_ptr<TextureUploader> m_uploader;
};

// Checks the shape against the format table and the largest size, fills in the level count
// and makes the texture of the shape's type (an IDirect3DTexture9, IDirect3DCubeTexture9 or
// IDirect3DVolumeTexture9). The storage is handed to the factory so that a backend can attach
// its uploader before the first image arrives.
using UploaderFactory = std::unique_ptr<TextureUploader> (*)(void* backend, const TextureStorage& storage);
HRESULT CreateLayerTexture(TextureShape shape, uint32_t maxSize, IDirect3DBaseTexture9** texture,
                           UploaderFactory factory = nullptr, void* backend = nullptr);

// The storage behind a texture or a texture surface of the layer; null for other objects.
TextureStorage* StorageOf(IDirect3DBaseTexture9* texture);
// The storage, face and level behind a texture surface; false for other surfaces.
bool SurfaceImage(IDirect3DSurface9* surface, TextureStorage*& storage, uint32_t& face, uint32_t& level);

}  // namespace d3d9gl
