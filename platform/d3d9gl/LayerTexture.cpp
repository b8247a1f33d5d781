/*
 * Keeps the images of a texture in memory and passes changes on to an optional uploader.
 * CreateLayerTexture checks the shape, makes one of three texture classes around a TextureStorage
 * and attaches the uploader. Locks made through a texture or through one of its surfaces end in
 * the same TextureStorage::Lock and Unlock, so they share one lock flag per image. Unlocking after
 * a write leads through Changed to the uploader. StorageOf and SurfaceImage lead from an interface
 * pointer back to the storage.
 */
#include "platform/d3d9gl/LayerTexture.h"

#include <algorithm>

namespace d3d9gl {

TextureStorage::TextureStorage(const TextureShape& shape, const PixelFormat& format) : m_shape(shape), m_format(format)
{
    // Images lie face after face, each with its levels in order: with 3 levels, face 2 level 1 is
    // image 2 * 3 + 1 = 7. The level count must already be final here, because a 0 for the full
    // chain would leave no images.
    m_images.resize(size_t(Faces()) * m_shape.levels);
    for (uint32_t face = 0; face < Faces(); ++face) {
        for (uint32_t level = 0; level < m_shape.levels; ++level) {
            TextureImage& image = Image(face, level);
            image.width = MipSize(m_shape.width, level);
            image.height = MipSize(m_shape.height, level);
            image.depth = m_shape.type == D3DRTYPE_VOLUMETEXTURE ? MipSize(m_shape.depth, level) : 1;
            image.pitch = LevelPitch(m_format, image.width);
            image.slicePitch = image.pitch * LevelRows(m_format, image.height);
            // Every image starts zeroed, and the vector's size covers all depth slices.
            image.bytes.assign(size_t(image.slicePitch) * image.depth, 0);
        }
    }
}

D3DSURFACE_DESC TextureStorage::SurfaceDesc(uint32_t level) const
{
    D3DSURFACE_DESC desc;
    desc.Format = m_shape.format;
    desc.Type = D3DRTYPE_SURFACE;
    desc.Usage = m_shape.usage;
    desc.Pool = m_shape.pool;
    desc.Width = MipSize(m_shape.width, level);
    desc.Height = MipSize(m_shape.height, level);
    return desc;
}

D3DVOLUME_DESC TextureStorage::VolumeDesc(uint32_t level) const
{
    D3DVOLUME_DESC desc;
    desc.Format = m_shape.format;
    desc.Usage = m_shape.usage;
    desc.Pool = m_shape.pool;
    desc.Width = MipSize(m_shape.width, level);
    desc.Height = MipSize(m_shape.height, level);
    desc.Depth = MipSize(m_shape.depth, level);
    return desc;
}

// Marks an image locked and hands out its memory copy. An image takes one lock at a time, for
// reading too, and the out pointer is set on success alone.
HRESULT TextureStorage::Lock(uint32_t face, uint32_t level, uint32_t flags, TextureImage*& image)
{
    if (!Has(face, level) || Image(face, level).locked)
        return D3DERR_INVALIDCALL;
    // Render targets lock for reading only, from what the GPU drew.
    if (!Lockable() || m_format.depth) {
        // ReadBack stands last so that the GPU is asked just when all other conditions hold. It
        // refreshes the memory copy before the caller sees it; without an uploader, or with one
        // that can't read back, the lock is refused. Depth formats are refused whatever the flags.
        const bool readable = (flags & D3DLOCK_READONLY) && (m_shape.usage & D3DUSAGE_RENDERTARGET) &&
                              !m_format.depth && m_uploader && m_uploader->ReadBack(*this, face, level);
        if (!readable)
            return D3DERR_INVALIDCALL;
    }
    image = &Image(face, level);
    image->locked = true;
    image->readOnly = (flags & D3DLOCK_READONLY) != 0;
    return D3D_OK;
}

HRESULT TextureStorage::Unlock(uint32_t face, uint32_t level)
{
    if (!Has(face, level) || !Image(face, level).locked)
        return D3DERR_INVALIDCALL;
    TextureImage& image = Image(face, level);
    image.locked = false;
    // The flag comes from the matching Lock. A read-only lock changed nothing, so it costs no
    // upload, and pixels read back from a render target aren't sent back to it.
    if (!image.readOnly)
        Changed(face, level);
    return D3D_OK;
}

// Does no range check, so the face and level must exist. Without an uploader the memory copy is
// all there is, and nothing happens.
void TextureStorage::Changed(uint32_t face, uint32_t level)
{
    if (m_uploader)
        m_uploader->Upload(*this, face, level);
}

namespace {

// The owner of a storage: the texture classes below derive from it besides their interface.
class StorageOwner {
public:
    explicit StorageOwner(const TextureShape& shape, const PixelFormat& format) : m_storage(shape, format) {}
    virtual ~StorageOwner() = default;
    // Held by value, so the storage lives exactly as long as its texture. Code that keeps a
    // reference to it needs the texture alive.
    TextureStorage m_storage;
};

HRESULT LockImage(TextureStorage& storage, uint32_t face, uint32_t level, D3DLOCKED_RECT* locked, const D3DRECT* rect,
                  uint32_t flags)
{
    TextureImage* image = nullptr;
    // Whole images only: a rectangle is refused before the storage is touched, so a failed call
    // leaves no lock behind.
    if (!locked || rect)
        return D3DERR_INVALIDCALL;
    const HRESULT result = storage.Lock(face, level, flags, image);
    if (result == D3D_OK) {
        locked->Pitch = int32_t(image->pitch);
        locked->pBits = image->bytes.data();
    }
    return result;
}

// A view of one face and level that holds no pixels. It refers to the storage inside its texture,
// so it takes a reference on that texture and gives it back in its destructor; without this, a
// surface kept after the texture's last release would point to freed memory.
class TextureSurface : public Counted<IDirect3DSurface9> {
public:
    TextureSurface(IUnknownD3D* owner, TextureStorage& storage, uint32_t face, uint32_t level)
        : m_owner(owner), m_storage(storage), m_face(face), m_level(level)
    {
        m_owner->AddRef();
    }

    HRESULT GetDesc(D3DSURFACE_DESC* desc) override
    {
        if (!desc)
            return D3DERR_INVALIDCALL;
        *desc = m_storage.SurfaceDesc(m_level);
        return D3D_OK;
    }
    HRESULT LockRect(D3DLOCKED_RECT* locked, const D3DRECT* rect, uint32_t flags) override
    {
        return LockImage(m_storage, m_face, m_level, locked, rect, flags);
    }
    HRESULT UnlockRect() override { return m_storage.Unlock(m_face, m_level); }

    TextureStorage& Storage() { return m_storage; }
    uint32_t Face() const { return m_face; }
    uint32_t Level() const { return m_level; }

private:
    ~TextureSurface() override { m_owner->Release(); }

    IUnknownD3D* m_owner;
    TextureStorage& m_storage;
    uint32_t m_face;
    uint32_t m_level;
};

class PlainTexture : public Counted<IDirect3DTexture9>, public StorageOwner {
public:
    using StorageOwner::StorageOwner;

    D3DRESOURCETYPE GetType() override { return D3DRTYPE_TEXTURE; }
    uint32_t GetLevelCount() override { return m_storage.Shape().levels; }
    HRESULT GetLevelDesc(uint32_t level, D3DSURFACE_DESC* desc) override
    {
        if (!desc || !m_storage.Has(0, level))
            return D3DERR_INVALIDCALL;
        *desc = m_storage.SurfaceDesc(level);
        return D3D_OK;
    }
    // Makes a new surface object on each call, so two pointers for the same level differ, though
    // they share its pixels and lock. The surface keeps this texture alive until it is released.
    HRESULT GetSurfaceLevel(uint32_t level, IDirect3DSurface9** surface) override
    {
        if (!surface || !m_storage.Has(0, level))
            return D3DERR_INVALIDCALL;
        *surface = new TextureSurface(this, m_storage, 0, level);
        return D3D_OK;
    }
    HRESULT LockRect(uint32_t level, D3DLOCKED_RECT* locked, const D3DRECT* rect, uint32_t flags) override
    {
        return LockImage(m_storage, 0, level, locked, rect, flags);
    }
    HRESULT UnlockRect(uint32_t level) override { return m_storage.Unlock(0, level); }
};

class CubeTexture : public Counted<IDirect3DCubeTexture9>, public StorageOwner {
public:
    using StorageOwner::StorageOwner;

    D3DRESOURCETYPE GetType() override { return D3DRTYPE_CUBETEXTURE; }
    uint32_t GetLevelCount() override { return m_storage.Shape().levels; }
    HRESULT GetLevelDesc(uint32_t level, D3DSURFACE_DESC* desc) override
    {
        if (!desc || !m_storage.Has(0, level))
            return D3DERR_INVALIDCALL;
        *desc = m_storage.SurfaceDesc(level);
        return D3D_OK;
    }
    HRESULT GetCubeMapSurface(D3DCUBEMAP_FACES face, uint32_t level, IDirect3DSurface9** surface) override
    {
        // Has also bounds the face: a cube has faces 0 to 5, and any larger value is refused.
        if (!surface || !m_storage.Has(face, level))
            return D3DERR_INVALIDCALL;
        *surface = new TextureSurface(this, m_storage, face, level);
        return D3D_OK;
    }
    HRESULT LockRect(D3DCUBEMAP_FACES face, uint32_t level, D3DLOCKED_RECT* locked, const D3DRECT* rect,
                     uint32_t flags) override
    {
        return LockImage(m_storage, face, level, locked, rect, flags);
    }
    HRESULT UnlockRect(D3DCUBEMAP_FACES face, uint32_t level) override { return m_storage.Unlock(face, level); }
};

class VolumeTexture : public Counted<IDirect3DVolumeTexture9>, public StorageOwner {
public:
    using StorageOwner::StorageOwner;

    D3DRESOURCETYPE GetType() override { return D3DRTYPE_VOLUMETEXTURE; }
    uint32_t GetLevelCount() override { return m_storage.Shape().levels; }
    HRESULT GetLevelDesc(uint32_t level, D3DVOLUME_DESC* desc) override
    {
        if (!desc || !m_storage.Has(0, level))
            return D3DERR_INVALIDCALL;
        *desc = m_storage.VolumeDesc(level);
        return D3D_OK;
    }
    HRESULT LockBox(uint32_t level, D3DLOCKED_BOX* locked, const void* box, uint32_t flags) override
    {
        // Same steps as LockImage, with the slice pitch added: slice z starts z * SlicePitch bytes
        // after pBits.
        TextureImage* image = nullptr;
        if (!locked || box)
            return D3DERR_INVALIDCALL;
        const HRESULT result = m_storage.Lock(0, level, flags, image);
        if (result == D3D_OK) {
            locked->RowPitch = int32_t(image->pitch);
            locked->SlicePitch = int32_t(image->slicePitch);
            locked->pBits = image->bytes.data();
        }
        return result;
    }
    HRESULT UnlockBox(uint32_t level) override { return m_storage.Unlock(0, level); }
};

}  // namespace

HRESULT CreateLayerTexture(TextureShape shape, uint32_t maxSize, IDirect3DBaseTexture9** texture,
                           UploaderFactory factory, void* backend)
{
    // A null texture pointer or an unknown format returns with the caller's pointer untouched;
    // every later failure leaves it null.
    const PixelFormat* format = FindPixelFormat(shape.format);
    if (!texture || !format)
        return D3DERR_INVALIDCALL;
    *texture = nullptr;
    // The shape is this function's own copy and is brought into order before the checks. A cube
    // takes its height from its width, and a texture without volume gets depth 1, so a 0 or a
    // stray value there neither fails the checks nor reaches the level count.
    if (shape.type == D3DRTYPE_CUBETEXTURE)
        shape.height = shape.width;
    if (shape.type != D3DRTYPE_VOLUMETEXTURE)
        shape.depth = 1;
    const bool shaped = shape.type == D3DRTYPE_TEXTURE || shape.type == D3DRTYPE_CUBETEXTURE ||
                        shape.type == D3DRTYPE_VOLUMETEXTURE;
    if (!shaped || shape.width == 0 || shape.height == 0 || shape.depth == 0 || shape.width > maxSize ||
        shape.height > maxSize || shape.depth > maxSize)
        return D3DERR_INVALIDCALL;
    const uint32_t fullChain = FullChainLevels(shape.width, shape.height, shape.depth);
    if (shape.levels > fullChain)
        return D3DERR_INVALIDCALL;
    if (shape.levels == 0)
        shape.levels = fullChain;

    // The interface pointer gives no access to the storage, so the same object is also kept as its
    // StorageOwner, which serves all three classes below.
    StorageOwner* owner = nullptr;
    switch (shape.type) {
    case D3DRTYPE_CUBETEXTURE: {
        auto* cube = new CubeTexture(shape, *format);
        owner = cube;
        *texture = cube;
        break;
    }
    case D3DRTYPE_VOLUMETEXTURE: {
        auto* volume = new VolumeTexture(shape, *format);
        owner = volume;
        *texture = volume;
        break;
    }
    // Only D3DRTYPE_TEXTURE gets here, since other types were refused above.
    default: {
        auto* plain = new PlainTexture(shape, *format);
        owner = plain;
        *texture = plain;
        break;
    }
    }
    if (factory) {
        std::unique_ptr<TextureUploader> uploader = factory(backend, owner->m_storage);
        // A backend that can't make its GPU side fails the whole creation: the new texture is
        // released and the caller gets null.
        if (!uploader) {
            (*texture)->Release();
            *texture = nullptr;
            return D3DERR_OUTOFVIDEOMEMORY;
        }
        // Attaching sends nothing by itself; uploads start with the first write unlock or Changed
        // call.
        owner->m_storage.SetUploader(std::move(uploader));
    }
    return D3D_OK;
}

TextureStorage* StorageOf(IDirect3DBaseTexture9* texture)
{
    // A cast across to the sibling base class, which needs the run-time type. A null texture or a
    // foreign object gives null. No reference is taken, so the result is good only while the
    // texture lives.
    auto* owner = dynamic_cast<StorageOwner*>(texture);
    return owner ? &owner->m_storage : nullptr;
}

// The outputs are written on success alone. The storage belongs to the surface's texture, so the
// caller must hold the surface or the texture while using it.
bool SurfaceImage(IDirect3DSurface9* surface, TextureStorage*& storage, uint32_t& face, uint32_t& level)
{
    auto* textureSurface = dynamic_cast<TextureSurface*>(surface);
    if (!textureSurface)
        return false;
    storage = &textureSurface->Storage();
    face = textureSurface->Face();
    level = textureSurface->Level();
    return true;
}

}  // namespace d3d9gl
