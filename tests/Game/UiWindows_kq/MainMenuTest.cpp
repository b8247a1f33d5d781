// The main menu on a window station of doubles inside the game application: its dialog and
// registration, the decals a press leaves (recorded as the sprites a recording device draws),
// the cursor over the decal area, the quit question, the profile label and the keys.
#include "Core/ref_ptr.h"
#include "Engine/ApplicationEvent.h"
#include "Engine/sprite/Sprite.h"
#include "Engine/ui/DialogFile.h"
#include "Engine/ui/UiEventParam.h"
#include "Game/GameFixture.h"
#include "Game/GameNames.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiWindows_kq/MainMenu.h"
#include "dxrender9/CDevice.h"
#include "dxrender9/VertexTypes.h"
#include "support/ProfileGameLogic.h"
#include "support/d3d9gl/RecordingDevice.h"
#include "support/ui/UiDoubles.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace mainmenutest {

// The mouse where the test puts it, in interface units (the host's screen is the interface's).
class PointerHost final : public dlgtest::IdleHost {
public:
    int GetMouseX() override { return mouseX; }
    int GetMouseY() override { return mouseY; }
    int mouseX = 0, mouseY = 0;
};

// The decal attributes of the tests' dialog.
const std::map<std::string, std::string> kDecalAttributes = {
    {"decalSzRange", "24 48"},      {"decalTimeRange", "3 6"},          {"decalFadeTime", "1"},
    {"decalsRect", "100 400 200 100"}, {"curProfileColor", "ffffd040"},
};
// The menu looks these two up by name; a test that passes other children leaves them out to see
// how their absence is handled.
constexpr const char* kLabels = "<Node name='version' class='Wnd' org='0 0 100 20'/>"
                                "<Node name='curProfile' class='Wnd' org='0 20 100 20'/>";
// The decal area's far edges, from decalsRect read as x, y, width and height: 100 + 200 and 400 +
// 100.
constexpr float kRectRight = 300, kRectBottom = 500;

class MainMenuTest : public gametest::GameTest {
protected:
    // The two strings are the ones the tests read back: Player opens the profile label, and
    // quitGame is the text of the message box.
    MainMenuTest()
    {
        EXPECT_TRUE(StartMedia());
        station.SetGfx(&gfx);
        station.InitDefaultStrings();
        EXPECT_TRUE(station.Create(CStr(folder.Write("strings.xml", "<resource><string id='Player' value='Player'/>"
                                                                    "<string id='quitGame' value='Quit?'/></resource>")
                                            .c_str())));
        // The path of the cursor file is known only at run time, so it is kept in a member and
        // added to the attributes in LoadWithDecals.
        cursor = folder.Write("cross.cursor",
                              "<Ini><Section name='CURSOR'><Key name='SIZE_X'>32</Key></Section></Ini>");
    }
    ~MainMenuTest() override
    {
        // The registry holds references to the menus. They are dropped while the media are still
        // up, and DoneMedia follows.
        ui->windows.clear();
        game.DoneMedia();
    }

    // A main menu read from a dialog of the attributes and children.
    ref_ptr<MainMenu> Load(const std::string& attributes, const std::string& children = kLabels)
    {
        const std::string path =
            folder.Write("menu.xml", "<Prefabs><Node name='menu' class='MainMenu' org='0 0 1024 768' " + attributes +
                                         ">" + children + "</Node></Prefabs>");
        ref_ptr<MainMenu> menu(new MainMenu);
        EXPECT_TRUE(LoadExistingDialog(menu.get(), CStr(path.c_str())));
        return menu;
    }
    // The tests' decal attributes, with the changes given, and the test cursor.
    ref_ptr<MainMenu> LoadWithDecals(const std::map<std::string, std::string>& changes = {})
    {
        // Works on a copy, so a change meant for one menu does not reach the next. A changed name
        // replaces its default, since the map holds each name once.
        std::map<std::string, std::string> attributes = kDecalAttributes;
        attributes["crosshair"] = cursor;
        for (const auto& [name, value] : changes)
            attributes[name] = value;
        std::string text;
        for (const auto& [name, value] : attributes)
            text += name + "='" + value + "' ";
        ref_ptr<MainMenu> menu = Load(text);
        // Loading makes the menu register itself. Those calls are taken here, so a test sees just
        // the calls it causes.
        ui->Take();
        return menu;
    }
    // A whole click: the press is what may leave a decal, the release after it adds none.
    static void Press(MainMenu& menu, float x, float y)
    {
        menu.OnLeftButton(1, {x, y});
        menu.OnLeftButton(0, {x, y});
    }
    static int LiveDecals(const MainMenu& menu)
    {
        int live = 0;
        // The slots stay in the array when a decal ends, so the time tells which ones count. A
        // time of exactly 0 is still live; below 0 the slot is free.
        for (const MainMenu::Decal& decal : menu.GetDecals())
            live += decal.timeLeft >= 0 ? 1 : 0;
        return live;
    }
    static void Tick(MainMenu& menu, float seconds)
    {
        UiEventParam param;
        // The event carries a pointer to the local value, which is good for the length of this
        // call.
        param.data = &seconds;
        menu.OnInterfaceEvent(param, UIE_FRAME_SHOWN);
    }
    // The colours of the sprites the menu draws, one for each.
    std::vector<uint32_t> DrawnDecals(MainMenu& menu)
    {
        testsupport::RecordingDevice device;
        EXPECT_NE(device.Get(), nullptr);
        if (!device.Get())
            return {};
        // The game and the host must both lead to the same device for the length of the draw.
        game.UseDevice(device.Get());
        host.device = device.Get();
        // The log keeps its calls from here on and is emptied, so that those made while the device
        // was set up are not taken for decals.
        device.Log().SetKeeping(true);
        device.Log().Clear();
        menu.Draw(UiDrawContext{});
        std::vector<uint32_t> colours;
        testsupport::CallLog& log = device.Log();
        for (size_t i = 0; i < log.Size(); ++i) {
            const testsupport::RecordedCall& call = log.At(i);
            if (std::string(call.name) != "DrawPrimitive")
                continue;
            // The draw call itself holds no colour. It names its first vertex in its second
            // argument, and from there the four corners of the sprite are read back out of the
            // streaming buffer; the first corner's colour stands for the sprite.
            const int buffer = device.Get()->GetVbStreaming(tkx::VERTEX_XYZWCT1);
            auto* vertices = static_cast<const tkx::SpriteVertex*>(
                device.Get()->LockVertexBuffer(buffer, 4, int(call.arguments[1]), 0));
            colours.push_back(vertices[0].colour);
            device.Get()->UnlockVertexBuffer(buffer);
        }
        // The device is local to this method, so both pointers to it are taken back before it is
        // destroyed at the return.
        game.UseDevice(nullptr);
        host.device = nullptr;
        return colours;
    }

    // The station is given pointers to the host and the graphics double. Both are declared before
    // it and are therefore destroyed after it; keep this order.
    PointerHost host;
    dlgtest::GfxDouble gfx;
    dlgtest::TestStation station{&host};
    std::string cursor;
};

TEST_F(MainMenuTest, ItsDialogRegistersItUnderItsIdAndTheRegistryKeepsIt)
{
    ui->Take();
    ref_ptr<MainMenu> menu = Load("");
    // The calls are compared as a whole list, so their order counts as well: the menu is put into
    // the registry under 42 first and subscribed after that.
    EXPECT_EQ(ui->Take(), (std::vector<std::string>{"ReplaceWindow 42 1 0", "SubscribeWindow 42 112 100 18"}));
    EXPECT_STREQ(dynamic_cast<Wnd*>(menu->FindChild("version"))->GetCaption().c_str(), game.GetTitle());
    // A menu that held a reference to itself would show 3 here and would not be freed when the
    // other two go.
    EXPECT_EQ(menu->GetRefCount(), 2) << "the test's reference and the registry's, none of its own";
    ui->windows.clear();
    EXPECT_EQ(menu->GetRefCount(), 1);
}

TEST_F(MainMenuTest, MissingAttributesAndChildrenAreLoggedAndLeaveTheDefaults)
{
    // Neither attributes nor children, so each part that is read reports its own absence and
    // loading still succeeds.
    ref_ptr<MainMenu> menu = Load("", "");
    const std::vector<std::string> expected = {
        "MainMenu::ReadFromXmlNode - cannot find attribute \"decalSzRange\" or invalid format",
        "MainMenu::ReadFromXmlNode - cannot find attribute \"decalTimeRange\" or invalid format",
        "MainMenu::ReadFromXmlNode - cannot find attribute \"decalFadeTime\" or invalid format",
        "MainMenu::ReadFromXmlNode - cannot find attribute \"decalsRect\" or invalid format",
        "MainMenu::ReadFromXmlNode - cannot find texture for decal",
        "MainMenu::ReadFromXmlNode - cannot find attribute \"curProfileColor\" or invalid format",
        "MainMenu::ReadFromXmlNode - cannot find attribute \"crosshair\"",
        "MainMenu::UpdateGameVersion - child \"version\" not found",
    };
    // Other code may write to the same log, so the menu's lines are picked by their prefix.
    // Comparing the whole list also fixes their order and shows that none comes twice.
    std::vector<std::string> lines;
    for (const std::string& line : log.texts())
        if (line.rfind("MainMenu::", 0) == 0)
            lines.push_back(line);
    EXPECT_EQ(lines, expected);
    // The missing profile label is not reported while loading, but at the first profile event.
    menu->OnInterfaceEvent({}, UIE_PROFILE_CHANGED);
    EXPECT_EQ(log.texts().back(), "MainMenu::OnCurProfileChanged - child \"curProfile\" not found");
    Press(*menu, 0, 0);
    EXPECT_EQ(LiveDecals(*menu), 0) << "no area, no decals";
    // The same messages are already in the log from the first menu, so only the lines behind this
    // point are counted.
    const size_t before = log.texts().size();
    // Attributes that are present but malformed are reported with the same text as missing ones.
    Load("decalSzRange='24' decalsRect='1 2 three 4'");
    const std::vector<std::string> after = log.texts();
    EXPECT_EQ(std::count(after.begin() + long(before), after.end(), expected[0]), 1) << "one number of two";
    EXPECT_EQ(std::count(after.begin() + long(before), after.end(), expected[3]), 1) << "a word among numbers";
}

// The 26th press takes the slot of the first; never more than 25 are drawn.
TEST_F(MainMenuTest, TwentySixPressesKeepTwentyFiveDecals)
{
    ref_ptr<MainMenu> menu = LoadWithDecals();
    // The presses run from x = 100 to 125 at y = 450, all inside the area, so each one leaves a
    // decal and its x tells which press it came from.
    for (int press = 0; press < 26; ++press)
        Press(*menu, 100.0f + float(press), 450);
    EXPECT_EQ(LiveDecals(*menu), 25);
    // Press number 25, counted from 0, lands in slot 0 with 100 + 25 = 125, while slot 1 still
    // holds 101 from the second press.
    EXPECT_EQ(menu->GetDecals()[0].x, 125.0f) << "the 26th press replaced the first";
    EXPECT_EQ(menu->GetDecals()[1].x, 101.0f);
    // Size and life are picked within the ranges of the attributes, 24 to 48 and 3 to 6 seconds,
    // both ends allowed. No tick has run, so the time left is still the full life.
    for (const MainMenu::Decal& decal : menu->GetDecals()) {
        EXPECT_GE(decal.size, 24.0f);
        EXPECT_LE(decal.size, 48.0f);
        EXPECT_GE(decal.timeLeft, 3.0f);
        EXPECT_LE(decal.timeLeft, 6.0f);
    }
    EXPECT_EQ(DrawnDecals(*menu).size(), 25u);
}

// The area is half open: its left and top edges take presses and show the crosshair, its right
// and bottom edges do not; a release adds nothing.
TEST_F(MainMenuTest, TheDecalAreaIsHalfOpen)
{
    ref_ptr<MainMenu> menu = LoadWithDecals();
    const struct {
        float x, y;
        bool inside;
    } points[] = {{100, 450, true}, {200, 400, true}, {kRectRight, 450, false}, {200, kRectBottom, false},
                  {99, 450, false}, {299, 499, true}};
    for (const auto& p : points) {
        // Each point starts without decals, so the count after its press is 1 or 0 and not a sum.
        menu->ClearDecals();
        Press(*menu, p.x, p.y);
        EXPECT_EQ(LiveDecals(*menu), p.inside ? 1 : 0) << p.x << " " << p.y;
        // The press is given its point, but GetCursor takes no position. It learns the place from
        // the host's mouse, which is why the point is set there as well.
        host.mouseX = int(p.x);
        host.mouseY = int(p.y);
        EXPECT_EQ(menu->GetCursor() != nullptr, p.inside) << p.x << " " << p.y;
    }
    menu->ClearDecals();
    // The point lies inside the area, so it is the missing press and not the place that leaves no
    // decal.
    menu->OnLeftButton(0, {150, 450});
    EXPECT_EQ(LiveDecals(*menu), 0) << "a release";
}

TEST_F(MainMenuTest, DecalsFadeInTheirLastSecondsAndEndAtTheirTime)
{
    {
        // Equal ends of the range make the life exactly 2 seconds instead of a random one, which
        // gives the colours below fixed values.
        ref_ptr<MainMenu> menu = LoadWithDecals({{"decalTimeRange", "2 2"}});
        Press(*menu, 150, 450);
        EXPECT_EQ(DrawnDecals(*menu), std::vector<uint32_t>{0xFFFFFFFFu});
        Tick(*menu, 1.5f);
        // After 1.5 of 2 seconds 0.5 are left of a fade of 1, so the alpha is 0.5 x 255 = 127.5,
        // cut to 0x7F. The colour part stays white.
        EXPECT_EQ(DrawnDecals(*menu), std::vector<uint32_t>{0x7FFFFFFFu}) << "half a second of its fading second";
        // 2 - 1.5 - 0.6 is below 0, which frees the slot.
        Tick(*menu, 0.6f);
        EXPECT_EQ(LiveDecals(*menu), 0);
        EXPECT_TRUE(DrawnDecals(*menu).empty());
    }
    {
        ref_ptr<MainMenu> menu = LoadWithDecals({{"decalTimeRange", "2 2"}, {"decalFadeTime", "0"}});
        Press(*menu, 150, 450);
        Tick(*menu, 1.5f);
        EXPECT_EQ(DrawnDecals(*menu), std::vector<uint32_t>{0xFFFFFFFFu}) << "no fade time: opaque all its life";
        // 0.05 seconds remain. With a fade time of 0 even this short rest is drawn at full alpha.
        Tick(*menu, 0.45f);
        EXPECT_EQ(DrawnDecals(*menu), std::vector<uint32_t>{0xFFFFFFFFu}) << "its last instant, no fading";
    }
    {
        ref_ptr<MainMenu> menu = LoadWithDecals({{"decalTimeRange", "0 0"}});
        Press(*menu, 150, 450);
        // A time left of 0 still counts as live, so the decal is drawn once with alpha 0 and goes
        // when a tick takes the time below 0.
        EXPECT_EQ(DrawnDecals(*menu), std::vector<uint32_t>{0x00FFFFFFu}) << "no life: drawn transparent";
        Tick(*menu, 0.04f);
        EXPECT_TRUE(DrawnDecals(*menu).empty()) << "gone at the next tick";
    }
}

TEST_F(MainMenuTest, AttachingAndDetachingClearTheDecalsAndMoveTheFocus)
{
    ref_ptr<MainMenu> menu = LoadWithDecals();
    // Attaching gives the menu the focus as well as clearing its decals; detaching gives the focus
    // up again.
    station.AddChild(menu.get());
    EXPECT_EQ(station.GetFocus(), menu.get());
    Press(*menu, 150, 450);
    station.DetachChild(menu.get());
    EXPECT_NE(station.GetFocus(), menu.get());
    EXPECT_EQ(LiveDecals(*menu), 1) << "detaching keeps them";
    station.AddChild(menu.get());
    EXPECT_EQ(LiveDecals(*menu), 0) << "attaching clears them";
    station.DetachChild(menu.get());
}

// The exit request asks only while the menu is on screen; only a yes hides it and posts the quit.
TEST_F(MainMenuTest, TheExitRequestAsksAndOnlyAYesQuits)
{
    ref_ptr<MainMenu> menu = LoadWithDecals();
    menu->OnInterfaceEvent({}, UIE_EXIT_APP);
    EXPECT_TRUE(ui->Take().empty()) << "not on screen";
    station.AddChild(menu.get());
    // The yes, answer 1, comes last, after the two answers that must leave the menu as it is.
    for (int answer : {3, 2, 1}) {
        ui->msgBoxAnswer = answer;
        // Events still waiting from before are dropped along with those already collected, so the
        // first event seen below belongs to this round.
        game.FlushEvents();
        game.events.clear();
        menu->OnInterfaceEvent({}, UIE_EXIT_APP);
        game.DispatchEvents();
        std::vector<std::string> expected = {"ShowMsgBox \"\" \"Quit?\" 2 0"};
        // 42 is the id the menu registered under: after a yes the menu hides itself, and the quit
        // goes out as an application event.
        if (answer == 1)
            expected.push_back("ShowWindow 42 0 0 0 0 0");
        EXPECT_EQ(ui->Take(), expected) << answer;
        const bool quit = !game.events.empty() && game.events.front().type == tkx::AE_QUIT;
        EXPECT_EQ(quit, answer == 1) << answer;
    }
    station.DetachChild(menu.get());
}

TEST_F(MainMenuTest, ButtonsShowTheirWindowsOverEverything)
{
    ref_ptr<MainMenu> menu = LoadWithDecals();
    // The menu is not attached to the station in this test. Button 203 asks its question all the
    // same, while the exit request is ignored in that state.
    const struct {
        int button;
        const char* call;
    } cases[] = {{200, "ShowWindow 43 1 1 1 0 0"}, {201, "ShowWindow 47 1 1 1 0 0"},
                 {202, "ShowWindow 4 1 1 1 0 0"}, {204, "ShowWindow 55 1 1 1 0 0"},
                 {206, "ShowWindow 5 1 1 1 0 0"}, {203, "ShowMsgBox \"\" \"Quit?\" 2 0"}};
    for (const auto& c : cases) {
        EXPECT_TRUE(menu->OnEvent(nullptr, c.button, WE_CLICK, nullptr));
        EXPECT_EQ(ui->Take(), std::vector<std::string>{c.call}) << c.button;
    }
    // An unknown button and a known one with another notification are both left unhandled, and
    // neither reaches the interface manager.
    EXPECT_FALSE(menu->OnEvent(nullptr, 299, WE_CLICK, nullptr));
    EXPECT_FALSE(menu->OnEvent(nullptr, 200, WE_CHANGED, nullptr));
    EXPECT_TRUE(ui->Take().empty());
}

// The multiplayer dialog is the interface manager's to open, on the application message 65693.
TEST_F(MainMenuTest, TheMultiplayerButtonPostsItsMessage)
{
    ref_ptr<MainMenu> menu = LoadWithDecals();
    // Empties the queue and the collected events, since the count below must be exactly 1.
    game.FlushEvents();
    game.events.clear();
    EXPECT_TRUE(menu->OnEvent(nullptr, MainMenu::kMultiplayerButton, WE_CLICK, nullptr));
    game.DispatchEvents();
    EXPECT_TRUE(ui->Take().empty()) << "no window shown by the menu itself";
    ASSERT_EQ(game.events.size(), 1u);
    EXPECT_EQ(game.events.front().type, 65693);
}

TEST_F(MainMenuTest, TheProfileLabelFollowsEveryProfileChange)
{
    test::ProfileGameLogic logic;
    ref_ptr<MainMenu> menu = LoadWithDecals();
    // The label belongs to the menu; the pointer is good as long as the menu is held.
    auto* label = dynamic_cast<Wnd*>(menu->FindChild("curProfile"));
    menu->OnInterfaceEvent({}, UIE_PROFILE_CHANGED);
    // Without a profile the whole caption is empty, the word Player included.
    EXPECT_STREQ(label->GetCaption().c_str(), "") << "no profile";
    for (const char* name : {"alpha", "beta"}) {
        logic.SelectNewProfile(name);
        menu->OnInterfaceEvent({}, UIE_PROFILE_CHANGED);
        // The caption is built from the Player string, the curProfileColor attribute behind an @,
        // and the name. The second name shows that the text is replaced and not appended.
        EXPECT_EQ(std::string(label->GetCaption().c_str()), std::string("Player: @ffffd040") + name);
    }
}

TEST_F(MainMenuTest, EveryKeyStaysInTheMenu)
{
    ref_ptr<MainMenu> menu = LoadWithDecals();
    // Presses and releases alike are answered with true, whatever the key, so none is passed on as
    // unhandled.
    for (int key : {1, 28, 45, 57, 200})
        for (bool down : {true, false})
            EXPECT_TRUE(menu->OnKey(key, key, down)) << key;
}

}  // namespace mainmenutest
