// The music server over the recording sound manager: tracks by id from the descriptor, the
// player's files by path, the level's requested tracks, playing, the end callback, and silence
// with music off.
#include "ServerRequests.h"

#include "Core/cvar/EngineConfig.h"
#include "Engine/scene/servers/MusicRenderParams.h"
#include "Engine/scene/servers/MusicServer.h"
#include "support/AssertRecorder.h"
#include "support/CVarOverride.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/sound/FakeSoundManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives a MusicServer whose streams come from a fake sound manager, so a test reads what was
// opened, played or deleted from the fake's lists. Requests reach the server by id through this
// descriptor, which the fixture writes to a temporary folder and names in a cvar, or by path
// through AddItemFromFile. Both ways end in one item list, and the item number is what playing and
// parameters use. Two ids here differ only in case and have different files, and the file of
// "broken" cannot be opened, so lookup and failure can be told apart.
constexpr const char* kMusicDescriptor = R"(<Music>
  <model id="menu" file="menu.ogg"/>
  <model id="battle" file="battle.ogg"/>
  <model id="Menu" file="other.ogg"/>
  <model id="broken" file="missing.ogg"/>
  <model id="intro" file="intro.ogg"/>
</Music>)";

// Does nothing, because the test only compares its address with the one the sound manager
// received.
void EndOfTrack(int) {}

class MusicServerTest : public ::testing::Test {
protected:
    // Hands the whole request list over at once, unlike LoadItem, which takes one id and leaves
    // the other items alone.
    void Load(const std::vector<const char*>& ids, const char* fileSpec = "file:music.xml")
    {
        servertest::ReadRequests(server, ids, fileSpec);
    }
    std::vector<std::string> Ids() const { return servertest::ItemIds(server); }

    // The order of these members matters: the folder exists before the descriptor is written into
    // it, and the sound manager before the server that keeps its address. Destruction runs
    // backwards, so the server goes first.
    test::TempFolder m_folder;
    test::CVarOverride m_path{CVAR(snd_pathToMusic), m_folder.Write("music.xml", kMusicDescriptor).c_str()};
    test::CVarOverride m_enabled{CVAR(mus_Enable), "yes"};
    test::FakeSoundManager sounds;
    MusicServer server{&sounds};
};

// A repeated path returns the first item's number, so three calls give 0, 0 and 1 and open two
// streams.
TEST_F(MusicServerTest, OneFileAddedTwiceIsOneItemNamedByItsPath)
{
    EXPECT_EQ(server.AddItemFromFile("mine/song.ogg"), 0);
    EXPECT_EQ(server.AddItemFromFile("mine/song.ogg"), 0);
    EXPECT_EQ(server.AddItemFromFile("mine/other.ogg"), 1);
    ASSERT_EQ(sounds.created.size(), 2u);
    EXPECT_TRUE(sounds.created[0].stream);
    EXPECT_EQ(server.GetItemByName(CStr("MINE/SONG.OGG"), true), 0);
    EXPECT_EQ(server.GetItemPath(0).c_str(), std::string("mine/song.ogg"));

    // A stream that is open already gets an item of its own once.
    sounds.CreateStream("mine/third.ogg");
    // The count of 3 is two streams opened by the server and one opened by the test itself; a
    // fourth would mean the server had opened the file again.
    EXPECT_EQ(server.AddItemFromFile("mine/third.ogg"), 2);
    EXPECT_EQ(sounds.created.size(), 3u);

    // The item is saved by its id alone: the file belongs to the player.
    EXPECT_TRUE(server.GetItem(0)->fileReference.IsEmpty());

    test::LogCapture log;
    // A file that cannot be opened gives -1 and one log line.
    EXPECT_EQ(server.AddItemFromFile("missing.ogg"), -1);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"MusicServer: cannot read file: missing.ogg"});
}

TEST_F(MusicServerTest, ATrackLoadsByIdFromTheDescriptorOnce)
{
    test::LogCapture log;
    EXPECT_EQ(server.LoadItem("file:", CStr("battle")), 0);
    // An item already in the list is found whatever the case of the id, so no second stream is
    // opened.
    EXPECT_EQ(server.LoadItem("file:", CStr("BATTLE")), 0);
    ASSERT_EQ(sounds.created.size(), 1u);
    EXPECT_EQ(sounds.created[0].file, "battle.ogg");
    EXPECT_EQ((std::vector<int>{sounds.created[0].type, sounds.created[0].group, sounds.created[0].maxPlaybacks,
                                sounds.created[0].priority}),
              (std::vector<int>{2, 0, 1, 255}));
    EXPECT_EQ(server.GetItemByName(CStr("battle"), true), 0);
    // No item called "menu" is loaded yet, so the answer comes from the descriptor. Ignoring case
    // there would stop at the earlier entry and open menu.ogg.
    EXPECT_EQ(server.LoadItem("file:", CStr("Menu")), 1);  // ids of the descriptor match exactly
    EXPECT_EQ(sounds.created.back().file, "other.ogg");
    // An id that the descriptor lacks fails without a log line here, while the same id in a
    // request list is logged as a file that cannot be read.
    EXPECT_EQ(server.LoadItem("file:", CStr("nowhere")), -1);
    EXPECT_TRUE(log.texts().empty());

    // An open stream of the track's file is taken as it is.
    sounds.CreateStream("intro.ogg");
    EXPECT_EQ(server.LoadItem("file:", CStr("intro")), 2);
    EXPECT_EQ(sounds.created.size(), 3u);

    EXPECT_EQ(server.LoadItem("new:", CStr("x")), -1);
    EXPECT_EQ(server.LoadItem("file:", CStr("broken")), -1);
    // Pointing the cvar elsewhere takes effect on the next load, so the descriptor's path is
    // looked up per call and not kept from the first one.
    test::CVarOverride gone(CVAR(snd_pathToMusic), (m_folder / "none.xml").c_str());
    EXPECT_EQ(server.LoadItem("file:", CStr("other")), -1);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"protocol is not supported 2",
                                                     "MusicServer: cannot read file: " + (m_folder / "music.xml") +
                                                         " id = 'broken'",
                                                     "ServerMusic: " + m_folder / "none.xml"}));
}

TEST_F(MusicServerTest, RenderItemPlaysTheStreamAndLogsAnItemBeyondTheList)
{
    // Playing needs an active server; the last call of this test shows the assertion raised after
    // Deactivate.
    server.Activate();
    // Seven files give the items 0 to 6, which makes 7 the first number beyond the list.
    for (const char* file : {"a.ogg", "b.ogg", "c.ogg", "d.ogg", "e.ogg", "f.ogg", "g.ogg"})
        server.AddItemFromFile(file);
    MusicRenderParams params;
    params.loop = 1;
    // Item 2 is the third stream opened and the fake numbers sounds from 1, hence sound 3 below.
    // The channel is written back into the caller's params.
    server.RenderItem(2, &params);
    ASSERT_EQ(sounds.streams.size(), 1u);
    EXPECT_EQ(sounds.streams[0].sound, 3);
    EXPECT_TRUE(sounds.streams[0].loop);
    EXPECT_FALSE(sounds.streams[0].immediate);
    EXPECT_EQ(params.channel, 203);

    test::LogCapture log;
    // These special values travel in the same argument as item numbers. They must be let through
    // before the range check, or each would be logged as an invalid id.
    for (int item : {DataServer::kPrecache, DataServer::kEndBatch, DataServer::kBeginBatch})
        server.RenderItem(item, &params);
    server.RenderItem(7, &params);
    server.RenderItem(-1, &params);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"Error: invalid id for RenderItem: 7",
                                                     "Error: invalid id for RenderItem: -1"}));
    EXPECT_EQ(sounds.streams.size(), 1u);

    test::AssertRecorder asserts;
    // Null params raise the first assertion and the call returns without reading them.
    server.RenderItem(0, nullptr);
    server.Deactivate();
    server.RenderItem(0, &params);
    EXPECT_EQ(asserts.texts(), (std::vector<std::string>{"params", "IsValid()"}));
}

TEST_F(MusicServerTest, TheEndCallbackGoesToTheTracksStreamWhileMusicIsOn)
{
    server.AddItemFromFile("a.ogg");
    const tkx::SoundEndCallback callback = EndOfTrack;
    // The parameter takes a pointer to the callback variable, not the callback itself.
    EXPECT_TRUE(server.SetItemParam(0, MusicServer::kEndCallbackParam, &callback));
    ASSERT_EQ(sounds.endCallbacks.size(), 1u);
    EXPECT_EQ(sounds.endCallbacks[0], (std::pair<int, tkx::SoundEndCallback>{1, EndOfTrack}));
    EXPECT_FALSE(server.SetItemParam(1, MusicServer::kEndCallbackParam, &callback));
    const int32_t value = 9;
    // Any other parameter number, 3 here, is plain storage of the item and reads back unchanged.
    EXPECT_TRUE(server.SetItemParam(0, 3, &value));
    int32_t read = 0;
    EXPECT_TRUE(server.GetItemParam(0, 3, &read));
    EXPECT_EQ(read, 9);
    EXPECT_FALSE(server.GetItemParam(-1, 3, &read));

    test::CVarOverride off(CVAR(mus_Enable), "no");
    EXPECT_FALSE(server.SetItemParam(0, MusicServer::kEndCallbackParam, &callback));
    EXPECT_EQ(sounds.endCallbacks.size(), 1u);
}

TEST_F(MusicServerTest, ALevelsTracksAreReconciledAndTheStreamsOfDroppedOnesStay)
{
    // Each request gets its own item, so a repeated id appears twice and item numbers follow the
    // request list.
    Load({"menu", "battle", "battle"});
    EXPECT_EQ(Ids(), (std::vector<std::string>{"menu", "battle", "battle"}));
    Load({"battle"});
    EXPECT_EQ(Ids(), std::vector<std::string>{"battle"});
    EXPECT_TRUE(sounds.deleted.empty());
    EXPECT_EQ(sounds.created.size(), 3u);

    test::LogCapture log;
    Load({"broken", "nowhere"});
    Load({"menu"}, "new:music.xml");
    // Neither request could be met, and the items of the earlier list are gone as well.
    EXPECT_TRUE(Ids().empty());
    test::CVarOverride gone(CVAR(snd_pathToMusic), (m_folder / "none.xml").c_str());
    Load({"menu"});
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"MusicServer: cannot read file: " + m_folder / "music.xml" +
                                                         " id = 'broken'",
                                                     "MusicServer: cannot read file: " + m_folder / "music.xml" +
                                                         " id = 'nowhere'",
                                                     "Error: protocol is not supported 2",
                                                     "ServerMusic: " + m_folder / "none.xml"}));
}

TEST_F(MusicServerTest, WithMusicOffEveryOperationIsSilent)
{
    // The item is added while music is still on, so the later calls have something they could
    // wrongly change or play.
    server.Activate();
    server.AddItemFromFile("a.ogg");
    test::CVarOverride off(CVAR(mus_Enable), "no");
    test::LogCapture log;
    // With music on, this list would replace "a.ogg" by "menu"; switched off, the server leaves
    // its items as they are.
    Load({"menu"});
    EXPECT_EQ(server.LoadItem("file:", CStr("battle")), -1);
    EXPECT_EQ(server.AddItemFromFile("b.ogg"), -1);
    MusicRenderParams params;
    server.RenderItem(0, &params);
    // Item 7 does not exist, yet nothing is logged: the music switch is tested before the item
    // number.
    server.RenderItem(7, &params);
    EXPECT_EQ(Ids(), std::vector<std::string>{"a.ogg"});
    EXPECT_EQ(params.channel, -1);
    EXPECT_EQ(sounds.created.size(), 1u);
    EXPECT_TRUE(log.texts().empty());
}

}  // namespace
