// The game as its music managers see it: the current profile's parameters through the game
// logic's profile manager, the network flag and the level in the world.
#include "Core/AIParam.h"
#include "Game/music/GameMusicServices.h"
#include "Engine/level/Level.h"
#include "Engine/world/World.h"
#include "GameFixture.h"

namespace musicservicestest {

class MusicServices : public gametest::GameTest {
protected:
    ApplicationMusicServices services{game};
};

TEST_F(MusicServices, TheProfileIsTheGameLogicsCurrentOne)
{
    EXPECT_EQ(services.GetCurProfile(), nullptr) << "no game logic";
    test::ProfileGameLogic logic;
    EXPECT_EQ(services.GetCurProfile(), nullptr) << "no current profile";
    EXPECT_FALSE(services.IsNetworkGame());
    logic.SelectNewProfile("tester");
    IProfileParams* params = services.GetCurProfile();
    ASSERT_NE(params, nullptr);
    params->SetParam(PP_SELECT_MUSIC_BLOCKS_MANUALLY, tkx::AIParam(1));
    tkx::AIParam value;
    ASSERT_TRUE(logic.profiles().GetCurProfile()->GetParam(PP_SELECT_MUSIC_BLOCKS_MANUALLY, value));
    EXPECT_EQ(value.AsInt(), 1);
    ASSERT_TRUE(params->GetParam(PP_SELECT_MUSIC_BLOCKS_MANUALLY, value));
    EXPECT_EQ(value.AsInt(), 1);
}

TEST_F(MusicServices, TheLevelIsTheWorldsAndTheDescriptionsTheInterfaceManagers)
{
    EXPECT_STREQ(services.GetCurrentLevelName().c_str(), "");
    game.UseWorld(true);
    game.GetWorldHolder()->GetWorld()->GetLevel().m_levelName = "canyon";
    EXPECT_STREQ(services.GetCurrentLevelName().c_str(), "canyon");
    EXPECT_EQ(services.GetLevelInfoManager(), nullptr);
}

}  // namespace musicservicestest
