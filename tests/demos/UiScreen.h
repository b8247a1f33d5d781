// The screen of the interface demonstrations that have no application frame: a render device on
// a hidden window of its own with the interface server over it. A demo points its window station
// at Drawing() and Device(), and Capture draws the station's tree on a cleared frame and saves
// the back buffer as a PNG through the device layer's read-back writer. The demos run inside the
// game folder (EnterGameFolder), where texgen wrote the theme textures.
#pragma once
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/ref_ptr.h"
#include "Core/file/FileServer.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/DialogFile.h"
#include "Engine/ui/GfxServer.h"
#include "Engine/ui/GfxServerUi.h"
#include "Engine/ui/WndStation.h"
#include "dxrender9/CDevice.h"
#include "dxrender9/StandaloneDevice.h"
#include "platform/d3d9gl/D3D9Interfaces.h"
#include "platform/d3d9gl/ReadBackImage.h"
#include "support/HeadlessApplication.h"
#include "support/ui/UiDoubles.h"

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
    testsupport::DeviceApplication& Application() { return *m_application; }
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

// The frame of a demonstration over one dialog file, for programs called as
//     NAME [DIALOG_FILE] [OUT.png] [GAME_FOLDER]
// (defaults: the dialog given, build/screens/NAME.png, build/game): enters the game folder with
// NAME.log open, brings the screen up and a station of doubles drawing through its interface
// server with window animations off (the windows stay where the file puts them), loads the dialog
// and attaches it. run (screen, ui, dialog, out) plays the demonstration and answers whether it
// saved its screenshot to out. The exit status: 0 when it did, 1 when anything failed, 2 without
// the game folder.
template <class Run> int RunDialogDemo(int argc, char** argv, const char* name, const char* dialogFile, Run run)
{
    const std::string path = argc > 1 ? argv[1] : dialogFile;
    std::string out = argc > 2 ? argv[2] : std::string("build/screens/") + name + ".png";
    const std::string game = argc > 3 ? argv[3] : "build/game";
    if (!EnterGameFolder(game, (std::string(name) + ".log").c_str(), {&out}))
        return 2;
    int result = 1;
    {
        UiScreen screen(name);
        if (!screen.Ready()) {
            std::fprintf(stderr, "%s: no render device or interface server (see %s.log)\n", name, name);
            return 1;
        }
        dlgtest::UiBench ui;
        ui.host.device = screen.Device();
        ui.station.SetGfx(&screen.Drawing());
        ui.station.EnableAnimations(false);
        ref_ptr<Object> top = LoadDialog(path.c_str());
        if (auto* dialog = dynamic_cast<Wnd*>(top.get())) {
            ui.station.AddChild(dialog);
            std::printf("%s: '%s' %s, %d children\n", path.c_str(), dialog->GetName().c_str(),
                        dialog->GetClass()->m_name, dialog->GetChildCount());
            const bool saved = run(screen, ui, *dialog, out);
            std::printf("screenshot %s: %s\n", saved ? "written" : "failed", out.c_str());
            ui.station.RemoveChild(dialog);
            result = saved ? 0 : 1;
        } else {
            std::fprintf(stderr, "%s: cannot load %s (see %s.log)\n", name, path.c_str(), name);
        }
    }
    tkx::g_Kernel->m_log->Close();
    return result;
}

}  // namespace uidemo
