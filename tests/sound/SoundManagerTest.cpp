// The sound manager against the recording library: start-up, groups, channels, sounds and the
// music crossfades.
#include "SoundManagerTestFixture.h"

#include "Core/cvar/EngineConfig.h"
#include "support/CVarOverride.h"

#include <functional>
#include <tuple>

namespace test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(SoundManagerTest, InitPassesSettingsAndRefusesASecondInit)
{
    tkx::ISoundManager& sound = Make();
    ASSERT_TRUE(sound.Init(22050, 24, 300, m_folder.Write("g.xml", kGroups).c_str()));
    // The 300 channels asked for are cut to 32, and the library is asked for 44, which is 12 more
    // than the manager reports. The file callbacks are set only after init.
    EXPECT_EQ(fake().TakeCalls(), (std::vector<std::string>{"init 22050 44 0", "setFileCallbacks"}));
    EXPECT_TRUE(Logged("Max sound channels available: 32"));
    EXPECT_TRUE(Logged("Sound is inited successfully"));
    // A started manager refuses before it touches the library, so the list of calls stays empty.
    EXPECT_FALSE(sound.Init(22050, 16, 16, "g.xml"));
    EXPECT_THAT(fake().TakeCalls(), IsEmpty());
    // Bits 24 decode as 16-bit samples.
    fake().files["long.wav"] = {1500};
    sound.CreateSound("long.wav", 0, 1, 8, 128);
    // The mode is 0x2050, the same value that a manager started with 16 bits passes for a 2D
    // stream in CreationChoosesSampleOrStream.
    EXPECT_EQ(fake().TakeCalls().front(), "openStream long.wav " + std::to_string(0x10 | 0x2040));
}

TEST_F(SoundManagerTest, FailedLayerInitLogsAndMaySucceedLater)
{
    tkx::ISoundManager& sound = Make();
    fake().initResult = false;
    fake().error = 3;
    const std::string groups = m_folder.Write("g.xml", kGroups);
    // A failed library init leaves the manager unstarted, so the same object may try again. This
    // differs from a failure in the groups file, after which Init keeps refusing.
    EXPECT_FALSE(sound.Init(22050, 16, 32, groups.c_str()));
    EXPECT_TRUE(Logged("Cannot initialize sound engine. Error: Error initializing output device."));
    fake().initResult = true;
    EXPECT_TRUE(sound.Init(22050, 16, 32, groups.c_str()));
}

TEST_F(SoundManagerTest, MissingGroupsFileLeavesAHalfStartedManagerThatStillCloses)
{
    tkx::ISoundManager& sound = Make();
    EXPECT_FALSE(sound.Init(22050, 16, 32, (m_folder / "none.xml").c_str()));
    EXPECT_TRUE(Logged("Error initing sound server: ReadXmlFile: Cannot open file "));
    // The library was already started when the groups file failed to open, so a second Init is
    // refused even with a good file.
    EXPECT_FALSE(sound.Init(22050, 16, 32, m_folder.Write("g.xml", kGroups).c_str()));
    fake().TakeCalls();
    // Released by hand to see the calls made on destruction. The pointer is cleared so that
    // TearDown does not release it a second time.
    m_manager->Release();
    m_manager = nullptr;
    EXPECT_EQ(fake().calls.back(), "close");
}

TEST_F(SoundManagerTest, NoLibraryTableFailsInit)
{
    // The null table is accepted by CreateSoundManager; the failure shows only when Init is
    // called.
    EXPECT_FALSE(Make(nullptr).Init(22050, 16, 32, m_folder.Write("g.xml", kGroups).c_str()));
}

TEST_F(SoundManagerTest, DestructionFreesSoundsBeforeClosingTheLibrary)
{
    tkx::ISoundManager& sound = Started();
    sound.CreateSound("click.wav", 0, 1, 8, 128);
    sound.CreateStream("music_a.ogg");
    fake().TakeCalls();
    m_manager->Release();
    m_manager = nullptr;
    // Playback is stopped first, then the sounds are freed in order of creation, and close comes
    // last because the sample and the stream belong to the library. The click is S2 since its file
    // was first opened as stream T1, then loaded as a sample; the music is T3.
    EXPECT_EQ(fake().calls,
              (std::vector<std::string>{"stopChannel -3", "stopChannel -3", "freeSample S2", "closeStream T3", "close"}));
}

TEST_F(SoundManagerTest, GroupsInheritVolumesAndDistances)
{
    tkx::ISoundManager& sound = Started();
    const int engine = sound.GetGroupIdByName("ENGINE"), idle = sound.GetGroupIdByName("IDLE");
    // Ids follow document order, parents before children: MUSIC 0, SOUND2D 1, SOUND3D 2, ENGINE 3,
    // IDLE 4.
    ASSERT_EQ(engine, 3);
    ASSERT_EQ(idle, 4);
    float distance = 0;
    EXPECT_TRUE(sound.GetGroupMaxDist(idle, &distance));
    // IDLE gives no maxDist of its own and ENGINE has 80, but the result is 100, twice IDLE's
    // minDist of 50.
    EXPECT_EQ(distance, 100.0f);
    EXPECT_TRUE(sound.GetGroupMinDist(2, &distance));
    EXPECT_EQ(distance, 5.0f);
    EXPECT_EQ(sound.GetGroupVolume(engine), 0);
    EXPECT_TRUE(sound.SetGroupVolume(engine, 200));
    // A group's own percentage applies to the level set: 200 * 80% = 160. IDLE receives the same
    // 200 and not ENGINE's 160, so it has 200 * 50% = 100.
    EXPECT_EQ(sound.GetGroupVolume(engine), 160);
    EXPECT_EQ(sound.GetGroupVolume(idle), 100);
    EXPECT_TRUE(sound.SetGroupVolume(idle, 255));
    // 255 * 50% = 127.5 is cut to 127. Setting a child leaves its parent alone, so ENGINE still
    // has 160.
    EXPECT_EQ(sound.GetGroupVolume(idle), 127);
    EXPECT_EQ(sound.GetGroupVolume(engine), 160);
    EXPECT_EQ(sound.GetGroupVolume(2), 0);
    // Ids outside the table, here -1 and 5 with five groups, read as full volume, while the
    // distance query returns false for a negative id.
    EXPECT_EQ(sound.GetGroupVolume(-1), 255);
    EXPECT_EQ(sound.GetGroupVolume(5), 255);
    EXPECT_FALSE(sound.GetGroupMaxDist(-1, &distance));
    EXPECT_FALSE(sound.GetGroupMaxDist(-2, &distance));
    EXPECT_TRUE(Asserted("groupId >= 0"));
}

TEST_F(SoundManagerTest, NestedMusicGroupShiftsIdsAndDuplicatesAreSkipped)
{
    tkx::ISoundManager& sound = Started(R"(<SoundGroups>
      <group id="MUSIC"><group id="MENU"/></group>
      <group id="SOUND2D"><group id="MENU"><group id="LOST"/></group></group>
      <group id="SOUND3D"/>
    </SoundGroups>)");
    // MENU inside MUSIC takes id 1 and pushes SOUND2D to 2 and SOUND3D to 3. The second MENU is
    // skipped together with its child, so LOST is never registered and takes no id.
    EXPECT_EQ(sound.GetGroupIdByName("MENU"), 1);
    EXPECT_EQ(sound.GetGroupIdByName("SOUND3D"), 3);
    EXPECT_EQ(sound.GetGroupIdByName("LOST"), -1);
    EXPECT_TRUE(Logged("Error: duplicate soundGroup name"));
    // The manager expects SOUND2D at 1 and SOUND3D at 2. The shifted ids set off both assertions,
    // but loading still goes on to the end.
    EXPECT_TRUE(Asserted("m_soundGroupVector[ 1 ]->GetName() == \"SOUND2D\""));
    EXPECT_TRUE(Asserted("m_soundGroupVector[ 2 ]->GetName() == \"SOUND3D\""));
}

TEST_F(SoundManagerTest, HandleMinusOneMakesNoLibraryCall)
{
    tkx::ISoundManager& sound = Started();
    const CVector zero(0, 0, 0);
    // Each operation is reduced to a bool, with a volume or frequency of 0 counted as false, so
    // one loop can check them all.
    const std::vector<std::pair<const char*, std::function<bool(int)>>> operations = {
        {"GetChannelVolume", [&](int h) { return sound.GetChannelVolume(h) != 0; }},
        {"SetChannelVolume", [&](int h) { return sound.SetChannelVolume(h, 10, false); }},
        {"SetChannelVolumeAbsolute", [&](int h) { return sound.SetChannelVolume(h, 10, true); }},
        {"IsPlaying", [&](int h) { return sound.IsPlaying(h); }},
        {"IsChannelActive", [&](int h) { return sound.IsChannelActive(h); }},
        {"SetChannelLoop", [&](int h) { return sound.SetChannelLoop(h, true); }},
        {"GetChannelFrequency", [&](int h) { return sound.GetChannelFrequency(h) != 0; }},
        {"SetChannelFrequency", [&](int h) { return sound.SetChannelFrequency(h, 100); }},
        {"SetChannelPosition", [&](int h) { return sound.SetChannelPosition(h, zero, zero); }},
        {"StopChannel", [&](int h) { return sound.StopChannel(h); }},
    };
    for (const auto& [name, operation] : operations) {
        // -1 is what a failed play returns, so callers may pass it on unchecked: the answer is
        // false and no call goes out. Another negative handle, -2, does assert and still reaches
        // the library once.
        EXPECT_FALSE(operation(-1)) << name;
        EXPECT_THAT(fake().TakeCalls(), IsEmpty()) << name;
        m_asserts.clear();
        operation(-2);
        EXPECT_EQ(fake().TakeCalls().size(), 1u) << name;
        EXPECT_FALSE(m_asserts.texts().empty()) << name;
    }
}

TEST_F(SoundManagerTest, CreationChoosesSampleOrStream)
{
    tkx::ISoundManager& sound = Started();
    fake().files["short2d.wav"] = {1500};
    fake().files["short3d.wav"] = {1500};
    fake().files["long3d.wav"] = {12000};
    fake().files["stereo3d.wav"] = {500, false};
    fake().files["fast.wav"] = {500, true, 44100};

    // With type 0 a file of length 1500 stays a stream, while the same length with type 1 is
    // loaded as a sample below.
    const int stream2d = sound.CreateSound("short2d.wav", 0, 1, 8, 128);
    EXPECT_THAT(fake().TakeCalls(), ElementsAre("openStream short2d.wav " + std::to_string(0x2050),
                                                "setSampleDefaults T1.S -1 -1 -1 128",
                                                "setSampleMaxPlaybacks T1.S 8"));
    EXPECT_EQ(stream2d, 0);
    // The variable holds the id of IDLE, so the distances expected below are 50 and 100.
    const int engine = sound.GetGroupIdByName("IDLE");
    sound.CreateSound("short3d.wav", 1, engine, 8, 90);
    // The file is opened as a stream first; a short 3D sound is then closed and loaded again as a
    // sample. T2 and S3 show that streams and samples share one counter.
    EXPECT_THAT(fake().TakeCalls(), ElementsAre("openStream short3d.wav 16", "closeStream T2", "loadSample -2 short3d.wav 16",
                                                "setSampleDistances S3 50 100", "setSampleDefaults S3 -1 -1 127 90"));
    sound.CreateSound("long3d.wav", 1, engine, 8, 90);
    // At length 12000 the 3D sound keeps the stream opened first, so there is neither a
    // closeStream nor a loadSample.
    EXPECT_THAT(fake().TakeCalls(), ElementsAre("openStream long3d.wav 16", "setSampleDistances T4.S 50 100",
                                                "setSampleDefaults T4.S -1 -1 127 90"));
    // A wrong channel count or frequency only logs a warning; the sound is still created and gets
    // a valid id.
    EXPECT_GE(sound.CreateSound("stereo3d.wav", 1, 2, 8, 90), 0);
    EXPECT_TRUE(Logged("Warning: 3D sound must be mono: 'stereo3d.wav'"));
    EXPECT_GE(sound.CreateSound("fast.wav", 0, 1, 8, 90), 0);
    EXPECT_TRUE(Logged("Warning: Invalid frequency: 44100 for sample 'fast.wav'"));

    // Type 5 makes no playable sound but still takes the next id, 5 after the five sounds above.
    // Playing it gives -1, and deleting it gives false without the "not found" message.
    const int empty = sound.CreateSound("click.wav", 5, 1, 8, 90);
    EXPECT_EQ(empty, 5);
    EXPECT_EQ(sound.PlaySound(empty, false), -1);
    EXPECT_FALSE(sound.DeleteSound(empty));
    EXPECT_FALSE(Logged("Error deleting sound: sound not found"));
    EXPECT_EQ(sound.CreateSoundByGroupName("click.wav", 0, "NOPE", 8, 90), -1);
    EXPECT_TRUE(Logged("Invalid group name: 'NOPE' for sound 'click.wav'"));
    fake().TakeCalls();
    // The group is checked before the file is opened, so a bad id makes no library call.
    EXPECT_EQ(sound.CreateSound("click.wav", 0, 9, 8, 90), -1);
    EXPECT_TRUE(Logged("Invalid group: 9 for sound 'click.wav'"));
    EXPECT_TRUE(Asserted("!\"Critical error, see log\""));
    EXPECT_THAT(fake().TakeCalls(), IsEmpty());
    EXPECT_EQ(sound.CreateSound("missing.wav", 0, 1, 8, 90), -1);
    EXPECT_TRUE(Logged("Cannot open sound stream from file missing.wav. Error: "));
}

TEST_F(SoundManagerTest, PlayingStartsPausedWithVolumeAndPositionThenUnpauses)
{
    tkx::ISoundManager& sound = Started();
    sound.SetGroupVolume(2, 200);
    const int id = sound.CreateSound("click.wav", 1, 2, 8, 128);
    fake().TakeCalls();
    const int handle = sound.PlaySound3D(id, CVector(1, 2, 3), CVector(0, 0, 0), false);
    const std::string h = std::to_string(handle);
    // The sample starts paused (the 1 after S2), receives volume and position, and is unpaused
    // last, so nothing is heard at a wrong volume or place. Vectors change axes from (x, y, z) to
    // (x, z, -y): (1, 2, 3) becomes 1,3,-2, and a zero y shows as -0.
    EXPECT_THAT(fake().TakeCalls(),
                ElementsAre("setSampleMode S2 " + std::to_string(16 | 0x20 | 0x1), "playSample -1 S2 1 -> " + h,
                            "setVolume " + h + " 200", "setChannelAttributes " + h + " 1,3,-2 0,0,-0",
                            "setPaused " + h + " 0"));
    sound.PlaySound(id, true);
    // The loop flag is set on the sample before each play: 0x2 when looping, 0x1 when not.
    EXPECT_EQ(fake().TakeCalls().front(), "setSampleMode S2 " + std::to_string(16 | 0x20 | 0x2));
    sound.SetListener(CVector(1, 2, 3), CVector(0, 0, 0), CVector(0, 1, 0), CVector(0, 0, 1));
    // The same axis change applies to the listener's directions: (0, 1, 0) becomes 0,0,-1 and (0,
    // 0, 1) becomes 0,1,-0.
    EXPECT_THAT(fake().TakeCalls(), ElementsAre("setListener 1,3,-2 0,0,-0 0,0,-1 0,1,-0"));
}

TEST_F(SoundManagerTest, StopAndPause)
{
    tkx::ISoundManager& sound = Started();
    const int a = sound.CreateStream("music_a.ogg"), b = sound.CreateStream("music_b.ogg");
    sound.PlayStream(a, true, true);
    sound.PlayStream(b, true, false);
    // The default fade lasts 2 s, so a quarter of it has passed here.
    sound.Update(0.5);
    // PauseGroup pauses the channels but not the fades: after 1 s of 2 the volume is 255 * 0.5,
    // cut to 127.
    sound.PauseGroup(0, true);
    EXPECT_TRUE(fake().channels[0].paused);
    sound.Update(0.5);
    EXPECT_EQ(fake().ChannelVolume(0), 127);  // the fades went on
    // PauseAll holds the fades as well, so the next Update leaves the volume at 127.
    sound.PauseAll(true);
    sound.Update(0.5);
    EXPECT_EQ(fake().ChannelVolume(0), 127);  // frozen
    sound.PauseAll(false);
    EXPECT_TRUE(sound.StopAll());
    EXPECT_FALSE(fake().channels[0].busy);
    sound.Update(5);
    EXPECT_EQ(fake().ChannelVolume(1), 127);  // no fade left to finish
    // The low 12 bits of a handle are the channel number. Channel 0 was freed by StopAll and is
    // taken again.
    EXPECT_EQ(sound.PlayStream(a, true, false) & 0xFFF, 0);
}

TEST_F(SoundManagerTest, GroupVolumesOutOfRangeSaturate)
{
    tkx::ISoundManager& sound = Started(R"(<SoundGroups><group id="MUSIC"/><group id="SOUND2D"/><group id="SOUND3D"/>
        <group id="NAN" volume="nan"/><group id="INF" volume="inf"/>
        <group id="HUGE" volume="1e30"/><group id="LOW" volume="-1e30"/></SoundGroups>)");
    const struct {
        // Each group is set to 200 and its percentage applied before the limit to 0..255: infinity
        // and 1e30 end at 255, -1e30 at 0, and a value that is not a number at 0.
        const char* name;
        int volume;
    } cases[] = {{"NAN", 0}, {"INF", 255}, {"HUGE", 255}, {"LOW", 0}};
    for (const auto& c : cases) {
        const int group = sound.GetGroupIdByName(c.name);
        EXPECT_TRUE(sound.SetGroupVolume(group, 200)) << c.name;
        EXPECT_EQ(sound.GetGroupVolume(group), c.volume) << c.name;
    }
}

TEST_F(SoundManagerTest, CrossfadeOfNoTimeEndsOnTheNextStep)
{
    tkx::ISoundManager& sound = Started();
    sound.SetMusicFadeTime(0.0f);
    const int a = sound.CreateStream("music_a.ogg"), b = sound.CreateStream("music_b.ogg");
    sound.PlayStream(a, true, true);
    sound.PlayStream(b, true, false);
    // A step of no length doesn't finish the fade even when the fade time is 0; both volumes go to
    // 0 first. The next step with time in it stops the old music and brings the new one to 255.
    sound.Update(0.0);
    EXPECT_EQ(fake().ChannelVolume(0), 0);
    EXPECT_EQ(fake().ChannelVolume(1), 0);
    sound.Update(0.1);
    EXPECT_FALSE(fake().channels[0].busy);
    EXPECT_EQ(fake().ChannelVolume(1), 255);
}

TEST_F(SoundManagerTest, CrossfadeRunsOverTheFadeTime)
{
    tkx::ISoundManager& sound = Started();
    const int a = sound.CreateStream("music_a.ogg"), b = sound.CreateStream("music_b.ogg"),
              c = sound.CreateStream("music_c.ogg");
    EXPECT_EQ(sound.PlayStream(a, true, true) & 0xFFF, 0);
    EXPECT_EQ(fake().ChannelVolume(0), 255);
    EXPECT_EQ(sound.PlayStream(b, true, false) & 0xFFF, 1);
    sound.Update(0.5);
    // After 0.5 s of 2 s the old music has 255 * 0.75 = 191.25, cut to 191, and the new one 255 *
    // 0.25 = 63.75, cut to 63.
    EXPECT_EQ(fake().ChannelVolume(0), 191);
    EXPECT_EQ(fake().ChannelVolume(1), 63);
    // B is already the current music, so starting it again gives -1 and its fade-in goes on
    // undisturbed.
    EXPECT_EQ(sound.PlayStream(b, true, false), -1);
    EXPECT_EQ(sound.PlayStream(c, true, false) & 0xFFF, 2);
    // B fades out from 1.5 s in, A's fade-out goes on, C fades in.
    sound.Update(0.25);
    // B turns round at its present volume: a quarter faded in equals a fade-out at 1.5 s. At 1.75
    // s it has 255 * 0.125, cut to 31. A is at 0.75 s with 255 * 0.625, cut to 159.
    EXPECT_EQ(fake().ChannelVolume(1), 31);
    EXPECT_EQ(fake().ChannelVolume(0), 159);
    EXPECT_EQ(fake().ChannelVolume(2), 31);
    sound.Update(0.3);
    // B's fade-out has reached 2.05 s and its channel is stopped, while A is only at 1.05 s. The
    // last step takes A to 2.55 s and C to 2.05 s.
    EXPECT_FALSE(fake().channels[1].busy);
    EXPECT_TRUE(fake().channels[0].busy);
    sound.Update(1.5);
    EXPECT_FALSE(fake().channels[0].busy);
    EXPECT_EQ(fake().ChannelVolume(2), 255);
}

TEST_F(SoundManagerTest, EndedMusicMayBeStartedAgain)
{
    tkx::ISoundManager& sound = Started();
    const int a = sound.CreateStream("music_a.ogg");
    sound.PlayStream(a, false, true);
    fake().EndPlayback(0);
    // Music that has run out no longer counts as playing, so starting it again is not refused with
    // -1, and it gets channel 0 back.
    EXPECT_EQ(sound.PlayStream(a, false, false) & 0xFFF, 0);
}

TEST_F(SoundManagerTest, SeventeenthFadeStopsTheOldest)
{
    tkx::ISoundManager& sound = Started();
    std::vector<int> ids;
    for (int i = 0; i < 17; ++i) {
        fake().files["m" + std::to_string(i)] = {60000};
        ids.push_back(sound.CreateStream(("m" + std::to_string(i)).c_str()));
    }
    // No Update runs between the starts, so none of the sixteen fades can end and free its
    // channel; they hold channels 0 to 15.
    for (int i = 0; i < 16; ++i)
        sound.PlayStream(ids[i], true, false);
    // Music played as a plain sound has no fade: it needs a seventeenth.
    fake().files["plain"] = {60000};
    const int plain = sound.CreateSound("plain", 2, 0, 1, 255);
    EXPECT_EQ(sound.PlaySound(plain, true) & 0xFFF, 16);
    fake().TakeCalls();
    // The oldest fade's channel is stopped and so free for the new music.
    EXPECT_EQ(sound.PlayStream(ids[16], true, false) & 0xFFF, 0);
    EXPECT_THAT(fake().calls, ::testing::Contains("stopChannel 0"));
    // The next oldest music and the plain sound keep playing.
    EXPECT_TRUE(fake().channels[1].busy);
    EXPECT_TRUE(fake().channels[16].busy);
}

TEST_F(SoundManagerTest, DeletingStopsChannelsAndDropsTheirFades)
{
    tkx::ISoundManager& sound = Started();
    const int a = sound.CreateStream("music_a.ogg"), b = sound.CreateStream("music_b.ogg"),
              click = sound.CreateSound("click.wav", 0, 1, 8, 128);
    sound.PlayStream(a, true, true);
    sound.PlayStream(b, true, false);
    fake().TakeCalls();
    EXPECT_TRUE(sound.DeleteSound(a));
    // The channel is stopped before its stream is closed. The other music, on channel 1, is not
    // touched.
    EXPECT_THAT(fake().TakeCalls(), ElementsAre("stopChannel 0", "closeStream T1"));
    const int reuse = sound.PlaySound(click, false);
    EXPECT_EQ(reuse & 0xFFF, 0);
    // 3 s is longer than the 2 s fade, so a fade left over for channel 0 would have ended by now
    // and stopped the click.
    sound.Update(3);
    EXPECT_TRUE(fake().channels[0].busy);  // the old fade-out did not stop the new sound
    EXPECT_FALSE(sound.DeleteSound(a));
    EXPECT_TRUE(Logged("Error deleting sound: sound not found"));
    EXPECT_TRUE(sound.DeleteAllSounds());
    // Ids are not used again after a deletion: 0, 1 and 2 were given out above, so the next sound
    // is 3.
    EXPECT_EQ(sound.CreateStream("music_c.ogg"), 3);
    EXPECT_EQ(sound.FindSound("music_c.ogg"), 3);
}

TEST_F(SoundManagerTest, StopGroupDropsTheFadesOfWhatItStops)
{
    tkx::ISoundManager& sound = Started();
    const int a = sound.CreateStream("music_a.ogg"), b = sound.CreateStream("music_b.ogg"),
              click = sound.CreateSound("click.wav", 0, 1, 8, 128);
    sound.PlayStream(a, true, true);
    sound.PlayStream(b, true, false);
    // Stopping the music group frees channel 0 for the click, and the Update past the fade time
    // shows that no fade-out still points at that channel.
    sound.StopGroup(0);
    sound.PlaySound(click, false);
    sound.Update(3);
    EXPECT_TRUE(fake().channels[0].busy);
}

// After each operation that stops the music, no fade of it is left to stop or turn up whatever
// plays on those channels next: the click of group volume 200 (or the new music at 255).
TEST_F(SoundManagerTest, OperationsThatStopMusicDropItsFades)
{
    using Operation = std::function<void(tkx::ISoundManager&, int a, int c)>;
    // The last field holds the volumes expected on channels 0 and 1. When new music starts at once
    // it takes channel 0 at 255, so the first click lands on channel 1; in the other cases the two
    // clicks fill both.
    const std::vector<std::tuple<const char*, Operation, std::vector<int>>> cases = {
        {"StopGroup(0)", [](tkx::ISoundManager& sound, int, int) { sound.StopGroup(0); }, {200, 200}},
        {"DeleteSound", [](tkx::ISoundManager& sound, int a, int) { sound.DeleteSound(a), sound.DeleteSound(a + 1); },
         {200, 200}},
        {"DeleteAllSounds", [](tkx::ISoundManager& sound, int, int) { sound.DeleteAllSounds(); }, {200, 200}},
        {"immediate PlayStream", [](tkx::ISoundManager& sound, int, int c) { sound.PlayStream(c, true, true); },
         {255, 200}},
    };
    for (const auto& [name, operation, volumes] : cases) {
        // Each case needs an empty recording and free channels, which gtest gives per test and not
        // per loop pass, so SetUp is called by hand.
        SetUp();
        tkx::ISoundManager& sound = Started();
        const int a = sound.CreateStream("music_a.ogg"), b = sound.CreateStream("music_b.ogg"),
                  c = sound.CreateStream("music_c.ogg");
        // The DeleteSound case reaches the second stream as a + 1.
        ASSERT_EQ(b, a + 1);
        sound.SetGroupVolume(1, 200);
        sound.PlayStream(a, true, true);
        sound.PlayStream(b, true, false);
        sound.Update(0.5);
        operation(sound, a, c);
        // Created after the operation, since DeleteAllSounds would have removed it.
        const int click = sound.CreateSound("click.wav", 0, 1, 8, 128);
        sound.PlaySound(click, true);
        sound.PlaySound(click, true);
        sound.Update(3);
        for (int channel = 0; channel < 2; ++channel) {
            EXPECT_TRUE(fake().channels[channel].busy) << name << ", channel " << channel;
            EXPECT_EQ(fake().ChannelVolume(channel), volumes[channel]) << name << ", channel " << channel;
        }
        m_manager->Release();
        m_manager = nullptr;
    }
}

// StopGroup(2) stops no music but ends every fade where it stands.
TEST_F(SoundManagerTest, StopGroupOfThe3DGroupEndsAllFades)
{
    tkx::ISoundManager& sound = Started();
    const int a = sound.CreateStream("music_a.ogg"), b = sound.CreateStream("music_b.ogg");
    sound.PlayStream(a, true, true);
    sound.PlayStream(b, true, false);
    sound.Update(0.5);
    // Volumes stay at 191 and 63, their values after 0.5 s, even though 3 s more pass.
    EXPECT_TRUE(sound.StopGroup(2));
    sound.Update(3);
    EXPECT_TRUE(fake().channels[0].busy);
    EXPECT_EQ(fake().ChannelVolume(0), 191);
    EXPECT_EQ(fake().ChannelVolume(1), 63);
}

// A channel number past the manager's table (the library granted more channels than it said)
// is never written into the table; the sound still plays, music gets no fade.
TEST_F(SoundManagerTest, HandlesPastTheChannelTableAreNotRecorded)
{
    tkx::ISoundManager& sound = Started(kGroups, 32);
    // Forty channels exist here and the first 32 are busy, so the next sounds get numbers 32 and
    // 33.
    fake().channels.resize(40);
    for (int channel = 0; channel < 32; ++channel)
        fake().channels[channel].busy = true;
    const int click = sound.CreateSound("click.wav", 0, 1, 8, 128), a = sound.CreateStream("music_a.ogg");
    fake().TakeCalls();
    const int handle = sound.PlaySound(click, false);
    EXPECT_EQ(handle & 0xFFF, 32);
    EXPECT_TRUE(Asserted("( uint )channelNum < m_channels.size()"));
    // The assertion does not cut the start short: the sound is still unpaused as the last call.
    EXPECT_EQ(fake().TakeCalls().back(), "setPaused " + std::to_string(handle) + " 0");
    m_asserts.clear();
    const int music = sound.PlayStream(a, true, false);
    EXPECT_EQ(music & 0xFFF, 33);
    EXPECT_TRUE(Asserted("( uint )channelNum < m_channels.size()"));
    fake().TakeCalls();
    sound.Update(1);
    // Without a fade, Update sets no volume, so the music stays at the 0 it started with.
    EXPECT_THAT(fake().TakeCalls(), ElementsAre("update"));
    EXPECT_EQ(fake().ChannelVolume(33), 0);
}

TEST_F(SoundManagerTest, DumpListsPlayingChannels)
{
    tkx::ISoundManager& sound = Started();
    const int click = sound.CreateSound("click.wav", 0, 1, 8, 128);
    sound.DumpPlayingChannels();
    EXPECT_TRUE(Logged("Channels playing now: "));
    sound.PlaySound(click, false);
    sound.PlaySound(click, false);
    sound.DumpPlayingChannels();
    // Each line is the channel number, then the sound id: two channels play the click, whose id is
    // 0.
    EXPECT_TRUE(Logged("0: 0"));
    EXPECT_TRUE(Logged("1: 0"));
    sound.DeleteAllSounds();
    // Marks the channel busy in the library only, so the manager finds no sound that belongs to
    // it.
    fake().channels[0].busy = true;
    sound.DumpPlayingChannels();
    EXPECT_TRUE(Logged("0: Invalid sound"));
}

}  // namespace
}  // namespace test
