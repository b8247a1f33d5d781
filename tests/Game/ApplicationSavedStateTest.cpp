// The application's section of a saved game: the "Player" node after the engine's camera and
// cinematic nodes, what a partial node leaves alone, and the paused flag that is not read back.
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Game/GameNames.h"
#include "GameFixture.h"
#include "support/XmlTestUtil.h"

namespace applicationsavedstatetest {

using gametest::SentEvent;

// The tests work on a section element built in memory, so saving and loading are checked without a
// save file on disk.
class ApplicationSavedState : public gametest::GameTest {
protected:
    // The first child named so, as a fresh handle.
    test::XmlHeld<tkx::cmn::XmlNode> Child(const char* name)
    {
        auto child = test::NewHandle(*document);
        section->FirstChild(child.get(), name);
        return child;
    }
    // Appends an empty "Player" element and looks it up again by name, so that attributes the
    // caller sets land on the node inside the section.
    test::XmlHeld<tkx::cmn::XmlNode> PlayerNode()
    {
        auto player = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Player");
        section->AppendChild(player.get());
        return Child("Player");
    }

    // The document must stay declared before the section: members are initialised in the order of
    // declaration, and the section's handle is made from the document.
    test::XmlHeld<tkx::cmn::XmlFile> document = test::NewDocument();
    test::XmlHeld<tkx::cmn::XmlNode> section = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Application");
};

TEST_F(ApplicationSavedState, ThePlayerNodeFollowsTheEngineNodesAndReadsBack)
{
    // This is a reference to the game's own camera state, so assigning to it changes the game, and
    // reading it after a load shows what was loaded.
    GameCameraState& camera = game.GetGameCamera();
    camera.cameraMode = 2;
    camera.gameLookAt = CVector(1.5f, -2.0f, 3.25f);
    camera.lastObjQuat = Quaternion(0.0f, 0.6f, 0.0f, 0.8f);
    camera.desiredDistance = 17.5f;
    game.SetGameMode(CTessark3d::kGameModeGame, CS_VEHICLE);
    game.PauseGame();
    ASSERT_TRUE(game.SaveCameraToXml(document.get(), section.get()));
    // The pause is saved as "1" and lifted before the load. A game still running afterwards
    // therefore shows that the flag was not applied.
    game.ResumeGame();
    auto first = test::NewHandle(*document);
    ASSERT_TRUE(section->FirstChild(first.get()));
    EXPECT_STREQ(first->GetValue(), "Camera");
    const auto player = Child("Player");
    ASSERT_FALSE(player->IsNull());
    // Vectors are written with three decimals and quaternions with four, so 1.5 becomes "1.500"
    // and 0.6 becomes "0.6000". Comparing the whole map also catches an attribute too many.
    const std::map<std::string, std::string> expected = {
        {"CameraMode", "2"},           {"GameLookAt", "1.500 -2.000 3.250"}, {"LastObjQuat", "0.0000 0.6000 0.0000 0.8000"},
        {"DesiredDistance", "17.500"}, {"CurGameMode", "0"},                {"CurControlMode", "0"},
        {"Paused", "1"}};
    EXPECT_EQ(test::AttributesOf(player.get()), expected);

    // Camera and mode are moved away from the saved values, so that the checks below can pass only
    // with what the load brings back.
    camera = GameCameraState();
    game.SetGameMode(CTessark3d::kGameModeMainMenu, CS_MAINMENU);
    game.events.clear();
    ASSERT_TRUE(game.LoadCameraFromXml(document.get(), section.get()));
    EXPECT_EQ(camera.cameraMode, 2);
    EXPECT_FLOAT_EQ(camera.gameLookAt.z, 3.25f);
    EXPECT_FLOAT_EQ(camera.lastObjQuat.w, 0.8f);
    EXPECT_FLOAT_EQ(camera.desiredDistance, 17.5f);
    EXPECT_EQ(game.GetGameMode(), CTessark3d::kGameModeGame);
    EXPECT_EQ(game.GetControlMode(), CS_VEHICLE);
    EXPECT_FALSE(game.IsPaused());
    // One event for the whole load: game mode and control mode are set together, from the main
    // menu, 2, to the game, 0.
    EXPECT_EQ(game.events, (std::vector<SentEvent>{{CTessark3d::AE_GAME_MODE_CHANGED, 0, 2}}));
}

TEST_F(ApplicationSavedState, APartialNodeLeavesTheRestAndEmptyTextsReadAsZeroAndIdentity)
{
    GameCameraState& camera = game.GetGameCamera();
    camera.gameLookAt = CVector(4.0f, 5.0f, 6.0f);
    camera.lastObjQuat = Quaternion(0.0f, 1.0f, 0.0f, 0.0f);
    game.SetGameMode(CTessark3d::kGameModeCinematic, CS_CINEMATIC);
    auto player = PlayerNode();
    player->SetAttribute("CurGameMode", "0");
    // The section has no engine nodes here, and the load still succeeds.
    ASSERT_TRUE(game.LoadCameraFromXml(document.get(), section.get()));
    EXPECT_EQ(game.GetGameMode(), CTessark3d::kGameModeGame);
    // The missing control mode keeps its current value; it does not follow the new game mode,
    // which would give CS_VEHICLE.
    EXPECT_EQ(game.GetControlMode(), CS_CINEMATIC);
    EXPECT_EQ(camera.cameraMode, GameCameraState::kFollowMode);
    EXPECT_FLOAT_EQ(camera.gameLookAt.y, 5.0f);

    // An empty attribute is not the same as a missing one: the missing one left y at 5, the empty
    // one sets it to 0.
    player->SetAttribute("GameLookAt", "");
    player->SetAttribute("LastObjQuat", "");
    ASSERT_TRUE(game.LoadCameraFromXml(document.get(), section.get()));
    EXPECT_FLOAT_EQ(camera.gameLookAt.x, 0.0f);
    EXPECT_FLOAT_EQ(camera.gameLookAt.y, 0.0f);
    EXPECT_FLOAT_EQ(camera.lastObjQuat.y, 0.0f);
    // The identity has w = 1. The quaternion started with y = 1 and w = 0, so neither check would
    // pass if it had been left alone.
    EXPECT_FLOAT_EQ(camera.lastObjQuat.w, 1.0f);
}

TEST_F(ApplicationSavedState, AMissingPlayerNodeAssertsAndReadsNothing)
{
    game.SetGameMode(CTessark3d::kGameModeCinematic, CS_CINEMATIC);
    // Setting the mode announces itself, so the list is emptied to show that the failed load sends
    // nothing.
    game.events.clear();
    EXPECT_FALSE(game.LoadCameraFromXml(document.get(), section.get()));
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"0 != m_ptr"});
    asserts.clear();
    EXPECT_EQ(game.GetGameMode(), CTessark3d::kGameModeCinematic);
    EXPECT_TRUE(game.events.empty());
}

}  // namespace applicationsavedstatetest
