/*
 * Builds the Direct3D 9 object on top of SDL and OpenGL. CreateGlDirect3D starts SDL's video
 * subsystem, loads the GL library and, unless an override profile is set, lets ProbeGl fill in the
 * caps, identifier and desktop mode. The profile then moves into a GlDirect3D, which passes it to
 * GlDevice::Create for a device. The object owns the library load and the subsystem start, and its
 * destructor gives them back in reverse order.
 */
#include "platform/d3d9gl/GlDirect3D.h"

#include "platform/d3d9gl/GlContext.h"
#include "platform/d3d9gl/GlDevice.h"
#include "platform/d3d9gl/ProfileDirect3D.h"

#include <SDL2/SDL.h>

namespace d3d9gl {

namespace {

// Reads the GL implementation through a hidden 1 x 1 window and its own context.
bool ProbeGl(AdapterProfile& profile)
{
    SetContextAttributes(false);
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window)
        return false;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    bool usable = false;
    if (context) {
        usable = CurrentContextUsable();
        if (usable) {
            ReadContextLimits(profile.caps);
            ReadContextIdentifier(profile.adapters.front());
        }
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_DeleteContext(context);
        // The thread's record would otherwise go on naming a context that has just been deleted.
        CurrentContextOfThread() = nullptr;
    }
    SDL_DestroyWindow(window);
    SDL_DisplayMode mode;
    if (usable && SDL_GetDesktopDisplayMode(0, &mode) == 0)
        profile.desktopMode = {uint32_t(mode.w), uint32_t(mode.h), uint32_t(mode.refresh_rate), D3DFMT_X8R8G8B8};
    return usable;
}

class GlDirect3D : public ProfileDirect3D {
public:
    explicit GlDirect3D(AdapterProfile profile) : ProfileDirect3D(std::move(profile)) {}

    HRESULT CreateDevice(uint32_t adapter, D3DDEVTYPE, void* focusWindow, uint32_t,
                         D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device) override
    {
        if (!device || !parameters || !ValidAdapter(adapter))
            return D3DERR_INVALIDCALL;
        *device = nullptr;
        if (Failed(m_profile.failures.createDevice))
            return m_profile.failures.createDevice;
        // Window handles here are SDL_Window pointers passed as Direct3D handles; the one in the
        // presentation parameters wins over the focus window.
        SDL_Window* window = static_cast<SDL_Window*>(parameters->hDeviceWindow ? parameters->hDeviceWindow : focusWindow);
        if (!window)
            return D3DERR_INVALIDCALL;
        HRESULT result = D3D_OK;
        *device = GlDevice::Create(m_profile, window, *parameters, result);
        return result;
    }

private:
    ~GlDirect3D() override
    {
        SDL_GL_UnloadLibrary();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

}  // namespace

IDirect3D9* CreateGlDirect3D()
{
    const AdapterProfile* override = GetAdapterProfileOverride();
    // A copy, because ProbeGl writes into it. A profile without adapters is refused below, since
    // the probe fills adapters.front().
    AdapterProfile profile = override ? *override : DefaultAdapterProfile();
    if (profile.failures.direct3DCreate || profile.adapters.empty())
        return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return nullptr;
    // The GL library stays loaded from the probe to the end: SDL would otherwise unload the driver
    // with the probe's window and load it again for the device's.
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    if (!override && !ProbeGl(profile)) {
        SDL_GL_UnloadLibrary();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return new GlDirect3D(std::move(profile));
}

}  // namespace d3d9gl
