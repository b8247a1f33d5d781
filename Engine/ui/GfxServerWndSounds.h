// Window sounds from the interface server's named sounds, stopped through the application's
// sound manager: what the window station is given as its IWndSounds in the running program.
#pragma once
#include "Engine/ui/IWndSounds.h"

namespace tkx {
class GfxServer;
}

class GfxServerWndSounds final : public IWndSounds {
public:
    explicit GfxServerWndSounds(tkx::GfxServer* server) : m_server(server) {}

    int PlaySound(const CStr& name, const bool* looped) override;
    void StopSound(int handle) override;

private:
    tkx::GfxServer* m_server;
};
