// devicecheck [log file]: brings the render device up on a 640 x 480 window of its own, as the
// game would on this machine, clears the back buffer and reads it back, then prints the log it
// wrote (the adapter, the formats chosen and the capability report). Exit code 0 when the
// device came up and the read-back matched. The log goes to the given file, by default
// "devicecheck.log" in the current folder. Headless machines run it with SDL_VIDEODRIVER=offscreen.
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "dxrender9/CDevice.h"
#include "dxrender9/StandaloneDevice.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <vector>

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr D3DCOLOR kClearColor = 0xFF336699;

bool CheckDevice()
{
    tkx::StandaloneDevice standalone(kWidth, kHeight, "devicecheck");
    tkx::CDevice* device = standalone.Get();
    if (!device) {
        tkx::LogF(tkx::LOG_ERROR, "devicecheck: %s", standalone.Error().c_str());
        return false;
    }
    device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, kClearColor);
    std::vector<uint32_t> pixels;
    uint32_t width = 0, height = 0;
    const bool ok = Succeeded(device->GetD3DDevice()->ReadBackBuffer(pixels, width, height)) &&
                    pixels.size() == size_t(width) * height && !pixels.empty() &&
                    pixels[pixels.size() / 2 + width / 2] == kClearColor;
    tkx::LogF(tkx::LOG_INFO, "devicecheck: read-back of the cleared %ux%u back buffer %s", width, height,
              ok ? "matches" : "does not match");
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
