// A headless application over a sound manager and a music server made elsewhere (a test's
// doubles or a demonstration's real ones), which the game's music code reaches through APP0;
// it owns neither. Its game state is whatever the test sets (0: a game runs).
#pragma once
#include "support/HeadlessApplication.h"

class DataServer;

namespace test {

class SoundApplication final : public testsupport::HeadlessApplication {
public:
    SoundApplication(tkx::ISoundManager* sound, DataServer* music) : HeadlessApplication("Skidrail.log")
    {
        m_sound = sound;
        m_dataServers[kMusicServer] = music;
    }
    ~SoundApplication() override
    {
        m_sound = nullptr;
        m_dataServers[kMusicServer] = nullptr;
    }
    int GetGameState() override { return gameState; }

    int gameState = 0;
};

}  // namespace test
