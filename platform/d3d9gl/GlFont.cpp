// The OpenGL backend's font: one coverage texture of the glyphs 32..255, drawn as quads with a
// program of the layer's compiler. The draw saves the GL state it changes and puts it back, so
// neither the device's stored states nor what it has applied to GL move.
#include "platform/CodePages.h"
#include "platform/d3d9gl/Counted.h"
#include "platform/d3d9gl/D3DXFont.h"
#include "platform/d3d9gl/GlDevice.h"
#include "platform/d3d9gl/GlShader.h"
#include "platform/d3d9gl/ShaderCompiler.h"
#include "platform/d3d9gl/ShaderRegisters.h"
#include "platform/font/GlyphRasterizer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace d3d9gl {

namespace {

// Bytes below this have no image; glyph arrays are indexed by byte - kFirstGlyph.
constexpr int kFirstGlyph = 32;
constexpr int kAtlasWidth = 512;
constexpr int kGlyphGap = 1;  // free texels around each glyph image
constexpr uint32_t kBoldWeight = 600;
constexpr unsigned kPositionLocation = 0, kTexCoordLocation = 4;  // in_POSITION0, in_TEXCOORD0

struct FaceAlias {
    const char* face;
    const char* installed;
};

// Windows face names that fontconfig knows by no font file.
constexpr FaceAlias kFaceAliases[] = {
    {"System", "sans-serif"},
};

const char* InstalledFace(const char* face)
{
    // The match is exact, including case. A name without an alias is passed on unchanged.
    for (const FaceAlias& alias : kFaceAliases)
        if (std::strcmp(alias.face, face) == 0)
            return alias.installed;
    return face;
}

// Turns pixel positions with y downwards into clip space: in a 640 x 480 viewport, (320, 120)
// becomes (0, 0.5). DrawTextA's coordinates are therefore relative to the viewport's upper-left
// corner.
constexpr const char* kVertexSource = R"(
uniform vec4 viewportSize;
in vec4 in_POSITION0;
in vec4 in_TEXCOORD0;
out vec4 TEXCOORD0;

void entry()
{
    gl_Position = vec4(in_POSITION0.x / viewportSize.x * 2.0 - 1.0, 1.0 - in_POSITION0.y / viewportSize.y * 2.0,
                       0.0, 1.0);
    TEXCOORD0 = in_TEXCOORD0;
}
)";

// The atlas holds coverage in its red channel. It scales only the alpha, so the glyph's edges come
// from blending and the text colour stays unmixed.
constexpr const char* kPixelSource = R"(
uniform vec4 textColor;
layout(binding = 0) uniform sampler2D glyphs;
in vec4 TEXCOORD0;
out vec4 color;

void entry()
{
    color = vec4(textColor.rgb, textColor.a * texture(glyphs, TEXCOORD0.xy).r);
}
)";

bool CompileStage(const char* source, const char* profile, ShaderStage stage, GlShaderCode& code)
{
    ID3DXBuffer* words = nullptr;
    if (Failed(D3DXCompileShader(source, uint32_t(std::strlen(source)), nullptr, nullptr, "entry", profile, 0, &words,
                                 nullptr, nullptr)))
        return false;
    // Create reads the compiled words, so the buffer is released only after it, whether or not it
    // succeeded.
    const bool created = code.Create(static_cast<const uint32_t*>(words->GetBufferPointer()), stage);
    words->Release();
    return created;
}

// Where a glyph's image lies in the atlas, in texels, and its widths in pixels: a is the step
// before the image, b the image's width, c the step after it. The pen advances by a + b + c; a and
// c may be negative for overhangs.
struct GlyphBox {
    int atlasX = 0, atlasY = 0;
    int a = 0, b = 0, c = 0;
};

// Position in pixels and texture coordinates in 0..1. Draw describes this layout to GL by hand:
// two floats at offset 0, two at offset 8, 16 bytes in all.
struct Vertex {
    float x, y, u, v;
};

// The GL state a text draw changes, read before and written back after it.
class SavedGlState {
public:
    SavedGlState()
    {
        for (size_t i = 0; i < std::size(kCapabilities); ++i)
            m_enabled[i] = glIsEnabled(kCapabilities[i]);
        glGetIntegerv(GL_CURRENT_PROGRAM, &m_program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &m_vertexArray);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &m_arrayBuffer);
        // The active unit is read before unit 0 is selected, or the caller's choice would be lost.
        // The texture and sampler queries that follow refer to the active unit, and the draw
        // relies on unit 0 staying selected.
        glGetIntegerv(GL_ACTIVE_TEXTURE, &m_activeTexture);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &m_texture);
        glGetIntegerv(GL_SAMPLER_BINDING, &m_sampler);
        glGetIntegerv(GL_BLEND_SRC_RGB, &m_blend[0]);
        glGetIntegerv(GL_BLEND_DST_RGB, &m_blend[1]);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &m_blend[2]);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &m_blend[3]);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &m_equation[0]);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &m_equation[1]);
        glGetBooleanv(GL_COLOR_WRITEMASK, m_colorMask);
        glGetIntegerv(GL_POLYGON_MODE, m_polygonMode);
    }
    ~SavedGlState()
    {
        for (size_t i = 0; i < std::size(kCapabilities); ++i)
            m_enabled[i] ? glEnable(kCapabilities[i]) : glDisable(kCapabilities[i]);
        glUseProgram(GLuint(m_program));
        glBindVertexArray(GLuint(m_vertexArray));
        glBindBuffer(GL_ARRAY_BUFFER, GLuint(m_arrayBuffer));
        // Goes to unit 0, which is still active; the caller's unit may be selected again only
        // after this.
        glBindTexture(GL_TEXTURE_2D, GLuint(m_texture));
        glBindSampler(0, GLuint(m_sampler));
        glActiveTexture(GLenum(m_activeTexture));
        glBlendFuncSeparate(GLenum(m_blend[0]), GLenum(m_blend[1]), GLenum(m_blend[2]), GLenum(m_blend[3]));
        glBlendEquationSeparate(GLenum(m_equation[0]), GLenum(m_equation[1]));
        glColorMask(m_colorMask[0], m_colorMask[1], m_colorMask[2], m_colorMask[3]);
        glPolygonMode(GL_FRONT_AND_BACK, GLenum(m_polygonMode[0]));
    }
    SavedGlState(const SavedGlState&) = delete;
    SavedGlState& operator=(const SavedGlState&) = delete;

    // The text's own state: blended over the target, nothing else in the way.
    static void SetTextState()
    {
        // Blending is in this list too, so it is switched on again after the loop.
        for (GLenum capability : kCapabilities)
            glDisable(capability);
        glEnable(GL_BLEND);
        // Alpha uses its own source factor so that coverage adds up in the target: 0.5 drawn over
        // 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        // Without a sampler object the texture's own parameters from LayOut apply, and not the
        // filters the device set for stage 0.
        glBindSampler(0, 0);
    }

private:
    // Saving, switching off and restoring all walk this list, so a capability added here is
    // handled in all three places.
    static constexpr GLenum kCapabilities[] = {
        GL_BLEND,          GL_DEPTH_TEST,      GL_STENCIL_TEST,    GL_CULL_FACE,       GL_SCISSOR_TEST,
        GL_ALPHA_TEST,     GL_POLYGON_OFFSET_FILL, GL_CLIP_DISTANCE0, GL_CLIP_DISTANCE1, GL_CLIP_DISTANCE2,
        GL_CLIP_DISTANCE3, GL_CLIP_DISTANCE4,  GL_CLIP_DISTANCE5,  GL_PROGRAM_POINT_SIZE, GL_FRAMEBUFFER_SRGB,
    };
    GLboolean m_enabled[std::size(kCapabilities)] = {};
    GLint m_program = 0, m_vertexArray = 0, m_arrayBuffer = 0, m_activeTexture = GL_TEXTURE0;
    GLint m_texture = 0, m_sampler = 0;
    GLint m_blend[4] = {}, m_equation[2] = {};
    GLboolean m_colorMask[4] = {};
    // GL returns two values for this query, front and back, so the array needs both although only
    // the first is written back.
    GLint m_polygonMode[2] = {GL_FILL, GL_FILL};
};

class GlFont final : public Counted<ID3DXFont> {
public:
    // The reference keeps the device alive as long as the font; the destructor gives it back.
    explicit GlFont(GlDevice& device) : m_device(device) { m_device.AddRef(); }

    bool Open(const D3DXFontDescription& description)
    {
        // The rasterizer needs no GL and comes first. LayOut and the two compiled stages need the
        // device's context, hence Activate before them. After a failure the font may be half
        // built, which the destructor copes with.
        std::unique_ptr<platform::GlyphRasterizer> rasterizer = OpenRasterizer(description);
        if (!rasterizer || !m_device.Activate())
            return false;
        LayOut(*rasterizer);
        return CompileStage(kVertexSource, "vs_2_0", ShaderStage::Vertex, m_vertexCode) &&
               CompileStage(kPixelSource, "ps_2_0", ShaderStage::Pixel, m_pixelCode) && m_texture != 0;
    }

    int DrawTextA(ID3DXSprite* sprite, const char* text, int count, RECT* rect, uint32_t format,
                  D3DCOLOR color) override
    {
        // Drawing through a sprite is not supported. This and the other early exits return 0, the
        // value for failure, since success returns a height.
        if (sprite || !text || !rect || m_lost)
            return 0;
        // A negative count means the text ends at its NUL. With a given count the loop still stops
        // at a NUL found earlier.
        const size_t length = count < 0 ? std::strlen(text) : size_t(count);
        int lines = 1;
        std::vector<Vertex> vertices;
        int penX = rect->left, penY = rect->top;
        for (size_t i = 0; i < length && text[i]; ++i) {
            // The cast keeps bytes from 128 up positive: 'A' (65) uses glyph 33, and byte 200 uses
            // glyph 168.
            const uint8_t byte = uint8_t(text[i]);
            if (byte == '\n') {
                penX = rect->left;
                penY += m_lineHeight;
                ++lines;
                continue;
            }
            // Control characters other than the newline neither draw nor move the pen.
            if (byte < kFirstGlyph)
                continue;
            const GlyphBox& glyph = m_glyphs[byte - kFirstGlyph];
            // DT_NOCLIP is the only format flag read: text starts at the rectangle's upper-left
            // corner, and lines break at newlines alone.
            AddQuad(vertices, glyph, penX + glyph.a, penY, (format & DT_NOCLIP) ? nullptr : rect);
            penX += glyph.a + glyph.b + glyph.c;
        }
        // Text of spaces or text clipped away entirely makes no vertices; it skips the draw and
        // still returns its height.
        if (!vertices.empty() && !Draw(vertices, color))
            return 0;
        // Three lines of 16 pixels return 48, and an empty string returns the height of one line.
        return lines * m_lineHeight;
    }

    HRESULT OnLostDevice() override
    {
        // Only stops drawing; the texture, buffer and programs are kept and used again after
        // OnResetDevice.
        m_lost = true;
        return D3D_OK;
    }
    HRESULT OnResetDevice() override
    {
        m_lost = false;
        return D3D_OK;
    }

private:
    ~GlFont() override
    {
        // The GL objects can be deleted only with the device's context current. Names still 0
        // after a failed Open are ignored by GL.
        if (m_device.Activate()) {
            m_programs.Clear();
            glDeleteTextures(1, &m_texture);
            glDeleteBuffers(1, &m_buffer);
        }
        // Comes after the deletions because they need the device, and this may be its last
        // reference.
        m_device.Release();
    }

    // The face at the largest pixel size whose line extent fits the asked cell height (a
    // negative height asks for the em height itself).
    static std::unique_ptr<platform::GlyphRasterizer> OpenRasterizer(const D3DXFontDescription& description)
    {
        platform::FontRequest request;
        request.face = InstalledFace(description.faceName);
        request.bold = description.weight >= kBoldWeight;
        request.italic = description.italic;
        int codePage = 0;
        // With the default character set, or one without a known code page, the request keeps its
        // own default.
        if (description.charSet != DEFAULT_CHARSET && platform::GetCodePageOfCharset(int(description.charSet), codePage))
            request.codePage = codePage;
        const int height = std::abs(description.height);
        auto open = [&request](int pixels) {
            // Pixels to points at 96 pixels per inch: 16 pixels are 12 points.
            request.emHeight = float(pixels) * 72.0f / 96.0f;
            return platform::OpenGlyphRasterizer(request);
        };
        std::unique_ptr<platform::GlyphRasterizer> rasterizer = open(height);
        // A negative height already names the em size, so the first result is final.
        if (!rasterizer || description.height < 0)
            return rasterizer;
        const int extent = rasterizer->Measure('A').extentHeight;
        if (extent <= height)
            return rasterizer;
        // The extent grows in uneven steps with the size: start from the proportional guess.
        for (int pixels = std::max(1, height * height / extent); pixels >= 1; --pixels) {
            // With a height of 16 and an extent of 19, the search starts at 256 / 19 = 13 pixels
            // and goes down one by one until the extent fits. One pixel is accepted even if it
            // doesn't fit. If a size can't be opened, the first, larger rasterizer is returned.
            std::unique_ptr<platform::GlyphRasterizer> smaller = open(pixels);
            if (!smaller)
                return rasterizer;
            if (smaller->Measure('A').extentHeight <= height || pixels == 1)
                return smaller;
        }
        return rasterizer;
    }

    void LayOut(platform::GlyphRasterizer& rasterizer)
    {
        // The extent height is taken from 'A' and used for all glyphs, so each atlas row and each
        // text line has the same height.
        m_lineHeight = rasterizer.Measure('A').extentHeight;
        const int rowHeight = m_lineHeight + kGlyphGap;
        int x = kGlyphGap, y = kGlyphGap;
        // The first pass only measures and places the glyphs, because the atlas height has to be
        // known before its memory is allocated; the second pass draws them.
        for (int byte = kFirstGlyph; byte < 256; ++byte) {
            const platform::GlyphCell cell = rasterizer.Measure(uint8_t(byte));
            GlyphBox& glyph = m_glyphs[byte - kFirstGlyph];
            glyph.a = cell.a;
            // An image is at most 510 texels wide, so it fits a row with its gaps. The part cut
            // off is added to c, which keeps the advance: b 520 and c 1 become 510 and 11, still
            // 521 in all.
            glyph.b = std::min(cell.b, kAtlasWidth - 2 * kGlyphGap);
            glyph.c = cell.c + cell.b - glyph.b;
            // At x 500 a glyph 20 wide would need 521 texels, so it starts the next row.
            if (x + glyph.b + kGlyphGap > kAtlasWidth) {
                x = kGlyphGap;
                y += rowHeight;
            }
            glyph.atlasX = x;
            glyph.atlasY = y;
            x += glyph.b + kGlyphGap;
        }
        m_atlasHeight = y + rowHeight;
        std::vector<uint8_t> coverage(size_t(kAtlasWidth) * size_t(m_atlasHeight), 0);
        for (int byte = kFirstGlyph; byte < 256; ++byte) {
            const GlyphBox& glyph = m_glyphs[byte - kFirstGlyph];
            if (glyph.b <= 0)
                continue;
            // Drawn into a cell of its own so that an overhang can't reach the neighbours.
            std::vector<uint8_t> cell(size_t(glyph.b) * size_t(m_lineHeight), 0);
            // Shifting by -a puts the start of the glyph's image at column 0 of the cell;
            // DrawTextA adds a back when it places the quad.
            rasterizer.Draw(uint8_t(byte), cell.data(), glyph.b, m_lineHeight, -glyph.a, 0);
            for (int row = 0; row < m_lineHeight; ++row)
                std::memcpy(&coverage[size_t(glyph.atlasY + row) * kAtlasWidth + size_t(glyph.atlasX)],
                            &cell[size_t(row) * size_t(glyph.b)], size_t(glyph.b));
        }
        glCreateTextures(GL_TEXTURE_2D, 1, &m_texture);
        glTextureStorage2D(m_texture, 1, GL_R8, kAtlasWidth, m_atlasHeight);
        // The rows are tightly packed single bytes. The alignment goes back to 4, GL's initial
        // value, for uploads elsewhere.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTextureSubImage2D(m_texture, 0, 0, 0, kAtlasWidth, m_atlasHeight, GL_RED, GL_UNSIGNED_BYTE, coverage.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // Glyphs are drawn at one texel per pixel, so nearest filtering copies the coverage
        // exactly.
        glTextureParameteri(m_texture, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTextureParameteri(m_texture, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTextureParameteri(m_texture, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTextureParameteri(m_texture, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Only the name is made here; Draw gives the buffer its contents.
        glCreateBuffers(1, &m_buffer);
    }

    // Two triangles of the glyph's image at (left, top), cut to the rectangle when one is given.
    void AddQuad(std::vector<Vertex>& vertices, const GlyphBox& glyph, int left, int top, const RECT* clip) const
    {
        if (glyph.b <= 0)
            return;
        float x0 = float(left), y0 = float(top), x1 = float(left + glyph.b), y1 = float(top + m_lineHeight);
        float u0 = float(glyph.atlasX), v0 = float(glyph.atlasY);
        float u1 = u0 + float(glyph.b), v1 = v0 + float(m_lineHeight);
        if (clip) {
            const float cx0 = std::max(x0, float(clip->left)), cy0 = std::max(y0, float(clip->top));
            const float cx1 = std::min(x1, float(clip->right)), cy1 = std::min(y1, float(clip->bottom));
            // Nothing of the glyph lies inside the rectangle.
            if (cx0 >= cx1 || cy0 >= cy1)
                return;
            // Texture coordinates are still in texels here, so they move by the same amount as the
            // edges: a left edge cut from 10 to 13 moves u0 by 3. This has to happen before x0 to
            // y1 are overwritten.
            u0 += cx0 - x0, v0 += cy0 - y0, u1 -= x1 - cx1, v1 -= y1 - cy1;
            x0 = cx0, y0 = cy0, x1 = cx1, y1 = cy1;
        }
        const float width = float(kAtlasWidth), height = float(m_atlasHeight);
        u0 /= width, u1 /= width, v0 /= height, v1 /= height;
        const Vertex corners[6] = {{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x0, y1, u0, v1},
                                   {x1, y0, u1, v0}, {x1, y1, u1, v1}, {x0, y1, u0, v1}};
        vertices.insert(vertices.end(), std::begin(corners), std::end(corners));
    }

    bool Draw(const std::vector<Vertex>& vertices, D3DCOLOR color)
    {
        if (!m_device.Activate())
            return false;
        // Built after Activate, because it reads the state of the current context. Its destructor
        // restores that state on each way out, including when the program can't be used.
        SavedGlState saved;
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        // A viewport of size 0 counts as 1, which keeps the vertex shader from dividing by zero.
        const float size[4] = {float(std::max(viewport[2], 1)), float(std::max(viewport[3], 1)), 0, 0};
        // A D3DCOLOR is alpha, red, green, blue from the top byte down: 0x80FF0000 becomes (1, 0,
        // 0, 0.502).
        const float rgba[4] = {float((color >> 16) & 0xFF) / 255.0f, float((color >> 8) & 0xFF) / 255.0f,
                               float(color & 0xFF) / 255.0f, float(color >> 24) / 255.0f};
        // Register 0 carries viewportSize in the vertex stage and textColor in the pixel stage.
        m_vertexRegisters.SetF(0, size, 1);
        m_pixelRegisters.SetF(0, rgba, 1);
        if (!m_programs.Use(&m_vertexCode, &m_pixelCode, m_vertexRegisters, m_pixelRegisters))
            return false;
        SavedGlState::SetTextState();
        // Replaces the buffer's whole store at each draw, so vertices that GL still reads for an
        // earlier draw are not overwritten.
        glNamedBufferData(m_buffer, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
        // Vertex arrays are not shared between contexts: one for this draw.
        GLuint vertexArray = 0;
        glCreateVertexArrays(1, &vertexArray);
        glVertexArrayVertexBuffer(vertexArray, 0, m_buffer, 0, sizeof(Vertex));
        glEnableVertexArrayAttrib(vertexArray, kPositionLocation);
        // The shader inputs are vec4; GL fills the two components not supplied with 0 and 1.
        glVertexArrayAttribFormat(vertexArray, kPositionLocation, 2, GL_FLOAT, GL_FALSE, 0);
        glVertexArrayAttribBinding(vertexArray, kPositionLocation, 0);
        glEnableVertexArrayAttrib(vertexArray, kTexCoordLocation);
        glVertexArrayAttribFormat(vertexArray, kTexCoordLocation, 2, GL_FLOAT, GL_FALSE, GLuint(2 * sizeof(float)));
        glVertexArrayAttribBinding(vertexArray, kTexCoordLocation, 0);
        glBindVertexArray(vertexArray);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
        glBindVertexArray(0);
        glDeleteVertexArrays(1, &vertexArray);
        return glGetError() == GL_NO_ERROR;
    }

    GlDevice& m_device;
    GlyphBox m_glyphs[256 - kFirstGlyph];
    int m_lineHeight = 0;
    int m_atlasHeight = 0;
    unsigned m_texture = 0;
    unsigned m_buffer = 0;
    GlShaderCode m_vertexCode;
    GlShaderCode m_pixelCode;
    ShaderRegisters m_vertexRegisters{1};
    ShaderRegisters m_pixelRegisters{1};
    GlProgramCache m_programs;
    bool m_lost = false;
};

}  // namespace

HRESULT CreateGlFont(IDirect3DDevice9* device, const D3DXFontDescription& description, ID3DXFont** font)
{
    // A null device or one of another backend gives null here.
    auto* glDevice = dynamic_cast<GlDevice*>(device);
    if (!glDevice)
        return D3DERR_INVALIDCALL;
    auto* made = new GlFont(*glDevice);
    if (!made->Open(description)) {
        // The destructor is private, so the font is given up by its reference and not by delete.
        // The caller's pointer is written only on success.
        made->Release();
        return D3DERR_INVALIDCALL;
    }
    *font = made;
    return D3D_OK;
}

}  // namespace d3d9gl
