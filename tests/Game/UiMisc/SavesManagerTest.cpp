// The saves manager over a profile in a temporary working folder: folder choice by kind and age,
// the waiting requests, the save and load sequences (the application's own state recorded by a
// double), the save list from the information files, and the folder names it refuses.
#include "Game/UiMisc/SavesManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/GameFixture.h"
#include "Engine/impulses/ImpulseRecord.h"
#include "Engine/ui/WndStation.h"
#include "dxrender9/CDevice.h"
#include "Game/GameNames.h"
#include "support/d3d9gl/RecordingDevice.h"
#include "support/game/RecordingNetwork.h"

#include <algorithm>

#include <chrono>
#include <filesystem>

namespace savesmanagertest {

namespace fs = std::filesystem;

// The manager with the application's save and load and the frame counter as doubles.
class TestSaves final : public SavesManager {
public:
    bool SaveApplicationState(const CStr& mapsFolder, bool quiet) override
    {
        // The quiet flag is kept as a suffix, so one string compare checks both the folder and the
        // flag, as in "...\maps quiet".
        saved.push_back(std::string(mapsFolder.c_str()) + (quiet ? " quiet" : ""));
        // A test clears stateSaved to make the application's part of a save fail; the call is
        // recorded either way.
        return stateSaved;
    }
    bool LoadApplicationState(const CStr& mapsFolder) override
    {
        loaded.push_back(mapsFolder.c_str());
        return true;
    }
    // The tests set the frame by hand, so the wait between a request and its save can be stepped
    // through exactly.
    int FrameCount() const override { return frame; }

    std::vector<std::string> saved;
    std::vector<std::string> loaded;
    bool stateSaved = true;
    int frame = 0;
};

// Fixture for the tests that need a profile. It starts the media, loads the two strings that save
// names are built from, selects the profile "tester" and holds one reference to the manager. Tests
// then write information files into that profile's saves folder and drive the manager by direct
// calls or interface events.
class SavesTest : public gametest::GameTest {
protected:
    SavesTest()
    {
        EXPECT_TRUE(StartMedia());
        // Drops the interface calls recorded during the start, so that the first Messages() of a
        // test returns only what the test caused.
        ui->Take();
        // Save names are built from these two texts: the expected " Quick save 1" and "Bridge Auto
        // save " come from here.
        const std::string strings = folder.Write("strings.xml", R"(<resource><string id="QuickSave" value="Quick save"/>)"
                                                                R"(<string id="AutoSave" value="Auto save"/></resource>)");
        EXPECT_TRUE(game.GetRootWindow()->Create(CStr(strings.c_str())));
        logic.SelectNewProfile("tester");
        // The manager is held by a plain pointer, so the fixture takes its own reference here and
        // gives it back in the destructor. The destructor body runs before the members are
        // destroyed, so the game logic and the network double still exist at that moment.
        saves->AddRef();
    }
    ~SavesTest() override { saves->Release(); }

    fs::path SavesFolder() const { return folder.path() / "data/profiles/tester/saves"; }
    // A save folder with an information file of the text, written at the minute given.
    void WriteInfo(const std::string& name, const std::string& text, int minute = 0)
    {
        const std::string file = folder.Write("data/profiles/tester/saves/" + name + "/SaveInfo.xml", text);
        // Times count from one hour ago, so a larger minute means a newer save. Minutes below 60
        // lie in the past and larger ones in the future, which makes such a file newer than
        // anything the manager writes during the test.
        fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1) + std::chrono::minutes(minute));
    }
    void WriteNamedInfo(const std::string& name, int minute)
    {
        // The GameTime node has to be present: the manager leaves a save without one out of its
        // list.
        WriteInfo(name, "<SaveInfo Name=\"" + name + "\"><GameTime Seconds=\"0\"/></SaveInfo>", minute);
    }
    std::vector<std::string> Folders(const char* mask = "*.*") const
    {
        tkx::Vector<CStr> names;
        EXPECT_TRUE(saves->GetSaveFolderNames(names, CStr(mask)));
        std::vector<std::string> texts;
        for (const CStr& name : names)
            texts.push_back(name.c_str());
        return texts;
    }
    // The folder names in the order the manager's container yields them; the tests compare whole
    // lists, so that order is part of what they check.
    std::vector<std::string> Records() const
    {
        std::vector<std::string> folders;
        for (const auto& [name, record] : saves->GetSaveInfos())
            folders.push_back(name.c_str());
        return folders;
    }
    // The fading messages shown since the last call.
    std::vector<std::string> Messages()
    {
        // Take() empties the recorder, so calls of other kinds made since the last call are
        // dropped here as well and cannot be looked at afterwards.
        std::vector<std::string> messages;
        for (const std::string& call : ui->Take())
            if (call.rfind("AddImportantFadingMsg", 0) == 0)
                messages.push_back(call);
        return messages;
    }
    void Event(int event) { saves->OnInterfaceEvent(event, UiEventParam()); }

    test::RecordingNetworkClass networkClass;
    test::ProfileGameLogic logic;
    // Created after the network double and the game logic, because members are initialized in the
    // order they are declared.
    TestSaves* saves = new TestSaves;
};

TEST_F(SavesTest, FoldersAreChosenByKind)
{
    EXPECT_TRUE(Folders().empty()) << "no saves folder yet";
    EXPECT_STREQ(saves->GetNewSaveFolderName().c_str(), "00000000");
    WriteNamedInfo("00000000", 0);
    EXPECT_STREQ(saves->GetNewSaveFolderName().c_str(), "00000001");
    // The second pass finds auto_00000000 already on disk and must still be given the same name:
    // automatic saves reuse their folder where numbered saves move on.
    for (int run = 0; run < 2; ++run) {
        EXPECT_STREQ(saves->GetNewSaveFolderNameInternal("auto_", 0, SavesManager::kMaxAutoSaves).c_str(), "auto_00000000");
        WriteNamedInfo("auto_00000000", run);
    }
    // With -1 as the limit no folder is reused. Numbers 0 and 2 are taken further down, and the
    // next name fills the gap at 1 instead of continuing at 3.
    EXPECT_STREQ(saves->GetNewSaveFolderNameInternal("check_", 0, -1).c_str(), "check_00000000");
    WriteNamedInfo("check_00000000", 0);
    WriteNamedInfo("check_00000002", 0);
    EXPECT_STREQ(saves->GetNewSaveFolderNameInternal("check_", 0, -1).c_str(), "check_00000001") << "the first free number";
}

TEST_F(SavesTest, TheSixthQuickSaveReusesTheOldest)
{
    // Minutes of the five information files: quick 3 is the oldest.
    const int minutes[] = {10, 20, 30, 5, 40};
    // While fewer than five quick folders exist, each call returns the next free number, 0 to 4.
    // The information file has to be written before the next call, or the same number would come
    // back.
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(saves->GetNewSaveFolderNameInternal("quick_", 0, 5).c_str(), FormatStr("quick_%08d", i).c_str());
        WriteNamedInfo(FormatStr("quick_%08d", i).c_str(), minutes[i]);
    }
    EXPECT_EQ(Folders("quick_*.*").size(), 5u);
    // All five numbers are taken now, so the age decides: minute 5 belongs to index 3.
    EXPECT_STREQ(saves->GetNewSaveFolderNameInternal("quick_", 0, 5).c_str(), "quick_00000003");
    WriteNamedInfo("quick_00000001", 5);
    EXPECT_STREQ(saves->GetNewSaveFolderNameInternal("quick_", 0, 5).c_str(), "quick_00000003") << "a tie: the later name";
    // Only the file goes and the folder stays, so it still counts towards the five. Without a time
    // to read it ranks as older than every dated save and is the next to be reused.
    fs::remove(SavesFolder() / "quick_00000004/SaveInfo.xml");
    EXPECT_STREQ(saves->GetNewSaveFolderNameInternal("quick_", 0, 5).c_str(), "quick_00000004") << "no file: age 0";
}

TEST_F(SavesTest, QuickAndAutomaticSavesAreNamedAfterTheirFolder)
{
    // The number shown is the folder's number plus one, so quick_00000001 reads " Quick save 2".
    // The false result comes from the missing screenshot alone; the record is entered all the
    // same.
    for (const auto& [frame, expected] : {std::pair{0, "quick_00000000"}, std::pair{1, "quick_00000001"}}) {
        saves->frame = frame;
        EXPECT_FALSE(saves->QuickSave()) << "no screenshot texture";
        const SaveInfoRecord* record = saves->FindInfoByFolder(expected);
        ASSERT_NE(record, nullptr) << expected;
        EXPECT_STREQ(record->name.c_str(), FormatStr(" Quick save %d", frame + 1).c_str()) << expected;
    }
    // Fills folders 2 to 4, so that the last of the five can be checked as well.
    for (int i = 2; i < 5; ++i)
        saves->QuickSave();
    EXPECT_STREQ(saves->FindInfoByFolder("quick_00000004")->name.c_str(), " Quick save 5");
    saves->AutoSave("Bridge");
    EXPECT_STREQ(saves->FindInfoByFolder("auto_00000000")->name.c_str(), "Bridge Auto save ") << "ends with a blank";
    // Five quick saves and one automatic save each reached the application state, although no
    // screenshot could be written for them.
    EXPECT_EQ(saves->saved.size(), 6u);
    EXPECT_EQ(saves->saved.front(), R"(data\profiles\tester\saves\quick_00000000\maps quiet)");
}

// Folders a player copied in: the oldest quick folder is reused whatever its spelling, and its
// name must hold "quick_" followed by a number that fits.
TEST_F(SavesTest, AnOldestQuickFolderOfAnotherSpellingIsNamedOrRefused)
{
    for (int i = 0; i < 5; ++i)
        WriteNamedInfo(FormatStr("quick_%08d", i).c_str(), 30);
    // A sixth folder, older than the five at minute 30, so it is the one reused. Its number is too
    // large for an int, and the save gets the name that number 0 would give, " Quick save 1".
    WriteNamedInfo("quick_99999999999", 10);
    EXPECT_FALSE(saves->QuickSave()) << "no screenshot texture";
    EXPECT_STREQ(saves->FindInfoByFolder("quick_99999999999")->name.c_str(), " Quick save 1");
    // Now the oldest, since the save above has just rewritten the information file of the other
    // one. The search for quick folders finds it despite the capitals, but the naming step wants
    // "quick_" in small letters, so no name results and the save stops before the application
    // state is touched.
    WriteNamedInfo("QUICK_00000007", 5);
    EXPECT_FALSE(saves->QuickSave());
    EXPECT_EQ(log.LetterOf("SavesManager::GetQuickSaveName error - invalid save folder name QUICK_00000007"), 'I');
    EXPECT_EQ(log.LetterOf("SavesManager::QuickSave error - empty save name"), 'I');
    // Still the one save from before: the refused one never reached the application.
    EXPECT_EQ(saves->saved.size(), 1u);
}

TEST_F(SavesTest, AQuickSaveWaitsTwoFramesAndALoadSavesItFirst)
{
    saves->frame = 100;
    Event(UIE_QUICK_SAVE);
    // The message appears with the key press, ahead of the save itself, which has not run yet.
    EXPECT_EQ(Messages(), std::vector<std::string>{"AddImportantFadingMsgByStrId GameSaving..."});
    // The request was made at frame 100 and is due at 102: frame 101 must leave it waiting.
    saves->frame = 101;
    Event(UIE_FRAME);
    EXPECT_TRUE(saves->saved.empty()) << "one frame later";
    saves->frame = 102;
    Event(UIE_FRAME);
    EXPECT_EQ(saves->saved.size(), 1u) << "two frames later";
    // The frame is still 102, so a request that was not cleared by its save would run again here.
    Event(UIE_FRAME);
    EXPECT_EQ(saves->saved.size(), 1u) << "once";

    // The newest quick save when the key was pressed is loaded, after the waiting save.
    Event(UIE_QUICK_SAVE);
    // No frame passes between the two events, so the load itself has to carry out the waiting
    // save. The folder to load is settled before that: quick_00000000 is loaded although
    // quick_00000001 is newer by the time loading starts.
    Event(UIE_QUICK_LOAD);
    ASSERT_EQ(saves->saved.size(), 2u) << "the load saved first";
    EXPECT_NE(saves->FindInfoByFolder("quick_00000001"), nullptr);
    ASSERT_EQ(saves->loaded.size(), 1u);
    EXPECT_EQ(saves->loaded[0], R"(data\profiles\tester\saves\quick_00000000\maps)");
    EXPECT_EQ(Messages().back(), "AddImportantFadingMsgByStrId GameWasLoaded 5: Quick save 1");

    // The in-game menu's load takes the newest save of any kind.
    WriteNamedInfo("00000000", 90);
    // Minute 90 puts the file's time half an hour ahead of now, so this ordinary save is newer
    // than both quick saves just written.
    Event(UIE_APP_65684);
    EXPECT_EQ(saves->loaded.back(), R"(data\profiles\tester\saves\00000000\maps)");
}

TEST_F(SavesTest, SavingNotAllowedAndNetworkGamesSaveNothing)
{
    // The refusal falls at the key press: its message is the only one shown, without
    // "GameSaving...", and nothing is left waiting.
    logic.logic->GetObjContainer()->AllowSave(false);
    Event(UIE_QUICK_SAVE);
    // Well past the two frames a request waits, so a request queued by mistake would have been
    // saved by now.
    saves->frame = 5;
    Event(UIE_FRAME);
    EXPECT_EQ(Messages(), std::vector<std::string>{"AddImportantFadingMsgByStrId fm_save_is_not_allowed"});
    EXPECT_TRUE(saves->saved.empty());
}

TEST(SavesNetwork, TheQuickKeysDoNothingInANetworkGame)
{
    // Declared first and so destroyed last, after the objects below that work inside this folder.
    test::TempFolder folder;
    test::WorkingFolder working{folder.path()};
    test::RecordingNetworkClass networkClass;
    test::ProfileGameLogic logic;
    logic.SelectNewProfile("tester");
    test::Network().mode = 1;
    ref_ptr<TestSaves> saves(new TestSaves);
    // A quick save that could be loaded: without it the loads would find nothing, and an empty
    // list would not show that the network game stopped them.
    folder.Write("data/profiles/tester/saves/quick_00000000/SaveInfo.xml",
                 "<SaveInfo Name=\"q\"><GameTime/></SaveInfo>");
    saves->OnInterfaceEvent(UIE_QUICK_SAVE, UiEventParam());
    saves->frame = 5;
    saves->OnInterfaceEvent(UIE_FRAME, UiEventParam());
    saves->OnInterfaceEvent(UIE_QUICK_LOAD, UiEventParam());
    saves->OnInterfaceEvent(UIE_APP_65684, UiEventParam());
    EXPECT_TRUE(saves->saved.empty());
    EXPECT_TRUE(saves->loaded.empty());
}

TEST_F(SavesTest, TheSaveSequence)
{
    // Both leading texts are empty, which is refused before anything is saved. One of them is
    // enough: the next save passes only the second, and checkpoints go by their id with an empty
    // name.
    EXPECT_FALSE(saves->SaveGame("", "", "00000000", false));
    EXPECT_EQ(log.LetterOf("SavesManager::SaveGame error - invalid params"), 'I');
    EXPECT_TRUE(saves->saved.empty());

    // No screenshot texture: logged, the game state is still saved, and the result is false.
    EXPECT_FALSE(saves->SaveGame("", "First", "00000000", false));
    EXPECT_EQ(log.LetterOf("SavesManager::SaveGame error - cannot save screenshot"), 'I');
    EXPECT_EQ(saves->saved, std::vector<std::string>{R"(data\profiles\tester\saves\00000000\maps)"});
    EXPECT_EQ(Messages(), std::vector<std::string>{"AddImportantFadingMsgByStrId GameWasSaved 5:First"});
    EXPECT_TRUE(fs::is_regular_file(SavesFolder() / "00000000/SaveInfo.xml"));

    // True means that the request was accepted; the save itself follows two frames later.
    EXPECT_TRUE(saves->SaveCheckpoint("bridge"));
    EXPECT_FALSE(saves->SaveCheckpoint(""));
    EXPECT_EQ(log.LetterOf("SavesManager::SaveCheckpoint - empty id"), 'E');
    saves->frame = 2;
    Event(UIE_FRAME);
    // The second request overwrites the first, so a single save with the id "quarry" follows.
    // "bridge" already has check_00000000, and the new id gets the next free folder.
    EXPECT_TRUE(saves->SaveCheckpoint("bridge"));
    EXPECT_TRUE(saves->SaveCheckpoint("quarry"));
    saves->frame = 4;
    Event(UIE_FRAME);
    EXPECT_EQ(Records(), (std::vector<std::string>{"00000000", "check_00000000", "check_00000001"}))
        << "one save: the waiting checkpoint takes the last id";
    EXPECT_STREQ(saves->FindInfoById("quarry")->folderName.c_str(), "check_00000001");
    // An id that already has a save goes back to its own folder, so repeating a checkpoint adds no
    // folder and no record.
    EXPECT_TRUE(saves->SaveCheckpoint("bridge"));
    saves->frame = 6;
    Event(UIE_FRAME);
    EXPECT_EQ(Records(), (std::vector<std::string>{"00000000", "check_00000000", "check_00000001"}));
    EXPECT_STREQ(saves->FindInfoById("bridge")->folderName.c_str(), "check_00000000") << "the same folder again";
    EXPECT_STREQ(saves->FindInfoById("bridge")->name.c_str(), "");

    // An information file that cannot be written: logged, the game state is still saved.
    fs::create_directories(SavesFolder() / "00000002/SaveInfo.xml/blocked");
    saves->saved.clear();
    EXPECT_FALSE(saves->SaveGame("", "Blocked", "00000002", false));
    EXPECT_EQ(log.LetterOf("SavesManager::SaveGame error - cannot save interface information"), 'I');
    EXPECT_EQ(saves->saved.size(), 1u);
    // No record is entered for a save whose information file failed, although its game state was
    // saved.
    EXPECT_EQ(saves->FindInfoByFolder("00000002"), nullptr);

    // Without a screenshot the result would be false anyway, so it is the log line that shows the
    // failed state being noticed.
    saves->stateSaved = false;
    EXPECT_FALSE(saves->SaveGame("", "Second", "00000001", false));
    EXPECT_EQ(log.LetterOf("SaveWnd::OnSave error - cannot save game Second"), 'I');
}

// The escape menu of a single-player game takes the picture of play once; each save writes it,
// telling the windows first when it replaces a picture they may show.
TEST_F(SavesTest, TheScreenshotIsTakenForTheEscapeMenuAndWrittenWithEverySave)
{
    testsupport::RecordingDevice recording;
    ASSERT_NE(recording.Get(), nullptr);
    game.UseDevice(recording.Get());
    // Changing the game mode reaches the manager through the interface, so the double has to hand
    // out this one.
    ui->saves = saves;
    // The picture needs this texture; with it in place SaveGame can return true, which it does not
    // in the tests without a device.
    ASSERT_TRUE(saves->CreateScreenshotTexture());
    const tkx::ImpulseRecord menu(IM_MODE_GAME_MENU, true, -1, uint32_t(0), uint32_t(0));
    game.SetGameMode(CTessark3d::kGameModeGame, CS_VEHICLE);
    recording.Log().SetKeeping(true);
    // Cleared right before the mode change, so the count covers nothing but the copy made for the
    // menu.
    recording.Log().Clear();
    EXPECT_TRUE(game.ChangeMode(menu));
    EXPECT_EQ(recording.Log().Count("GetRenderTarget"), 1u) << "one copy of the back buffer";
    test::Network().mode = 1;
    recording.Log().Clear();
    EXPECT_TRUE(game.ChangeMode(menu));
    EXPECT_EQ(recording.Log().Count("GetRenderTarget"), 0u) << "none in a network game";
    // Back to single player, so that the saves below do not run under the network mode.
    test::Network().mode = ai::NO_NETWORK_GAME;

    game.events.clear();
    EXPECT_TRUE(saves->SaveGame("", "First", "00000000", false));
    EXPECT_TRUE(fs::is_regular_file(SavesFolder() / "00000000/screenshot.tga"));
    // Counts afresh over all events since the clear above, so the result adds up: 0 after the
    // first save, 1 after the second.
    const auto replaced = [&] {
        return std::count_if(game.events.begin(), game.events.end(), [](const gametest::SentEvent& event) {
            return event.type == SavesManager::kScreenshotReplacedMessage;
        });
    };
    EXPECT_EQ(replaced(), 0);
    // The same folder again: screenshot.tga exists this time, and only then is the message sent.
    EXPECT_TRUE(saves->SaveGame("", "Again", "00000000", false));
    EXPECT_EQ(replaced(), 1) << "the windows hear of the replaced picture";
    // The recording device is local to this test while the fixture lives on, so the game must let
    // go of it before it is destroyed. The interface likewise drops the manager before the fixture
    // releases it.
    ui->saves = nullptr;
    game.UseDevice(nullptr);
}

TEST_F(SavesTest, TheListIsReadFromTheInformationFiles)
{
    // 86400000 is 24 * 60 * 60 * 1000, one day in thousandths of a second, so the date expected
    // below has 2 as its third value, the second day.
    WriteInfo("00000003", "<SaveInfo Name=\"Third\" LevelName=\"demo\" CheckPointDifficulty=\"2\">"
                          "<GameTime Seconds=\"86400000\" Seconds0=\"0\" TimeFromGameStart=\"001:02:03\"/></SaveInfo>");
    WriteInfo("check_00000000", "<SaveInfo Id=\"bridge\"><GameTime/></SaveInfo>");
    // A time that is not a number does not drop the save: it stays in the list below.
    WriteInfo("check_00000001", "<SaveInfo Id=\"bridge\"><GameTime Seconds=\"x\"/></SaveInfo>");
    WriteInfo("auto_00000000", "<SaveInfo Name=\"Auto\" CheckPointDifficulty=\"99999999999\"><GameTime/></SaveInfo>");
    WriteInfo("quick_00000000", "<SaveInfo LevelName=\"demo\"><GameTime/></SaveInfo>");
    // This file and the two after it each break one rule: no GameTime node, another root node, and
    // text that is not complete XML. With the nameless quick_00000000 above, all four quick
    // folders are left out of the list.
    WriteInfo("quick_00000001", "<SaveInfo Name=\"no time\"/>");
    WriteInfo("quick_00000002", "<Other Name=\"x\"/>");
    WriteInfo("quick_00000003", "<SaveInfo");
    fs::create_directories(SavesFolder() / "empty");
    // False because some files were refused, yet the good ones are kept; a caller cannot take
    // false to mean an empty list.
    EXPECT_FALSE(saves->LoadInfos());
    EXPECT_EQ(Records(), (std::vector<std::string>{"00000003", "auto_00000000", "check_00000000", "check_00000001"}));
    const SaveInfoRecord* third = saves->FindInfoByFolder("00000003");
    EXPECT_STREQ(third->levelName.c_str(), "demo");
    EXPECT_STREQ(third->timeFromGameStart.c_str(), "001:02:03");
    EXPECT_EQ(third->difficulty, 2);
    EXPECT_EQ(std::vector<int>(third->gameDate.begin(), third->gameDate.end()), (std::vector<int>{0, 0, 2, 1, 0}));
    EXPECT_EQ(saves->FindInfoByFolder("auto_00000000")->difficulty, 0) << "out of range";
    // The time attribute is missing in this file, so the default text stands in for it.
    EXPECT_STREQ(saves->FindInfoByFolder("check_00000000")->timeFromGameStart.c_str(), "000:00:00");
    EXPECT_STREQ(saves->FindInfoById("bridge")->folderName.c_str(), "check_00000000") << "the first in name order";
    EXPECT_EQ(saves->FindInfoByFolder("empty"), nullptr);
    const std::string quick = R"(data\profiles\tester\saves\quick_0000000)";
    EXPECT_EQ(log.LetterOf("SavesManager::LoadInfos error - empty save name and id in file " + quick + "0\\SaveInfo.xml"), 'I');
    EXPECT_EQ(log.LetterOf("SavesManager::LoadInfos error - cannot find GameTime in file " + quick + "1\\SaveInfo.xml"), 'I');
    EXPECT_EQ(log.LetterOf("SavesManager::LoadInfos error - cannot find root node \"SaveInfo\" in file " + quick +
                           "2\\SaveInfo.xml"),
              'I');

    ASSERT_TRUE(saves->DeleteSaveGame("00000003"));
    EXPECT_FALSE(fs::exists(SavesFolder() / "00000003"));
    EXPECT_NE(saves->FindInfoByFolder("00000003"), nullptr) << "kept until the next reading";
    // The result is not checked, as there is no screenshot texture here; what matters is that the
    // folder keeps one record, with the new name.
    saves->SaveGame("", "Auto again", "auto_00000000", true);
    EXPECT_STREQ(saves->FindInfoByFolder("auto_00000000")->name.c_str(), "Auto again") << "the record is replaced";
}

TEST_F(SavesTest, NamesThatAreNoSingleFolderAreRefused)
{
    WriteNamedInfo("00000000", 0);
    // Lies beside the saves folder, where "../keep.txt" would lead if names were simply appended
    // to the path.
    const std::string outside = folder.Write("data/profiles/tester/keep.txt", "kept");
    // The empty name and "." would mean the saves folder itself, the names with ".." something
    // above it, "a/b" a nested folder, and "c:" and "\" a drive or its root. Both kinds of slash
    // have to be caught.
    for (const char* name : {"", ".", "..", "..\\..", "../keep.txt", "a/b", "c:", "\\"}) {
        EXPECT_FALSE(saves->DeleteSaveGame(name)) << name;
        EXPECT_FALSE(saves->SaveGame("", "x", name, true)) << name;
        EXPECT_FALSE(saves->LoadGame(name)) << name;
    }
    EXPECT_TRUE(saves->saved.empty());
    EXPECT_TRUE(saves->loaded.empty());
    // The ordinary save is checked too: deleting "" or "." as a path would have taken every save
    // with it.
    EXPECT_TRUE(fs::exists(SavesFolder() / "00000000/SaveInfo.xml"));
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_EQ(log.LetterOf("SavesManager::DeleteSaveGame error - invalid save folder name \"\""), 'I');
    EXPECT_EQ(log.LetterOf("SavesManager::SaveGame error - invalid save folder name \"..\""), 'I');
    EXPECT_EQ(log.LetterOf("SavesManager::LoadGame error - invalid save folder name \"a/b\""), 'I');
}

// A fixture of its own without a manager or profile: the path is asked for through a static
// method, and each test decides how much of the game logic exists.
class TemporaryMaps : public gametest::GameTest {};

TEST_F(TemporaryMaps, NoProfileNoFolder)
{
    // Has to run before the game logic below is created, as it covers the case with none at all.
    EXPECT_STREQ(SavesManager::GetPathForTemporaryMaps().c_str(), "") << "no game logic";
    test::ProfileGameLogic logic;
    EXPECT_STREQ(SavesManager::GetPathForTemporaryMaps().c_str(), "") << "no current profile";
}

TEST_F(TemporaryMaps, TheFolderIsMadeInTheProfileWhenMissing)
{
    test::ProfileGameLogic logic;
    logic.SelectNewProfile("tester");
    const std::filesystem::path made = folder.path() / "data/profiles/tester/__temp_maps";
    ASSERT_FALSE(std::filesystem::exists(made));
    // The path ends with a backslash, so a file name can be appended directly.
    EXPECT_STREQ(SavesManager::GetPathForTemporaryMaps().c_str(), R"(data\profiles\tester\__temp_maps\)");
    EXPECT_TRUE(std::filesystem::is_directory(made));
    // The second call finds the folder already there and must return the same path, not treat it
    // as a failure.
    EXPECT_STREQ(SavesManager::GetPathForTemporaryMaps().c_str(), R"(data\profiles\tester\__temp_maps\)");
}

TEST_F(TemporaryMaps, AFolderThatCannotBeMadeIsLoggedAndGivesNoPath)
{
    test::ProfileGameLogic logic;
    logic.SelectNewProfile("tester");
    // A plain file with the folder's name keeps the folder from being created.
    folder.Write("data/profiles/tester/__temp_maps", "a file in the way");
    EXPECT_STREQ(SavesManager::GetPathForTemporaryMaps().c_str(), "");
    EXPECT_EQ(log.LetterOf(R"(SavesManager::GetPathForTemporaryMaps error - cannot create folder data\profiles\tester\__temp_maps\)"),
              'E');
}

}  // namespace savesmanagertest
