/*
 * Tells the application whether the device is lost and brings it back to a usable state.
 * TestCooperativeLevel reports m_lossState, which SimulateDeviceLost and SimulateDeviceResettable
 * set and a successful Reset returns to kUsable. Reset works in a fixed order: refuse, unbind,
 * check default-pool resources, change the window, rebuild the back buffer, restore default
 * states. A failure part way leaves the loss state as it was, so the caller can try again.
 */
#include "platform/d3d9gl/DeviceLoss.h"
#include "platform/d3d9gl/GlDevice.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace d3d9gl {

namespace {

// The window of the new parameters at their size, full screen or windowed; false when SDL
// refuses the mode.
bool ApplyWindowMode(SDL_Window* window, const D3DPRESENT_PARAMETERS& parameters)
{
    const int width = int(parameters.BackBufferWidth), height = int(parameters.BackBufferHeight);
    if (parameters.Windowed) {
        if (SDL_SetWindowFullscreen(window, 0) != 0)
            return false;
        if (width > 0 && height > 0)
            SDL_SetWindowSize(window, width, height);
        return true;
    }
    // The window's present mode is the starting point, so only its size changes and the refresh
    // rate and format stay. It must be set before the switch to full screen, which uses it. Only
    // that last switch decides the result.
    SDL_DisplayMode mode = {};
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && width > 0 && height > 0) {
        mode.w = width;
        mode.h = height;
        SDL_SetWindowDisplayMode(window, &mode);
    }
    if (width > 0 && height > 0)
        SDL_SetWindowSize(window, width, height);
    return SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0;
}

}  // namespace

HRESULT GlDevice::TestCooperativeLevel()
{
    // A failure set in the profile wins over the real loss state.
    if (Failed(m_profile.failures.testCooperativeLevel))
        return m_profile.failures.testCooperativeLevel;
    switch (m_lossState.load()) {
    case LossState::kLost:
        return D3DERR_DEVICELOST;
    case LossState::kNotReset:
        return D3DERR_DEVICENOTRESET;
    default:
        return D3D_OK;
    }
}

HRESULT GlDevice::Reset(D3DPRESENT_PARAMETERS* parameters)
{
    if (!parameters)
        return D3DERR_INVALIDCALL;
    // A lost device can't be reset yet; kNotReset and kUsable both pass.
    if (m_lossState.load() == LossState::kLost)
        return D3DERR_DEVICELOST;
    if (Failed(m_profile.failures.reset))
        return m_profile.failures.reset;
    if (!Bind())
        return D3DERR_INVALIDCALL;
    // Direct3D's reset returns the bindings to their defaults before it checks that the caller
    // released every default-pool resource.
    for (int stage = 0; stage < kStages; ++stage)
        SetTexture(uint32_t(stage), nullptr);
    for (int stream = 0; stream < kStreams; ++stream)
        SetStreamSource(uint32_t(stream), nullptr, 0, 0);
    SetIndices(nullptr);
    ResetTargets();
    if (!Bind())
        return D3DERR_INVALIDCALL;
    ApplyViewport();
    // At this point the bindings are already back to their defaults, even though the call fails.
    if (m_defaultPoolObjects.load() > 0)
        return D3DERR_INVALIDCALL;

    SDL_Window* window = parameters->hDeviceWindow ? static_cast<SDL_Window*>(parameters->hDeviceWindow) : m_window;
    if (!ApplyWindowMode(window, *parameters))
        return D3DERR_NOTAVAILABLE;
    // Replaced only once the mode change succeeded, so a refused mode keeps the old window.
    m_window = window;
    // A zero in either dimension takes both from the window: 0 x 720 on a 1280 x 720 window
    // becomes 1280 x 720. The caller's structure gets the result too, and the lower bound of 1
    // avoids an empty back buffer.
    if (parameters->BackBufferWidth == 0 || parameters->BackBufferHeight == 0) {
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        parameters->BackBufferWidth = uint32_t(std::max(width, 1));
        parameters->BackBufferHeight = uint32_t(std::max(height, 1));
    }
    m_parameters = *parameters;
    DestroyBackBuffer();
    if (!CreateBackBuffer())
        return D3DERR_NOTAVAILABLE;
    GlDrawState::SetDefaults(m_renderStates, m_samplerStates, m_parameters.EnableAutoDepthStencil != 0);
    SetTextureStageDefaults(m_stageStates);
    ++m_uniformInputs;
    ++m_programInputs;
    m_drawState.Forget();
    m_lossState.store(LossState::kUsable);
    return D3D_OK;
}

// Returns false, changing nothing, for null or for a device of another implementation.
bool SimulateDeviceLost(IDirect3DDevice9* device)
{
    auto* gl = dynamic_cast<GlDevice*>(device);
    if (gl)
        gl->SimulateLoss(GlDevice::LossState::kLost);
    return gl != nullptr;
}

bool SimulateDeviceResettable(IDirect3DDevice9* device)
{
    auto* gl = dynamic_cast<GlDevice*>(device);
    if (gl)
        gl->SimulateLoss(GlDevice::LossState::kNotReset);
    return gl != nullptr;
}

}  // namespace d3d9gl
