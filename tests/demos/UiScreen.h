// The screen of the interface demonstrations that have no application frame: a render device on
// a hidden window of its own with the interface server over it. A demo points its window station
// at Drawing() and Device(), and Capture draws the station's tree on a cleared frame and saves
// the back buffer as a PNG through the device layer's read-back writer. The demos run inside the
// game folder (EnterGameFolder), where texgen wrote the theme textures.
#pragma once
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/file/FileServer.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/GfxServer.h"
#include "Engine/ui/GfxServerUi.h"
#include "Engine/ui/WndStation.h"
#include "dxrender9/CDevice.h"
#include "dxrender9/StandaloneDevice.h"
#include "platform/d3d9gl/D3D9Interfaces.h"
#include "platform/d3d9gl/ReadBackImage.h"
#include "support/HeadlessApplication.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace uidemo {

// Makes the game folder the working folder and the file server's root, with its log open.
// Output paths given relative to the start folder are made absolute first.
inline bool EnterGameFolder(const std::string& game, const char* logName, std::vector<std::string*> outputs)
{
    std::error_code error;
    for (std::string* out : outputs)
        *out = std::filesystem::absolute(*out, error).string();
    std::filesystem::current_path(game, error);
    if (error) {
        std::fprintf(stderr, "cannot use the game folder %s: %s\n", game.c_str(), error.message().c_str());
        return false;
    }
    // The kernel listed the start folder's data: list the game folder's instead.
    tkx::FileServer* files = tkx::g_Kernel->GetFileServer();
    files->Reset(R"(data\datasources.txt)");
    files->SetRoot(std::filesystem::current_path(error).c_str());
    if (!tkx::g_Kernel->OpenLog(logName)) {
        std::fprintf(stderr, "cannot open the log in %s\n", game.c_str());
        return false;
    }
    return true;
}

// The centre of the dialog's named child in root coordinates; false when there is no such window.
inline bool CentreOf(Wnd* dialog, const char* name, CVector2& centre)
{
    auto* w = dynamic_cast<Wnd*>(dialog->FindChild(name));
    if (!w)
        return false;
    const UiRect r = w->GetRect();
    centre = w->GetParentWnd()->ClientToScreen({r.x + r.width / 2, r.y + r.height / 2});
    return true;
}

class UiScreen {
public:
    static constexpr int kWidth = 1024, kHeight = 768;

    explicit UiScreen(const char* title) : m_standalone(kWidth, kHeight, title), m_device(m_standalone.Get())
    {
        if (!m_device) {
            std::fprintf(stderr, "%s: %s\n", title, m_standalone.Error().c_str());
            return;
        }
        m_application = std::make_unique<testsupport::DeviceApplication>(m_device, "ui_demo_app.log");
        m_server = std::make_unique<tkx::GfxServer>(m_device);
        m_server->SetReady();
        if (!m_server->Create(CVAR(ui_pathToSchema).GetS()))
            return;
        m_drawing = std::make_unique<tkx::GfxServerUi>(*m_server);
        m_ready = true;
    }
    ~UiScreen()
    {
        m_drawing.reset();
        if (m_server)
            m_server->Destroy();
        m_server.reset();
        m_application.reset();
    }
    UiScreen(const UiScreen&) = delete;
    UiScreen& operator=(const UiScreen&) = delete;

    bool Ready() const { return m_ready; }
    tkx::CDevice* Device() { return m_device; }
    tkx::GfxServerUi& Drawing() { return *m_drawing; }

    // The station's tree drawn the way the station renders it, cursor aside, saved to path.
    bool Capture(WndStation& station, const std::string& path)
    {
        if (!m_ready || !m_device->BeginScene())
            return false;
        m_drawing->SetStation(&station);
        m_device->Clear(D3DCLEAR_TARGET, 0xff141a24u);
        m_device->PushAndSetBlendMode(0);
        m_device->PushAndSetDepthMode(0);
        m_device->PushAndSetLighting(false);
        station.DrawWindow(&station, station.GetRect());
        m_device->PopLighting();
        m_device->PopDepthMode();
        m_device->PopBlendMode();
        m_device->EndScene();
        std::vector<uint32_t> argb;
        uint32_t width = 0, height = 0;
        if (m_device->GetD3DDevice()->ReadBackBuffer(argb, width, height) != D3D_OK)
            return false;
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
        return d3d9gl::WriteReadBackPng(path, argb, width, height);
    }

private:
    tkx::StandaloneDevice m_standalone;
    tkx::CDevice* m_device;
    std::unique_ptr<testsupport::DeviceApplication> m_application;
    std::unique_ptr<tkx::GfxServer> m_server;
    std::unique_ptr<tkx::GfxServerUi> m_drawing;
    bool m_ready = false;
};

}  // namespace uidemo
