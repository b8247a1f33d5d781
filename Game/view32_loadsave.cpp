/*
 * Saves the running game into a folder and restores it from there, with one XML document for the
 * current map and copies of the files of the other maps. SaveGame builds the document in memory,
 * writes it into a new copy of the folder and swaps that copy in at the end. LoadGame reads and
 * checks the document first, then either rebuilds the game on the loaded world or loads another
 * map, and lastly gives the remaining sections to their owners. Sections are found by name, so
 * writer and reader must agree on the names under "General". The progress percentages are fixed
 * steps that rise in the order of the calls.
 */
#include "Game/view32_loadsave.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/file/FileServer.h"
#include "Core/file/ReplacingFile.h"
#include "Core/ref_ptr.h"
#include "Core/timer/Timer.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/Weather/WeatherManager.h"
#include "Engine/ui/WndStation.h"
#include "Engine/world/World.h"
#include "Engine/world/WorldHolder.h"
#include "Game/Application/CTessark3d.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/SavedGameCopies.h"
#include "Game/UiMisc/QuestInfoManager.h"
#include "Game/UiMisc/SavesManager.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ProcessManager.h"
#include "GameLogic/QuestState.h"
#include "GameLogic/Statistic/StatisticManager.h"
#include "platform/fs/FileSystem.h"

namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

constexpr const char* kCurrentMapFile = "currentmap.xml";
constexpr const char* kSavingCaption = "GameSaving";
constexpr const char* kLoadingCaption = "SavedGameLoading";
constexpr int kOtherMapStages = 12;
constexpr int kSameMapStages = 1;
constexpr int kLevelLoadingEvent = 107;
constexpr int kLevelLoadedEvent = 108;
// The value of the loaded event that stands for a saved game.
constexpr int kSavedGameLoaded = 2;

void Info(const CStr& text)
{
    tkx::LogLine(tkx::LOG_INFO, text);
}

World* CurrentWorld(const CTessark3d& app)
{
    return app.GetWorldHolder() ? app.GetWorldHolder()->GetWorld() : nullptr;
}

CStr CurrentMapPath(const CStr& folder)
{
    return folder + "\\" + kCurrentMapFile;
}

// Without a root window there is no string table to ask, and the id itself serves as the text.
CStr UiString(const CTessark3d& app, const char* id)
{
    const WndStation* root = app.GetRootWindow();
    return root ? root->GetStringValue(CStr(id)) : CStr(id);
}

// Null both without game logic and when its manager is of another type; save and load then skip
// the quest states and go on.
ai::QuestStateManager* QuestStates()
{
    return ai::g_GameLogic ? dynamic_cast<ai::QuestStateManager*>(ai::g_GameLogic->GetQuestStateManager()) : nullptr;
}

ref_ptr<XmlNode> AppendSection(XmlFile* file, XmlNode* parent, const char* name)
{
    ref_ptr<XmlNode> node(file->CreateNode(tkx::cmn::XML_ELEMENT, name));
    parent->AppendChild(node.get());
    return node;
}

// FirstChild fills the empty node in place. A section that is not in the file therefore shows as a
// node that is still empty, not as a null pointer, and goes to its owner's load call like that.
ref_ptr<XmlNode> FindSection(XmlFile* file, const XmlNode* parent, const char* name)
{
    ref_ptr<XmlNode> node(file->CreateNode(tkx::cmn::XML_EMPTY));
    parent->FirstChild(node.get(), name);
    return node;
}

// The progress of a save: drawn with its caption unless silent.
class SaveProgress {
public:
    SaveProgress(CTessark3d& app, bool silent) : m_app(app), m_silent(silent) {}
    void Start() const
    {
        // Without an interface manager the opening 0 percent is not drawn, while later Steps still
        // draw, since they test only the silent flag.
        if (m_silent || !m_app.GetUiManager())
            return;
        m_app.GetUiManager()->BeginLoading(1);
        Step(0);
    }
    void Step(int percent) const
    {
        if (!m_silent)
            m_app.DrawLoadingScreen(percent, UiString(m_app, kSavingCaption).c_str());
    }

private:
    CTessark3d& m_app;
    bool m_silent;
};

// The sections after the live world, each written by its owner; an absent owner leaves its
// node empty.
void WriteOwnedSections(XmlFile* file, XmlNode* general, CTessark3d& app, const SaveProgress& progress)
{
    ref_ptr<XmlNode> quests = AppendSection(file, general, "QuestManager");
    Info("\tSaving quest states...");
    if (ai::QuestStateManager* states = QuestStates())
        states->SaveToXml(file, quests.get());
    Info("\tQuest states saved.");
    progress.Step(75);
    ref_ptr<XmlNode> application = AppendSection(file, general, "Application");
    app.SaveCameraToXml(file, application.get());
    progress.Step(80);
    ref_ptr<XmlNode> time = AppendSection(file, general, "GameTime");
    Info("\tSaving Game Time...");
    if (ai::theObjects)
        ai::theObjects->GetGameTime().SaveToXml(file, time.get());
    Info("\tGame Time saved.");
    progress.Step(82);
    ref_ptr<XmlNode> weather = AppendSection(file, general, "WeatherState");
    Info("\tSaving Weather State...");
    // The world and its weather manager are both optional here; if either is absent,
    // "WeatherState" stays in the document as an empty node.
    World* world = CurrentWorld(app);
    if (WeatherManager* manager = world ? world->GetWeatherManager() : nullptr)
        manager->SaveState(file, weather.get());
    Info("\tWeather State saved.");
    progress.Step(84);
    ref_ptr<XmlNode> events = AppendSection(file, general, "ProcessManager");
    Info("\tSaving ProcessManager...");
    if (ai::theProcessManager)
        ai::theProcessManager->SaveToXml(file, events.get());
    Info("\tProcessManager saved.");
    progress.Step(86);
    ref_ptr<XmlNode> statistics = AppendSection(file, general, "Statistics");
    Info("\tSaving statistics...");
    if (ai::g_StatisticManager)
        ai::g_StatisticManager->SaveToXml(file, statistics.get());
    Info("\tStatistics saved.");
    progress.Step(88);
}

// Uses the object container, the game logic and its dynamic scene without null tests, so it may
// run only after NothingToSave has returned false.
bool WriteLiveWorld(XmlFile* file, XmlNode* general)
{
    ref_ptr<XmlNode> scene = AppendSection(file, general, "DynamicScene");
    // The save mode is state shared through the object container. It is put back before the result
    // is returned, so a failed save does not leave the container in saved-game mode.
    const int previousMode = ai::theObjects->GetSaveMode();
    ai::theObjects->SetSaveMode(ai::SAVE_MODE_SAVED_GAME);
    Info("\tSaving Dynamic scene...");
    const bool saved = ai::g_GameLogic->GetDynamicScene()->SaveToXml(file, scene.get());
    Info("\tDynamic scene saved.");
    ai::theObjects->SetSaveMode(previousMode);
    return saved;
}

// The document of currentmap.xml.
bool BuildDocument(XmlFile* file, CTessark3d& app, const SaveProgress& progress)
{
    ref_ptr<XmlNode> general(file->CreateNode(tkx::cmn::XML_ELEMENT, "General"));
    file->AppendChild(general.get());
    // LoadGame compares this title with the same expression for the running level to decide
    // whether the world can stay, so both places must derive it alike.
    general->SetAttribute("MapName", CTessark3d::MapTitle(CVAR(levFileName).GetS()).c_str());
    if (IUiManager* ui = app.GetUiManager())
        ui->SaveGui(file, general.get());
    progress.Step(15);
    // A failure here does not stop the document: the other sections are still written, and the
    // false result later keeps SaveGame from swapping the new copy in.
    const bool saved = WriteLiveWorld(file, general.get());
    progress.Step(65);
    WriteOwnedSections(file, general.get(), app, progress);
    return saved;
}

// The new copy of the save, made fresh, with the temporary maps; empty when it can't be made.
CStr PrepareNewCopy(const CStr& folder)
{
    const CStr built = savedgame::BeginNewCopy(folder);
    if (built.IsEmpty())
        return built;
    // The other maps go into the new copy before the current map's document is written there.
    // Without a profile the save still goes ahead, but with the current map alone.
    const CStr temporaryMaps = SavesManager::GetPathForTemporaryMaps();
    if (temporaryMaps.IsEmpty())
        tkx::LogLine(tkx::LOG_WARNING, "Warning: no profile, the save holds no other maps");
    else
        tkx::g_Kernel->GetFileServer()->CopyDir(temporaryMaps.c_str(), built.c_str());
    return built;
}

// Besides finding out whether a level runs, this covers the pointers that WriteLiveWorld uses
// unchecked. A new unchecked use there needs its test added here.
bool NothingToSave(const CTessark3d& app)
{
    const CStr& level = CVAR(levFileName).GetS();
    return level.IsEmpty() || !CurrentWorld(app) || !ai::g_GameLogic || !ai::g_GameLogic->GetDynamicScene() ||
           !ai::theObjects || !ai::g_GameLogic->GetLevelInfo();
}

// The saved file, read and checked before the running game is touched: it parses, has
// "General" with a plain "MapName", and the nodes below are taken from it.
struct SavedFile {
    ref_ptr<XmlFile> document;
    ref_ptr<XmlNode> general;
    CStr mapName;
};

// False with missing set when the file does not open.
bool ReadSavedFile(const CStr& path, SavedFile& saved, bool& missing)
{
    tkx::g_Kernel->GetFileServer()->AddFile(path.c_str());
    tkx::cmn::XmlDocumentRead read = tkx::cmn::ReadXmlDocument(path.c_str());
    // A file that doesn't open is told apart from a bad one because LoadGame reports it on the
    // console, while the failures below write their own error lines to the log.
    missing = read.status == tkx::cmn::XmlDocumentRead::Status::CannotOpen;
    if (missing)
        return false;
    tkx::g_Kernel->GetTimer()->SkipNextFrame(true);
    if (read.status == tkx::cmn::XmlDocumentRead::Status::CannotParse) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("ReadXmlFile: Cannot parse file ") + path + " " + read.parseError);
        return false;
    }
    saved.document = read.document;
    saved.general = ref_ptr<XmlNode>(saved.document->CreateNode(tkx::cmn::XML_EMPTY));
    saved.document->FirstChild(saved.general.get(), "General");
    // A missing "General" and a "General" without "MapName" both end as a null name and share one
    // error. The IsNull test must come first, so that no attribute is asked of an empty node.
    const char* mapName = saved.general->IsNull() ? nullptr : saved.general->GetAttribute("MapName");
    if (!mapName) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: ") + path + " holds no General node with a MapName");
        return false;
    }
    saved.mapName = mapName;
    // The name comes from the file's contents and goes to FindAndLoadMap later, so it is checked
    // while refusing it still leaves the running game unchanged.
    if (!CTessark3d::IsPlainLevelName(saved.mapName)) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: ") + path + " names the map '" + saved.mapName +
                                         "', which is no plain level name; not loaded");
        return false;
    }
    return true;
}

// The saved map is the loaded one: the world and the landscape stay, the game side is rebuilt
// from the saved live world.
void ReloadSameMap(CTessark3d& app, XmlFile* file, XmlNode* scene)
{
    IUiManager* ui = app.GetUiManager();
    if (ui)
        ui->BeginLoading(kSameMapStages);
    const CStr caption = UiString(app, kLoadingCaption);
    app.UnloadLevel(true, false);
    app.DrawLoadingScreen(0, caption.c_str());
    World* world = CurrentWorld(app);
    // The world outlives the unload, so wheel traces of the abandoned game would still lie on the
    // landscape if they were not cleared.
    world->GetWheelTraces().Clear();
    ai::g_GameLogic->StartLevel(world);
    world->GetLandscape().UpdateCollisionCells();
    app.DrawLoadingScreen(2, caption.c_str());
    // Listeners hear of the loading before the saved objects exist; the matching loaded event is
    // sent by LoadGame once every section has been read.
    if (ui)
        ui->DispatchEvent(kLevelLoadingEvent, IUiManager::kApplicationEventKind, nullptr);
    // The 2 and 55 are the percentages drawn just before and just after this call, so the three
    // places have to change together.
    ai::g_GameLogic->LoadServer(file, scene, true, ai::SAVE_MODE_SAVED_GAME, false, 2, 55);
    app.DrawLoadingScreen(55, caption.c_str());
}

// The other maps of the save become the temporary maps.
void RestoreTemporaryMaps(const CStr& folder)
{
    const CStr temporaryMaps = SavesManager::GetPathForTemporaryMaps();
    if (temporaryMaps.IsEmpty()) {
        tkx::LogLine(tkx::LOG_WARNING, "Warning: no profile, the other maps of the save are not restored");
        return;
    }
    tkx::FileServer* files = tkx::g_Kernel->GetFileServer();
    // This brings currentmap.xml along with the other maps. It belongs to the save and is no
    // visited map, so it is taken out again below, from the disk and from the file server.
    files->CopyDir(folder.c_str(), temporaryMaps.c_str());
    // The name is joined without a separator, unlike in CurrentMapPath, so the temporary maps path
    // has to end in one already.
    const CStr copied = temporaryMaps + kCurrentMapFile;
    platform::fs::DeleteFile(copied.c_str());
    files->RemoveFile(copied.c_str());
}

void ReadOwnedSections(XmlFile* file, const XmlNode* general, CTessark3d& app)
{
    // The caption is looked up again at every step. The steps run from 85 to 90, between the 70
    // and the 100 that LoadGame draws itself.
    const auto progress = [&](int percent) { app.DrawLoadingScreen(percent, UiString(app, kLoadingCaption).c_str()); };
    progress(85);
    ref_ptr<XmlNode> quests = FindSection(file, general, "QuestManager");
    if (ai::QuestStateManager* states = QuestStates())
        states->LoadFromXml(file, quests.get());
    ref_ptr<XmlNode> application = FindSection(file, general, "Application");
    app.LoadCameraFromXml(file, application.get());
    progress(86);
    ref_ptr<XmlNode> time = FindSection(file, general, "GameTime");
    if (ai::theObjects)
        ai::theObjects->GetGameTime().LoadFromXml(file, time.get());
    progress(87);
    ref_ptr<XmlNode> weather = FindSection(file, general, "WeatherState");
    // The world is looked up at this point and not taken from an earlier step, because loading
    // another map may have put a different one in place.
    World* world = CurrentWorld(app);
    if (WeatherManager* manager = world ? world->GetWeatherManager() : nullptr)
        manager->LoadState(file, weather.get());
    progress(88);
    ref_ptr<XmlNode> events = FindSection(file, general, "ProcessManager");
    if (ai::theProcessManager)
        ai::theProcessManager->LoadFromXml(file, events.get());
    progress(89);
    ref_ptr<XmlNode> statistics = FindSection(file, general, "Statistics");
    if (ai::g_StatisticManager)
        ai::g_StatisticManager->LoadFromXml(file, statistics.get());
    progress(90);
}

}  // namespace

bool LoadGame(CTessark3d& app, const CStr& folder)
{
    tkx::WaitForRenderThread();
    app.ClearScreen();
    Info(CStr("Game loading: \"") + folder + "\" ...");
    // Recovery has to come before the read: an interrupted save may have left the folder to be
    // restored from one of its copies.
    savedgame::RecoverCopies(folder);
    SavedFile saved;
    bool missing = false;
    if (!ReadSavedFile(CurrentMapPath(folder), saved, missing)) {
        if (missing)
            app.PrintToConsole(CStr("File ") + CurrentMapPath(folder) + " not found\n");
        return false;
    }
    // A plain pointer into saved, which keeps the document alive until the function returns; the
    // map load, the interface and the section owners all read from it.
    XmlFile* file = saved.document.get();
    ref_ptr<XmlNode> scene = FindSection(file, saved.general.get(), "DynamicScene");
    // The title alone is not enough. If the save and levFileName name the same map but no world or
    // level info exists, the full map load is taken, since there is nothing to reuse.
    const bool sameMap = saved.mapName == CTessark3d::MapTitle(CVAR(levFileName).GetS()) && CurrentWorld(app) &&
                         ai::g_GameLogic && ai::g_GameLogic->GetLevelInfo();
    if (sameMap) {
        ReloadSameMap(app, file, scene.get());
    } else {
        if (IUiManager* ui = app.GetUiManager())
            ui->BeginLoading(kOtherMapStages);
        // The document and the scene node go along, so the map load restores the live world
        // itself, as LoadServer does for the same map.
        if (!app.FindAndLoadMap(saved.mapName, false, file, scene.get(), ai::SAVE_MODE_SAVED_GAME))
            return false;
    }
    app.DrawLoadingScreen(65, UiString(app, kLoadingCaption).c_str());
    // Done only after the map has loaded. A return on an earlier failure leaves the temporary maps
    // of the running game as they were.
    RestoreTemporaryMaps(folder);
    IUiManager* ui = app.GetUiManager();
    // The quest infos are set up afresh before LoadGui reads the saved interface state.
    if (QuestInfoManager* questInfos = ui ? ui->GetQuestInfoManager() : nullptr)
        questInfos->Init();
    if (ui)
        ui->LoadGui(file, saved.general.get());
    app.DrawLoadingScreen(70, UiString(app, kLoadingCaption).c_str());
    ReadOwnedSections(file, saved.general.get(), app);
    // A time scale still in force from before the load is not carried into the restored game.
    tkx::g_Kernel->GetTimer()->SetTimeScale(1.0f);
    app.DrawLoadingScreen(100, UiString(app, kLoadingCaption).c_str());
    // The event takes the address of this local, which is valid only while DispatchEvent runs.
    int loadedKind = kSavedGameLoaded;
    if (ui)
        ui->DispatchEvent(kLevelLoadedEvent, IUiManager::kApplicationEventKind, &loadedKind);
    Info(CStr("Game loaded: \"") + folder + "\"");
    tkx::g_Kernel->GetTimer()->SkipNextFrame(true);
    if (app.IsActive() && CVAR(clipCursorWithinRenderWnd).GetB())
        app.ClipCursor(true);
    app.m_captureDone = false;
    app.m_captureRequested = false;
    return true;
}

bool SaveGame(const CStr& folder, CTessark3d& app, bool silent)
{
    tkx::WaitForRenderThread();
    // Tested before any progress is drawn or a copy is begun, so a refused save leaves the disk
    // untouched.
    if (NothingToSave(app)) {
        app.PrintToConsole("Nothing to save");
        return false;
    }
    const SaveProgress progress(app, silent);
    progress.Start();
    Info(CStr("Begin saving game '") + folder + "'...");
    const CStr built = PrepareNewCopy(folder);
    progress.Step(5);
    // For the folder "saves\a" the copy is "saves\a.new" and this path is
    // "saves\a.new\currentmap.xml"; the folder itself is not written to yet.
    const CStr builtPath = CurrentMapPath(built);
    tkx::ReplacingFile output(builtPath.c_str());
    if (built.IsEmpty() || !output.IsOpen()) {
        app.PrintToConsole(CStr("File ") + CurrentMapPath(folder) + " couldn't be open for writing\n");
        savedgame::DiscardCopy(built);
        return false;
    }
    if (!silent && app.m_rootWnd)
        app.m_rootWnd->SetCapture(app.m_rootWnd);
    tkx::g_Kernel->GetTimer()->SkipNextFrame(true);
    ref_ptr<XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    bool saved = BuildDocument(document.get(), app, progress);
    // The document is written even when the live world failed. That does no harm to the previous
    // save, as saved is still false and the folder swap below is skipped.
    const bool written = document->Save(&output.File());
    progress.Step(100);
    // Commit is reached only if the document was written in full. It replaces the file inside the
    // new copy, not the player's save.
    if (!written || output.Commit() != tkx::ReplacingFile::Result::Replaced) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: ") + builtPath + " could not be written");
        saved = false;
    }
    if (!saved)
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: the game was not saved; ") + folder + " keeps the previous save");
    // The second and final swap puts the whole new copy in the folder's place. Its failure also
    // makes the result false.
    if (saved)
        saved = savedgame::CommitNewCopy(folder);
    savedgame::DiscardCopy(built);
    if (saved) {
        // The files were made under the copy's path, so the file server is told of them under
        // their final folder.
        tkx::g_Kernel->GetFileServer()->AddDirectory(folder.c_str(), "*.*");
        Info(CStr("Game '") + CurrentMapPath(folder) + "' saved.");
    }
    // From here on success and failure share the same ending, so the cursor is confined again
    // after a failed save too.
    tkx::g_Kernel->GetTimer()->SkipNextFrame(true);
    if (app.IsActive() && CVAR(clipCursorWithinRenderWnd).GetB())
        app.ClipCursor(true);
    return saved;
}
