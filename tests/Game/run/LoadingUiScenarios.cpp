// The level information in the running game: the loading screen over the main-menu level's
// load and over "/map demo", waiting for a key before the menu or play; the fog of war following
// the player's vehicle and coming back with a saved game.
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/script/ScriptServer.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/UiMisc/LevelInfoManager.h"
#include "Game/UiWindows_kq/LoadingScreen.h"
#include "Game/music/BlockMusicManager.h"
#include "Game/view32_loadsave.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameRun.h"
#include "dxrender9/IDevice.h"

#include <vector>

namespace gamerun {

namespace {

// Written by SaveGame and read back by LoadGame in the fog scenario, so both calls have to name
// the same folder.
constexpr const char* kFogSave = R"(profiles\tester\saves\fog\maps)";
// D3DXIFF_PNG of SaveTextureToFile.
constexpr int kPngFile = 3;
// The "Active" property of locations.
constexpr int kActiveProperty = 54;

// Null when there is no manager, no such window or one of another class. The local reference ends
// with the call, so the pointer is good only while something else holds the window.
LoadingScreen* ScreenOf(IUiManager* ui)
{
    ref_ptr<Wnd> window;
    if (ui)
        ui->GetWindow(window, LoadingScreen::kWindowId);
    return dynamic_cast<LoadingScreen*>(window.get());
}

}  // namespace

// Two loads pass through the one loading window, the main menu's and the demo's. In both, the wait
// has to be reached before the alpha is tuned and the picture taken, and PassLoadingWait comes
// last because it ends the wait.
TEST_F(GameRun, UiLoadingScreenWaitsForAKey)
{
    // "press any key" blinks up in steps of 40 ms (alpha 21, 41 .. 244, then 255 as it turns);
    // the clock stops at 244, and the step under way when it stops brings the full alpha.
    const auto blinkToFullAlpha = [&] {
        // The screen is used without a null check, so call this only while the loading screen is
        // up. A rise from 21 to 244 in steps of about 20 takes some eleven passes, and the limit
        // of 30 leaves room to start in mid-blink.
        StepWhile([&] { return ScreenOf(game().GetUiManager())->GetTwinkleAlpha() < 244; }, 30);
        Console("/timer_timestepvalue 0");
        StepFrames(3);
        // The clock has to run again, or the passes that follow would stand still in time.
        Console("/timer_timestepvalue 40");
    };
    StartFrontEnd({}, false);
    ASSERT_TRUE(IsLoadingScreenWaiting()) << "the main-menu level's load waits for a key";
    // This pointer is read again after "/map demo", so the scenario relies on the window object
    // staying the same between the two loads.
    LoadingScreen* screen = ScreenOf(game().GetUiManager());
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->GetLevelName().IsEmpty()) << "the first main-menu load shows no name";
    blinkToFullAlpha();
    EXPECT_EQ(screen->GetTwinkleAlpha(), 255);
    ShotOfUi("menu_load", true);
    PassLoadingWait();
    EXPECT_FALSE(IsOpen(LoadingScreen::kWindowId));
    EXPECT_EQ(game().GetGameMode(), CTessark3d::kGameModeMainMenu);

    Console("/map demo");
    // StepWhile goes on while its condition holds, hence the negation. It also returns when the 40
    // passes are used up, so the assertion below decides whether the wait was reached.
    StepWhile([&] { return !IsLoadingScreenWaiting(); }, 40);
    ASSERT_TRUE(IsLoadingScreenWaiting()) << "the demo's load waits for a key";
    EXPECT_STREQ(screen->GetLevelName().c_str(), "Demo valley");
    EXPECT_EQ(screen->GetProgress(), 100.0f);
    EXPECT_EQ(screen->GetBwAlpha(), 1) << "the picture is in colour at the end of the load";
    EXPECT_TRUE(game().IsPaused()) << "the game waits for the key";
    blinkToFullAlpha();
    ShotOfUi("demo", true);
    PassLoadingWait();
    EXPECT_FALSE(IsOpen(LoadingScreen::kWindowId));
    EXPECT_EQ(game().GetGameMode(), CTessark3d::kGameModeGame);
    EXPECT_FALSE(game().IsPaused());
    EXPECT_STREQ(GetCurrentLevelName().c_str(), "demo");
    LevelInfoManager* levels = game().GetUiManager()->GetLevelInfoManager();
    ASSERT_NE(levels, nullptr);
    EXPECT_TRUE(levels->IsLevelVisited("demo"));
    EXPECT_TRUE(levels->IsLevelKnown("demo"));
    // The level's music block is checked only where music is switched on.
    if (CVAR(mus_Enable).GetB()) {
        const BlockMusicManager* music = game().GetBlockMusic();
        ASSERT_NE(music, nullptr);
        EXPECT_EQ(music->GetSelectedBlocks(BlockMusicManager::kCurrentMode), tkx::Vector<CStr>{"dust"});
    }
}

// The fog is checked three ways: by cell state in the map, by alpha in its texture, and once more
// after a save, a Clear and a load.
TEST_F(GameRun, UiFogFollowsTheVehicle)
{
    StartTesterOnWithUi("demo", UnseenUi());
    LevelInfoManager* levels = game().GetUiManager()->GetLevelInfoManager();
    ASSERT_NE(levels, nullptr);
    VisibilityMap* map = levels->FindVisibilityMap("demo");
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->GetGridSize(), 4);
    ai::Vehicle* vehicle = PlayerVehicle();
    ASSERT_NE(vehicle, nullptr);
    // Across two cells of the first row and into the second row.
    const std::vector<CVector> route = {{64, 0, 64}, {192, 0, 64}, {192, 0, 192}};
    std::vector<int> visited;
    for (const CVector& point : route) {
        // Only x and z come from the route; the vehicle keeps its present height.
        const CVector at(point.x, vehicle->GetPosition().y, point.z);
        vehicle->SetPosition(at);
        StepFrames(3);
        // The cells are remembered because the same ones must be revealed again after the load.
        visited.push_back(map->CellIndexOf(at.x, at.z));
        EXPECT_EQ(map->GetCellState(visited.back()), VisibilityMap::kRevealed) << "cell " << visited.back();
    }
    tkx::IDevice* device = game().GetDevice();
    ASSERT_NE(device, nullptr);
    const std::string file = (Options().out / "uifogfollowsthevehicle_vismap.png").string();
    // The file is for looking at; the checks below read the texels themselves.
    EXPECT_TRUE(device->SaveTextureToFile(map->GetTexture(), file.c_str(), kPngFile));
    const int size = map->GetTextureSize();
    std::vector<uint32_t> texels(size_t(size) * size_t(size));
    ASSERT_TRUE(device->ReadTexturePixels(texels.data(), map->GetTexture()));
    // Alpha is the top byte of a texel, and one texel covers 16 units: the point 192, 64 reads
    // column 12 of row 4, and 500, 500 reads column 31 of row 31.
    const auto alphaAt = [&](float x, float z) { return int(texels[size_t(x / 16) + size_t(z / 16) * size] >> 24); };
    for (const CVector& point : route)
        EXPECT_LT(alphaAt(point.x, point.z), VisibilityMap::kUncoveredAlpha) << point.x << " " << point.z;
    EXPECT_GE(alphaAt(500, 500), VisibilityMap::kUncoveredAlpha) << "the far corner is still fog";

    // The passage out of the quarry has its record; opening it makes its destination known.
    ObjectInfo* exit = levels->GetObjectInfo("demo", "QuarryExit");
    ASSERT_NE(exit, nullptr);
    EXPECT_STREQ(exit->m_passageAddress.c_str(), "demo2 arrive");
    EXPECT_EQ(levels->GetObjectInfo("demo", "DustTown_enter"), nullptr) << "a location with a role gets no record";
    auto* quarryExit = dynamic_cast<ai::Location*>(ai::theObjects->GetEntityByObjName("QuarryExit"));
    ASSERT_NE(quarryExit, nullptr);
    // Switched off first, so that switching it on is a real change whatever state the level gave
    // it. The passes after each change let the record follow.
    quarryExit->SetPropertyById(kActiveProperty, tkx::AIParam(0));
    StepFrames(2);
    EXPECT_FALSE(exit->m_isActive);
    quarryExit->SetPropertyById(kActiveProperty, tkx::AIParam(1));
    StepFrames(2);
    EXPECT_TRUE(exit->m_isActive);
    EXPECT_TRUE(levels->IsLevelKnown("demo2"));

    ASSERT_TRUE(SaveGame(kFogSave, game(), true));
    // Emptied so that what is found after the load can only come from the save, not from what the
    // manager still held.
    levels->Clear();
    EXPECT_FALSE(levels->IsLevelVisited("demo"));
    ASSERT_TRUE(LoadGame(game(), kFogSave));
    PassLoadingWait();
    StepFrames(2);
    EXPECT_TRUE(levels->IsLevelVisited("demo"));
    EXPECT_TRUE(levels->IsLevelKnown("demo"));
    EXPECT_TRUE(levels->IsLevelKnown("demo2"));
    // Looked up again, since the pointer from before Clear and the load may no longer be the
    // manager's map.
    map = levels->FindVisibilityMap("demo");
    ASSERT_NE(map, nullptr);
    for (const int cell : visited)
        EXPECT_EQ(map->GetCellState(cell), VisibilityMap::kRevealed) << "cell " << cell;
    // The last of the 4 x 4 cells, 0 to 15, was never visited; still hidden, it shows that the
    // load did not simply reveal everything.
    EXPECT_EQ(map->GetCellState(15), VisibilityMap::kHidden);

    // The scripts reach the manager as "LevelInfoManager".
    const char* reveal = "if not LevelInfoManager:IsLevelKnown('demo2') then error('demo2 unknown') end "
                         "if LevelInfoManager:AddVisibilityRectForLevel('demo', 400, 400, 100, 100) ~= 1 then "
                         "error('not revealed') end";
    // A failed condition calls error, so the result 0 means that both held. This comes last
    // because it uncovers cell 15, which the check above needs hidden.
    EXPECT_EQ(tkx::g_Kernel->GetScriptServer()->Execute(reveal, "fog_script"), 0);
    EXPECT_EQ(map->GetCellState(15), VisibilityMap::kRevealed);
}

}  // namespace gamerun
