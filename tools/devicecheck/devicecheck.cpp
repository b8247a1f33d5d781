// devicecheck [log file]: brings the render device up on a 640 x 480 window of its own, as the
// game would on this machine, clears the back buffer and reads it back, then prints the log it
// wrote (the adapter, the formats chosen and the capability report). Exit code 0 when the
// device came up and the read-back matched. The log goes to the given file, by default
// "devicecheck.log" in the current folder. Headless machines run it with SDL_VIDEODRIVER=offscreen.
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "dxrender9/CDevice.h"
#include "platform/d3d9gl/StandaloneWindow.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <vector>

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr D3DCOLOR kClearColor = 0xFF336699;

bool CheckDevice()
{
    d3d9gl::StandaloneWindow window(kWidth, kHeight, "devicecheck");
    if (!window.Handle()) {
        tkx::LogF(tkx::LOG_ERROR, "devicecheck: no window: %s", window.Error().c_str());
        return false;
    }
    CVAR(r_fullScreen).SetFromString("no", true);
    CVAR(r_width).SetInt(kWidth, true);
    CVAR(r_height).SetInt(kHeight, true);
    CVAR(mt_render_in_separate_thread).SetBool(false, true);
    tkx::g_Kernel->GetEngineCfg()->m_mainWnd = window.Handle();

    auto* device = static_cast<tkx::CDevice*>(tkx::CreateRenderDevice());
    if (!device)
        return false;
    device->AddRef();
    device->EnableThreadSafeGuard(false);
    bool ok = device->Create() && device->Init3D();
    if (ok) {
        device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, kClearColor);
        std::vector<uint32_t> pixels;
        uint32_t width = 0, height = 0;
        ok = Succeeded(device->GetD3DDevice()->ReadBackBuffer(pixels, width, height)) &&
             pixels.size() == size_t(width) * height && !pixels.empty() &&
             pixels[pixels.size() / 2 + width / 2] == kClearColor;
        tkx::LogF(tkx::LOG_INFO, "devicecheck: read-back of the cleared %ux%u back buffer %s", width, height,
                  ok ? "matches" : "does not match");
    }
    device->Release();
    tkx::g_Kernel->GetEngineCfg()->m_mainWnd = nullptr;
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* logPath = argc > 1 ? argv[1] : "devicecheck.log";
    if (!tkx::g_Kernel->OpenLog(logPath)) {
        std::fprintf(stderr, "devicecheck: cannot open the log %s\n", logPath);
        return 2;
    }
    const bool ok = CheckDevice();
    tkx::g_Kernel->m_log->Close();
    std::ifstream log(tkx::g_Kernel->m_log->GetPath().c_str());
    std::cout << log.rdbuf();
    return ok ? 0 : 1;
}
