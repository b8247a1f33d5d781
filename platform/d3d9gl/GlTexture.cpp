#include "platform/d3d9gl/GlTexture.h"

#include "platform/d3d9gl/GlDevice.h"
#include "platform/d3d9gl/LayerTexture.h"
#include "platform/d3d9gl/MemorySurface.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

namespace d3d9gl {

namespace {

// Direct3D's little-endian layouts read as GL's reversed packed types with BGRA order.
constexpr GlFormat kGlFormats[] = {
    {D3DFMT_A8R8G8B8, GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE},
    {D3DFMT_X8R8G8B8, GL_RGB8, GL_BGRA, GL_UNSIGNED_BYTE},
    {D3DFMT_R5G6B5, GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
    {D3DFMT_X1R5G5B5, GL_RGB5, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV},
    {D3DFMT_A1R5G5B5, GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV},
    {D3DFMT_A4R4G4B4, GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV},
    {D3DFMT_X4R4G4B4, GL_RGB4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV},
    {D3DFMT_A8, GL_ALPHA8, GL_ALPHA, GL_UNSIGNED_BYTE},
    {D3DFMT_L8, GL_LUMINANCE8, GL_LUMINANCE, GL_UNSIGNED_BYTE},
    {D3DFMT_R32F, GL_R32F, GL_RED, GL_FLOAT},
    {D3DFMT_DXT1, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 0},
    {D3DFMT_DXT3, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0},
    {D3DFMT_DXT5, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0},
    {D3DFMT_D16, GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT},
    {D3DFMT_D24S8, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8},
    {D3DFMT_D24X8, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT},
    {D3DFMT_D32, GL_DEPTH_COMPONENT32, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT},
};

GLenum TargetOf(D3DRESOURCETYPE type)
{
    return type == D3DRTYPE_CUBETEXTURE ? GL_TEXTURE_CUBE_MAP
           : type == D3DRTYPE_VOLUMETEXTURE ? GL_TEXTURE_3D
                                            : GL_TEXTURE_2D;
}

}  // namespace

const GlFormat* FindGlFormat(D3DFORMAT format)
{
    for (const GlFormat& entry : kGlFormats) {
        if (entry.format == format)
            return &entry;
    }
    return nullptr;
}

class GlTextureUploader : public TextureUploader {
public:
    GlTextureUploader(GlDevice& device, const GlFormat& format, GLuint name, GLenum target, bool defaultPool)
        : m_device(device), m_format(format), m_name(name), m_target(target), m_defaultPool(defaultPool)
    {
        m_device.AddRef();
        if (m_defaultPool)
            m_device.CountDefaultPool(1);
    }
    ~GlTextureUploader() override
    {
        if (m_device.Bind()) {
            m_device.ForgetAttachment(m_name, false);
            glDeleteTextures(1, &m_name);
        }
        if (m_defaultPool)
            m_device.CountDefaultPool(-1);
        m_device.Release();
    }

    // A render-target level read into the memory copy, rows at the copy's pitch.
    bool ReadBack(TextureStorage& storage, uint32_t face, uint32_t level) override
    {
        std::vector<uint8_t> tight;
        if (!Read(storage, face, level, tight))
            return false;
        TextureImage& image = storage.Image(face, level);
        const size_t rowBytes = size_t(image.width) * storage.Format().bytes;
        for (uint32_t row = 0; row < image.height; ++row)
            std::copy_n(tight.data() + row * rowBytes, rowBytes, image.bytes.data() + size_t(row) * image.pitch);
        return true;
    }

    void Upload(const TextureStorage& storage, uint32_t face, uint32_t level) override
    {
        if (!m_device.Bind())
            return;
        const TextureImage& image = storage.Image(face, level);
        const GLsizei width = GLsizei(image.width), height = GLsizei(image.height), depth = GLsizei(image.depth);
        const void* bytes = image.bytes.data();
        if (!m_format.dataFormat) {
            const GLsizei size = GLsizei(image.bytes.size());
            if (m_target == GL_TEXTURE_2D)
                glCompressedTextureSubImage2D(m_name, GLint(level), 0, 0, width, height, m_format.internalFormat, size,
                                              bytes);
            else
                glCompressedTextureSubImage3D(m_name, GLint(level), 0, 0, m_target == GL_TEXTURE_3D ? 0 : GLint(face),
                                              width, height, depth, m_format.internalFormat, size, bytes);
            return;
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, GLint(image.pitch / storage.Format().bytes));
        glPixelStorei(GL_UNPACK_IMAGE_HEIGHT, height);
        if (m_target == GL_TEXTURE_2D)
            glTextureSubImage2D(m_name, GLint(level), 0, 0, width, height, m_format.dataFormat, m_format.dataType,
                                bytes);
        else
            glTextureSubImage3D(m_name, GLint(level), 0, 0, m_target == GL_TEXTURE_3D ? 0 : GLint(face), width,
                                height, depth, m_format.dataFormat, m_format.dataType, bytes);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_IMAGE_HEIGHT, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    }

    bool Read(const TextureStorage& storage, uint32_t face, uint32_t level, std::vector<uint8_t>& bytes) const
    {
        if (!m_device.Bind() || !storage.Has(face, level))
            return false;
        const TextureImage& image = storage.Image(face, level);
        const PixelFormat& format = storage.Format();
        const size_t rowBytes = format.blocked ? size_t(image.pitch) : size_t(image.width) * format.bytes;
        const size_t sliceBytes = rowBytes * LevelRows(format, image.height);
        const GLint zOffset = m_target == GL_TEXTURE_CUBE_MAP ? GLint(face) : 0;
        bytes.assign(sliceBytes * image.depth, 0);
        if (!m_format.dataFormat) {
            glGetCompressedTextureSubImage(m_name, GLint(level), 0, 0, zOffset, GLsizei(image.width),
                                           GLsizei(image.height), GLsizei(image.depth), GLsizei(bytes.size()),
                                           bytes.data());
        } else {
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glGetTextureSubImage(m_name, GLint(level), 0, 0, zOffset, GLsizei(image.width), GLsizei(image.height),
                                 GLsizei(image.depth), m_format.dataFormat, m_format.dataType, GLsizei(bytes.size()),
                                 bytes.data());
            glPixelStorei(GL_PACK_ALIGNMENT, 4);
        }
        return glGetError() == GL_NO_ERROR;
    }

    GLuint Name() const { return m_name; }
    GLenum Target() const { return m_target; }

private:
    GlDevice& m_device;
    const GlFormat& m_format;
    GLuint m_name;
    GLenum m_target;
    bool m_defaultPool;
};

std::unique_ptr<TextureUploader> GlDevice::MakeTextureUploader(void* backend, const TextureStorage& storage)
{
    auto& device = *static_cast<GlDevice*>(backend);
    const TextureShape& shape = storage.Shape();
    const GlFormat* format = FindGlFormat(shape.format);
    if (!format || !device.Bind())
        return nullptr;
    while (glGetError() != GL_NO_ERROR) {
    }
    const GLenum target = TargetOf(shape.type);
    GLuint name = 0;
    glCreateTextures(target, 1, &name);
    if (target == GL_TEXTURE_3D)
        glTextureStorage3D(name, GLsizei(shape.levels), format->internalFormat, GLsizei(shape.width),
                           GLsizei(shape.height), GLsizei(shape.depth));
    else
        glTextureStorage2D(name, GLsizei(shape.levels), format->internalFormat, GLsizei(shape.width),
                           GLsizei(shape.height));
    glTextureParameteri(name, GL_TEXTURE_MAX_LEVEL, GLint(shape.levels - 1));
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &name);
        return nullptr;
    }
    auto uploader = std::make_unique<GlTextureUploader>(device, *format, name, target, shape.pool == D3DPOOL_DEFAULT);
    // Lockable images start as zeros in memory; GL's storage starts undefined.
    if (storage.Lockable() && !FindPixelFormat(shape.format)->depth) {
        for (uint32_t face = 0; face < storage.Faces(); ++face) {
            for (uint32_t level = 0; level < shape.levels; ++level)
                uploader->Upload(storage, face, level);
        }
    }
    return uploader;
}

namespace {

template <class Texture>
HRESULT Made(HRESULT result, IDirect3DBaseTexture9* made, Texture** texture)
{
    *texture = result == D3D_OK ? static_cast<Texture*>(made) : nullptr;
    return result;
}

}  // namespace

HRESULT GlDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, D3DFORMAT format,
                                D3DPOOL pool, IDirect3DTexture9** texture, void* sharedHandle)
{
    if (!texture || sharedHandle)
        return D3DERR_INVALIDCALL;
    IDirect3DBaseTexture9* made = nullptr;
    const HRESULT result = CreateLayerTexture({D3DRTYPE_TEXTURE, width, height, 1, levels, usage, format, pool},
                                              m_caps.MaxTextureWidth, &made, &GlDevice::MakeTextureUploader, this);
    return Made(result, made, texture);
}

HRESULT GlDevice::CreateCubeTexture(uint32_t edgeLength, uint32_t levels, uint32_t usage, D3DFORMAT format,
                                    D3DPOOL pool, IDirect3DCubeTexture9** texture, void* sharedHandle)
{
    if (!texture || sharedHandle)
        return D3DERR_INVALIDCALL;
    IDirect3DBaseTexture9* made = nullptr;
    const HRESULT result =
        CreateLayerTexture({D3DRTYPE_CUBETEXTURE, edgeLength, edgeLength, 1, levels, usage, format, pool},
                           m_caps.MaxTextureWidth, &made, &GlDevice::MakeTextureUploader, this);
    return Made(result, made, texture);
}

HRESULT GlDevice::CreateVolumeTexture(uint32_t width, uint32_t height, uint32_t depth, uint32_t levels, uint32_t usage,
                                      D3DFORMAT format, D3DPOOL pool, IDirect3DVolumeTexture9** texture,
                                      void* sharedHandle)
{
    if (!texture || sharedHandle)
        return D3DERR_INVALIDCALL;
    IDirect3DBaseTexture9* made = nullptr;
    const HRESULT result =
        CreateLayerTexture({D3DRTYPE_VOLUMETEXTURE, width, height, depth, levels, usage, format, pool},
                           m_caps.MaxVolumeExtent, &made, &GlDevice::MakeTextureUploader, this);
    return Made(result, made, texture);
}

unsigned GlTextureName(IDirect3DBaseTexture9* texture)
{
    const TextureStorage* storage = StorageOf(texture);
    const auto* uploader = storage ? dynamic_cast<const GlTextureUploader*>(storage->Uploader()) : nullptr;
    return uploader ? uploader->Name() : 0;
}

bool ReadGlTextureImage(IDirect3DBaseTexture9* texture, uint32_t face, uint32_t level, std::vector<uint8_t>& bytes)
{
    const TextureStorage* storage = StorageOf(texture);
    const auto* uploader = storage ? dynamic_cast<const GlTextureUploader*>(storage->Uploader()) : nullptr;
    return uploader && uploader->Read(*storage, face, level, bytes);
}

unsigned GlStorageName(const TextureStorage& storage)
{
    const auto* uploader = dynamic_cast<const GlTextureUploader*>(storage.Uploader());
    return uploader ? uploader->Name() : 0;
}

unsigned GlTextureTarget(IDirect3DBaseTexture9* texture)
{
    const TextureStorage* storage = StorageOf(texture);
    const auto* uploader = storage ? dynamic_cast<const GlTextureUploader*>(storage->Uploader()) : nullptr;
    return uploader ? uploader->Target() : 0;
}

HRESULT GlDevice::CreateOffscreenPlainSurface(uint32_t width, uint32_t height, D3DFORMAT format, D3DPOOL pool,
                                              IDirect3DSurface9** surface, void* sharedHandle)
{
    if (sharedHandle)
        return D3DERR_INVALIDCALL;
    return CreateMemorySurface(width, height, format, pool, m_caps.MaxTextureWidth, surface);
}

}  // namespace d3d9gl
