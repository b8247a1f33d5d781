// The application's scene servers: made at start-up over its sound manager and device, active while
// hasServers is on, behind PlayMusic, and gone after shutdown.
#include "ApplicationDoubles.h"

#include "Engine/scene/servers/SoundsServer.h"
#include "support/CVarOverride.h"
#include "support/LogCapture.h"
#include "support/sound/FakeSoundManager.h"

namespace apptest {
namespace {

using tkx::tkxApplication;

// Starts the application over a sound manager double, or with no sound at all, and reads back the
// scene servers that start-up leaves behind. StartedOver hands over the double before init, and
// the tests then reach the servers through GetServer and PlayMusic. What reached the sound library
// is read from the double's lists of streams and deleted sounds. Console overrides have to be in
// place before start-up, because the servers are made there.
class ApplicationServers : public ApplicationTest {
protected:
    // The double goes in between Make and init, since init is what builds the servers over it. A
    // failed init is recorded but doesn't stop the test.
    TestApplication& StartedOver(test::FakeSoundManager& sounds)
    {
        TestApplication& application = Make();
        application.soundDouble = &sounds;
        EXPECT_TRUE(application.init(CStr(Config().c_str()), nullptr, CStr()));
        return application;
    }
};

TEST_F(ApplicationServers, TheSoundAndMusicServersStartActiveBackPlayMusicAndGoAtShutdown)
{
    test::FakeSoundManager sounds;
    TestApplication& application = StartedOver(sounds);
    for (int kind = 0; kind < tkxApplication::kServerKindCount; ++kind) {
        DataServer* server = application.GetServer(tkxApplication::ServerKind(kind));
        EXPECT_NE(nullptr, server) << kind;
        // A null server passes here because the check above has already recorded it, so the loop
        // can go on to the remaining kinds.
        EXPECT_TRUE(!server || server->IsActive()) << kind;
    }

    DataServer* music = application.GetServer(tkxApplication::kMusicServer);
    ASSERT_EQ(music->AddItemFromFile("data\\music\\Theme.ogg"), 0);
    // The item was added as Theme.ogg and is asked for as theme.ogg, so the lookup must ignore
    // case.
    EXPECT_TRUE(application.PlayMusic(CStr("data\\music\\theme.ogg"), true, false));
    ASSERT_EQ(sounds.streams.size(), 1u);
    EXPECT_EQ(sounds.streams[0].sound, 1);
    EXPECT_TRUE(sounds.streams[0].loop);
    EXPECT_FALSE(sounds.streams[0].immediate);

    auto* effects = static_cast<SoundsServer*>(application.GetServer(tkxApplication::kSoundsServer));
    // The music stream took number 1, so this click becomes 2, the one number expected among the
    // deleted sounds after shutdown.
    ASSERT_EQ(effects->AddSingleSound("click.wav", CStr("click"), "SOUND2D"), 0);
    application.Shutdown();
    EXPECT_EQ(application.GetServer(tkxApplication::kAnimatedModelsServer), nullptr);
    EXPECT_EQ(application.GetServer(tkxApplication::kSoundsServer), nullptr);
    EXPECT_EQ(application.GetServer(tkxApplication::kMusicServer), nullptr);
    EXPECT_EQ(application.GetServer(tkxApplication::kDecalsServer), nullptr);
    EXPECT_EQ(application.GetServer(tkxApplication::kLightsServer), nullptr);
    EXPECT_EQ(application.GetServer(tkxApplication::kProjectorsServer), nullptr);
    EXPECT_EQ(sounds.deleted, std::vector<int>{2});  // the music stream stays with the manager
}

TEST_F(ApplicationServers, WithoutHasServersTheServersAreMadeInactive)
{
    test::CVarOverride off(CVAR(hasServers), "false");
    test::FakeSoundManager sounds;
    TestApplication& application = StartedOver(sounds);
    for (auto kind : {tkxApplication::kAnimatedModelsServer, tkxApplication::kSoundsServer, tkxApplication::kMusicServer,
                      tkxApplication::kLightsServer, tkxApplication::kProjectorsServer, tkxApplication::kDecalsServer}) {
        ASSERT_NE(application.GetServer(kind), nullptr);
        EXPECT_FALSE(application.GetServer(kind)->IsActive());
    }
}

TEST_F(ApplicationServers, WithoutSoundTheServersAreSilent)
{
    TestApplication& application = Started();
    EXPECT_EQ(application.GetSoundManager(), nullptr);
    // Capture begins after start-up, whose own lines about missing sound would otherwise break the
    // check for an empty log.
    test::LogCapture log;
    EXPECT_EQ(application.GetServer(tkxApplication::kMusicServer)->AddItemFromFile("theme.ogg"), -1);
    EXPECT_FALSE(application.PlayMusic(CStr("theme"), true, true));
    EXPECT_TRUE(log.texts().empty());
}

}  // namespace
}  // namespace apptest
