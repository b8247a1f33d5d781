// The in-game menu inside the game application with the recording interface manager, on a
// station of doubles whose theme gives the menu's pane a frame of 4 and its line pane a
// thickness of 2: the column's layout, the levels and the way back, Escape, the events each
// choice posts, the quit questions and the menu-book key.
#include "Core/Kernel.h"
#include "Core/ref_ptr.h"
#include "Engine/impulses/ImpulseRecord.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/LineWnd.h"
#include "Engine/ui/UiEventParam.h"
#include "Engine/ui/UiSkins.h"
#include "Game/GameNames.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiWindows_kq/GameWindowFixture.h"
#include "Game/uiWindows/MiscWindows/GameMenuWnd.h"
#include "support/ProfileGameLogic.h"
#include "support/game/RecordingNetwork.h"

#include <algorithm>
#include <string>
#include <vector>

namespace gamemenuwndtest {

// Clicks and keys are handed straight to the menu, and the outcome is read from two records:
// ui->Take() gives the calls made to the interface manager, Posted() the application events. Both
// empty their record, so what one step leaves unread turns up in the check of the next. Inside the
// menu a current level and a home level decide which widgets exist, whether Back is offered and
// whether leaving goes up a level or closes the menu. The window id appears as 23 in the recorded
// calls.
constexpr int kMenu = IW_WND_CREDITS;
constexpr int kEscape = 1;
constexpr int kMenuModeEntered = 65688, kMenuModeEnded = 65689;
// The menu's events among those the application was sent.
constexpr int kMenuEvents[] = {1, kMenuModeEntered, kMenuModeEnded, 65644, 65645, 65650, 65684, 65685, 65693, 65694};
// The entries' indexes in "main".
constexpr int kMultiplayerIndex = 10, kDeathMenuIndex = 11;

class GameMenuWndTest : public gamewindowtest::GameWindowTest {
protected:
    GameMenuWndTest() : GameWindowTest("data/if/strings/ui_game_menu.xml")
    {
        // These two sizes show up in the expected layout: the line row starts at x 4, is 320 - 2 *
        // 4 = 312 wide and 2 high.
        gfx.frameSize = 4;
        line.barTexWidth = 2;
        linePane.frames[0] = &line;
        gfx.skins["PaneLineMenu"] = &linePane;
        game.SetGameMode(CTessark3d::kGameModeGame, -1);
        menu = new GameMenuWnd;
        menu->SetRegistryId(kMenu);
        // Drops the calls recorded while the fixture was set up, so a test starts with an empty
        // record.
        ui->Take();
    }
    // The network double is reached through a global, so the mode is reset here too, even when a
    // failed assertion has ended a test early.
    ~GameMenuWndTest() override { test::Network().mode = ai::NO_NETWORK_GAME; }

    // On screen as a modal run begins it.
    void Open()
    {
        station.AddChild(menu.get());
        menu->OnBeginModal();
        ui->Take();
        Posted();
    }
    // The sender is null where the current level has no widget of that id, as with Back at the
    // home level; the menu acts on the id.
    void Click(int id) { menu->OnEvent(menu->FindChildById(id), id, WE_CLICK, nullptr); }
    // A click on the entry of the index of the current level, as its widget would send it.
    void ClickEntry(int index, int id)
    {
        ref_ptr<ButtonWnd> entry(new ButtonWnd);
        entry->SetUserIndex(index);
        menu->OnEvent(entry.get(), id, WE_CLICK, nullptr);
    }
    // The events are queued, so they are dispatched first and then filtered. An event type missing
    // from kMenuEvents is dropped silently: a new choice needs its event added there before a test
    // can see it.
    std::vector<int> Posted()
    {
        game.DispatchEvents();
        std::vector<int> types;
        for (const gametest::SentEvent& event : game.events)
            if (std::find(std::begin(kMenuEvents), std::end(kMenuEvents), event.type) != std::end(kMenuEvents))
                types.push_back(event.type);
        game.events.clear();
        return types;
    }
    // The widget of the entry index of the current level (embosses and Back are none); null
    // without one.
    Wnd* Entry(int index) const
    {
        for (Object* child = menu->GetFirstChild(); child; child = child->GetNextSibling())
            if (auto* widget = dynamic_cast<Wnd*>(child); widget && widget->GetUserIndex() == index &&
                                                          widget->GetPaneName() != "PaneEmboss" &&
                                                          widget->GetId() != kMenuBack)
                return widget;
        return nullptr;
    }
    // The rectangle of the first emboss made, the first button's; empty without one.
    UiRect Emboss() const
    {
        for (Object* child = menu->GetFirstChild(); child; child = child->GetNextSibling())
            if (auto* widget = dynamic_cast<Wnd*>(child); widget && widget->GetPaneName() == "PaneEmboss")
                return widget->GetRect();
        return {};
    }
    std::string Level() const { return menu->GetCurrentMenu()->caption.c_str(); }
    // Writes a rectangle as "x y width height" with fractions cut off, so that the tables can hold
    // plain strings.
    static std::string Text(const UiRect& r)
    {
        return std::to_string(int(r.x)) + " " + std::to_string(int(r.y)) + " " + std::to_string(int(r.width)) + " " +
               std::to_string(int(r.height));
    }

    // The skin table and the pane keep pointers to these two. They stand before the menu because
    // members are destroyed in reverse order, so the menu's reference is released first.
    tkx::FrameSkin line;
    tkx::PaneSkin linePane;
    test::RecordingNetworkClass networkClass;
    test::ProfileGameLogic logic;
    ref_ptr<GameMenuWnd> menu;
};

TEST_F(GameMenuWndTest, MainIsAColumnUnderTheLogoCentredOnTheScreen)
{
    Open();
    // The tall buttons follow each other by 48, 32 of height and 16 between them: 88, 136, 184.
    // From entry 5 on the rows touch: 328 + 32 = 360, 360 + 24 = 384, 384 + 2 = 386, 386 + 24 =
    // 410.
    const struct {
        int index;
        const char* rect;
    } rows[] = {{0, "22 88 276 32"},   {1, "22 136 276 32"}, {2, "22 184 276 32"}, {3, "22 232 276 32"},
                {4, "22 280 276 32"},  {5, "22 328 276 32"}, {6, "22 360 276 24"}, {7, "4 384 312 2"},
                {8, "22 386 276 24"},  {9, "22 410 276 32"}};
    for (const auto& row : rows) {
        const Wnd* widget = Entry(row.index);
        ASSERT_NE(widget, nullptr) << row.index;
        EXPECT_EQ(Text(widget->GetRect()), row.rect) << "entry " << row.index;
    }
    EXPECT_EQ(Entry(kMultiplayerIndex), nullptr) << "hidden levels get no widget";
    // An emboss reaches 2 beyond its button on each side: 22 - 2 = 20, 88 - 2 = 86, 276 + 4 = 280
    // and 32 + 4 = 36.
    EXPECT_EQ(Text(Emboss()), "20 86 280 36") << "the first button's emboss";
    EXPECT_EQ(std::string(Entry(1)->GetCaption().c_str()), "Load game") << "the texts of the string table";
    EXPECT_EQ(menu->FindChildById(kMenuBack), nullptr) << "no way back at the home level";
    // The last button ends at 410 + 32 = 442 and its emboss at 444, which makes the height 478. On
    // a screen of 1024 by 768 that centres at (1024 - 320) / 2 = 352 and (768 - 478) / 2 = 145.
    EXPECT_EQ(Text(menu->GetRect()), "352 145 320 478") << "the last emboss's bottom 444 + 4 + 30, centred";
}

TEST_F(GameMenuWndTest, AWidgetThatCannotBeMadeLeavesItsRowEmpty)
{
    // Without its class the line widget cannot be created. The class is registered again right
    // after the menu is built, as the kernel is shared with the tests that follow.
    tkx::g_Kernel->UnregisterClass(LineWnd::StaticClass());
    Open();
    tkx::g_Kernel->RegisterClass(LineWnd::StaticClass());
    EXPECT_EQ(Entry(7), nullptr);
    // The row starts at 384 + 32 = 416 instead of 386: a row without a widget takes the full 32,
    // not the line's thickness of 2.
    EXPECT_EQ(Text(Entry(8)->GetRect()), "22 416 276 24") << "the line's 32 stay empty";
}

TEST_F(GameMenuWndTest, BackIsOfferedBelowTheHomeLevelOnlyAndNeverInTheDeathLevel)
{
    Open();
    ClickEntry(kMultiplayerIndex, kMenuSubmenu);
    EXPECT_EQ(Level(), "Multiplayer");
    EXPECT_EQ(std::string(Entry(0)->GetCaption().c_str()), "Multiplayer options");
    const Wnd* back = menu->FindChildById(kMenuBack);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Text(back->GetRect()), "22 426 276 32") << "32 below the last row";
    Click(kMenuBack);
    EXPECT_EQ(Level(), "main");
    EXPECT_TRUE(Posted().empty()) << "back up a level stays in the menu";
    ClickEntry(kDeathMenuIndex, kMenuSubmenu);
    EXPECT_EQ(Level(), "DeathMenu");
    EXPECT_EQ(menu->FindChildById(kMenuBack), nullptr);
    ClickEntry(3, kMenuSubmenu);
    EXPECT_EQ(Level(), "DeathMenu") << "a leaf is no level";

    // Opening a level by name also makes it the home level, which is why Back disappears although
    // Multiplayer lies below main.
    EXPECT_TRUE(menu->OpenLevel(CStr("Multiplayer")));
    EXPECT_EQ(menu->GetHomeMenu(), menu->GetCurrentMenu());
    EXPECT_EQ(std::string(Entry(0)->GetCaption().c_str()), "Multiplayer options");
    EXPECT_EQ(menu->FindChildById(kMenuBack), nullptr) << "its own home";
    // A refused name leaves the current level as it was.
    EXPECT_FALSE(menu->OpenLevel(CStr("Audioplayer"))) << "an entry, not a level";
    EXPECT_FALSE(menu->OpenLevel(CStr("Nowhere")));
    EXPECT_EQ(Level(), "Multiplayer");
}

TEST_F(GameMenuWndTest, FindMenuGivesTheRootForMainAndTheFirstEntryOfAName)
{
    // The tree refers back to this object through the parent pointers, and the search returns
    // pointers into it, so it must stay in place while they are used.
    MenuItem root;
    BuildGameMenuTree(root);
    EXPECT_EQ(FindMenu(root, CStr("main")), &root);
    const MenuItem* options = FindMenu(root, CStr("Options"));
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->parent, &root) << "main's own before the levels below it";
    const MenuItem* over = FindMenu(root, CStr("GameOver"));
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->parent->caption, "DeathMenu");
    // Back is no entry of the tree; the menu adds that button itself where a level needs it.
    EXPECT_EQ(FindMenu(root, CStr("Back")), nullptr);
}

TEST_F(GameMenuWndTest, EscapeGoesUpALevelLeavesAtHomeAndDoesNothingInTheDeathLevel)
{
    menu->OnAttach();
    EXPECT_EQ(Posted(), std::vector<int>{kMenuModeEntered}) << "attaching enters the menu mode";
    Open();
    ClickEntry(kMultiplayerIndex, kMenuSubmenu);
    // Escape is reported as handled in each of the three cases, also where it has no effect.
    EXPECT_TRUE(menu->OnKey(kEscape, 0, true));
    EXPECT_EQ(Level(), "main");
    EXPECT_TRUE(ui->Take().empty());
    EXPECT_TRUE(menu->OnKey(kEscape, 0, true));
    EXPECT_EQ(ui->Take(), std::vector<std::string>{"ShowWindow 23 0 0 0 0 0"});
    EXPECT_EQ(Posted(), std::vector<int>{kMenuModeEnded});
    ClickEntry(kDeathMenuIndex, kMenuSubmenu);
    EXPECT_TRUE(menu->OnKey(kEscape, 0, true));
    EXPECT_EQ(Level(), "DeathMenu");
    EXPECT_TRUE(ui->Take().empty());
    EXPECT_TRUE(Posted().empty());
}

TEST_F(GameMenuWndTest, EachChoiceClosesTheMenuAndPostsItsEvent)
{
    // Resume, Back at the home level and loading the last game end the menu mode; the last of
    // these posts its own event after that. The other choices post just their own event, and the
    // mode goes on.
    const struct {
        int command;
        std::vector<int> events;
    } cases[] = {{kMenuMultiplayerOptions, {65693}}, {kMenuSaveGame, {65644}},
                 {kMenuLoadGame, {65645}},           {kMenuMusicPlayer, {65694}},
                 {kMenuLoadLastGame, {kMenuModeEnded, 65684}},
                 {kMenuOptions, {65685}},            {kMenuResume, {kMenuModeEnded}},
                 {kMenuBack, {kMenuModeEnded}}};
    Open();
    // The menu is opened once for all rows: the closing call is only recorded, so the same menu
    // can take the next click.
    for (const auto& c : cases) {
        Click(c.command);
        EXPECT_EQ(ui->Take(), std::vector<std::string>{"ShowWindow 23 0 0 0 0 0"}) << c.command;
        EXPECT_EQ(Posted(), c.events) << c.command;
    }
}

TEST_F(GameMenuWndTest, AQuitAsksFirstAndOnlyYesLeavesTheMenu)
{
    const struct {
        int command;
        const char* question;
        int event;
    } cases[] = {{kMenuQuitToMainMenu, "ExitCurGame", 65650}, {kMenuQuit, "quitGameWithSaveWarn", 1}};
    Open();
    for (const auto& c : cases) {
        ClickEntry(kMultiplayerIndex, kMenuSubmenu);
        // 1 is the yes; both other answers must keep the menu open, at its level and without an
        // event.
        for (const int refusal : {2, 3}) {
            ui->msgBoxAnswer = refusal;
            ui->Take();
            Click(c.command);
            const std::vector<std::string> calls = ui->Take();
            ASSERT_EQ(calls.size(), 1u) << c.command;
            EXPECT_NE(calls[0].find(c.question), std::string::npos) << calls[0];
            EXPECT_EQ(calls[0].substr(calls[0].size() - 4), " 2 1") << "two buttons, pausing: " << calls[0];
            EXPECT_TRUE(Posted().empty()) << c.command << " answered " << refusal;
            EXPECT_EQ(Level(), "Multiplayer") << "kept at its level";
        }
        ui->msgBoxAnswer = 1;
        Click(c.command);
        // The question is recorded first and the closing call after it, so the last call is the
        // one to look at.
        EXPECT_EQ(ui->Take().back(), "ShowWindow 23 0 0 0 0 0");
        EXPECT_EQ(Posted(), (std::vector<int>{kMenuModeEnded, c.event})) << c.command;
        EXPECT_EQ(Level(), "main") << "back home for the next showing";
    }
    test::Network().mode = ai::CLIENT_GAME;
    ui->msgBoxAnswer = 2;
    Click(kMenuQuit);
    const std::vector<std::string> calls = ui->Take();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].substr(calls[0].size() - 4), " 2 0") << "a network game goes on: " << calls[0];
    test::Network().mode = ai::NO_NETWORK_GAME;
    ClickEntry(kDeathMenuIndex, kMenuSubmenu);
    // The answer is still set to a refusal here, so if a question were asked the menu would not
    // close.
    Click(kMenuQuit);
    EXPECT_EQ(ui->Take(), std::vector<std::string>{"ShowWindow 23 0 0 0 0 0"}) << "the death level asks nothing";
    EXPECT_EQ(Posted(), (std::vector<int>{kMenuModeEnded, 1}));
}

TEST_F(GameMenuWndTest, TheMenuBookKeyOpensMainInASinglePlayerGameOnly)
{
    menu->Init();
    EXPECT_EQ(ui->Take(), std::vector<std::string>{"SubscribeWindow 23 3"});
    // Moves away from main first, so that finding main after the key proves that opening resets
    // the level.
    ClickEntry(kMultiplayerIndex, kMenuSubmenu);
    // The second argument tells a press from a release; the two records are otherwise the same.
    const tkx::ImpulseRecord pressed(IM_UI_MENUBOOK, true, 0, 0, 0, 0, 0), released(IM_UI_MENUBOOK, false, 0, 0, 0, 0, 0);
    UiEventParam param;
    param.impulse = &released;
    menu->OnInterfaceEvent(param, UIE_UI_MENUBOOK);
    EXPECT_TRUE(ui->Take().empty()) << "a release does nothing";
    param.impulse = &pressed;
    menu->OnInterfaceEvent(param, UIE_UI_MENUBOOK);
    EXPECT_EQ(ui->Take(), std::vector<std::string>{"ShowWindow 23 1 1 1 1 0"});
    EXPECT_EQ(Level(), "main");
    test::Network().mode = ai::CLIENT_GAME;
    menu->OnInterfaceEvent(param, UIE_UI_MENUBOOK);
    EXPECT_TRUE(ui->Take().empty()) << "the score tables keep the key in a network game";
    test::Network().mode = ai::NO_NETWORK_GAME;
    game.SetGameMode(CTessark3d::kGameModeMainMenu, -1);
    menu->OnInterfaceEvent(param, UIE_UI_MENUBOOK);
    EXPECT_TRUE(ui->Take().empty()) << "only while a level is played";
    game.SetGameMode(CTessark3d::kGameModeGame, -1);
    // The key now finds the menu on the station and closes it, where before it asked for the
    // window to be shown.
    Open();
    menu->OnInterfaceEvent(param, UIE_UI_MENUBOOK);
    EXPECT_EQ(ui->Take(), std::vector<std::string>{"ShowWindow 23 0 0 0 0 0"}) << "pressed again it closes";
    EXPECT_EQ(Posted(), std::vector<int>{kMenuModeEnded});
}

}  // namespace gamemenuwndtest
