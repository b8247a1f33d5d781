// The game's interface manager without the application: its event tables, the impulse filter,
// the level cycle over resource lists of the test's own, its reactions to interface events,
// the interface part of a saved game, the resource lists' items and the message box.
#include "Core/console/IConsole.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/EngineConsole.h"
#include "Engine/impulses/ImpulseRecord.h"
#include "Engine/ui/ModalWnd.h"
#include "Game/GameNames.h"
#include "Game/UiManager/BrakkUiManager.h"
#include "Game/UiManager/ResourceInfo.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/uiWindows/MiscWindows/GameMenuWnd.h"
#include "support/CVarOverride.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/ProfileGameLogic.h"
#include "support/game/RecordingNetwork.h"
#include "support/game/ScriptedMsgBox.h"
#include "tests/Engine/ui/UiHostDouble.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace brakkuimanagertest {

// Records the events it gets.
class Panel : public Wnd {
public:
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    // The answer stays true, so a Panel does not make a delivery fail; the tests read the recorded
    // numbers in their order of arrival.
    bool OnInterfaceEvent(const UiEventParam&, int event) override
    {
        events.push_back(event);
        return true;
    }
    // The attribute's name carries the registry id: the window under id 3 writes panel3="1" into
    // the GUI node. The attribute is written even when saves is false, so a test can make the save
    // fail without changing what is written.
    bool WriteStateToXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode* gui) override
    {
        gui->SetAttribute(("panel" + std::to_string(GetRegistryId())).c_str(), "1");
        return saves;
    }
    std::vector<int> events;
    bool saves = true;
};
// This name is the one the test lists give in their class attribute, and the factory beside it
// makes the window for such an item.
tkx::Class Panel::s_class = {"RegistryTestPanel", sizeof(Panel), tkx::CreateInstanceOf<Panel>, &Wnd::StaticClass};

// The manager reading the test's resource lists, on a level of the test's name.
class TestManager final : public BrakkUiManager {
public:
    // The base reads first and the test's paths are written afterwards, so that they are the
    // values left in the variables when the lists are loaded.
    void ReadConfig() override
    {
        BrakkUiManager::ReadConfig();
        const std::map<std::string, tkx::CVar*> variables = {
            {"pathToUiWindows", &m_pathToUiWindows},
            {"pathToUiStrings", &m_pathToUiStrings},
            {"pathToUiIcons", &m_pathToUiIcons}};
        // A key of lists has to be one of the three names above, since at() throws on an unknown
        // one. A name absent from lists keeps the value the base gave it.
        for (const auto& [name, path] : lists)
            variables.at(name)->SetFromString(path.c_str(), true);
    }
    CStr GetLoadedLevelName() override { return CStr(level.c_str()); }
    std::map<std::string, std::string> lists;
    std::string level = "demo";
};

// Wires the manager to a station and loop host double. A test changes ui->lists before it calls
// Init, because the paths are taken over in ReadConfig.
class BrakkUiManagerTest : public ::testing::Test {
protected:
    BrakkUiManagerTest()
    {
        host.station = &station;
        // The kernel outlives a single test, so the class may already be there from an earlier one
        // and is registered just when it is not found.
        if (!tkx::g_Kernel->FindClass(Panel::StaticClass()->m_name))
            tkx::g_Kernel->RegisterClass(Panel::StaticClass());
        // Three empty but well-formed lists, so that Init succeeds in tests that do not care about
        // resources. A test replaces the entry it wants to examine.
        ui->lists = {{"pathToUiWindows", List("windows.xml", "")},
                     {"pathToUiStrings", List("strings.xml", "")},
                     {"pathToUiIcons", List("icons.xml", "")}};
    }
    ~BrakkUiManagerTest() override
    {
        // The manager goes first, while the station its windows are attached to still works; Done
        // then shuts the station down.
        ui.reset();
        station.Done();
    }

    // A resource list of the items.
    std::string List(const std::string& name, const std::string& items)
    {
        // Returns the path of the written file, ready to be put into ui->lists. Calling it again
        // with windows.xml puts the new items in place of the empty default.
        return folder.Write(name, "<GuiResourceInfo>" + items + "</GuiResourceInfo>");
    }
    Panel* Window(int id)
    {
        // The local reference ends with the method, so the returned pointer is good just as long
        // as the registry holds the window. The result is null for an id without a window or with
        // a window that is no Panel.
        ref_ptr<Wnd> window;
        ui->GetWindow(window, id);
        return dynamic_cast<Panel*>(window.get());
    }
    Panel* Add(int id)
    {
        // The registry's reference keeps the new window alive, so the returned pointer must not be
        // used after the window is removed unless the test holds a reference of its own.
        auto* panel = new Panel;
        ui->ReplaceWindow(panel, id, false, false);
        return panel;
    }
    static ModalWnd* Modal()
    {
        // The dialog is created but not registered; the caller hands it to ReplaceWindow under the
        // id that the tested code looks up.
        auto* modal = new ModalWnd;
        modal->Create(CStr("modal"), WS_VISIBLE, {0, 0, 10, 10}, 0);
        return modal;
    }
    void Message(int type, int first = 0, int second = 0)
    {
        // Goes in as an application message, so the number is looked up in the kind-2 map: type
        // 65696, for example, becomes event 58.
        tkx::ApplicationEvent event = uitest::LoopHost::Event(type, first, second);
        ui->OnAppMessage(&event);
    }
    int EventOf(int kind, int key)
    {
        // Answers -1 for a key without an entry. The mapped events start at 0, so 0 could not
        // serve as the sign for a missing one.
        const auto& map = ui->GetEventMap(kind);
        const auto found = map.find(key);
        return found == map.end() ? -1 : found->second;
    }

    // The order of the members matters: the station takes the host's address, and destruction runs
    // backwards, so the list files outlast the manager that reads them.
    test::TempFolder folder;
    uitest::LoopHost host;
    uitest::Station station {&host};
    ref_ptr<TestManager> ui {new TestManager};
};

TEST_F(BrakkUiManagerTest, ImpulsesAndMessagesMapToTheirEvents)
{
    // The maps are filled without Init, so this test needs neither the lists nor the registered
    // window classes.
    ui->InitEventMaps();
    // A driving impulse has no interface event and must stay unmapped.
    EXPECT_EQ(EventOf(1, IM_CAR_FIRE_0), -1);
    EXPECT_EQ(EventOf(1, IM_UI_TOGGLE_INTERFACE), UIE_UI_TOGGLE_INTERFACE);
    EXPECT_EQ(EventOf(1, IM_UIMP_JOIN_0 + 3), 22);
    EXPECT_EQ(EventOf(1, IM_EXIT_APP), 18);
    // The size closes the check: an entry added or lost shows here even if the probed keys still
    // match.
    EXPECT_EQ(ui->GetEventMap(1).size(), 27u);
    // The whole kind-2 map: message ranges and their first events.
    const std::vector<std::vector<int>> ranges = {
        {41, 41, 0},         {46, 46, 29},        {42, 42, 30},        {65653, 65653, 31},  {65657, 65661, 32},
        {65663, 65663, 37},  {65665, 65665, 38},  {65664, 65664, 39},  {65666, 65667, 40},  {65669, 65677, 43},
        {65644, 65645, 52},  {65684, 65684, 54},  {65681, 65683, 55},  {65696, 65697, 58},  {65685, 65691, 60},
        {65693, 65693, 67},  {65692, 65692, 68},  {65694, 65695, 69},  {65648, 65648, 71},  {66540, 66540, 72},
        {66537, 66539, 73},  {66541, 66548, 76},  {66551, 66551, 84},  {66553, 66553, 85},  {66555, 66557, 86},
        {66552, 66552, 89},  {66558, 66558, 90},  {66561, 66562, 91},  {66565, 66565, 93},  {66563, 66564, 94},
        {66566, 66568, 96},  {66569, 66569, 42},  {66571, 66576, 99},  {66583, 66584, 105},
    };
    size_t count = 0;
    // A range counts up on both sides. For {65657, 65661, 32} message 65657 gives 32 and 65661
    // gives 32 + 4 = 36. The neighbours 65663, 65665 and 65664 give 37, 38 and 39, which is why
    // they cannot be one range.
    for (const auto& range : ranges)
        for (int message = range[0]; message <= range[1]; ++message, ++count)
            EXPECT_EQ(EventOf(2, message), range[2] + message - range[0]) << message;
    // The rows add up to 79 messages, and an equal size proves that the map holds no message
    // outside them.
    EXPECT_EQ(ui->GetEventMap(2).size(), count);
    EXPECT_TRUE(ui->GetEventMap(0).empty());
}

TEST_F(BrakkUiManagerTest, StartUpSubscriptionsCoverWindowsThatDoNotExistYet)
{
    ASSERT_TRUE(ui->Init());
    int team = 0;
    // Subscribers are a set of ids, so count() adds 0 or 1 for an event and team ends as the
    // number of events the window is subscribed to.
    for (int event = 0; event <= UIE_REPLIES_RELOADED; ++event)
        team += int(ui->GetSubscribers(event).count(IW_WND_TEAM_FOR_JOIN));
    EXPECT_EQ(team, 15);
    // The total alone would not tell which events they are, so the join events are checked one by
    // one.
    for (int join = UIE_UIMP_JOIN_0; join <= UIE_UIMP_JOIN_SPECTATE; ++join)
        EXPECT_EQ(ui->GetSubscribers(join).count(IW_WND_TEAM_FOR_JOIN), 1u);
    // Subscriptions name ids and not windows: with empty lists no window was made, and the two ids
    // are there all the same.
    EXPECT_EQ(ui->GetSubscribers(UIE_APP_66558), (std::set<int>{50, 51}));
    EXPECT_TRUE(ui->Init()) << "classes are registered once per process";
}

TEST_F(BrakkUiManagerTest, ImpulsesAreSwallowedDuringFadesAndTakenWhileAModalIsShown)
{
    ASSERT_TRUE(ui->Init());
    // The interface is hidden after Init, so it has to be shown before shown windows and modal
    // runs can be tested.
    ui->ShowInterface(true, true);
    Panel* tips = Add(IW_KEY_TIPS);
    // The tips window is registered but not shown. Delivery goes by the subscription, so it gets
    // the two events anyway.
    ui->SubscribeWindow(IW_KEY_TIPS, {UIE_UI_HELP, UIE_UI_MENUBOOK});
    const tkx::ImpulseRecord pressed(IM_UI_HELP, true, 0, 0, 0, 0, 0);
    const tkx::ImpulseRecord released(IM_UI_HELP, false, 0, 0, 0, 0, 0);
    const tkx::ImpulseRecord menuReleased(IM_UI_MENUBOOK, false, 0, 0, 0, 0, 0);

    // False means that the impulse was not taken and is left for others, even though the window
    // was told of it. Three calls leave two events, because the release of the help key is
    // dropped.
    EXPECT_FALSE(ui->OnImpulse(&pressed, nullptr));
    EXPECT_FALSE(ui->OnImpulse(&released, nullptr));
    EXPECT_FALSE(ui->OnImpulse(&menuReleased, nullptr));
    EXPECT_EQ(tips->events, (std::vector<int>{UIE_UI_HELP, UIE_UI_MENUBOOK})) << "a release only for the menu book";

    Add(IW_WND_FADE_PANEL_BEFORE_NEXT_MAP);
    // Registering the panel is followed by showing it, as the filter is about a fade that is
    // running. The help press that was delivered above now adds nothing to the record.
    ui->ShowWindow(IW_WND_FADE_PANEL_BEFORE_NEXT_MAP, true, false, false, false, nullptr);
    EXPECT_FALSE(ui->OnImpulse(&pressed, nullptr));
    EXPECT_EQ(tips->events.size(), 2u) << "swallowed during the fade";
    // Hides the fade again, so that what happens under the modal is not mistaken for the fade's
    // swallowing.
    ui->ShowWindow(IW_WND_FADE_PANEL_BEFORE_NEXT_MAP, false, false, false, false, nullptr);

    auto* dialog = Modal();
    ui->ReplaceWindow(dialog, IW_OPTIONS, false, false);
    bool taken = false;
    // Showing a modal window does not return before its loop ends, so the impulse has to be sent
    // from inside a frame. Without EndModal in the first frame the loop would have no end.
    host.onFrame = [&](int, int frame) {
        if (frame == 0) {
            taken = ui->OnImpulse(&pressed, nullptr);
            dialog->EndModal(1);
        }
    };
    ui->ShowWindow(IW_OPTIONS, true, false, false, false, nullptr);
    // Here the impulse is taken, unlike during the fade, where it was dropped but reported as not
    // taken.
    EXPECT_TRUE(taken);
    EXPECT_EQ(tips->events.size(), 2u) << "no target under a modal: nothing dispatched";
}

TEST_F(BrakkUiManagerTest, TheLevelCycleLoadsItsResourcesAndRegistersTheGlobalsOnce)
{
    // One item for the first level, one without a load type and one for the start of each level.
    // The later checks show all three made by the first real level, and the clash of ids when a
    // level loads again.
    ui->lists["pathToUiWindows"] =
        List("windows.xml", R"(<Item class="RegistryTestPanel" id="IW_HUD" loadType="AT_FIRST_LEVEL_START"/>
                               <Item class="RegistryTestPanel" id="IW_RESULTS"/>
                               <Item class="RegistryTestPanel" id="IW_BRIEFING" loadType="AT_LEVEL_START"/>)");
    // The same path in both variables makes the current level the main menu; changing levFileName
    // further down turns it into a real level.
    test::CVarOverride menu(CVAR(mainMenuLevelName), "data\\maps\\MainMenu.ssl");
    test::CVarOverride level(CVAR(levFileName), "data\\maps\\MainMenu.ssl");
    ASSERT_TRUE(ui->Init());
    test::LogCapture log;
    ui->DispatchEvent(UIE_LEVEL_LOADED, 3, nullptr);
    EXPECT_TRUE(ui->GetWindowIds().empty()) << "the main menu loads nothing";
    EXPECT_FALSE(test::LoggedStartingWith(log, "Interface: errors while register script globals"));

    CVAR(levFileName).SetFromString("data\\maps\\demo.ssl", true);
    ui->DispatchEvent(UIE_LEVEL_LOADED, 3, nullptr);
    EXPECT_EQ(ui->GetWindowIds(), (std::vector<int>{IW_HUD, IW_BRIEFING, IW_RESULTS}));
    EXPECT_TRUE(test::Logged(log, "Interface: is loaded successfully"));
    // A global that cannot be registered is logged and does not stop the others: two names fail
    // here, and SavesManager is still found in the kernel.
    EXPECT_TRUE(test::Logged(log, "BrakkUiManager::GUI_RegisterScriptGlobals error - cannot register CinemaPanel"));
    EXPECT_TRUE(test::Logged(log, "BrakkUiManager::GUI_RegisterScriptGlobals error - cannot register HudTimer"));
    EXPECT_TRUE(tkx::g_Kernel->FindGlobalObject(CStr("SavesManager")) != nullptr);

    // The start event carries a pointer to an int that tells how the level began: with 2 the
    // interface stays hidden, with 0 it is shown.
    int fromSave = 2;
    ui->DispatchEvent(UIE_LEVEL_STARTED, 3, &fromSave);
    EXPECT_TRUE(ui->IsInterfaceHidden()) << "a saved game's start leaves the interface as loaded";
    int fromLevel = 0;
    ui->DispatchEvent(UIE_LEVEL_STARTED, 3, &fromLevel);
    EXPECT_FALSE(ui->IsInterfaceHidden());
    EXPECT_TRUE(Window(IW_HUD)->HasStateFlag(Wnd::kStateInitialised));

    // Leaving hides the interface. The windows stay registered, which is what the next load runs
    // into.
    ui->DispatchEvent(UIE_LEVEL_LEFT_KEEP_DATA, 3, nullptr);
    EXPECT_TRUE(ui->IsInterfaceHidden());
    // Takes the count of one error line before the second level. The line may stand in the log
    // from the first one, so its mere presence would prove nothing; an unchanged count shows that
    // the registration did not run again.
    const std::vector<std::string> before = log.texts();
    const auto registrations = std::count(before.begin(), before.end(),
                                          "BrakkUiManager::GUI_RegisterScriptGlobals error - cannot register Credits");
    ui->DispatchEvent(UIE_LEVEL_LOADED, 3, nullptr);
    EXPECT_TRUE(test::Logged(log, "Interface: fail to create window RegistryTestPanel - a window with specified Id "
                                  "already exists"))
        << "the second level loads its level windows again";
    const std::vector<std::string> texts = log.texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(),
                         "BrakkUiManager::GUI_RegisterScriptGlobals error - cannot register Credits"),
              registrations);
    // The globals live in the kernel, beyond this manager, so they are taken out here and the next
    // test does not find them.
    ui->GUI_UnregisterScriptGlobals();
    EXPECT_EQ(tkx::g_Kernel->FindGlobalObject(CStr("SavesManager")), nullptr);
}

TEST_F(BrakkUiManagerTest, ReactionsToInterfaceEvents)
{
    ASSERT_TRUE(ui->Init());
    ui->ShowInterface(true, true);
    Panel* hud = Add(IW_HUD);
    // The subscriptions make the HUD's record show both what is delivered and what is held back.
    ui->SubscribeWindow(IW_HUD, {UIE_QUEST_TAKEN, UIE_OBJECT_ADDED, UIE_OBJECT_KILLED, UIE_FRAME_SHOWN, UIE_FRAME});
    // Quest 12 is reported twice: the event goes out for each message, three in all, but the list
    // of taken quests holds 12 once.
    Message(66538, 12);
    Message(66538, 12);
    Message(66538, 14);
    EXPECT_EQ(ui->GetTakenQuests(), (std::vector<int>{12, 14}));
    // Both messages are mapped, to events 76 and 77, yet the HUD's record stays at the three quest
    // events.
    Message(66541, 5);
    Message(66542, 5);
    EXPECT_EQ(hud->events, (std::vector<int>{UIE_QUEST_TAKEN, UIE_QUEST_TAKEN, UIE_QUEST_TAKEN}));

    // The HUD is registered but not attached yet, so the last event of this update is the plain
    // frame event.
    ui->Update(0.04f);
    EXPECT_EQ(hud->events.back(), UIE_FRAME) << "112 only for attached windows";
    ui->ShowWindow(IW_HUD, true, false, false, false, nullptr);
    ui->Update(0.04f);
    // Just the last two entries are compared, as the record still holds the earlier events. For an
    // attached window the event for shown ones comes before the one for all.
    EXPECT_EQ(std::vector<int>(hud->events.end() - 2, hud->events.end()), (std::vector<int>{UIE_FRAME_SHOWN, UIE_FRAME}));

    // The HUD was opened above, which the return to colour depends on: the mode hides it and the
    // second message brings it back.
    Message(65688);
    EXPECT_TRUE(ui->IsBlackAndWhite());
    EXPECT_FALSE(ui->IsWindowOpen(IW_HUD)) << "black and white hides the HUD";
    Message(65689);
    EXPECT_TRUE(ui->IsWindowOpen(IW_HUD));

    // The death has to come before message 65696, since the same message opens another menu for a
    // living player.
    Message(66544, 1);
    EXPECT_TRUE(ui->IsPlayerDead());
    auto* menu = Modal();
    ui->ReplaceWindow(menu, IW_DEATH_MENU, false, false);
    // The message returns after the menu's run is over, so the first frame must end it.
    host.onFrame = [&](int, int frame) {
        if (frame == 0)
            menu->EndModal(1);
    };
    Message(65696);
    EXPECT_EQ(host.Count(UE_END_MODAL), 1u) << "the death menu ran";

    const tkx::ImpulseRecord toggle(IM_UI_TOGGLE_INTERFACE, true, 0, 0, 0, 0, 0);
    ui->OnImpulse(&toggle, nullptr);
    EXPECT_TRUE(ui->IsInterfaceHidden());
    // Two flags are set by the toggle: the interface is hidden, and it is remembered that the
    // player asked for it.
    EXPECT_TRUE(ui->IsInterfaceHiddenByUser());

    // The passage clears the death but keeps the quests; the full leave that follows clears the
    // quests and the windows too.
    ui->DispatchEvent(UIE_LEVEL_LEFT_KEEP_DATA, 3, nullptr);
    EXPECT_EQ(ui->GetTakenQuests(), (std::vector<int>{12, 14})) << "a passage keeps the level's data";
    EXPECT_FALSE(ui->IsPlayerDead());
    ui->DispatchEvent(UIE_LEVEL_LEFT, 3, nullptr);
    EXPECT_TRUE(ui->GetTakenQuests().empty());
    EXPECT_TRUE(ui->GetWindowIds().empty()) << "windows not made from the lists go with the level";
}

// The escape menu's restart and load would break a network game: there the game-menu key's 58
// runs the game menu at its multiplayer level instead.
TEST_F(BrakkUiManagerTest, ANetworkGamesMenuIsTheGameMenusMultiplayerLevel)
{
    test::RecordingNetworkClass networkClass;
    test::ProfileGameLogic logic;
    ASSERT_TRUE(ui->Init());
    ui->ShowInterface(true, true);
    ref_ptr<GameMenuWnd> menu(new GameMenuWnd);
    // The game menu is registered under IW_WND_CREDITS, the 23 that begins the expected text.
    ui->ReplaceWindow(menu.get(), IW_WND_CREDITS, false, false);
    // The escape menu is present as well, so choosing it wrongly would show in runs as its bare id
    // and not as a missing window.
    ui->ReplaceWindow(Modal(), IW_ESC_MENU, false, false);
    std::vector<std::string> runs;
    host.onFrame = [&](int, int frame) {
        // Looks at the window that is really on top and not at a fixed one, so the record tells
        // which menu the manager chose. A game menu adds the caption of its current level.
        auto* top = dynamic_cast<ModalWnd*>(station.GetTopModal());
        if (frame != 0 || !top)
            return;
        const auto* shown = dynamic_cast<GameMenuWnd*>(top);
        runs.push_back(std::to_string(top->GetRegistryId()) + (shown ? " " + std::string(shown->GetCurrentMenu()->caption.c_str()) : ""));
        top->EndModal(1);
    };
    // The mode is set for this one message and put back before the check, so the rest of the test
    // runs without a network game.
    test::Network().mode = ai::CLIENT_GAME;
    Message(65696);
    test::Network().mode = ai::NO_NETWORK_GAME;
    EXPECT_EQ(runs, std::vector<std::string>{"23 Multiplayer"}) << "and not the escape menu";
}

// An overlay that registers itself when it is made, as the game's overlays do.
class SelfRegistering : public Wnd {
public:
    // The kernel's factory calls this constructor without arguments, so the manager has to come
    // through the static pointer. With a null pointer the window is made without registering.
    SelfRegistering()
    {
        if (manager)
            manager->ReplaceWindow(this, kOverlayId, false, false);
    }
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    // Differs from the list item's IW_HUD on purpose: the window puts itself under 40 before the
    // loader can use the item's id.
    static constexpr int kOverlayId = 40;
    static inline BrakkUiManager* manager = nullptr;
};
tkx::Class SelfRegistering::s_class = {"RegistryTestOverlay", sizeof(SelfRegistering),
                                       tkx::CreateInstanceOf<SelfRegistering>, &Wnd::StaticClass};

TEST_F(BrakkUiManagerTest, AWindowWhoseDialogFailsLeavesTheRegistryEvenWhenItRegisteredItself)
{
    if (!tkx::g_Kernel->FindClass(SelfRegistering::s_class.m_name))
        tkx::g_Kernel->RegisterClass(&SelfRegistering::s_class);
    SelfRegistering::manager = ui.get();
    // The class can be made but its dialog file does not exist, so the failure comes after the
    // constructor has already registered the window.
    ui->lists["pathToUiWindows"] = List(
        "windows.xml", R"(<Item class="RegistryTestOverlay" id="IW_HUD" file="missing.xml" loadType="AT_APP_START"/>)");
    test::LogCapture log;
    EXPECT_FALSE(ui->Init());
    // Cleared as soon as Init is over, so that no later overlay reaches for a manager that is
    // gone.
    SelfRegistering::manager = nullptr;
    // Neither 40 nor the item's id may be left: the loader has to undo a registration it did not
    // make itself.
    EXPECT_TRUE(ui->GetWindowIds().empty());
    EXPECT_TRUE(ui->GetSubscribers(UIE_FRAME_SHOWN).count(SelfRegistering::kOverlayId) == 0);
    EXPECT_TRUE(test::Logged(log, "Interface: fail to load window RegistryTestOverlay from file missing.xml"));
}

TEST_F(BrakkUiManagerTest, TheInterfacePartOfASavedGame)
{
    ASSERT_TRUE(ui->Init());
    Add(9);
    // Two windows are registered, and later one of them fails; that alone has to turn the whole
    // result to false.
    Panel* failing = Add(3);
    ref_ptr<tkx::cmn::XmlFile> file(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<tkx::cmn::XmlNode> root(file->CreateNode(tkx::cmn::XML_ELEMENT, "Save"));
    file->AppendChild(root.get());
    test::LogCapture log;
    ASSERT_TRUE(ui->SaveGui(file.get(), root.get()));
    // An empty node serves as a holder that FirstChild points at the element it finds.
    ref_ptr<tkx::cmn::XmlNode> gui(file->CreateNode(tkx::cmn::XML_EMPTY));
    ASSERT_TRUE(root->FirstChild(gui.get(), "GUI"));
    EXPECT_STREQ(gui->GetAttribute("isHidden"), "1");
    ref_ptr<tkx::cmn::XmlNode> child(file->CreateNode(tkx::cmn::XML_EMPTY));
    std::vector<std::string> children;
    // The same node is the cursor and the target: NextSibling starts from the child it stands on
    // and moves it to the next one.
    for (bool found = gui->FirstChild(child.get()); found; found = child->NextSibling(child.get()))
        children.push_back(child->GetValue());
    EXPECT_EQ(children, (std::vector<std::string>{"LevelInfoManager", "NavPointManager", "QuestInfoManager"}));
    EXPECT_STREQ(gui->GetAttribute("panel3"), "1");
    failing->saves = false;
    EXPECT_FALSE(ui->SaveGui(file.get(), root.get()));
    EXPECT_TRUE(test::Logged(log, "Interface: was saved with errors"));

    // A shortened save with one manager and no attributes, to show that missing parts do not make
    // loading fail.
    const std::string saved = folder.Write("gui.xml", R"(<Save><GUI><LevelInfoManager><VisibilityMaps/></LevelInfoManager></GUI></Save>)");
    CStr error;
    ref_ptr<tkx::cmn::XmlFile> read(tkx::cmn::ReadXmlFile(saved.c_str(), &error));
    ref_ptr<tkx::cmn::XmlNode> save(read->CreateNode(tkx::cmn::XML_EMPTY));
    ASSERT_TRUE(read->FirstChild(save.get(), "Save"));
    // The hidden state is checked before loading, so that the shown state afterwards must come
    // from LoadGui.
    EXPECT_TRUE(ui->IsInterfaceHidden());
    EXPECT_TRUE(ui->LoadGui(read.get(), save.get())) << "no NavPointManager, no isHidden";
    EXPECT_FALSE(ui->IsInterfaceHidden()) << "a GUI without isHidden reads as shown";
}

TEST_F(BrakkUiManagerTest, BadItemsOfTheListsAreDroppedWithTheirLines)
{
    const std::string strings = folder.Write("ui_test.xml", R"(<resource><string id="t" value="Text"/></resource>)");
    ui->lists["pathToUiStrings"] = List("strings.xml", "<Item file=\"" + strings + "\" loadType=\"AT_APP_START\"/>");
    ui->lists["pathToUiIcons"] =
        List("icons.xml", R"(<Item file="a.xml" loadType="AT_APP_START" level="demo"/>
                             <Item file="b.xml" loadType="AT_LEVEL_START"/>)");
    // In order: a good item, the same id again, an unknown id, an unknown load type, an unknown
    // class and a window made on demand. After Init just the first has a window.
    ui->lists["pathToUiWindows"] =
        List("windows.xml", R"(<Item class="RegistryTestPanel" id="IW_HUD" loadType="AT_APP_START"/>
                               <Item class="RegistryTestPanel" id="IW_HUD" loadType="AT_APP_START"/>
                               <Item class="RegistryTestPanel" id="IW_NO_SUCH" loadType="AT_APP_START"/>
                               <Item class="RegistryTestPanel" id="IW_GARAGE" loadType="AT_SOMETIME"/>
                               <Item class="NoSuchClass" id="IW_RESULTS" loadType="AT_APP_START"/>
                               <Item class="RegistryTestPanel" id="IW_CREDITS" loadType="BY_DEMAND"/>)");
    test::LogCapture log;
    // Init reports the errors but keeps what was good: the HUD is made and initialised, and the
    // string t can be read.
    EXPECT_FALSE(ui->Init());
    EXPECT_EQ(ui->GetWindowIds(), std::vector<int>{IW_HUD}) << "a window item without file";
    EXPECT_TRUE(Window(IW_HUD)->HasStateFlag(Wnd::kStateInitialised));
    // A window loaded at the application's start is resident.
    EXPECT_TRUE(Window(IW_HUD)->HasStateFlag(Wnd::kStateResident));
    EXPECT_TRUE(test::Logged(log, "Interface: fail to create window RegistryTestPanel - a window with specified Id "
                                  "already exists"));
    for (const char* list : {"icons.xml", "windows.xml"})
        EXPECT_TRUE(test::Logged(log, "Interface: resource infos loaded with errors from file " +
                                          (folder.path() / list).string()));
    EXPECT_EQ(station.GetStringValue(CStr("t")), CStr("Text"));
    // The on-demand item survived the reading and can be made now. The garage's item was dropped
    // for its load type, so there is nothing to make that window from.
    EXPECT_TRUE(ui->CreateWindowById(IW_CREDITS));
    EXPECT_FALSE(ui->CreateWindowById(IW_GARAGE));
    std::vector<std::unique_ptr<ResourceInfo>> items;
    EXPECT_FALSE(ui->ReadResourceInfoFile(CStr(ui->lists["pathToUiWindows"].c_str()), items, "WindowResourceInfo"));
    EXPECT_TRUE(items.empty()) << "refused while initialised";
}

TEST_F(BrakkUiManagerTest, AMissingListLogsTheReadersError)
{
    // Just the icon list is missing; the other two are the empty defaults, so the failure of Init
    // comes from this one.
    ui->lists["pathToUiIcons"] = (folder.path() / "missing.xml").string();
    test::LogCapture log;
    EXPECT_FALSE(ui->Init());
    // Compares the start of the line and leaves the rest of the reader's message open.
    EXPECT_TRUE(test::LoggedStartingWith(log, "Interface: error - cannot load " + ui->lists["pathToUiIcons"] +
                                                  " err: ReadXmlFile: Cannot open file "));
    EXPECT_TRUE(test::Logged(log, "BrakkUiManager: was inited with errors"));
}

TEST_F(BrakkUiManagerTest, TheMessageBoxAnswersFromItsWindowOrThreeWithoutATemplate)
{
    ASSERT_TRUE(ui->Init());
    EXPECT_EQ(ui->ShowMsgBox(CStr("title"), CStr("text"), 2, false), 3) << "no template box among the windows";
    EXPECT_TRUE(ui->GetWindowIds().empty());

    // From here a box template is registered whose run answers kAnswerNo, so the same call as
    // above no longer falls back to 3.
    const test::ScriptedMsgBox::Registered box(ModalWnd::kAnswerNo);
    EXPECT_EQ(ui->ShowMsgBox(CStr("title"), CStr("text"), 2, false), ModalWnd::kAnswerNo);
    ui->ShowInterface(true, true);
    auto* modal = Modal();
    ui->ReplaceWindow(modal, IW_OPTIONS, false, false);
    // A start value that is neither the scripted answer nor the fallback, so a box that never ran
    // would be noticed.
    int inner = -5;
    // The host calls this for nested loops too. The test on depth 1 keeps the box, which runs at
    // depth 2, from opening another box.
    host.onFrame = [&](int depth, int frame) {
        if (depth == 1 && frame == 0) {
            inner = ui->ShowMsgBox(CStr("title"), CStr("over a modal"), 2, false);
            modal->EndModal(1);
        }
    };
    ui->ShowWindow(IW_OPTIONS, true, false, false, false, nullptr);
    EXPECT_EQ(inner, ModalWnd::kAnswerNo) << "shown over the running modal";
    // The boxes are gone from the registry after their answers, and the dialog registered by the
    // test remains.
    EXPECT_TRUE(ui->GetWindowIds() == std::vector<int>{IW_OPTIONS});
}

// The level's clearing destroys the box's entry and ends its run before the box ends itself:
// the service leaves the registry alone and its reference goes last.
TEST_F(BrakkUiManagerTest, ABoxWhoseRunTheRegistryEndedIsReleasedOnce)
{
    ASSERT_TRUE(ui->Init());
    ui->ShowInterface(true, true);
    const test::ScriptedMsgBox::Registered box(ModalWnd::kAnswerOk);
    // No other modal runs here, so depth 1 is the box's own loop and Clear removes the box while
    // it is running.
    host.onFrame = [&](int depth, int frame) {
        if (depth == 1 && frame == 0)
            ui->Clear(false);
    };
    EXPECT_EQ(ui->ShowMsgBox(CStr(), CStr("cleared meanwhile"), 1, false), ModalWnd::kAnswerOk)
        << "the box's own end came first";
    host.onFrame = nullptr;
    EXPECT_TRUE(ui->GetWindowIds().empty());
    // Zero living boxes show that the service's reference was the last one and was given back.
    EXPECT_EQ(MsgBox::GetInstanceCount(), 0);
}

}  // namespace brakkuimanagertest
