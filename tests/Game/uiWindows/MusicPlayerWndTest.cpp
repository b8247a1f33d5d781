// The music player over its dialog of the game's data, inside the game application with the
// recording interface manager, the application's block music manager over three blocks of the
// test's own, the player's two music folders in the test's folder and a current profile: the
// rows it lists, what closing applies and writes, a window whose rows or resource failed, and
// the opening event.
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/ref_ptr.h"
#include "Engine/ui/CheckWnd.h"
#include "Engine/ui/DialogFile.h"
#include "Engine/ui/UiEventParam.h"
#include "Game/GameNames.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiWindows_kq/GameWindowFixture.h"
#include "Game/music/BlockMusicManager.h"
#include "Game/music/GameMusicServices.h"
#include "Game/uiWindows/MiscWindows/MusicBlockItem.h"
#include "Game/uiWindows/MiscWindows/MusicPlayerWnd.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"
#include "support/CVarOverride.h"
#include "support/ProfileGameLogic.h"
#include "support/RepositoryFile.h"
#include "support/game/RecordingNetwork.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace musicplayerwndtest {

// The id the window is registered under, seen as 33 in the recorded ShowWindow requests.
constexpr int kPlayer = IW_WND_MUSIC_PLAYER;
// The fixture offers "rock" and "pop" of these, so "jazz" is defined but never listed. "custom" is
// the other way round: a name offered without a block in this text.
constexpr const char* kBlocks = R"(<MusicBlocks>
  <Block name="rock" driving="rock_drive" alarm="rock_alarm" battle="rock_battle"/>
  <Block name="jazz" driving="jazz_drive" alarm="jazz_alarm" battle="jazz_battle"/>
  <Block name="pop" driving="pop_drive" alarm="pop_alarm" battle="pop_battle"/>
</MusicBlocks>)";

// Turns engine strings into standard ones, which compare and print in expectations; Names goes the
// other way.
std::vector<std::string> Texts(const tkx::Vector<CStr>& names)
{
    std::vector<std::string> texts;
    for (const CStr& name : names)
        texts.push_back(name.c_str());
    return texts;
}

tkx::Vector<CStr> Names(const std::vector<std::string>& texts)
{
    tkx::Vector<CStr> names;
    for (const std::string& text : texts)
        names.push_back(CStr(text.c_str()));
    return names;
}

// A test changes the check boxes of the open window, closes it, and then looks at three results:
// the music manager's choice, the parameters written to the profile and the requests to the
// interface manager.
class MusicPlayerWndTest : public gamewindowtest::GameWindowTest {
protected:
    MusicPlayerWndTest() : GameWindowTest("data/if/strings/ui_game_menu.xml")
    {
        for (tkx::Class* cl : {MusicBlockItem::StaticClass(), MusicBlockItemsList::StaticClass()})
            if (!tkx::g_Kernel->FindClass(cl->m_name))
                tkx::g_Kernel->RegisterClass(cl);
        // The profile is selected before the music is set up, since choices of blocks are written
        // to the current profile.
        logic.SelectNewProfile("tester");
        music().Init();
        music().SetAvailableBlocks(Names({"rock", "pop", "custom"}));
        // Only the single player mode is given a choice; the network mode's stays empty.
        music().SelectBlocksForMode(Names({"pop"}), BlockMusicManager::kSinglePlayer, false);
        game.SetGameMode(CTessark3d::kGameModeGame, -1);
        player = new MusicPlayerWnd;
        EXPECT_TRUE(LoadExistingDialog(player.get(), CStr(test::RepositoryFile("data/if/dialogs/music_player.xml").c_str())));
        player->SetRegistryId(kPlayer);
        EXPECT_TRUE(player->Init());
        // Requests and events of the setup are dropped, so a test sees only those it causes.
        ui->Take();
        game.DispatchEvents();
        game.events.clear();
    }
    // The network mode is put back before the members are destroyed, so a network game doesn't
    // carry over into another test.
    ~MusicPlayerWndTest() override { test::Network().mode = ai::NO_NETWORK_GAME; }

    BlockMusicManager& music() { return *game.GetBlockMusic(); }
    void Open()
    {
        station.AddChild(player.get());
        // Drops what the opening itself requested; a test that expects a request takes it after
        // this.
        ui->Take();
    }
    // The reference in player keeps the window alive, so it can be opened again.
    void Close() { station.DetachChild(player.get()); }
    // The rows' names, "+" before a checked one.
    std::vector<std::string> Rows() const
    {
        // Without a list the result is empty, the same as for a list without rows.
        std::vector<std::string> rows;
        const MusicBlockItemsList* list = player->GetBlocksList();
        for (int i = 0; list && i < list->GetCount(); ++i)
            rows.push_back((list->GetRow(i)->IsChecked() ? "+" : "") + std::string(list->GetRow(i)->GetName().c_str()));
        return rows;
    }
    std::string Header() const
    {
        const auto* header = dynamic_cast<const Wnd*>(player->FindChild("wndHeader"));
        return header ? header->GetCaption().c_str() : "";
    }
    // Changes only the check box; the choice is applied when the window closes. The name must be
    // among the rows, as Row gives -1 for any other.
    void Toggle(const char* name)
    {
        CheckWnd* check = player->GetBlocksList()->GetRow(Row(name))->GetCheck();
        check->SetChecked(!check->IsChecked());
    }
    int Row(const char* name) const
    {
        const MusicBlockItemsList* list = player->GetBlocksList();
        for (int i = 0; i < list->GetCount(); ++i)
            if (list->GetRow(i)->GetName() == name)
                return i;
        return -1;
    }
    // The music parameters the profile was given since the last call.
    std::vector<int> MusicWrites()
    {
        // Queued events are dispatched first, or a write just made would be missed. The filter
        // takes the whole range of ids between the two music parameters. All events are then
        // cleared, the unrelated ones too, so the call also serves to discard what a setup step
        // wrote.
        game.DispatchEvents();
        std::vector<int> ids;
        for (const gametest::SentEvent& event : game.events)
            if (event.type == ai::AE_PROFILE_PARAM_CHANGED && event.i0 >= PP_AVAILABLE_MUSIC_BLOCKS &&
                event.i0 <= PP_SELECT_MUSIC_BLOCKS_MANUALLY)
                ids.push_back(event.i0);
        game.events.clear();
        return ids;
    }
    std::string Manual() const
    {
        // Gives an empty text when there is no profile or the parameter isn't set. The temporary
        // string lives until the returned one is built from its pointer.
        tkx::AIParam value;
        const ai::Profile* profile = ai::GetCurrentProfile();
        return profile && profile->GetParam(PP_SELECT_MUSIC_BLOCKS_MANUALLY, value) ? value.ToString().c_str() : "";
    }
    // The file's presence is what counts, so its content is a single letter.
    std::string CustomFile() { return m_folder.Write("peace/evening.ogg", "x"); }

    // Members are built in this order and before the constructor's body: the folder comes first
    // because the overrides take their paths from it, and the overrides are in place when the
    // music manager is initialised.
    test::TempFolder m_folder;
    test::CVarOverride m_enabled {CVAR(mus_Enable), "yes"};
    test::CVarOverride m_blocksPath {CVAR(snd_pathToMusicBlocks), m_folder.Write("MusicBlocks.xml", kBlocks).c_str()};
    test::CVarOverride m_peace {CVAR(snd_pathToCustomPeaceMusic), (m_folder / "peace/").c_str()};
    test::CVarOverride m_battle {CVAR(snd_pathToCustomBattleMusic), (m_folder / "battle/").c_str()};
    test::RecordingNetworkClass networkClass;
    test::ProfileGameLogic logic;
    ref_ptr<MusicPlayerWnd> player;
};

TEST_F(MusicPlayerWndTest, TheAvailableBlocksAreListedWithTheirChoiceCustomOnlyWithAFileOfThePlayers)
{
    // The player's battle folder holds a folder but no file, so "custom" isn't offered yet.
    std::filesystem::create_directories(m_folder.path() / "battle/album");
    Open();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"rock", "+pop"})) << "a subfolder is no music";
    EXPECT_EQ(Header(), "Music player");
    Close();
    // The file appears between two openings, so the rows have to be gathered anew each time.
    CustomFile();
    test::Network().mode = ai::SERVER_GAME;
    Open();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"rock", "pop", "custom"})) << "the network game's choice is empty";
    EXPECT_EQ(Header(), "Music player: network games");
}

TEST_F(MusicPlayerWndTest, ClosingAppliesAChangedChoiceByHandAndLeavesAnEqualOneAlone)
{
    Open();
    // Two toggles bring the box back to where it was: closing compares the resulting choice, not
    // whether a box was touched.
    Toggle("pop");
    Toggle("pop");
    Close();
    EXPECT_TRUE(MusicWrites().empty()) << "the same boxes: no restart, no profile write";
    EXPECT_EQ(Texts(music().GetSelectedBlocks(BlockMusicManager::kSinglePlayer)), std::vector<std::string>{"pop"});
    Open();
    Toggle("rock");
    Close();
    EXPECT_FALSE(MusicWrites().empty());
    // The choice follows the order of the rows, not the order in which the boxes were checked.
    EXPECT_EQ(Texts(music().GetSelectedBlocks(BlockMusicManager::kSinglePlayer)), (std::vector<std::string>{"rock", "pop"}));
    EXPECT_EQ(Manual(), "1 0") << "chosen by hand in single player";
    EXPECT_TRUE(music().IsDirty()) << "the music starts again";
}

TEST_F(MusicPlayerWndTest, WithoutBlocksAnEmptyChoiceStaysAndAnotherBecomesEmpty)
{
    music().SetAvailableBlocks({});
    music().SelectBlocksForMode({}, BlockMusicManager::kSinglePlayer, false);
    // Discards the writes of the two calls above, which would otherwise be taken for those of the
    // closing.
    MusicWrites();
    Open();
    EXPECT_TRUE(Rows().empty());
    Close();
    EXPECT_TRUE(MusicWrites().empty());
    // "pop" is chosen here though no block is available, so the window has no row for it.
    music().SelectBlocksForMode(Names({"pop"}), BlockMusicManager::kSinglePlayer, false);
    MusicWrites();
    Open();
    Close();
    EXPECT_TRUE(music().GetSelectedBlocks(BlockMusicManager::kSinglePlayer).empty()) << "a block not offered is dropped";
    // Dropping the block counts as a choice by hand, even though no box was touched.
    EXPECT_EQ(Manual(), "1 0");
}

// The rows can't be made without check boxes: the blocks they would have shown keep their choice.
TEST_F(MusicPlayerWndTest, ABlockWhoseRowFailedKeepsItsChoice)
{
    // Unlike a block that isn't offered, "pop" is available here and only its row is missing.
    // Closing must not read the missing row as an unchecked one, which would drop the choice.
    tkx::g_Kernel->UnregisterClass(CheckWnd::StaticClass());
    Open();
    // Registered again at once, since the kernel is shared with everything that follows.
    tkx::g_Kernel->RegisterClass(CheckWnd::StaticClass());
    EXPECT_TRUE(Rows().empty());
    Close();
    EXPECT_TRUE(MusicWrites().empty());
    EXPECT_EQ(Texts(music().GetSelectedBlocks(BlockMusicManager::kSinglePlayer)), std::vector<std::string>{"pop"});
}

TEST_F(MusicPlayerWndTest, TheOpeningEventTogglesTheWindowPausingOnlyASinglePlayerGame)
{
    player->OnInterfaceEvent(UiEventParam {}, UIE_APP_65694);
    // After the id comes 1 for showing; the fourth of the five flags is the pause, 1 here and 0
    // for the network client below.
    EXPECT_EQ(ui->Take(), std::vector<std::string>{"ShowWindow 33 1 1 1 1 0"});
    test::Network().mode = ai::CLIENT_GAME;
    player->OnInterfaceEvent(UiEventParam {}, UIE_APP_65694);
    EXPECT_EQ(ui->Take(), std::vector<std::string>{"ShowWindow 33 1 1 1 0 0"});
    // The requests were only recorded, so the test opens the window itself before the event can
    // ask for hiding it.
    Open();
    player->OnInterfaceEvent(UiEventParam {}, UIE_APP_65694);
    EXPECT_EQ(ui->Take(), std::vector<std::string>{"ShowWindow 33 0 0 0 0 0"});
    Close();
    game.DispatchEvents();
    // Counts the one type, as other events may arrive with it.
    EXPECT_EQ(std::count_if(game.events.begin(), game.events.end(), [](const auto& e) { return e.type == 65696; }), 1)
        << "closed while a level is played";
}

// A window whose dialog lacks its controls opens for nobody and changes no choice.
TEST_F(MusicPlayerWndTest, AnInvalidPlayerIgnoresTheEventAndAppliesNothing)
{
    // No dialog is loaded into this window, so Init finds none of its controls.
    ref_ptr<MusicPlayerWnd> bare(new MusicPlayerWnd);
    bare->SetRegistryId(kPlayer);
    EXPECT_FALSE(bare->Init());
    EXPECT_EQ(log.LetterOf("MusicPlayerWnd: error - fail to init because of a bad resource"), 'I');
    EXPECT_FALSE(bare->OnInterfaceEvent(UiEventParam {}, UIE_APP_65694));
    EXPECT_TRUE(ui->Take().empty());
    // Even when put on the station and taken off again, the window must not apply its missing rows
    // as an empty choice.
    station.AddChild(bare.get());
    station.DetachChild(bare.get());
    EXPECT_TRUE(MusicWrites().empty());
    EXPECT_EQ(Texts(music().GetSelectedBlocks(BlockMusicManager::kSinglePlayer)), std::vector<std::string>{"pop"});
}

}  // namespace musicplayerwndtest
