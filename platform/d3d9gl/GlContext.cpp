/*
 * Sets up an OpenGL context request through SDL, then reads a finished context back into Direct3D
 * terms. SetContextAttributes has to run before the context is made, and the checks and readers
 * need that context current on the calling thread. The per-thread record at the end follows
 * make-current calls only because its callers write to it.
 */
#include "platform/d3d9gl/GlContext.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <epoxy/glx.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace d3d9gl {

namespace {
constexpr GLenum kMaxAnisotropy = 0x84FF;  // GL_MAX_TEXTURE_MAX_ANISOTROPY

// Null text, which glGetString returns on error, becomes an empty string. Longer text is cut to
// size - 1 characters, and the last byte is then set because strncpy writes no terminator when it
// cuts.
void CopyText(char* destination, size_t size, const GLubyte* text)
{
    std::strncpy(destination, text ? reinterpret_cast<const char*>(text) : "", size - 1);
    destination[size - 1] = 0;
}

// The last group of dot-separated numbers in the version text ("4.5 (Compatibility Profile)
// Mesa 22.3.6" gives 22, 3, 6, 0): product, version, sub-version, build.
D3DDRIVERVERSION ParseDriverVersion(const char* text)
{
    // For the Mesa text above, found is first 4, 5, 0, 0 and is then overwritten by 22, 3, 6, 0.
    // HighPart becomes 0x00160003 and LowPart 0x00060000. Text without digits gives zero.
    unsigned parts[4] = {};
    unsigned found[4] = {};
    for (const char* cursor = text; *cursor;) {
        if (!std::isdigit(static_cast<unsigned char>(*cursor))) {
            ++cursor;
            continue;
        }
        unsigned count = 0;
        unsigned group[4] = {};
        while (std::isdigit(static_cast<unsigned char>(*cursor))) {
            unsigned value = 0;
            while (std::isdigit(static_cast<unsigned char>(*cursor)))
                value = value * 10 + unsigned(*cursor++ - '0');
            // A fifth or later number is still consumed, so that it can't start a group of its
            // own.
            if (count < 4)
                group[count++] = value;
            if (*cursor != '.' || !std::isdigit(static_cast<unsigned char>(cursor[1])))
                break;
            ++cursor;
        }
        std::copy(group, group + 4, found);
    }
    std::copy(found, found + 4, parts);
    D3DDRIVERVERSION version;
    version.HighPart = (parts[0] & 0xFFFF) << 16 | (parts[1] & 0xFFFF);
    version.LowPart = (parts[2] & 0xFFFF) << 16 | (parts[3] & 0xFFFF);
    return version;
}

// GLX may be asked only under SDL's x11 driver, and even there the display is null when the
// current context was not made through GLX.
bool HasQueryRenderer()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0)
        return false;
    Display* display = glXGetCurrentDisplay();
    return display && epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_query_renderer");
}
}  // namespace

void SetContextAttributes(bool shareWithCurrent)
{
    // SDL keeps these attributes globally and applies them to the next context it creates, so they
    // stay in force until set again.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, shareWithCurrent ? 1 : 0);
}

bool CurrentContextUsable()
{
    // epoxy gives the version as major * 10 + minor, so 4.5 is 45.
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 45)
        return false;
    GLint profile = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    return (profile & GL_CONTEXT_COMPATIBILITY_PROFILE_BIT) != 0;
}

void ReadContextLimits(D3DCAPS9& caps)
{
    GLint value = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &value);
    caps.MaxTextureWidth = caps.MaxTextureHeight = uint32_t(value);
    glGetIntegerv(GL_MAX_3D_TEXTURE_SIZE, &value);
    caps.MaxVolumeExtent = uint32_t(value);
    GLfloat pointSizes[2] = {1, 1};
    glGetFloatv(GL_ALIASED_POINT_SIZE_RANGE, pointSizes);
    caps.MaxPointSize = pointSizes[1];
    // Without either extension the caller's MaxAnisotropy stays as it was.
    if (epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic") ||
        epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic")) {
        GLfloat anisotropy = 1;
        glGetFloatv(kMaxAnisotropy, &anisotropy);
        caps.MaxAnisotropy = uint32_t(anisotropy);
    }
}

void ReadContextIdentifier(D3DADAPTER_IDENTIFIER9& identifier)
{
    CopyText(identifier.Description, sizeof identifier.Description, glGetString(GL_RENDERER));
    CopyText(identifier.Driver, sizeof identifier.Driver, glGetString(GL_VENDOR));
    const GLubyte* version = glGetString(GL_VERSION);
    identifier.DriverVersion = ParseDriverVersion(version ? reinterpret_cast<const char*>(version) : "");
    identifier.VendorId = identifier.DeviceId = 0;
    if (HasQueryRenderer()) {
        unsigned vendor = 0, device = 0;
        glXQueryCurrentRendererIntegerMESA(GLX_RENDERER_VENDOR_ID_MESA, &vendor);
        glXQueryCurrentRendererIntegerMESA(GLX_RENDERER_DEVICE_ID_MESA, &device);
        identifier.VendorId = vendor;
        identifier.DeviceId = device;
    }
}

void*& CurrentContextOfThread()
{
    // One slot per thread, returned by reference: whoever changes the current context must store
    // the new one here too, or later comparisons go wrong.
    thread_local void* current = nullptr;
    return current;
}

}  // namespace d3d9gl
