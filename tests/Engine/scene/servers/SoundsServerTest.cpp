// The sounds server over the recording sound manager: the sounds each descriptor type makes,
// what a level change keeps and deletes, and how a sound-source node's sound starts, follows
// and stops.
#include "ServerRequests.h"
#include "SoundSourceNodeDouble.h"

#include "Core/cvar/EngineConfig.h"
#include "Engine/scene/servers/SoundsServer.h"
#include "support/AssertRecorder.h"
#include "support/CVarOverride.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/sound/FakeSoundManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using servertest::SoundSourceNodeDouble;
namespace params = sound_source;

// Runs SoundsServer on a small XML descriptor and a recording sound manager, so that the tests
// check the calls the server makes rather than audio. Load requests ids as a level does; the
// server creates their sounds in descriptor order and keeps the handles in items. A node double
// then carries channel and play flags from one RenderItem call to the next. Handles count up from
// 1 in order of creation and the channels are 100 plus the handle, so sound 4 plays on channel
// 104. With sound on, Fake_Sound_Do_Not_Use_It becomes item 0 without being asked for and has the
// handle -1.
constexpr const char* kSoundsDescriptor = R"(<sounds>
  <model id="Fake_Sound_Do_Not_Use_It" type="FAKE"/>
  <model id="beep" group="SOUND2D" file="beep.wav"/>
  <model id="hum" type="SINGLE" group="ENGINE" file="hum.wav"/>
  <model id="thud" type="" file="thud.wav"/>
  <model id="door" type="DOUBLE" group="SOUND2D" file_start="open.wav" file_end="close.wav"/>
  <model id="siren" type="TRIPLE" file_start="rise.wav" file_loop="wail.wav" file_end="fall.wav"/>
  <model id="odd" type="QUAD" file="odd.wav"/>
  <model id="broken" type="DOUBLE" file_start="knock.wav" file_end="missing.wav"/>
</sounds>)";

// Members are built from top to bottom and destroyed in reverse. The folder must exist before
// m_path writes the descriptor into it, and the server must go before the sound manager it was
// given.
class SoundsServerTest : public ::testing::Test {
protected:
    void Load(const std::vector<const char*>& ids) { servertest::ReadRequests(server, ids, "file:sounds.xml"); }
    std::vector<std::string> Ids() const { return servertest::ItemIds(server); }
    // Gives -1 for an id that has no item.
    int Item(const char* id) const { return server.GetItemByName(id, true); }

    test::TempFolder m_folder;
    test::CVarOverride m_path{CVAR(snd_pathToSounds), m_folder.Write("sounds.xml", kSoundsDescriptor).c_str()};
    test::CVarOverride m_enabled{CVAR(snd_Enable), "yes"};
    test::FakeSoundManager sounds;
    SoundsServer server{&sounds};
};

TEST_F(SoundsServerTest, EachTypeMakesItsSoundsAndOnlySingleSoundsOfSound2DAreFlat)
{
    // Creation numbers the sounds beep 1, hum 2, thud 3, door 4 and 5, siren 6 to 8; the first
    // handles expected further down follow from this.
    Load({"beep", "hum", "thud", "door", "siren"});
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Fake_Sound_Do_Not_Use_It", "beep", "hum", "thud", "door", "siren"}));
    // Type 0 takes both a single sound and the group SOUND2D, so door's two sounds are type 1
    // although they share beep's group. An empty type attribute counts as single, and a model
    // without a group lands in SOUND3D.
    const struct {
        const char* file;
        int type;
        const char* group;
    } made[] = {{"beep.wav", 0, "SOUND2D"}, {"hum.wav", 1, "ENGINE"},    {"thud.wav", 1, "SOUND3D"},
                {"open.wav", 1, "SOUND2D"}, {"close.wav", 1, "SOUND2D"}, {"rise.wav", 1, "SOUND3D"},
                {"wail.wav", 1, "SOUND3D"}, {"fall.wav", 1, "SOUND3D"}};
    ASSERT_EQ(sounds.created.size(), std::size(made));
    for (size_t i = 0; i < std::size(made); ++i) {
        EXPECT_EQ(sounds.created[i].file, made[i].file);
        EXPECT_EQ(sounds.created[i].type, made[i].type) << made[i].file;
        EXPECT_EQ(sounds.created[i].groupName, made[i].group) << made[i].file;
        EXPECT_EQ(sounds.created[i].maxPlaybacks, 8);
        EXPECT_EQ(sounds.created[i].priority, 128);
    }
    // The kinds as item parameters, the first sound and the file of each item.
    const struct {
        const char* id;
        bool single, twofold, threefold;
        int first;
        const char* path;
    } items[] = {{"Fake_Sound_Do_Not_Use_It", true, false, false, -1, ""},
                 {"beep", true, false, false, 1, "beep.wav"},
                 {"door", false, true, false, 4, "open.wav"},
                 {"siren", false, false, true, 6, "rise.wav"}};
    for (const auto& c : items) {
        const int item = Item(c.id);
        // The three kind parameters answer through the return value, so the output pointer may be
        // null; kFirstSoundParam writes through it.
        EXPECT_EQ(server.GetItemParam(item, SoundsServer::kIsSingleParam, nullptr), c.single) << c.id;
        EXPECT_EQ(server.GetItemParam(item, SoundsServer::kIsDoubleParam, nullptr), c.twofold) << c.id;
        EXPECT_EQ(server.GetItemParam(item, SoundsServer::kIsTripleParam, nullptr), c.threefold) << c.id;
        // No item expects 0, so a call that left the value unwritten would fail the comparison.
        int32_t first = 0;
        EXPECT_TRUE(server.GetItemParam(item, SoundsServer::kFirstSoundParam, &first));
        EXPECT_EQ(first, c.first) << c.id;
        EXPECT_EQ(server.GetItemPath(item).c_str(), std::string(c.path));
    }
    EXPECT_FALSE(server.GetItemParam(-1, SoundsServer::kIsSingleParam, nullptr));
}

TEST_F(SoundsServerTest, UnknownTypesAddNothingWhileUnknownIdsAndFailedSoundsAreLogged)
{
    test::LogCapture log;
    // The descriptor's order decides, not the order of the ids: beep makes sounds 1 and 2, door 3
    // and 4, and broken comes last with knock.wav as 5.
    Load({"odd", "nowhere", "broken", "beep", "beep", "door", "door"});
    // A single sound asked for twice is made twice; a double one once.
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Fake_Sound_Do_Not_Use_It", "beep", "beep", "door"}));
    const std::string path = CVAR(snd_pathToSounds).GetS().c_str();
    // The failed sound is logged before the item it spoils, and unmatched ids follow once the
    // descriptor has been gone through. The id odd is in the descriptor, so it gives no message
    // although its type makes no item.
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"SoundServer: cannot add sound missing.wav",
                                                     "DataServer: cannot read knock.wav id = broken",
                                                     "SoundServer: cannot read file: " + path + " id = 'nowhere'"}));
    // The half-made double sound leaves nothing behind in the sound manager.
    ASSERT_EQ(sounds.created.at(4).file, "knock.wav");
    EXPECT_EQ(sounds.deleted, std::vector<int>{5});
}

TEST_F(SoundsServerTest, ALevelThatAsksForASubsetKeepsThoseItemsAndDeletesTheOthersSounds)
{
    // beep owns sound 1, door 2 and 3, siren 4 to 6, which is why the second load deletes 1 and 4
    // to 6.
    Load({"beep", "door", "siren"});
    const size_t made = sounds.created.size();
    Load({"door"});
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Fake_Sound_Do_Not_Use_It", "door"}));
    EXPECT_EQ(sounds.created.size(), made);  // the kept item's sounds stay as they are
    EXPECT_EQ(sounds.deleted, (std::vector<int>{1, 4, 5, 6}));
    int32_t first = 0;
    server.GetItemParam(Item("door"), SoundsServer::kFirstSoundParam, &first);
    EXPECT_EQ(first, 2);

    // A descriptor that can't be read leaves the kept items as they were.
    test::CVarOverride gone(CVAR(snd_pathToSounds), (m_folder / "none.xml").c_str());
    test::LogCapture log;
    // beep isn't added and gets no message of its own: the one line about the unreadable file
    // stands for all ids.
    Load({"door", "beep"});
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Fake_Sound_Do_Not_Use_It", "door"}));
    EXPECT_EQ(log.texts(), std::vector<std::string>{"SoundServer: cannot read " + m_folder / "none.xml"});
}

TEST_F(SoundsServerTest, DeactivateDeletesEverySoundOfEveryItem)
{
    Load({"beep", "door", "siren"});
    server.Activate();
    server.Deactivate();
    EXPECT_FALSE(server.IsActive());
    EXPECT_EQ(server.GetItemCount(), 0);
    EXPECT_EQ(Item("beep"), -1);
    // Deletion goes item by item in list order. The leading -1 is the handle of the fake item,
    // which is passed on like a real one.
    EXPECT_EQ(sounds.deleted, (std::vector<int>{-1, 1, 2, 3, 4, 5, 6}));
}

TEST_F(SoundsServerTest, WithSoundOffNoItemIsMadeAndIdsOfTheDescriptorAreNotLogged)
{
    test::CVarOverride off(CVAR(snd_Enable), "no");
    test::LogCapture log;
    Load({"beep", "door", "siren"});
    // The fake item is left out as well, so the count is 0 and not 1.
    EXPECT_EQ(server.GetItemCount(), 0);
    EXPECT_TRUE(sounds.created.empty());
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(SoundsServerTest, AOneShot3DSoundThatKeepsItsChannelIsNotRestartedWhileALoopIs)
{
    Load({"hum"});
    const int item = Item("hum");
    // Both nodes use the same item and both get channel 101, so the server can tell them apart
    // only by the parameters each node keeps.
    SoundSourceNodeDouble once(server, item), loop(server, item);
    once.Set(params::kLooped, 0);
    once.MoveTo(CVector(1, 2, 3));
    once.Play();
    ASSERT_EQ(sounds.played3D.size(), 1u);
    EXPECT_EQ(sounds.played3D[0].sound, 1);
    EXPECT_FALSE(sounds.played3D[0].loop);
    EXPECT_EQ(sounds.played3D[0].position.y, 2.0f);
    EXPECT_EQ(once.Value(params::kChannel), 101);
    EXPECT_EQ(once.Value(params::kFrequency), test::FakeSoundManager::kFrequency);
    EXPECT_EQ(once.Value(params::kVolume), sounds.channelVolume);
    sounds.playing.clear();  // it has played out
    // The node still holds channel 101, which marks a one-shot as already started. It is neither
    // restarted nor moved, even though the channel no longer plays.
    once.Play();
    EXPECT_EQ(sounds.played3D.size(), 1u);
    EXPECT_TRUE(sounds.moved.empty());

    loop.MoveTo(CVector(5, 0, 0));
    loop.Play();
    loop.MoveTo(CVector(6, 0, 0));
    loop.Play(0, false);  // the render side follows the render copy
    ASSERT_EQ(sounds.moved.size(), 1u);
    EXPECT_EQ(sounds.moved[0].channel, 101);
    EXPECT_EQ(sounds.moved[0].position.x, 6.0f);
    sounds.playing.clear();  // stopped by the sound manager: started again where the node is
    loop.MoveTo(CVector(7, 0, 0));
    loop.Play();
    // The entries are the one-shot, the loop's first start and this restart, so the restart is at
    // index 2.
    ASSERT_EQ(sounds.played3D.size(), 3u);
    EXPECT_TRUE(sounds.played3D[2].loop);
    EXPECT_EQ(sounds.played3D[2].position.x, 7.0f);
}

TEST_F(SoundsServerTest, AFlatSoundStartsOnceAndStopsWhenThePlayFlagGoesOff)
{
    Load({"beep", "siren"});
    SoundSourceNodeDouble node(server, Item("beep"));
    node.Set(params::kFlat, 1);
    node.Play();
    // The channel is still playing, so this call starts nothing.
    node.Play();
    EXPECT_EQ(sounds.played, (std::vector<std::pair<int, bool>>{{1, true}}));
    EXPECT_EQ(node.Value(params::kChannel), 101);
    EXPECT_EQ(node.Value(params::kFrequency), test::FakeSoundManager::kFrequency);
    EXPECT_EQ(node.Value(params::kVolume), 0);  // written for 3D sounds only
    node.Set(params::kPlaying, 0);
    // Clearing the flag does nothing by itself. The next Play lets the server see it, stop the
    // channel and write -1 back to the node.
    node.Play();
    EXPECT_EQ(sounds.stopped, std::vector<int>{101});
    EXPECT_EQ(node.Value(params::kChannel), -1);

    // Which of a triple sound plays; a node leaving the server stops its channel.
    SoundSourceNodeDouble siren(server, Item("siren"));
    siren.Set(params::kFlat, 1);
    // beep is sound 1 and siren owns 2 to 4, so which = 2 picks 2 + 2 = 4, on channel 104.
    siren.Play(2);
    EXPECT_EQ(sounds.played.back().first, 4);
    server.DetachNode(&siren);
    EXPECT_EQ(sounds.stopped.back(), 104);
}

TEST_F(SoundsServerTest, SpecialItemsAndSoundOffPlayNothing)
{
    Load({"hum"});
    SoundSourceNodeDouble node(server, Item("hum"));
    const SoundRenderParams params{&node, 0, 1};
    for (int special : {DataServer::kBeginBatch, DataServer::kEndBatch, DataServer::kPrecache})
        server.RenderItem(special, &params);
    // Items 0 and 1 are the fake and hum, so the count, 2, is the first index past the end.
    server.RenderItem(server.GetItemCount(), &params);
    server.RenderItem(Item("hum"), nullptr);
    {
        test::CVarOverride off(CVAR(snd_Enable), "no");
        node.Play();
        // The local object params doesn't get in the way here: a name before :: is looked up among
        // namespaces and types only, so this is the alias of sound_source.
        node.Set(params::kChannel, 55);
        server.DetachNode(&node);
    }
    // The node isn't flat, so a sound started by mistake would show up in played3D.
    EXPECT_TRUE(sounds.played3D.empty());
    EXPECT_TRUE(sounds.stopped.empty());
}

TEST(SoundsServer, LoadingByIdIsObsolete)
{
    test::FakeSoundManager sounds;
    SoundsServer server(&sounds);
    // Records the assertion's text, so that the test can go on to check it together with the
    // returned -1.
    test::AssertRecorder asserts;
    EXPECT_EQ(server.LoadItem("file:beep.wav", CStr("beep")), -1);
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"SoundsServer::LoadItem is obsolete"});
}

}  // namespace
