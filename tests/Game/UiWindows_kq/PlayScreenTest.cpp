// The play screen over its dialog of the game's data, inside the game application with the
// recording interface manager, the level descriptions of the fixture (eight game levels) and a
// profile in the test's folder that has opened three of them, with checkpoint saves the saves
// manager wrote: the rows, the selection and the keys, locked rows, Escape, launching a mission
// and a checkpoint, a failed load, and no profile at all.
#include "Core/cvar/EngineConfig.h"
#include "Core/ref_ptr.h"
#include "Engine/level/Level.h"
#include "Engine/ui/DialogFile.h"
#include "Engine/world/World.h"
#include "Game/GameNames.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiMisc/LevelInfoManager.h"
#include "Game/UiMisc/SavesManager.h"
#include "Game/UiWindows_kq/LoadItem.h"
#include "Game/UiWindows_kq/PlayScreen.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"
#include "support/CVarOverride.h"
#include "support/ProfileGameLogic.h"
#include "Game/UiWindows_kq/GameWindowFixture.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace playscreentest {

namespace fs = std::filesystem;

// Runs the play screen against real level descriptions and real save folders, while doubles record
// what it asks of the game. The fixture opens levels in a new profile, writes three checkpoints
// with set file times and hands the level and save managers to the interface manager; Show then
// loads the dialog and delivers its posted messages. Tests act on the list or the screen and read
// the outcome from row captions, recorded ShowWindow calls, dispatched events and the folders
// passed to the saves manager. Those recordings add up, so tests empty them just before the action
// they check.
constexpr int kUp = 27, kDown = 28, kEscape = 1, kEnter = 4;

// Replaces the two steps that would touch the application's state and leaves the rest of the saves
// manager at work, so folders and information files are really written. Loading notes the folder
// it was given and answers with the flag a test has set.
class RecordingSaves final : public SavesManager {
public:
    bool SaveApplicationState(const CStr&, bool) override { return true; }
    bool LoadApplicationState(const CStr& mapsFolder) override
    {
        loaded.push_back(mapsFolder.c_str());
        return loads;
    }
    std::vector<std::string> loaded;
    bool loads = true;
};

class PlayScreenTest : public gamewindowtest::GameWindowTest {
protected:
    // The member initialisers have run before this body, so the firstLevel override is in force
    // when the profile is created. The order inside matters too: a checkpoint needs the profile's
    // folder, the world and the managers set up above it.
    PlayScreenTest() : GameWindowTest("data/if/strings/ui_missions.xml")
    {
        for (tkx::Class* cl : {LoadItem::StaticClass(), LoadList::StaticClass(), PlayScreen::StaticClass()})
            if (!tkx::g_Kernel->FindClass(cl->m_name))
                tkx::g_Kernel->RegisterClass(cl);
        levels->Init(CStr(test::RepositoryFile("tests/data/ui/missions/levels/").c_str()),
                     CStr(test::RepositoryFile("tests/data/ui/missions/CheckpointInfo.xml").c_str()));
        ui->levelInfo = levels.get();
        // The fixture holds its own reference to the manager, released in the destructor after the
        // interface manager has let go of it.
        saves->AddRef();
        ui->saves = saves;
        logic.SelectNewProfile("tester");
        // The list test expects m1 to be open as well, though it isn't added here; the firstLevel
        // override names it.
        for (const char* level : {"m2", "m3"})
            ai::GetCurrentProfile()->AddAvailableLevel(level);
        game.UseWorld(true);
        logic.logic->SetWorld(game.GetWorldHolder()->GetWorld());
        // The pit is saved before the gate: the gate's information file is the older one.
        MakeCheckpoint("quarry_pit", "m2", 10);
        MakeCheckpoint("quarry_gate", "m2", 30);
        // This level stays locked, so its checkpoint must not show up among the rows.
        MakeCheckpoint("ferry_deck", "m7", 20);
        // Drops the calls recorded during the set-up.
        ui->Take();
    }
    ~PlayScreenTest() override
    {
        // A test may have detached its last screen already, so the parent is checked first. The
        // screen goes before the managers are taken from the interface manager.
        if (screen && screen->GetParent())
            station.DetachChild(screen.get());
        screen = nullptr;
        ui->saves = nullptr;
        ui->levelInfo = nullptr;
        saves->Release();
        logic.logic->SetWorld(nullptr);
    }
    // Saves a checkpoint for the given level and dates its information file back by some minutes.
    // The saves are made within moments of each other, so without set times their order in the
    // list would be left to chance.
    void MakeCheckpoint(const char* id, const char* level, int minutesAgo)
    {
        // Set before saving, since the save is made from the current world and the row belongs
        // under this level's mission.
        game.GetWorldHolder()->GetWorld()->GetLevel().m_levelName = level;
        const CStr folderName = saves->GetNewSaveFolderNameInternal(SavesManager::kCheckpointPrefix, 0, -1);
        const fs::path info = folder.path() / "data/profiles/tester/saves" / folderName.c_str() / "SaveInfo.xml";
        // Either a successful save or the written file is enough to go on. On failure ASSERT
        // leaves this function alone, not the constructor that called it.
        ASSERT_TRUE(saves->SaveGame(CStr(id), CStr(), folderName, true) || fs::exists(info)) << info;
        fs::last_write_time(info, fs::file_time_type::clock::now() - std::chrono::minutes(minutesAgo));
        // Read again after the time has been changed, so that the manager knows the new one.
        saves->LoadInfos();
    }
    PlayScreen& Show()
    {
        screen = ref_ptr<PlayScreen>(new PlayScreen);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns
        // a reference.
        EXPECT_TRUE(LoadExistingDialog(screen.get(), CStr(test::RepositoryFile("data/if/dialogs/play_screen.xml").c_str())));
        screen->SetRegistryId(IW_PLAY_SCREEN);
        station.AddChild(screen.get());
        // What the screen posted while loading and being added has to arrive before a test looks
        // at the list.
        host.DeliverPosted();
        return *screen;
    }
    LoadList& List() { return *screen->GetList(); }
    std::vector<std::string> Captions()
    {
        std::vector<std::string> captions;
        for (int i = 0; i < List().GetItemCount(); ++i)
            captions.push_back(List().GetRow(i)->GetRowCaption().c_str());
        return captions;
    }
    // Takes the recorded calls, which empties the record, and keeps the window and the flag of
    // each ShowWindow. In "ShowWindow 43 0 ..." the flag is at position 14, so the search from
    // there finds the space behind it. The position fits window numbers of two digits.
    std::vector<std::string> ShownWindows()
    {
        std::vector<std::string> shown;
        for (const std::string& call : ui->Take())
            if (call.rfind("ShowWindow", 0) == 0)
                shown.push_back(call.substr(0, call.find(' ', 14)));
        return shown;
    }
    // Dispatches the waiting events first, counts those of one type and clears the record, so a
    // second call counts new events alone.
    size_t Posted(int type)
    {
        game.DispatchEvents();
        const size_t count = size_t(std::count_if(game.events.begin(), game.events.end(),
                                                  [type](const gametest::SentEvent& event) { return event.type == type; }));
        game.events.clear();
        return count;
    }

    std::string Caption(const char* child) { return dynamic_cast<Wnd*>(screen->FindChild(child))->GetCaption().c_str(); }

    test::CVarOverride firstLevel {CVAR(firstLevel), "m1"};
    test::ProfileGameLogic logic;
    std::unique_ptr<LevelInfoManager> levels = std::make_unique<LevelInfoManager>();
    RecordingSaves* saves = new RecordingSaves;
    ref_ptr<PlayScreen> screen;
};

TEST_F(PlayScreenTest, TheOpenedMissionsWithTheirCheckpointsOlderFirstThenTheLockedOnes)
{
    Show();
    const std::string on = "@ffffd040", off = "@ff8c8c8c";
    // The gate was saved 30 minutes ago and the pit 10, so the gate comes first although its
    // folder is the newer one. Five open rows take the indices 0 to 4 and the five locked missions
    // 5 to 9.
    std::vector<std::string> expected = {on + "Mission 1: Dust road", on + "Mission 2: Quarry", on + "The gate",
                                         on + "The pit", on + "Mission 3: Old bridge"};
    for (int number = 4; number <= 8; ++number)
        expected.push_back(off + "Mission " + std::to_string(number) + ": Unknown");
    EXPECT_EQ(Captions(), expected);
    EXPECT_EQ(List().GetSelected(), 4) << "the last row above the first locked one";
    List().OnKey(kDown, 0, true);
    EXPECT_EQ(List().GetSelected(), 4) << "down stays off the locked rows";
    List().OnKey(kUp, 0, true);
    EXPECT_EQ(List().GetSelected(), 3);
    // Row 6 is Mission 5, a locked one.
    List().SelectItem(6);
    EXPECT_EQ(List().GetSelected(), 3) << "a locked row is never selected";
    // A point ten units below the top of the locked row, so the click surely falls on it.
    const CVector2 onLocked = {40, List().GetItemScreenRect(6).y + 10};
    EXPECT_FALSE(List().OnDoubleClick(onLocked, onLocked));
    host.DeliverPosted();
    // Row 3 is still selected, and the description is that of the pit.
    EXPECT_EQ(Caption("diz"), "Down in the pit.");
    // A colour of a small alpha keeps its eight digits.
    LoadItem::DrawInfo().textColorDisabled = 0x0f8c8c8cu;
    // The colour goes into the captions when the list is filled. That is why the shared setting
    // can be put back before the caption is checked, and other tests don't see the changed colour.
    List().Fill();
    LoadItem::DrawInfo().textColorDisabled = 0xff8c8c8cu;
    EXPECT_EQ(Captions().back(), "@0f8c8c8cMission 8: Unknown");
}

TEST_F(PlayScreenTest, EscapeClosesTheScreenAndDuringAGameAsksForTheEscapeMenu)
{
    for (const int mode : {CTessark3d::kGameModeGame, CTessark3d::kGameModeMainMenu}) {
        game.SetGameMode(mode, -1);
        Show();
        // Showing the screen may have left events and calls behind; both records are emptied so
        // that what follows comes from the key.
        game.events.clear();
        ui->Take();
        EXPECT_FALSE(List().OnKey(kEscape, 0, true)) << "Escape goes on to the modal window";
        host.DeliverPosted();
        EXPECT_EQ(ShownWindows(), std::vector<std::string>{"ShowWindow 43 0"}) << mode;
        EXPECT_EQ(Posted(CTessark3d::AE_GAME_MENU), mode == CTessark3d::kGameModeGame ? 1u : 0u) << mode;
        // The next Show replaces the fixture's pointer, and the destructor detaches just the last
        // screen, so the earlier one has to leave the station here.
        station.DetachChild(screen.get());
    }
}

TEST_F(PlayScreenTest, ACheckpointLoadsItsSaveAndAFailedLoadBringsTheMenuBack)
{
    ref_ptr<Wnd> menu(new Wnd);
    ui->windows[IW_MAIN_MENU] = menu;
    for (const bool loads : {true, false}) {
        saves->loads = loads;
        // The same double serves both passes, so the first pass's folder would be counted in the
        // second.
        saves->loaded.clear();
        Show();
        // Row 2 is the gate. It was saved second, which is why its folder ends in 1.
        List().SelectItem(2);
        ui->Take();
        screen->Launch();
        ASSERT_EQ(saves->loaded.size(), 1u) << loads;
        EXPECT_NE(saves->loaded[0].find("check_00000001"), std::string::npos) << saves->loaded[0];
        const std::vector<std::string> hidden = {"ShowWindow 42 0", "ShowWindow 43 0"};
        const std::vector<std::string> shownAgain = {"ShowWindow 42 0", "ShowWindow 42 1"};
        // Window 42 is hidden before the load in both passes. A successful load then hides window
        // 43; a failed one shows 42 again and leaves 43 alone.
        EXPECT_EQ(ShownWindows(), loads ? hidden : shownAgain) << loads;
        station.DetachChild(screen.get());
    }
    EXPECT_TRUE(test::Logged(log, "LoadList::LaunchCheckpoint - cannot load the save \"check_00000001\""));
}

TEST_F(PlayScreenTest, WithoutAProfileTheListIsEmptyAndLaunchDoesNothing)
{
    // Cleared before Show, so the list is filled with no profile at hand.
    ai::GetProfileManager()->Clear();
    ASSERT_EQ(ai::GetCurrentProfile(), nullptr);
    Show();
    EXPECT_EQ(List().GetItemCount(), 0);
    ui->Take();
    screen->Launch();
    EXPECT_TRUE(ShownWindows().empty());
    EXPECT_TRUE(saves->loaded.empty());
}

}  // namespace playscreentest
