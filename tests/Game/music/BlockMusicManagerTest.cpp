// Block music over the music server and the recording sound manager, with the game's profile,
// level descriptions and the player's folders as doubles.
#include "Core/Random.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/scene/servers/MusicServer.h"
#include "Game/music/BlockMusicManager.h"
#include "support/AssertRecorder.h"
#include "support/CVarOverride.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/music/FakeGameMusic.h"
#include "support/sound/FakeSoundManager.h"
#include "support/sound/SoundApplication.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

namespace blockmusictest {
namespace {

// Follows the music manager from its files and the level's block list to the streams it starts.
// Start runs the set-up in order; a test then sets a situation with SetMusicType, which marks the
// music as dirty when it must change, and Update does the work of starting a stream. The results
// are read from the recording sound manager, the profile double, the log and the recorded asserts.
// The manager takes its blocks from this text and its tracks from the next one, joined by the
// track names.
constexpr const char* kBlocks = R"(<MusicBlocks>
  <Block name="rock" driving="rock_drive" alarm="rock_alarm" battle="rock_battle"/>
  <Block name="jazz" driving="jazz_drive" alarm="jazz_alarm" battle="jazz_battle"/>
  <Block name="pop" driving="pop_drive" alarm="pop_alarm" battle="pop_battle"/>
</MusicBlocks>)";

// The pop block has a driving track but no alarm or battle track here, so tests that go through
// those situations keep to rock and jazz.
constexpr const char* kTracks = R"(<Music>
  <model id="rock_drive" file="rock_drive.ogg"/> <model id="rock_alarm" file="rock_alarm.ogg"/>
  <model id="rock_battle" file="rock_battle.ogg"/> <model id="jazz_drive" file="jazz_drive.ogg"/>
  <model id="jazz_alarm" file="jazz_alarm.ogg"/> <model id="jazz_battle" file="jazz_battle.ogg"/>
  <model id="pop_drive" file="pop_drive.ogg"/>
</Music>)";

// Turns names into standard strings, which gtest can compare with a list and print on failure.
std::vector<std::string> Texts(const tkx::Vector<CStr>& names)
{
    std::vector<std::string> texts;
    for (const CStr& name : names)
        texts.push_back(name.c_str());
    return texts;
}

class BlockMusic : public ::testing::Test {
protected:
    // The overrides are members and so already in force when the server is activated and loads its
    // items. The tracks are loaded here, before a manager is made. The game double gets plain
    // pointers to the fixture's members, which a test can replace or set to null.
    BlockMusic()
    {
        server.Activate();
        for (const char* id : {"rock_drive", "rock_alarm", "rock_battle", "jazz_drive", "jazz_alarm", "jazz_battle",
                               "pop_drive"})
            server.LoadItem("file:", CStr(id));
        game.profile = &profile;
        game.levelInfos = &levels;
        game.level = "canyon";
        // Two blocks by default, so a random choice has something to choose from; tests that need
        // a certain track cut the list to one.
        levels.levels["canyon"] = {"rock", "jazz"};
    }

    // Init, level load and block selection, as the game application runs them.
    void Start(BlockMusicManager& music)
    {
        music.Init();
        music.OnLevelLoaded();
        music.SelectBlocks();
    }
    // The file of the last stream started, or "" when none was.
    std::string LastStream() const
    {
        // Sounds are numbered from 1 and their records from 0: sound 3 is created[2].
        return sounds.streams.empty() ? "" : sounds.created[sounds.streams.back().sound - 1].file;
    }
    // Writes a file into one of the player's folders and returns its path, which is also the name
    // its stream will have. The content is no real music, as the sound manager here is a double.
    std::string AddCustomTrack(const char* folder, const char* name) { return m_folder.Write(folder + std::string(name), "x"); }

    // First among the members, because the overrides below write their files into it while they
    // are constructed, and the folder has to outlast them.
    test::TempFolder m_folder;
    test::CVarOverride m_enabled {CVAR(mus_Enable), "yes"};
    test::CVarOverride m_blocksPath {CVAR(snd_pathToMusicBlocks), m_folder.Write("MusicBlocks.xml", kBlocks).c_str()};
    test::CVarOverride m_tracksPath {CVAR(snd_pathToMusic), m_folder.Write("music.xml", kTracks).c_str()};
    // These two folders don't exist until a test puts a track into them.
    test::CVarOverride m_peace {CVAR(snd_pathToCustomPeaceMusic), (m_folder / "peace/").c_str()};
    test::CVarOverride m_battle {CVAR(snd_pathToCustomBattleMusic), (m_folder / "battle/").c_str()};
    test::FakeSoundManager sounds;
    MusicServer server {&sounds};
    test::SoundApplication application {&sounds, &server};
    test::FakeProfile profile;
    test::FakeLevelInfos levels;
    test::FakeGameMusic game;
};

TEST_F(BlockMusic, AlarmToBattleStartsTheBlocksBattleTrackButKeepsThePlayersMusic)
{
    // With one block the random choice is settled, so the file names can be checked.
    levels.levels["canyon"] = {"rock"};
    BlockMusicManager music(&game);
    Start(music);
    music.SetMusicType(BlockMusicManager::kAlarm);
    music.Update();
    EXPECT_EQ(LastStream(), "rock_alarm.ogg");
    // A block's track loops for as long as the situation lasts, while the player's track further
    // down doesn't: its end is the signal to start the next one.
    EXPECT_TRUE(sounds.streams.back().loop);
    music.SetMusicType(BlockMusicManager::kBattle);
    music.Update();
    EXPECT_EQ(LastStream(), "rock_battle.ogg");

    // The player's own music: the first battle track starts, alarm and battle share it.
    const std::string track = AddCustomTrack("battle/", "mine.ogg");
    BlockMusicManager custom(&game);
    Start(custom);
    custom.SetCustomMusicSelected(true);
    custom.SetMusicType(BlockMusicManager::kAlarm);
    custom.Update();
    EXPECT_EQ(LastStream(), track);
    EXPECT_FALSE(sounds.streams.back().loop);
    custom.SetMusicType(BlockMusicManager::kBattle);
    // Alarm and battle draw on the same folder of the player's, so the change asks for nothing and
    // the Update after it must not start the track anew.
    EXPECT_FALSE(custom.IsDirty());
    custom.Update();
    EXPECT_EQ(LastStream(), track);
    // Two tracks of the block and one of the player's.
    EXPECT_EQ(sounds.streams.size(), 3u);

    // The first situation of a game is no change between alarm and battle: the music starts.
    test::FakeGameMusic bare;
    BlockMusicManager first(&bare);
    Start(first);
    first.SetCustomMusicSelected(true);
    // Clean at this point, which shows that the switch below is what makes the music start.
    // Without a situation before it, battle can't pass for a change from alarm.
    ASSERT_FALSE(first.IsDirty());
    first.SetMusicType(BlockMusicManager::kBattle);
    first.Update();
    EXPECT_EQ(sounds.streams.size(), 4u);
}

TEST_F(BlockMusic, BackToDrivingPicksARandomSelectedBlock)
{
    std::set<std::string> played;
    // A fresh manager and a fixed seed per round make a failure repeatable, and twelve rounds have
    // to bring up both blocks.
    for (unsigned seed = 1; seed <= 12; ++seed) {
        tkx::SRand(seed);
        BlockMusicManager music(&game);
        Start(music);
        // Battle comes first so that driving is a return to it, not the first situation.
        music.SetMusicType(BlockMusicManager::kBattle);
        music.Update();
        // Created after the battle track has started, so the message looked for belongs to the
        // driving track.
        test::LogCapture log;
        music.SetMusicType(BlockMusicManager::kDriving);
        music.Update();
        const int block = music.GetCurrentBlock();
        // Rock is block 0 and jazz block 1, as in the file. Pop is block 2; the level doesn't name
        // it, so it must not be chosen.
        ASSERT_TRUE(block == 0 || block == 1) << block;
        played.insert(LastStream());
        EXPECT_TRUE(test::Logged(log, "BlockMusicManager: start playing new music: blockNum = " + std::to_string(block) +
                                          ", musicType = 0, name = '" + (block == 0 ? "rock" : "jazz") + "_drive'"));
    }
    EXPECT_EQ(played, (std::set<std::string> {"rock_drive.ogg", "jazz_drive.ogg"}));
}

TEST_F(BlockMusic, AProfileWithoutTheMusicParametersLeavesOnlyTheCustomBlock)
{
    // Without level descriptions no block of the file becomes available. The custom block isn't in
    // the file: the manager adds it by itself.
    game.levelInfos = nullptr;
    BlockMusicManager music(&game);
    Start(music);
    EXPECT_EQ(Texts(music.GetAvailableBlocks()), std::vector<std::string> {"custom"});
    EXPECT_EQ(profile.Text(PP_AVAILABLE_MUSIC_BLOCKS), "custom");
    // Available isn't selected: with no selected block the current one is -1, and Update must not
    // use that as an index.
    EXPECT_EQ(music.GetCurrentBlock(), -1);
    music.SetMusicType(BlockMusicManager::kDriving);
    music.Update();
    EXPECT_TRUE(sounds.streams.empty());
    // Whatever was playing is stopped even though nothing new starts.
    EXPECT_EQ(sounds.stoppedGroups, std::vector<int> {0});
}

TEST_F(BlockMusic, ALevelNamingAnUnknownBlockStillEnablesTheOthers)
{
    // The unknown name stands in the middle, so a loop that gave up on it would lose pop.
    levels.levels["canyon"] = {"rock", "nosuch", "pop"};
    BlockMusicManager music(&game);
    test::LogCapture log;
    test::AssertRecorder asserts;
    Start(music);
    EXPECT_TRUE(test::Logged(log, "Error: unknown music block: nosuch"));
    EXPECT_EQ(asserts.texts(), std::vector<std::string> {"Critical error, see log"});
    // The custom block is available without being named by the level, but it isn't part of the
    // selection checked below.
    EXPECT_EQ(Texts(music.GetAvailableBlocks()), (std::vector<std::string> {"rock", "pop", "custom"}));
    EXPECT_EQ(Texts(music.GetSelectedBlocks(BlockMusicManager::kCurrentMode)), (std::vector<std::string> {"rock", "pop"}));
}

TEST_F(BlockMusic, ThePlayersFolderWithOnlySubFoldersOrUnreadableFilesPlaysNothing)
{
    // The track lies one folder deeper than the manager looks, so the player's peace folder counts
    // as empty.
    AddCustomTrack("peace/inner/", "deep.ogg");
    BlockMusicManager music(&game);
    Start(music);
    music.SetCustomMusicSelected(true);
    music.SetMusicType(BlockMusicManager::kDriving);
    music.Update();
    // Clean although nothing was started, so later calls don't search the folder again.
    EXPECT_FALSE(music.IsDirty());
    EXPECT_TRUE(sounds.streams.empty());

    // A file the music server can't open gets no end callback and plays nothing.
    AddCustomTrack("battle/", "missing.ogg");
    // Compared afterwards: a callback on a stream that failed to open would wait for an end that
    // can't come.
    const size_t callbacks = sounds.endCallbacks.size();
    test::LogCapture log;
    music.SetMusicType(BlockMusicManager::kBattle);
    music.Update();
    EXPECT_TRUE(sounds.streams.empty());
    EXPECT_EQ(sounds.endCallbacks.size(), callbacks);
    EXPECT_TRUE(test::Logged(log, "MusicServer: cannot read file: " + m_folder / "battle/missing.ogg"));
}

TEST_F(BlockMusic, TheEndOfATrackOnAnotherThreadStartsTheNextOne)
{
    const std::string track = AddCustomTrack("peace/", "song.ogg");
    BlockMusicManager music(&game);
    Start(music);
    music.SetCustomMusicSelected(true);
    music.SetMusicType(BlockMusicManager::kDriving);
    music.Update();
    ASSERT_EQ(sounds.streams.size(), 1u);
    // The driving tracks and the player's track carry the end callback.
    ASSERT_FALSE(sounds.endCallbacks.empty());
    // The player's track was opened last, so its callback is the last one recorded.
    EXPECT_EQ(sounds.endCallbacks.back().second, &BlockMusicManager::OnMusicEnded);

    // Plays the part of the sound library, which reports the end of a stream from a thread of its
    // own.
    std::thread library([] { BlockMusicManager::OnMusicEnded(1); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The end arrives at an unknown moment, so Update is called until it has acted on it. The
    // deadline turns a lost end into a failed check instead of an endless loop.
    while (sounds.streams.size() < 2 && std::chrono::steady_clock::now() < deadline)
        music.Update();
    // Joined before the ASSERT, which may leave the test: destroying a thread that is still
    // joinable ends the program.
    library.join();
    ASSERT_EQ(sounds.streams.size(), 2u);
    // The folder holds one track, so the next one is the same file again.
    EXPECT_EQ(LastStream(), track);
}

TEST_F(BlockMusic, TheProfileKeepsAvailabilitySelectionsAndManualFlags)
{
    {
        BlockMusicManager music(&game);
        Start(music);
        // The level gives rock and jazz; pop is available through this call alone, and the second
        // manager below can know of it just from the profile.
        music.SetBlockAvailable(CStr("pop"), true);
        tkx::Vector<CStr> chosen {CStr("jazz"), CStr("pop")};
        // The last argument marks the choice as the player's own. It is true for single player and
        // false for the network game, which gives the "1 0" below.
        music.SelectBlocksForMode(chosen, BlockMusicManager::kSinglePlayer, true);
        chosen = {CStr("rock")};
        music.SelectBlocksForMode(chosen, BlockMusicManager::kNetworkGame, false);
    }
    EXPECT_EQ(profile.Text(PP_AVAILABLE_MUSIC_BLOCKS), "rock jazz pop custom");
    EXPECT_EQ(profile.Text(PP_SELECTED_MUSIC_BLOCKS_SINGLE), "jazz pop");
    EXPECT_EQ(profile.Text(PP_SELECTED_MUSIC_BLOCKS_MULTI), "rock");
    EXPECT_EQ(profile.Text(PP_SELECT_MUSIC_BLOCKS_MANUALLY), "1 0");

    // The level's list no longer decides the single-player selection, and the network game's
    // selection comes back as the level gives it.
    BlockMusicManager music(&game);
    Start(music);
    EXPECT_EQ(Texts(music.GetSelectedBlocks(BlockMusicManager::kSinglePlayer)), (std::vector<std::string> {"jazz", "pop"}));
    EXPECT_EQ(Texts(music.GetAvailableBlocks()), (std::vector<std::string> {"rock", "jazz", "pop", "custom"}));
    // The stored network selection is rock, but its manual flag is 0, so SelectBlocks replaces it
    // with the level's rock and jazz.
    game.networkGame = true;
    music.SelectBlocks();
    EXPECT_EQ(Texts(music.GetSelectedBlocks(BlockMusicManager::kCurrentMode)), (std::vector<std::string> {"rock", "jazz"}));
    game.networkGame = false;
    // Works on the current mode, hence the switch back first. It also clears the manual flag, so
    // the level decides again from here on.
    music.RestoreLevelSelection();
    EXPECT_EQ(Texts(music.GetSelectedBlocks(BlockMusicManager::kSinglePlayer)), (std::vector<std::string> {"rock", "jazz"}));
    EXPECT_EQ(profile.Text(PP_SELECT_MUSIC_BLOCKS_MANUALLY), "0 0");
}

TEST_F(BlockMusic, FileFaultsAndBadSituationsAreReportedAndIgnored)
{
    test::AssertRecorder asserts;
    {
        // In a scope of its own, so that this path is put back before the missing file is set.
        test::CVarOverride broken(CVAR(snd_pathToMusicBlocks),
                                  m_folder.Write("broken.xml", R"(<MusicBlocks><Block driving="a"/>
                                      <Block name="twice" driving="b"/><Block name="twice" driving="c"/></MusicBlocks>)")
                                      .c_str());
        test::LogCapture log;
        BlockMusicManager music(&game);
        music.Init();
        // The two faults take different ways: a duplicate goes to the log and raises a general
        // assert, while an empty name is reported by its assert alone.
        EXPECT_EQ(log.texts(), std::vector<std::string> {"Error: duplicate music block name: twice"});
        EXPECT_EQ(asserts.texts(), (std::vector<std::string> {"Error: empty music block name", "Critical error, see log"}));
        // Neither fault stops the loading: the first block of the name stays, and the custom block
        // is still added.
        EXPECT_TRUE(music.HasBlock(CStr("twice")));
        EXPECT_TRUE(music.HasBlock(CStr("custom")));
    }
    // The recorder spans both halves, and the last check counts the asserts of the second one.
    asserts.clear();
    test::CVarOverride gone(CVAR(snd_pathToMusicBlocks), (m_folder / "none.xml").c_str());
    test::LogCapture log;
    BlockMusicManager music(&game);
    // Runs the whole set-up on a missing file, so level load and selection also have to cope with
    // no blocks at all.
    Start(music);
    ASSERT_FALSE(log.texts().empty());
    EXPECT_EQ(log.texts()[0], "Error: No BlockMusicManager file: " + m_folder / "none.xml" +
                                  "ReadXmlFile: Cannot open file " + m_folder / "none.xml");
    // Unlike faults inside the file, a missing file leaves the manager without even the custom
    // block.
    EXPECT_FALSE(music.HasBlock(CStr("custom")));

    // A situation outside the three is reported and leaves the music as it was.
    music.SetMusicType(-1);
    // The values just outside the range of 0 to 2, one below and one above.
    music.SetMusicType(3);
    EXPECT_EQ(music.GetMusicType(), BlockMusicManager::kNoMusic);
    // One report for each of the two calls.
    EXPECT_EQ(asserts.texts(), std::vector<std::string>(2, "( int )musicType >= 0 && ( int )musicType < NUM_MUSIC_TYPES"));
}

}  // namespace
}  // namespace blockmusictest
