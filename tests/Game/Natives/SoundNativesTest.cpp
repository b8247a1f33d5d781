// The custom music of scripts over the recording sound manager, their videos, and the radio of
// the local player.
#include "NativesFixture.h"

#include "Game/GameMusic.h"
#include "Game/Natives/SoundNatives.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/RadioManager.h"

namespace nativestest {
namespace {

class SoundNatives : public NativesTest {
protected:
    // The music list the natives look names up in: "desert" and "storm" are in it, "silence" is
    // not, which the refusal below relies on.
    gametest::GameMusic music{game, folder, R"(<model id="mainmenu" file="menu.ogg"/><model id="desert" file="desert.ogg"/>
                                             <model id="storm" file="storm.ogg"/>)"};
};

TEST_F(SoundNatives, CustomMusicTakesItsIndexOnceAndStopsBackToTheBlocks)
{
    ASSERT_TRUE(StartMedia());
    for (const char* name : {"desert", "storm"})
        music.server.LoadItem("file:", CStr(name));
    EXPECT_EQ(Call(n_PlayCustomMusic, "desert"), 1);
    EXPECT_EQ(game.GetMusicIndex(), CTessark3d::kCustomMusicIndex);
    EXPECT_TRUE(game.IsMusicIndexChanged());
    // One frame consumes the change flag. Without it the flag would still be up from "desert", and
    // the check after "storm" could not show that a second custom track leaves it down.
    game.UpdateGame();
    EXPECT_FALSE(game.IsMusicIndexChanged()) << "the frame takes the change";
    EXPECT_EQ(Call(n_PlayCustomMusic, "storm"), 1);
    EXPECT_FALSE(game.IsMusicIndexChanged()) << "raised only the first time";
    // Both tracks were started although the index changed once. TakeStarted also empties its
    // record, so the later check for an empty list covers just the refused calls.
    EXPECT_EQ(music.TakeStarted(), (std::vector<std::string>{"desert.ogg", "storm.ogg"}));

    EXPECT_EQ(Call(n_PlayCustomMusic, "silence"), -1);
    EXPECT_TRUE(test::Logged(log, "Error: invalid music name: 'silence'"));
    EXPECT_EQ(Call(n_PlayCustomMusic, 3.0f), -1);
    EXPECT_TRUE(music.TakeStarted().empty());

    // A capture of its own, so the reset line must come from the stop call and not from anything
    // logged earlier.
    test::LogCapture resets;
    EXPECT_EQ(Call(n_StopPlayingCustomMusic), 1);
    EXPECT_EQ(game.GetMusicIndex(), CTessark3d::kBlockMusicIndex);
    EXPECT_TRUE(game.IsMusicIndexChanged());
    EXPECT_TRUE(test::Logged(resets, "BlockMusicManager: resetting"));
    // This native refuses surplus arguments, unlike PauseRadio, which accepts one.
    EXPECT_EQ(Call(n_StopPlayingCustomMusic, "now"), -1);
}

// The script's video does not load: its callback resumes the sound at once.
TEST_F(SoundNatives, AScriptsVideoEndsThroughTheScriptsCallback)
{
    game.UseVideoPlayer();
    // The native returns 1 even though the video does not load; the failure shows in the log
    // alone.
    EXPECT_EQ(Call(n_PlayVideo, "data/video/missing.wmv"), 1);
    EXPECT_TRUE(test::Logged(log, "Error: couldn't load video 'data/video/missing.wmv'"));
    // The sound is paused before the load is tried and resumed by the callback, hence true, then
    // false.
    EXPECT_EQ(music.sounds.pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(Call(n_PlayVideo), -1);
}

// The fixture's player holds no radio manager, so even the well-formed calls are refused; from Lua
// that is a call without results and not an error.
TEST_F(PlayerNativesTest, WithoutARadioManagerTheRadioNativesRefuse)
{
    EXPECT_EQ(Call(n_PauseRadio), -1);
    EXPECT_EQ(Call(n_ResumeRadio, true), -1);
    EXPECT_EQ(Call(n_PlayRadioSoundById, 3.0f), -1);
    EXPECT_TRUE(Runs("assert(select('#', PlayRadioSoundById(3)) == 0)"));
}

// A local player holding a radio manager: the natives switch it and play its samples.
TEST_F(PlayerNativesTest, TheRadioNativesReachTheLocalPlayersRadio)
{
    auto* local = new ai::Player(nullptr);
    ai::theObjects->AddObject(local);
    auto* radio = new ai::RadioManager(nullptr);
    ai::theObjects->AddObject(radio);
    local->AddChild(radio);
    // The fixture has already added its own player. It has to go first, so that the player with
    // the radio becomes the local one.
    logic.logic->ClearPlayers();
    logic.logic->AddPlayer(local);

    EXPECT_EQ(Call(n_PauseRadio, true), 1);
    EXPECT_FALSE(radio->IsEnabled());
    EXPECT_EQ(Call(n_ResumeRadio), 1);
    EXPECT_TRUE(radio->IsEnabled());
    test::LogCapture said;
    EXPECT_EQ(Call(n_PlayRadioSoundById, 7.0f), 1);
    // The id arrives as the float 7.0 and is logged as the whole number 7.
    EXPECT_TRUE(test::Logged(said, "Radio: 7 says \"\" (class -1)"));
    EXPECT_EQ(Call(n_PlayRadioSoundById), -1);
    EXPECT_EQ(Call(n_PlayRadioSoundById, "seven"), -1);
    // With the radio paused a valid id gives no result, though the same call succeeded while it
    // was enabled.
    EXPECT_TRUE(Runs("PauseRadio() assert(select('#', PlayRadioSoundById(3)) == 0)"));
    EXPECT_FALSE(radio->IsEnabled());
}

}  // namespace
}  // namespace nativestest
