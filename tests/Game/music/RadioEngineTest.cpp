// The radio over the recording sound manager, a test clock and the game's profile as a double.
#include "Core/Random.h"
#include "Core/cvar/EngineConfig.h"
#include "Game/music/RadioEngine.h"
#include "support/AssertRecorder.h"
#include "support/CVarOverride.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/music/FakeGameMusic.h"
#include "support/sound/FakeSoundManager.h"
#include "support/sound/SoundApplication.h"

#include <gtest/gtest.h>

namespace radiotest {
namespace {

// Loads a radio engine from two small XML texts and checks which phrases it starts. The tests
// queue messages with PostMessage, and Update then starts a phrase or leaves things silent. The
// results are read back from the lists the fake sound manager keeps. Time moves only when a test
// adds to g_now, so every hold between phrases is exact to the millisecond.
constexpr const char* kSamples = R"(<RadioSamples>
  <Sample id="1" text="Got him" sound="got_him.ogg"/>
  <Sample id="2" text="Down he goes" importantText="!" sound="down.ogg"/>
  <Sample id="3" text="Look out" sound="look_out.ogg"/>
</RadioSamples>)";

// Kind 0 phrases: "self_died" always, "quiet" never; "first_see_other" (kind 1) half the time.
constexpr const char* kSounds = R"(<RadioSounds>
  <Group name="bandits" belongs="1100, 1200">
    <Enemy>
      <Sound id="self_died" probability="100" samples="1 2"/>
      <Sound id="quiet" samples="1"/>
    </Enemy>
    <Neutral><Sound id="first_see_other" probability="50" samples="3"/></Neutral>
  </Group>
</RadioSounds>)";

// The engine takes the clock as a plain function, so the time is a global shared by the tests; the
// fixture's constructor sets it back for each one.
uint32_t g_now = 0;
uint32_t TestClock()
{
    return g_now;
}

class Radio : public ::testing::Test {
protected:
    Radio()
    {
        g_now = 100000;
        radio.Init();
    }
    // Posts one message and runs one frame; true when a phrase started.
    bool Say(int belong, int kind, const char* text)
    {
        // Comparing counts also catches a repeat of the same sample. Finish comes before Update
        // because a phrase still playing would keep the new message in the queue.
        const size_t before = sounds.played.size();
        radio.PostMessage(belong, kind, CStr(text));
        Finish();
        radio.Update();
        return sounds.played.size() > before;
    }
    // The phrase now playing ends.
    void Finish() { sounds.playing.clear(); }
    std::string LastPlayed() const
    {
        // The recorded sound ids start at 1, so id 2 is created[1], "down.ogg".
        return sounds.played.empty() ? "" : sounds.created[sounds.played.back().first - 1].file;
    }

    // Members are built in this order: the folder before the files written into it, the paths and
    // the sound manager before the engine. Init runs in the constructor's body, when all of them
    // are in place.
    test::TempFolder m_folder;
    test::CVarOverride m_enabled {CVAR(snd_Enable), "yes"};
    test::CVarOverride m_samplesPath {CVAR(snd_pathToRadioSamples), m_folder.Write("samples.xml", kSamples).c_str()};
    test::CVarOverride m_soundsPath {CVAR(snd_pathToRadioSounds), m_folder.Write("sounds.xml", kSounds).c_str()};
    test::FakeSoundManager sounds;
    test::SoundApplication application {&sounds, nullptr};
    test::FakeGameMusic game;
    RadioEngine radio {&game, TestClock};
};

TEST_F(Radio, SamplesAreTwoDimensionalSoundsOfTheSecondGroup)
{
    ASSERT_EQ(sounds.created.size(), 3u);
    EXPECT_EQ(sounds.created[1].file, "down.ogg");
    EXPECT_EQ((std::vector<int> {sounds.created[1].type, sounds.created[1].group, sounds.created[1].maxPlaybacks,
                                 sounds.created[1].priority}),
              (std::vector<int> {0, 1, 1, 128}));
    EXPECT_EQ(RadioEngine::GetInstance(), &radio);
}

// Only a played message, or a mark posted with belong -1, holds back its kind for ten seconds.
TEST_F(Radio, AMessageKindIsHeldBackForTenSecondsAfterItWasHeard)
{
    struct Case {
        const char* first;  // "self_died" plays, "quiet" loses its draw, nullptr marks the kind
        uint32_t gap;
        bool secondPlays;
    };
    // The limit itself is free: after 9999 the kind is still held, at 10000 it plays. A phrase
    // that lost its draw holds nothing, so a gap of 100 is enough.
    const Case cases[] = {
        {"self_died", 9999, false}, {"self_died", 10000, true}, {"quiet", 100, true},
        {nullptr, 9999, false},     {nullptr, 10000, true},
    };
    for (const Case& c : cases) {
        // More than the ten seconds, so that the phrase of the previous case can't hold back this
        // one.
        g_now += 20000;
        if (c.first)
            Say(1100, 0, (std::string("enemy_") + c.first).c_str());
        else
            radio.PostMessage(-1, 0, CStr());
        g_now += c.gap;
        // The second message comes from another belong of the group, which shows that the hold
        // goes by kind and not by speaker.
        EXPECT_EQ(Say(1200, 0, "enemy_self_died"), c.secondPlays) << (c.first ? c.first : "mark") << " " << c.gap;
    }
}

TEST_F(Radio, QueuedMessagesWaitWhileOneIsPlaying)
{
    // In a direct message the belong is the sample's id: 3 is "look_out.ogg", 1 is "got_him.ogg".
    // The second Update finds the first still playing and leaves the other queued.
    radio.PostMessage(3, RadioEngine::kDirectMessage, CStr());
    radio.PostMessage(1, RadioEngine::kDirectMessage, CStr());
    radio.Update();
    radio.Update();
    EXPECT_EQ(sounds.played.size(), 1u);
    EXPECT_EQ(radio.GetQueueLength(), 1u);
    Finish();
    radio.Update();
    EXPECT_EQ(LastPlayed(), "got_him.ogg");
    EXPECT_FALSE(sounds.played.back().second);
}

TEST_F(Radio, TheProfileCoefficientScalesTheProbability)
{
    test::FakeProfile profile;
    profile.SetParam(PP_NUM_RADIO_REPLIES_COEFF, tkx::AIParam(0.5f));
    game.profile = &profile;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // Seeding twice with the same value lets the test see the number the engine will draw.
        // With 100 scaled by 0.5 the limit is 50: a Rand of 16383 gives 49 and plays, 16384 gives
        // 50 and stays silent.
        tkx::SRand(seed);
        const int draw = 100 * tkx::Rand() / 32768;
        tkx::SRand(seed);
        g_now += 20000;
        EXPECT_EQ(Say(1100, 0, "enemy_self_died"), draw < 50) << "draw " << draw;
    }

    // Without the coefficient the profile silences the radio; without a profile the file's
    // probability holds.
    profile.params.clear();
    g_now += 20000;
    EXPECT_FALSE(Say(1100, 0, "enemy_self_died"));
    game.profile = nullptr;
    g_now += 20000;
    EXPECT_TRUE(Say(1100, 0, "enemy_self_died"));
}

TEST_F(Radio, InANetworkGameTheBelongsBelowElevenHundredSpeakAsIt)
{
    // Outside a network game the message is dropped on posting, before any Update.
    radio.PostMessage(1095, 0, CStr("enemy_self_died"));
    EXPECT_EQ(radio.GetQueueLength(), 0u);
    game.networkGame = true;
    EXPECT_TRUE(Say(1095, 0, "enemy_self_died"));
    // Moves past the hold of the phrase just played, so that the silence of 1089 comes from its
    // number alone.
    g_now += 20000;
    EXPECT_FALSE(Say(1089, 0, "enemy_self_died"));
}

TEST_F(Radio, ADirectMessageIgnoresTheRuleButNeedsARunningGame)
{
    radio.PostMessage(-1, 0, CStr());
    EXPECT_TRUE(Say(2, RadioEngine::kDirectMessage, ""));
    EXPECT_EQ(LastPlayed(), "down.ogg");
    // No sample has the id 9, so nothing starts.
    EXPECT_FALSE(Say(9, RadioEngine::kDirectMessage, ""));

    application.gameState = 2;
    // With the phrase ended and the hold over, only the game's state can keep the radio silent.
    Finish();
    g_now += 20000;
    for (int i = 0; i < 3; ++i) {
        radio.PostMessage(1, RadioEngine::kDirectMessage, CStr());
        radio.PostMessage(1100, 0, CStr("enemy_self_died"));
    }
    // One Update for each of the six messages: they are discarded, not kept for later, and the one
    // phrase counted is the earlier "down.ogg".
    for (int i = 0; i < 6; ++i)
        radio.Update();
    EXPECT_EQ(radio.GetQueueLength(), 0u);
    EXPECT_EQ(sounds.played.size(), 1u);
}

TEST_F(Radio, FileFaultsAreLoggedAndLoadingGoesOn)
{
    const std::string samples = m_folder.Write("bad_samples.xml", R"(<RadioSamples>
      <Sample text="no id" sound="a.ogg"/><Sample id="5" sound="b.ogg"/><Sample id="5" sound="c.ogg"/>
    </RadioSamples>)");
    const std::string groups = m_folder.Write("bad_sounds.xml", R"(<RadioSounds>
      <Group belongs="7"/>
      <Group name="lonely"/>
      <Group name="again" belongs="7 8">
        <Enemy><Sound probability="100" samples="5"/><Sound id="hush"/><Sound id="lost" samples="6"/>
          <Sound id="gone" probability="100" samples="5"/></Enemy>
      </Group>
    </RadioSounds>)");
    test::CVarOverride samplesPath(CVAR(snd_pathToRadioSamples), samples.c_str());
    test::CVarOverride soundsPath(CVAR(snd_pathToRadioSounds), groups.c_str());
    test::LogCapture log;
    test::AssertRecorder asserts;
    RadioEngine other(&game, TestClock);
    other.Init();
    // The whole list is compared, so the order counts and no further message may appear: the
    // samples' faults first, then the groups' in file order.
    EXPECT_EQ(log.texts(), (std::vector<std::string> {
                               "Error: no id for some sample in " + samples,
                               "Error: duplicate sample id: '5' in " + samples,
                               "Error: empty group name in " + groups,
                               "Error: no belongs for group 'lonely' in " + groups,
                               "Error: duplicate belong 7 for radio sound group 'again'",
                               "Error: id is empty for 'enemy' block of group 'again' in " + groups,
                               "Error: no ids for item 'hush' of group 'again' in " + groups,
                               "Error: invalid radio sample id: 6 in " + groups,
                           }));
    EXPECT_EQ(asserts.texts(), std::vector<std::string>(8, "Critical error, see log"));
    // The later sample of a repeated id and the later group of a repeated belong hold.
    other.PostMessage(7, 0, CStr("enemy_gone"));
    // The fixture's own engine has played nothing here, so the last sound is this engine's.
    other.Update();
    EXPECT_EQ(LastPlayed(), "c.ogg");

    // An unreadable samples file stops the loading.
    test::CVarOverride gone(CVAR(snd_pathToRadioSamples), (m_folder / "none.xml").c_str());
    test::LogCapture missing;
    other.Init();
    // The faulty groups file is still set; a single message shows that it wasn't read again.
    EXPECT_EQ(missing.texts(), std::vector<std::string> {"Error reading RadioSamples file '" + m_folder / "none.xml" +
                                                         "': ReadXmlFile: Cannot open file " + m_folder / "none.xml"});
}

}  // namespace
}  // namespace radiotest
