// The game's music over the recording sound manager for a game test: music on, the tracks of the
// given models (music.xml in the test's folder) and the music server the game plays them with.
#pragma once
#include "Core/cvar/EngineConfig.h"
#include "Engine/scene/servers/MusicServer.h"
#include "GameFixture.h"
#include "support/CVarOverride.h"
#include "support/TempFolder.h"
#include "support/sound/FakeSoundManager.h"

#include <string>
#include <vector>

namespace gametest {

struct GameMusic {
    // models: the <model id=... file=.../> elements of music.xml.
    GameMusic(TestGame& game, const test::TempFolder& folder, const std::string& models)
        : tracks(CVAR(snd_pathToMusic), folder.Write("music.xml", "<Music>" + models + "</Music>").c_str())
    {
        server.Activate();
        game.UseSound(&sounds);
        game.UseMusicServer(&server);
    }

    // The streams started since the last call, by file; " now" follows a looped one started at
    // once.
    std::vector<std::string> TakeStarted()
    {
        std::vector<std::string> started;
        for (const test::FakeSoundManager::Stream& stream : sounds.streams)
            started.push_back(sounds.created[stream.sound - 1].file + (stream.loop && stream.immediate ? " now" : ""));
        sounds.streams.clear();
        return started;
    }

    test::CVarOverride enabled{CVAR(mus_Enable), "yes"};
    test::CVarOverride tracks;
    test::FakeSoundManager sounds;
    MusicServer server{&sounds};
};

}  // namespace gametest
