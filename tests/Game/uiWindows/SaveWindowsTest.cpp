// The save and load windows over their dialogs of the game's data, inside the game application
// with the recording interface manager, a profile in the test's folder and three saves the saves
// manager wrote there (the application's own state recorded by a double): the sort orders and the
// sort buttons, the new-save entry, the keys, a long name, a replaced screenshot, saving with its
// questions, deleting, and the time format.
#include "Core/cvar/EngineConfig.h"
#include "Core/ref_ptr.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/DialogFile.h"
#include "Engine/ui/EditWnd.h"
#include "Engine/ui/ImageWnd.h"
#include "Engine/ui/UiEventParam.h"
#include "Game/GameFixture.h"
#include "Game/GameNames.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiMisc/SavesManager.h"
#include "Game/uiWindows/MiscWindows/LoadWnd.h"
#include "Game/uiWindows/MiscWindows/SaveList.h"
#include "Game/uiWindows/MiscWindows/SaveTime.h"
#include "Game/uiWindows/MiscWindows/SaveWnd.h"
#include "Game/uiWindows/ProfileParams.h"
#include "GameLogic/Profile.h"
#include "Engine/level/Level.h"
#include "Engine/world/World.h"
#include "GameLogic/GameLogic.h"
#include "dxrender9/CDevice.h"
#include "support/ProfileGameLogic.h"
#include "support/CVarOverride.h"
#include "support/RepositoryFile.h"
#include "support/d3d9gl/RecordingDevice.h"
#include "support/ui/UiDoubles.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace savewindowstest {

namespace fs = std::filesystem;

// Key codes the tests hand to OnKey for moving the selection.
constexpr int kUp = 27, kDown = 28;
// The level played: without its description its name is the new save's proposed name.
constexpr const char* kLevel = "demo";

// The saves manager with the application's own save and load recorded.
class RecordingSaves final : public SavesManager {
public:
    // Returning true lets the manager carry on as after a successful save, so its information file
    // and folder are still handled by the real code. Only the folder given for the application's
    // state is noted.
    bool SaveApplicationState(const CStr& mapsFolder, bool) override
    {
        saved.push_back(mapsFolder.c_str());
        return true;
    }
    bool LoadApplicationState(const CStr& mapsFolder) override
    {
        // One entry per load, in order of the calls, so a test can check both how many there were
        // and which folder was asked for.
        loaded.push_back(mapsFolder.c_str());
        return true;
    }
    std::vector<std::string> saved, loaded;
};

// The three saves: folder, name and the minutes ago of their information files.
struct Save {
    // Folder name under the profile's saves folder. The folder tells saves apart, as two of them
    // may carry the same name.
    const char* folder;
    const char* name;
    int minutesAgo;
};
// The three fields give three different orders: by age Alpha, Charlie, bravo; by name Alpha,
// bravo, Charlie; by folder bravo, Alpha, Charlie. The small "b" also shows that sorting by name
// ignores case, since a plain byte comparison would put bravo last.
constexpr Save kSaves[] = {{"00000000", "bravo", 30}, {"00000001", "Alpha", 10}, {"00000002", "Charlie", 20}};

// Fixture for the load and save windows. The saves manager writes real files into the test's
// folder, and the windows read them when they are attached. What the windows post waits in the
// host until DeliverPosted, so a test that changes the selection delivers before it looks at the
// buttons or acts on the new entry. Calls to the interface manager are only recorded, so a window
// that closes itself stays attached and usable until the test detaches it.
class SaveWindowsTest : public gametest::GameTest {
protected:
    SaveWindowsTest()
    {
        EXPECT_TRUE(StartMedia());
        // The kernel may hold these two classes from an earlier test. They are looked up first and
        // registered before any dialog is read.
        for (tkx::Class* cl : {SaveList::StaticClass(), SaveButton::StaticClass()})
            if (!tkx::g_Kernel->FindClass(cl->m_name))
                tkx::g_Kernel->RegisterClass(cl);
        // Posted events go to the station when the host delivers them.
        host.sendTo = &station;
        station.SetGfx(&gfx);
        station.InitDefaultStrings();
        EXPECT_TRUE(station.Create(CStr(test::RepositoryFile("data/if/strings/ui_profiles_saves.xml").c_str())));
        gfx.charWidth = 10;
        // With 10 per character, a line height of 20 and wrapping on, a long save name takes
        // several lines, and the height of its entry can be compared with the others.
        gfx.textExtent = {0, 20};
        gfx.wrapAtWidth = true;
        gfx.wrapLines = true;
        logic.SelectNewProfile("tester");
        // Saving needs a world. Its level gets the name that the new-save entry then proposes.
        game.UseWorld(true);
        game.GetWorldHolder()->GetWorld()->GetLevel().m_levelName = kLevel;
        logic.logic->SetWorld(game.GetWorldHolder()->GetWorld());
        // The fixture's own reference to the manager created with new below. The destructor gives
        // it back through Release.
        saves->AddRef();
        ui->saves = saves;
        // Comes after the profile, the world and the manager are in place, because each save is
        // written through all of them.
        for (const Save& save : kSaves)
            MakeSave(save);
        // Making the three saves went through the recording manager too. Their entries are dropped
        // so that the tests count from zero.
        saves->saved.clear();
        ui->Take();
    }
    // Taken down in the reverse direction: the windows are detached and released first, then the
    // manager they read from, then the game logic's pointer to the world, and the media last.
    ~SaveWindowsTest() override
    {
        for (Wnd* window : {static_cast<Wnd*>(load.get()), static_cast<Wnd*>(saveWnd.get())})
            if (window && window->GetParent())
                station.DetachChild(window);
        load = nullptr;
        saveWnd = nullptr;
        ui->saves = nullptr;
        saves->Release();
        logic.logic->SetWorld(nullptr);
        game.DoneMedia();
    }

    fs::path SaveFolder(const char* folderName) const
    {
        return folder.path() / "data/profiles/tester/saves" / folderName;
    }
    // A save by the manager, its information file dated minutesAgo back; the list re-read.
    void MakeSave(const Save& save)
    {
        // Passes if either SaveGame reports success or the information file is there. The file is
        // needed next, since setting the time of a missing file throws. ASSERT leaves only this
        // function, not the test that called it.
        ASSERT_TRUE(saves->SaveGame(CStr(), CStr(save.name), CStr(save.folder), true) ||
                    fs::exists(SaveFolder(save.folder) / "SaveInfo.xml"));
        fs::last_write_time(SaveFolder(save.folder) / "SaveInfo.xml",
                            fs::file_time_type::clock::now() - std::chrono::minutes(save.minutesAgo));
        // Read again after the date was changed. Without this the manager would keep the time at
        // which the file was written, and sorting by age would not follow minutesAgo.
        saves->LoadInfos();
    }
    // Builds a window, initialises it under its id and attaches it, which fills its list from the
    // saves and the profile's sort parameters. Delivering the posted events then lets the window
    // react to its first selection before the test looks at it.
    template <class T> ref_ptr<T> Show(const char* file, int id)
    {
        ref_ptr<T> window(new T);
        EXPECT_TRUE(LoadExistingDialog(window.get(), CStr(test::RepositoryFile(std::string("data/if/dialogs/") + file).c_str())));
        window->SetRegistryId(id);
        EXPECT_TRUE(window->Init()) << file;
        station.AddChild(window.get());
        host.DeliverPosted();
        return window;
    }
    LoadWnd& ShowLoad() { return *(load = Show<LoadWnd>("load.xml", IW_WND_LOAD)); }
    SaveWnd& ShowSave() { return *(saveWnd = Show<SaveWnd>("save.xml", IW_WND_SAVE)); }
    // The names in the order shown. For the save window this includes the new-save entry at index
    // 0.
    static std::vector<std::string> Names(const LSWnd& window)
    {
        std::vector<std::string> names;
        const SaveList* list = window.GetSaveList();
        for (int i = 0; i < list->GetCount(); ++i)
            names.push_back(list->GetEntry(i)->GetSaveName().c_str());
        return names;
    }
    template <class T> static T* Control(Wnd& window, const char* name) { return dynamic_cast<T*>(window.FindChild(name)); }
    // The profile's parameter change as the interface manager delivers it.
    static void ParamChanged(LSWnd& window, int index)
    {
        // The event lives on this function's stack and the parameter only points to it, so it is
        // valid just for the duration of the call. The first payload number is the id of the
        // changed parameter.
        tkx::ApplicationEvent event;
        event.m_type = ai::AE_PROFILE_PARAM_CHANGED;
        event.m_payload.i[0] = index;
        UiEventParam param;
        param.message = &event;
        window.OnInterfaceEvent(param, UIE_APP_66574);
    }
    // Gives -1 when the profile has no such parameter. A current profile must exist, which the
    // fixture sees to.
    static int Param(int id)
    {
        tkx::AIParam value;
        return ai::GetCurrentProfile()->GetParam(id, value) ? value.AsInt() : -1;
    }
    // Changes only the profile. A window on show learns of it through ParamChanged, which the test
    // calls itself.
    static void SetParam(int id, int value) { ai::GetCurrentProfile()->SetParam(id, tkx::AIParam(value)); }
    void TypeName(SaveWnd& window, const char* name)
    {
        Control<EditWnd>(window, "editSaveName")->SetCaption(CStr(name));
    }
    // The windows shown and hidden and the boxes asked since the last call.
    std::vector<std::string> Shown()
    {
        std::vector<std::string> calls;
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        for (const std::string& call : ui->Take())
            if (call.rfind("ShowWindow", 0) == 0 || call.rfind("ShowMsgBox", 0) == 0)
                calls.push_back(call);
        return calls;
    }
    static std::string Box(const std::string& text, int buttons)
    {
        return "ShowMsgBox \"\" \"" + text + "\" " + std::to_string(buttons) + " 0";
    }

    // The windows are declared after the station, and the station after the host and the graphics
    // it points to, so destruction runs from the windows down.
    test::ProfileGameLogic logic;
    dlgtest::HostDouble host;
    dlgtest::GfxDouble gfx;
    dlgtest::TestStation station{&host};
    RecordingSaves* saves = new RecordingSaves;
    ref_ptr<LoadWnd> load;
    ref_ptr<SaveWnd> saveWnd;
};

TEST_F(SaveWindowsTest, TheSortOrders)
{
    // Descending by time means the newest first. The key 7 is neither time nor name, and the
    // entries then stay in the order of their folders.
    const struct {
        int key, descending;
        std::vector<std::string> names;
    } cases[] = {
        {SaveList::kSortByTime, SaveList::kDescending, {"Alpha", "Charlie", "bravo"}},
        {SaveList::kSortByTime, SaveList::kAscending, {"bravo", "Charlie", "Alpha"}},
        {SaveList::kSortByName, SaveList::kDescending, {"Charlie", "bravo", "Alpha"}},
        {SaveList::kSortByName, SaveList::kAscending, {"Alpha", "bravo", "Charlie"}},
        {7, SaveList::kAscending, {"bravo", "Alpha", "Charlie"}},  // folder order
    };
    for (const auto& c : cases) {
        // Both parameters are set while no window is attached, so this covers the order taken at
        // showing. The change while shown is the next test's subject.
        SetParam(kProfileParamSaveSortKey, c.key);
        SetParam(kProfileParamSaveSortDescending, c.descending);
        LoadWnd& window = ShowLoad();
        EXPECT_EQ(Names(window), c.names) << "key " << c.key << " descending " << c.descending << " on showing";
        station.DetachChild(&window);
        SaveWnd& withNew = ShowSave();
        // The new-save entry bears the level's name and stays on top for every key and direction.
        // It takes no part in the sorting.
        std::vector<std::string> expected{kLevel};
        expected.insert(expected.end(), c.names.begin(), c.names.end());
        EXPECT_EQ(Names(withNew), expected) << "the new-save entry first, key " << c.key;
        const SaveList* list = withNew.GetSaveList();
        EXPECT_EQ(list->GetCurSel(), 0);
        EXPECT_EQ(list->GetEntry(0)->GetNameWnd()->GetTextColor(), SaveList::kNewSaveColour) << "red while selected";
        // An unselected entry is drawn in its own disabled text colour.
        EXPECT_EQ(list->GetEntry(1)->GetNameWnd()->GetTextColor(), list->GetEntry(1)->GetTextColorDisabled());
        station.DetachChild(&withNew);
    }
}

TEST_F(SaveWindowsTest, SortButtonsWriteTheProfileAndTheListFollowsItsEvent)
{
    // The test profile starts with time, descending. The two checks that follow make sure of this,
    // because all later steps count from it.
    LoadWnd& window = ShowLoad();
    ASSERT_EQ(Param(kProfileParamSaveSortKey), SaveList::kSortByTime);
    ASSERT_EQ(Param(kProfileParamSaveSortDescending), SaveList::kDescending);
    const std::vector<std::string> newestFirst{"Alpha", "Charlie", "bravo"};
    EXPECT_TRUE(window.OnEvent(nullptr, LSWnd::kSortTimeButton, WE_CLICK, nullptr));
    EXPECT_EQ(Param(kProfileParamSaveSortDescending), SaveList::kAscending) << "the active button turns the direction";
    EXPECT_EQ(Names(window), newestFirst) << "not before the profile's event";
    // Stands for the event the interface manager would send. Only now does the list read the
    // changed direction and sort again.
    ParamChanged(window, kProfileParamSaveSortDescending);
    host.DeliverPosted();
    EXPECT_EQ(Names(window), (std::vector<std::string>{"bravo", "Charlie", "Alpha"}));
    EXPECT_TRUE(window.OnEvent(nullptr, LSWnd::kSortTimeButton, WE_CLICK, nullptr));
    EXPECT_EQ(Param(kProfileParamSaveSortDescending), SaveList::kDescending) << "twice: the first direction";
    ParamChanged(window, kProfileParamSaveSortDescending);

    // The step from time to name changes the key alone. With the direction still descending, the
    // names run from Charlie to Alpha.
    EXPECT_TRUE(window.OnEvent(nullptr, LSWnd::kSortNameButton, WE_CLICK, nullptr));
    EXPECT_EQ(Param(kProfileParamSaveSortKey), SaveList::kSortByName);
    EXPECT_EQ(Param(kProfileParamSaveSortDescending), SaveList::kDescending) << "the other button keeps the direction";
    ParamChanged(window, kProfileParamSaveSortKey);
    EXPECT_EQ(Names(window), (std::vector<std::string>{"Charlie", "bravo", "Alpha"}));
    // The draw runs where the renderer does.
    test::CVarOverride oneThread(CVAR(mt_render_in_separate_thread), "no");
    // One draw with an empty context, after which the arrows and the button colours are compared
    // with the sort chosen last.
    window.Draw(UiDrawContext{});
    EXPECT_TRUE(Control<ImageWnd>(window, "wndSortNameArrow")->IsVisible());
    EXPECT_FALSE(Control<ImageWnd>(window, "wndSortTimeArrow")->IsVisible());
    // The button of the active key has the window's normal text colour, the other one the disabled
    // colour.
    EXPECT_EQ(Control<ButtonWnd>(window, "btnSortName")->GetTextColor(), window.GetTextColor());
    EXPECT_EQ(Control<ButtonWnd>(window, "btnSortTime")->GetTextColor(), window.GetTextColorDisabled());
}

TEST_F(SaveWindowsTest, UpAndDownStopAtTheEnds)
{
    LoadWnd& window = ShowLoad();
    const SaveList* list = window.GetSaveList();
    // Clears the log, sends one key, delivers what it posted and returns the new selection. An
    // empty log afterwards means that the key caused no notification.
    const auto press = [&](int key) {
        host.log.clear();
        EXPECT_TRUE(window.OnKey(key, 0, true));
        host.DeliverPosted();
        return list->GetCurSel();
    };
    EXPECT_EQ(press(kUp), 0);
    EXPECT_TRUE(host.log.empty()) << "Up on the first entry notifies nothing";
    // With three entries the selection goes 0, 1, 2 and then stays at 2. It does not wrap round to
    // the top.
    EXPECT_EQ(press(kDown), 1);
    EXPECT_EQ(press(kDown), 2);
    EXPECT_EQ(press(kDown), 2);
    EXPECT_TRUE(host.log.empty()) << "Down on the last entry notifies nothing";
    station.DetachChild(&window);

    // The first window is already detached, so the next one finds no saves when it is shown.
    for (const Save& save : kSaves)
        ASSERT_TRUE(saves->DeleteSaveGame(CStr(save.folder)));
    LoadWnd& empty = ShowLoad();
    EXPECT_EQ(empty.GetSaveList()->GetCount(), 0);
    EXPECT_EQ(empty.GetSaveList()->GetCurSel(), -1);
    EXPECT_FALSE(Control<ButtonWnd>(empty, "btnLoad")->IsEnabled()) << "nothing to load";
    // In an empty list the keys are still handled, and the selection stays at -1 instead of moving
    // to an entry that does not exist.
    EXPECT_TRUE(empty.OnKey(kDown, 0, true));
    EXPECT_TRUE(empty.OnKey(kUp, 0, true));
    EXPECT_EQ(empty.GetSaveList()->GetCurSel(), -1);
}

TEST_F(SaveWindowsTest, ALongNameWrapsAndOnlyItsEntryGrows)
{
    // The name has 45 characters, 450 wide at 10 each. At 40 minutes it is the oldest save, so
    // with the newest first it lands at index 3.
    MakeSave({"00000003", "a name far wider than the entry that shows it", 40});
    LoadWnd& window = ShowLoad();
    const SaveList* list = window.GetSaveList();
    ASSERT_EQ(list->GetCount(), 4);
    // The height of an entry with a short name, against which the others are measured.
    const float plain = list->GetEntry(0)->GetRect().height;
    EXPECT_GT(list->GetEntry(3)->GetRect().height, plain) << "the oldest, last";
    EXPECT_EQ(list->GetEntry(1)->GetRect().height, plain);
    EXPECT_EQ(list->GetEntry(2)->GetRect().height, plain);
}

TEST_F(SaveWindowsTest, AReplacedScreenshotLeavesThePreview)
{
    // A 2 x 2 picture as the screenshot of the newest save.
    const std::string tga = (SaveFolder("00000001") / SavesManager::kScreenshotFileName).string();
    // The length is given explicitly because the text holds zero bytes, and without it the string
    // would end at the first one.
    std::ofstream(tga, std::ios::binary) << std::string("\0\0\2\0\0\0\0\0\0\0\0\0\2\0\2\0\x20\x08", 18)
                                         << std::string(16, '\x7f');
    // Local to this test, so it is gone before the fixture's destructor runs. That is why the
    // window and the host's pointer to the device are cleared by hand at the end.
    testsupport::RecordingDevice device;
    ASSERT_NE(device.Get(), nullptr);
    host.device = device.Get();
    LoadWnd& window = ShowLoad();
    auto* screenshot = Control<ImageWnd>(window, "wndScreenshot");
    // The newest save, Alpha in folder 00000001, is the first entry and selected on showing, so
    // the preview holds the picture written above.
    ASSERT_GE(screenshot->GetTexture(), 0);
    EXPECT_TRUE(screenshot->IsVisible());
    // Sends the event with the path of a replaced file, as it would arrive when a screenshot is
    // written anew.
    const auto replaced = [&](const std::string& path) {
        tkx::ApplicationEvent event;
        event.m_text = CStr(path.c_str());
        UiEventParam param;
        param.message = &event;
        return window.OnInterfaceEvent(param, UIE_SCREENSHOT_REPLACED);
    };
    EXPECT_TRUE(replaced("data\\profiles\\tester\\saves\\00000002\\screenshot.tga"));
    EXPECT_GE(screenshot->GetTexture(), 0) << "another save's";
    // The comparison ignores case and takes "/" and "\" as equal, so this path means the file on
    // show. The texture is then let go and its index becomes -1.
    EXPECT_TRUE(replaced("DATA/Profiles/tester/saves/00000001/SCREENSHOT.TGA"));
    EXPECT_EQ(screenshot->GetTexture(), -1) << "the same file spelled otherwise";
    station.DetachChild(&window);
    // The window must be released while the device is still there, and the host's pointer is
    // cleared only after that.
    load = nullptr;
    host.device = nullptr;
}

TEST_F(SaveWindowsTest, SavingChecksTheNameAndAsksBeforeOverwriting)
{
    SaveWnd& window = ShowSave();
    EXPECT_FALSE(Control<ButtonWnd>(window, "btnDelete")->IsEnabled()) << "not on the new-save entry";
    EXPECT_EQ(std::string(Control<EditWnd>(window, "editSaveName")->GetCaption().c_str()), kLevel);
    // Forgets the calls made while the window opened, so that the next reading holds just the two
    // refusals.
    Shown();
    // Two refusals in a row: an empty name, then one with a forbidden dot. Activate goes the same
    // way as the save button, and neither name may reach the manager.
    TypeName(window, "");
    window.Activate();
    TypeName(window, "a.b");
    window.Activate();
    EXPECT_EQ(Shown(), (std::vector<std::string>{
                              Box("Please enter a name for the save.", 1),
                              Box("A name may not hold any of these characters: . ~ ! #@ ## #$ % ^ #& * #| \\ / \" < > ? :", 1)}));
    EXPECT_TRUE(saves->saved.empty());

    // The closing call is only recorded, so the window stays and the new-save entry can be used
    // again. A save called bravo exists from the start as well, yet on this entry an equal name
    // never leads to a question.
    for (int repeat = 0; repeat < 2; ++repeat) {
        TypeName(window, "bravo");
        EXPECT_TRUE(window.OnEvent(nullptr, SaveWnd::kSaveButton, WE_CLICK, nullptr));
        EXPECT_EQ(Shown(), std::vector<std::string>{"ShowWindow 6 0 0 0 0 0"}) << "no question on the new entry";
    }
    ASSERT_EQ(saves->saved.size(), 2u) << "the same name twice: two saves";
    // Each save from the new entry gets a folder of its own, so an equal name does not replace the
    // earlier save.
    EXPECT_NE(saves->saved[0], saves->saved[1]);

    window.GetSaveList()->SetCurSel(2);
    host.DeliverPosted();
    // The folder is asked of the entry itself, since which save stands at index 2 depends on the
    // sort order and on the saves made above.
    const std::string overwritten = window.GetSaveList()->GetEntry(2)->GetFolderName().c_str();
    TypeName(window, "over");
    // Neither of these answers writes: the count stays at the two saves made from the new entry.
    for (int answer : {2, 3}) {
        ui->msgBoxAnswer = answer;
        window.Activate();
        EXPECT_EQ(Shown(), std::vector<std::string>{Box("Save over this game?", 2)});
        EXPECT_EQ(saves->saved.size(), 2u) << "answer " << answer << ": nothing written";
    }
    ui->msgBoxAnswer = 1;
    window.Activate();
    ASSERT_EQ(saves->saved.size(), 3u);
    // The recorded path contains the folder of the selected entry. The new name "over" does not
    // move the save elsewhere.
    EXPECT_NE(saves->saved[2].find(overwritten), std::string::npos) << "yes: into that save's folder";
}

TEST_F(SaveWindowsTest, DeletingAsksRemovesTheFolderAndReloads)
{
    SaveWnd& window = ShowSave();
    SaveList* list = window.GetSaveList();
    // The click arrives although the button is disabled, and the window itself turns it away
    // without asking, because the new-save entry has no folder.
    EXPECT_TRUE(window.OnEvent(nullptr, SaveWnd::kDeleteButton, WE_CLICK, nullptr));
    EXPECT_TRUE(Shown().empty()) << "the new-save entry can't go";
    list->SetCurSel(1);
    host.DeliverPosted();
    EXPECT_TRUE(Control<ButtonWnd>(window, "btnDelete")->IsEnabled());
    const std::string name = list->GetEntry(1)->GetSaveName().c_str();
    // Name and folder are kept before the deletion, as the entry is gone once the list has been
    // read again.
    const fs::path gone = SaveFolder(list->GetEntry(1)->GetFolderName().c_str());
    ui->msgBoxAnswer = 2;
    EXPECT_TRUE(window.OnEvent(nullptr, SaveWnd::kDeleteButton, WE_CLICK, nullptr));
    EXPECT_TRUE(fs::exists(gone)) << "no keeps it";
    ui->msgBoxAnswer = 1;
    EXPECT_TRUE(window.OnEvent(nullptr, SaveWnd::kDeleteButton, WE_CLICK, nullptr));
    EXPECT_FALSE(fs::exists(gone));
    // Counted as one new-save entry plus the two saves left of three.
    EXPECT_EQ(list->GetCount(), 3) << "reloaded: the new-save entry and two saves";

    list->SetCurSel(1);
    host.DeliverPosted();
    const std::string kept = list->GetEntry(1)->GetSaveName().c_str();
    // Removes the folder behind the manager's back, so that the deletion fails although the
    // question is still answered with 1.
    fs::remove_all(SaveFolder(list->GetEntry(1)->GetFolderName().c_str()));
    EXPECT_TRUE(window.OnEvent(nullptr, SaveWnd::kDeleteButton, WE_CLICK, nullptr));
    EXPECT_EQ(log.LetterOf("SaveWnd::OnDelete error - cannot delete game " + kept), 'I') << name;
    // The failed deletion is logged with the save's name, and the list is not read again: the
    // entry remains even though its folder is gone.
    EXPECT_EQ(list->GetCount(), 3) << "the list stays as it was";
}

TEST_F(SaveWindowsTest, LoadingTakesTheSelectedSave)
{
    LoadWnd& window = ShowLoad();
    EXPECT_TRUE(Control<ButtonWnd>(window, "btnLoad")->IsEnabled());
    // Index 2 with the newest first is bravo, 30 minutes old, whose folder is 00000000.
    window.GetSaveList()->SetCurSel(2);
    host.DeliverPosted();
    Shown();
    // A double click on the list loads like the button does and then closes the window. It takes
    // the list's selection, since the event carries no index.
    EXPECT_TRUE(window.OnEvent(nullptr, LSWnd::kSaveList, WE_DBLCLICK, nullptr));
    EXPECT_EQ(Shown(), std::vector<std::string>{"ShowWindow 5 0 0 0 0 0"});
    ASSERT_EQ(saves->loaded.size(), 1u);
    EXPECT_NE(saves->loaded[0].find("00000000"), std::string::npos) << "bravo, the oldest";
}

// Needs no fixture: the formatting works on a number alone, and the fields come out as they are
// stored, without being shifted to a time zone.
TEST(SaveTime, CalendarFieldsWithoutAZone)
{
    // 2006-11-03 09:05:30 as 100-nanosecond units since 1601.
    constexpr uint64_t kNovember2006 = 128070183300000000ull;
    // The day comes before the month, and the 30 seconds are dropped.
    EXPECT_STREQ(FormatSaveTime(kNovember2006).c_str(), "09:05 03/11/2006");
    // Zero is a valid value, the start of the count, and gives a date like any other.
    EXPECT_STREQ(FormatSaveTime(0).c_str(), "00:00 01/01/1601");
    // A value with the top bit set gives an empty text instead of a wrong date.
    EXPECT_STREQ(FormatSaveTime(0x8000000000000000ull).c_str(), "") << "no calendar date";
    const uint64_t now = LocalFileTimeNow();
    // The present time can't be written down as an expected text, so it is checked only for giving
    // the same text twice and for lying after the fixed date.
    EXPECT_STREQ(FormatSaveTime(now).c_str(), FormatSaveTime(now).c_str());
    EXPECT_GT(now, kNovember2006);
}

}  // namespace savewindowstest
