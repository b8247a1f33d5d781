/*
 * Connects a level load to the running application: it hands the application's servers to a
 * ServerLists, passes loading progress to the application's screen and looks up interface texts.
 * LoadServers has to come before FinishServerLoading, since it makes the lists the latter
 * refreshes.
 */
#include "Engine/world/ApplicationWorldHost.h"

#include "Engine/tkxapp.h"
#include "Engine/ui/WndStation.h"

using tkx::tkxApplication;

namespace {

// The application's servers in the lists' order.
constexpr tkxApplication::ServerKind kListedServers[ServerLists::kServerCount] = {
    tkxApplication::kAnimatedModelsServer, tkxApplication::kLightsServer,  tkxApplication::kSpritesServer,
    tkxApplication::kParticlesServer,      tkxApplication::kSoundsServer,  tkxApplication::kMusicServer,
    tkxApplication::kProjectorsServer,     tkxApplication::kDecalsServer,
};

}  // namespace

ApplicationWorldHost::ApplicationWorldHost(tkxApplication& application) : m_application(application) {}

ApplicationWorldHost::~ApplicationWorldHost() = default;

bool ApplicationWorldHost::LoadServers(const CStr& levelList, const CStr& commonList, bool plainProgressBar)
{
    ServerLists::Servers servers{};
    // ServerLists knows the servers by position, so kListedServers must keep its order.
    for (int i = 0; i < ServerLists::kServerCount; ++i)
        servers[size_t(i)] = m_application.GetServer(kListedServers[i]);
    m_lists = std::make_unique<ServerLists>(servers);
    m_lists->SetDevice(m_application.GetDevice());
    m_lists->SetUiStrings(m_application.GetRootWindow());
    // The callback captures this host, which also owns the lists holding it. A null text is drawn
    // as an empty string.
    m_lists->SetLoadingScreen([this](int percent, const CStr* text) {
        m_application.DrawLoadingScreen(percent, text ? text->c_str() : "");
    });
    return m_lists->LoadServers(levelList, commonList, plainProgressBar);
}

void ApplicationWorldHost::FinishServerLoading()
{
    // Nothing to refresh before the first LoadServers.
    if (m_lists)
        m_lists->RefreshServers();
}

void ApplicationWorldHost::SyncServersForRender()
{
    // The application may have no such server, in which case there is nothing to sync.
    if (DataServer* models = m_application.GetServer(tkx::tkxApplication::kAnimatedModelsServer))
        models->SyncForRender();
}

void ApplicationWorldHost::DrawLoadingScreen(int progress, const CStr& text)
{
    m_application.DrawLoadingScreen(progress, text.c_str());
}

CStr ApplicationWorldHost::GetUiString(const char* id)
{
    const WndStation* station = m_application.GetRootWindow();
    return station ? station->GetStringValue(id) : CStr(id);
}
