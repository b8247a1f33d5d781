// The application's side of a level load (IWorldHost) over the engine application: the level's
// server lists fill the application's scene servers (ServerLists), the loading screen is the
// application's, and interface texts come from its window station (the id itself while there
// is none).
#pragma once
#include "Engine/scene/servers/ServerLists.h"
#include "Engine/world/WorldServices.h"

#include <memory>

namespace tkx {
class tkxApplication;
}

class ApplicationWorldHost final : public IWorldHost {
public:
    explicit ApplicationWorldHost(tkx::tkxApplication& application);
    ~ApplicationWorldHost() override;

    bool LoadServers(const CStr& levelList, const CStr& commonList, bool plainProgressBar) override;
    void FinishServerLoading() override;
    // The animated models server's queued configurations and restarts.
    void SyncServersForRender() override;
    void DrawLoadingScreen(int progress, const CStr& text) override;
    CStr GetUiString(const char* id) override;

private:
    tkx::tkxApplication& m_application;
    // Made from the application's servers at each load.
    std::unique_ptr<ServerLists> m_lists;
};
