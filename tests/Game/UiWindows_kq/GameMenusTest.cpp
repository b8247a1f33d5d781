// The escape and death menus over their dialogs of the game's data, inside the game application
// with the recording interface manager: the questions and their answers, Escape, the game-menu
// key, and the events each choice posts.
#include "Core/ref_ptr.h"
#include "Engine/ui/DialogFile.h"
#include "Engine/ui/UiEventParam.h"
#include "Game/GameNames.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiWindows_kq/DeathMenu.h"
#include "Game/UiWindows_kq/EscMenu.h"
#include "Game/UiWindows_kq/GameMenuActions.h"
#include "Game/UiWindows_kq/GameWindowFixture.h"

#include <string>
#include <vector>

namespace gamemenustest {

constexpr int kEscape = 1;
constexpr int kColourModeEnded = 65689, kLoadGame = 65645, kOptions = 65685;

// Clicks go straight to the menu's OnEvent, and the result is read from two records: the calls to
// the interface manager and the events sent to the application. The manager only notes a hide, so
// a menu stays on the station until a test detaches it.
class GameMenusTest : public gamewindowtest::GameWindowTest {
protected:
    GameMenusTest() : GameWindowTest("data/if/strings/ui_ingame.xml") {}
    // Loads the dialog into a new menu and gives it its id, which the recorded ShowWindow calls
    // then name. Both records are emptied last, so that the tests see only what their own clicks
    // and keys cause.
    template <class T> ref_ptr<T> Open(const char* file, int id)
    {
        ref_ptr<T> menu(new T);
        EXPECT_TRUE(LoadExistingDialog(menu.get(), CStr(test::RepositoryFile(std::string("data/if/dialogs/") + file).c_str())));
        menu->SetRegistryId(id);
        station.AddChild(menu.get());
        ui->Take();
        game.events.clear();
        return menu;
    }
    static void Click(Wnd& menu, int id) { menu.OnEvent(menu.FindChildById(id), id, WE_CLICK, nullptr); }
    // The menus' events among those the application was sent.
    std::vector<int> Posted()
    {
        // The choices post their events, so they must be dispatched before they can be read. Other
        // event types are skipped and the order is kept, which lets a test compare the exact
        // sequence.
        game.DispatchEvents();
        std::vector<int> types;
        for (const gametest::SentEvent& event : game.events)
            if (event.type == kColourModeEnded || event.type == kLoadGame || event.type == kOptions ||
                event.type == 65650 || event.type == 1)
                types.push_back(event.type);
        game.events.clear();
        return types;
    }
};

TEST_F(GameMenusTest, NoLeavesTheMenuAsItWasAndYesLeavesTheGame)
{
    ref_ptr<EscMenu> menu = Open<EscMenu>("esc_menu.xml", IW_ESC_MENU);
    const struct {
        int button;
        const char* question;
        int event;
    } cases[] = {{gamemenu::kExit, "Leave the game for the main menu? What was not saved is lost.", 65650},
                 {gamemenu::kQuit, "Quit the game? What was not saved is lost.", 1}};
    for (const auto& c : cases) {
        // The answer must be set before the click, because the question is answered within it: 2
        // stands for No and 1 for Yes.
        ui->msgBoxAnswer = 2;
        Click(*menu, c.button);
        // The whole record must be the question, so this also proves that No hides nothing.
        EXPECT_EQ(ui->Take(), std::vector<std::string>{std::string("ShowMsgBox \"\" \"") + c.question + "\" 2 1"});
        EXPECT_TRUE(Posted().empty()) << c.button;
        ui->msgBoxAnswer = 1;
        Click(*menu, c.button);
        const std::vector<std::string> calls = ui->Take();
        // Stops the test on any other count, since the second entry is read next: the first is the
        // question, the second the hiding.
        ASSERT_EQ(calls.size(), 2u) << c.button;
        EXPECT_EQ(calls[1].rfind("ShowWindow 44 0", 0), 0u) << calls[1];
        EXPECT_EQ(Posted(), (std::vector<int>{kColourModeEnded, c.event})) << c.button;
        // Drops any calls made while the events were dispatched, so the next question starts from
        // an empty record.
        ui->Take();
    }
}

TEST_F(GameMenusTest, EachChoiceHidesTheMenuAndPostsItsEvent)
{
    ref_ptr<EscMenu> menu = Open<EscMenu>("esc_menu.xml", IW_ESC_MENU);
    const struct {
        // Going back ends the colour mode, while loading and the options post just their own event
        // and no end of the colour mode.
        int button;
        std::vector<int> events;
    } cases[] = {{gamemenu::kBack, {kColourModeEnded}}, {gamemenu::kLoad, {kLoadGame}}, {gamemenu::kOptions, {kOptions}}};
    for (const auto& c : cases) {
        Click(*menu, c.button);
        const std::vector<std::string> calls = ui->Take();
        ASSERT_FALSE(calls.empty()) << c.button;
        // Only the last call has to be the hiding, and only its start is compared, so the
        // remaining arguments are left open.
        EXPECT_EQ(calls.back().rfind("ShowWindow 44 0", 0), 0u) << calls.back();
        EXPECT_EQ(Posted(), c.events) << c.button;
    }
}

TEST_F(GameMenusTest, EscapeIsSwallowedAndTheGameMenuKeyClosesTheEscapeMenu)
{
    ref_ptr<DeathMenu> death = Open<DeathMenu>("death_menu.xml", IW_DEATH_MENU);
    EXPECT_TRUE(death->OnKey(kEscape, 0, true));
    // The release is swallowed as well as the press.
    EXPECT_TRUE(death->OnKey(kEscape, 0, false));
    EXPECT_EQ(death->FindChildById(gamemenu::kBack), nullptr) << "no way back to the game";
    station.DetachChild(death.get());
    ref_ptr<EscMenu> menu = Open<EscMenu>("esc_menu.xml", IW_ESC_MENU);
    EXPECT_TRUE(menu->OnKey(kEscape, 0, true));
    // Delivers whatever was posted to the host, so that a closing put off until later would show
    // up in the two checks that follow.
    host.DeliverPosted();
    EXPECT_EQ(menu->GetParent(), &station);
    EXPECT_TRUE(ui->Take().empty());
    menu->OnInterfaceEvent(UiEventParam {}, UIE_MODE_GAME_MENU);
    EXPECT_EQ(ui->Take(), std::vector<std::string>{"ShowWindow 44 0 0 0 0 0"});
    // The hide above was only recorded, so the menu is detached by hand to get the state in which
    // the same event must do nothing.
    station.DetachChild(menu.get());
    menu->OnInterfaceEvent(UiEventParam {}, UIE_MODE_GAME_MENU);
    EXPECT_TRUE(ui->Take().empty()) << "only while on screen";
}

}  // namespace gamemenustest
