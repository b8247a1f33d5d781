// The OpenGL side of the layer's textures: the GlDevice's texture creation gives each texture
// an uploader that owns one GL texture (immutable storage of the texture's levels) and sends
// an image to it whenever the image changes (unlock, image functions). Draw-time binding asks
// GlTextureName for the GL object.
#pragma once
#include "platform/d3d9gl/D3D9Interfaces.h"

#include <cstdint>
#include <vector>

namespace d3d9gl {

class TextureStorage;

// How GL stores and transfers one Direct3D format; null for formats GL textures don't hold.
struct GlFormat {
    D3DFORMAT format;
    unsigned internalFormat;
    unsigned dataFormat;  // 0 for compressed formats
    unsigned dataType;
};
const GlFormat* FindGlFormat(D3DFORMAT format);
// The GL texture behind a texture storage of the GL backend; 0 for others.
unsigned GlStorageName(const TextureStorage& storage);

// The GL texture object behind a texture of the GL backend; 0 for others.
unsigned GlTextureName(IDirect3DBaseTexture9* texture);
// GL's target of a texture of the GL backend (GL_TEXTURE_2D, _CUBE_MAP or _3D); 0 for others.
unsigned GlTextureTarget(IDirect3DBaseTexture9* texture);

// What the GL texture holds for one image, in the layer's byte layout with tight rows (DXT
// blocks as stored), for checks that the upload matches the memory copy; false for textures of
// other backends.
bool ReadGlTextureImage(IDirect3DBaseTexture9* texture, uint32_t face, uint32_t level, std::vector<uint8_t>& bytes);

}  // namespace d3d9gl
