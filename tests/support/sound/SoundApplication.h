// A headless application over a sound manager, a music server and a sounds server made
// elsewhere (a test's doubles or a demonstration's real ones), which the game's music code and
// the sound-source nodes reach through APP0; it owns none of them. Its game state is whatever the test sets (0: a game runs).
#pragma once
#include "support/HeadlessApplication.h"

class DataServer;

namespace test {

class SoundApplication final : public testsupport::HeadlessApplication {
public:
    SoundApplication(tkx::ISoundManager* sound, DataServer* music, DataServer* sounds = nullptr)
        : HeadlessApplication("Skidrail.log")
    {
        m_sound = sound;
        m_dataServers[kMusicServer] = music;
        m_dataServers[kSoundsServer] = sounds;
    }
    ~SoundApplication() override
    {
        m_sound = nullptr;
        m_dataServers[kMusicServer] = nullptr;
        m_dataServers[kSoundsServer] = nullptr;
    }
    int GetGameState() override { return gameState; }

    int gameState = 0;
};

}  // namespace test
