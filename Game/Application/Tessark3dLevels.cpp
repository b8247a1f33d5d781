// Levels: the map commands, the lookup of a level file, the end of the current level and the load
// of the next, and the temporary maps that carry a left level's live world through a chain of
// passages.
#include "Core/FilePath.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/Tokenizer.h"
#include "Core/console/IConsole.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/file/FileServer.h"
#include "Core/timer/Timer.h"
#include "Engine/Cinematic/Cinematic.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/impulses/GameImpulse.h"
#include "Engine/level/Level.h"
#include "Engine/ui/WndStation.h"
#include "Engine/world/World.h"
#include "Engine/world/WorldHolder.h"
#include "Game/Application/CTessark3d.h"
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiMisc/QuestInfoManager.h"
#include "Game/UiMisc/SavesManager.h"
#include "Game/World/GameWorldServices.h"
#include "Game/music/BlockMusicManager.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"

namespace {

// Searched in this order, so a level present in both folders is taken from the first.
constexpr const char* kLevelFolders[] = {"data\\maps\\", "data\\TestMaps\\"};
// Besides being appended to plain names, this text marks a name as a complete path in
// FindLevelFile.
constexpr const char* kLevelExtension = ".ssl";
constexpr const char* kTemporaryMapExtension = ".xml";
// Names read from the command are cut to this length.
constexpr int kLongestMapName = 50;
constexpr int kLongestPlainLevelName = 64;
constexpr int kMapCommandTokens = 2;
constexpr int kFullProgress = 100;
// Interface events of a level load and unload (kind 3).
constexpr int kLevelLoadingEvent = 107;
constexpr int kLevelLoadedEvent = 108;
constexpr int kPassageEndEvent = 110;

// The temporary map of the level at path, or empty without the folder.
CStr TemporaryMapPath(const CStr& levelPath)
{
    // The folder is joined without a separator, so it has to end with one. The level's own folder
    // is dropped: data\maps\town.ssl and data\TestMaps\town.ssl both map to town.xml.
    const CStr folder = SavesManager::GetPathForTemporaryMaps();
    const CStr title = CTessark3d::MapTitle(levelPath);
    return folder.IsEmpty() || title.IsEmpty() ? CStr() : folder + title + kTemporaryMapExtension;
}

bool HasLevelInfo()
{
    return ai::g_GameLogic && ai::g_GameLogic->GetLevelInfo();
}

}  // namespace

CStr CTessark3d::MapTitle(const CStr& levelPath)
{
    CStr title = ExtractFileName(levelPath.c_str());
    // Only the last dot counts, so a.b.ssl gives a.b, and a name without a dot is returned whole.
    const int dot = title.ReverseFind('.');
    return dot >= 0 ? title.SubStr(0, dot) : title;
}

// Accepts 1 to 64 characters with no separators, drive colon, "..", level extension or control
// characters. A name that passes cannot be taken for a complete path by FindLevelFile, which will
// look for it only in the level folders.
bool CTessark3d::IsPlainLevelName(const CStr& name)
{
    const int length = name.Length();
    if (length < 1 || length > kLongestPlainLevelName)
        return false;
    if (name.FindOneOf("/\\:") >= 0 || name.FindStr("..") >= 0 || name.FindStr(kLevelExtension) >= 0)
        return false;
    // The cast matters where char is signed: bytes from 0x80 up would be negative, fall below 0x20
    // and make every name with non-ASCII letters fail.
    for (int i = 0; i < length; ++i)
        if (static_cast<unsigned char>(name[i]) < 0x20 || name[i] == 0x7F)
            return false;
    return true;
}

bool CTessark3d::MapCommand(tkx::Tokenizer& arguments, bool isNextMap)
{
    // The command word itself is token 0 and the map name token 1, hence a count of exactly two.
    if (arguments.CountTokens() != kMapCommandTokens) {
        PrintToConsole(isNextMap ? "Usage: /nextmap <map_name>\n" : "Usage: /map <map_name>\n");
        return false;
    }
    BeginLoadingScreen();
    char name[kLongestMapName + 1];
    arguments.GetToken(1, name, sizeof name);
    const bool found = FindAndLoadMap(name, isNextMap, nullptr, nullptr, 0);
    if (isNextMap) {
        const ai::ProfileManager* profiles = ai::GetProfileManager();
        if (ai::Profile* profile = profiles ? profiles->GetCurProfile() : nullptr) {
            profile->AddAvailableLevel(name);
            profile->SaveGameObjects(name, nullptr, nullptr);
        }
    }
    return found;
}

// Returns the path of an existing file or an empty string, which callers take as not found. The
// name town is tried as data\maps\town.ssl and then as data\TestMaps\town.ssl.
CStr CTessark3d::FindLevelFile(const CStr& name) const
{
    tkx::FileServer* files = tkx::g_Kernel->GetFileServer();
    // The extension anywhere in the name makes it a complete path, which is checked as it stands
    // and never combined with the folders.
    if (name.FindStr(kLevelExtension) >= 0)
        return files->FileExists(name.c_str()) ? name : CStr();
    for (const char* folder : kLevelFolders) {
        const CStr path = CStr(folder) + name + kLevelExtension;
        if (files->FileExists(path.c_str()))
            return path;
    }
    return CStr();
}

bool CTessark3d::FindAndLoadMap(const CStr& name, bool passage, tkx::cmn::XmlFile* savedGame,
                                tkx::cmn::XmlNode* liveWorld, int saveMode)
{
    // The lookup comes before any change of mode, window or world, so an unknown name leaves the
    // current level as it was.
    const CStr path = FindLevelFile(name);
    if (path.IsEmpty()) {
        PrintToConsole(CStr("Map ") + name + " not found\n");
        return false;
    }
    SetGameMode(kGameModeGame, CS_VEHICLE);
    if (m_uiManager)
        m_uiManager->ShowWindow(IW_MAIN_MENU, false, false, false, false, nullptr);
    if (m_rootWnd)
        m_rootWnd->SetCapture(m_rootWnd);
    // The game is initialized by the first map that is loaded. The flag is tested again below
    // because GameInit may leave it unset, and then neither the unload nor the load may run.
    if (!m_gameInited)
        GameInit();
    if (m_gameInited) {
        UnloadLevel(passage, true);
        LoadLevel(path, false, true, passage, savedGame, liveWorld, saveMode);
    }
    // From the next frame on, SelectMusic updates the block music instead of playing an entry of
    // m_musicNames.
    if (CVAR(mus_Enable).GetB() && m_musicIndex != kBlockMusicIndex)
        SetMusicIndex(kBlockMusicIndex);
    if (m_console)
        m_console->SetOpen(false);
    SetInputFocus(this);
    return true;
}

bool CTessark3d::UnloadLevel(bool passage, bool unloadWorld)
{
    // The render thread has to be idle before the cinematic, the scene graph and the world are
    // taken down beneath it.
    tkx::WaitForRenderThread();
    ClearScreenUnlessLoading();
    StopCinematic();
    // A confusion of the controls ends with its level.
    m_controlsSwapped = false;
    const CStr temporaryMap = TemporaryMapPath(CVAR(levFileName).GetS());
    // The live world is saved only when a passage really gives up the world, and before
    // TearDownLevel ends the level. Every other unload breaks the chain, so all its temporary maps
    // go: after a passage from A to B, a plain /map to C removes the map kept for A.
    if (passage && unloadWorld && HasLevelInfo() && !temporaryMap.IsEmpty())
        ai::g_GameLogic->SaveTemporaryMap(temporaryMap);
    else
        DeleteTemporaryMaps();
    if (m_worldHolder && m_worldHolder->GetWorld())
        TearDownLevel(passage, unloadWorld);
    return true;
}

void CTessark3d::ClearScreenUnlessLoading()
{
    // An open loading screen is left on display instead of being cleared away.
    if (!m_uiManager || !m_uiManager->IsWindowOpen(IW_LOADING_SCREEN))
        ClearScreen();
}

void CTessark3d::BeginLoadingScreen()
{
    if (m_uiManager)
        m_uiManager->BeginLoading(kLoadingStages);
}

// Requires a world holder with a world; both callers test this first, and the pointers are used
// unchecked here. With unloadWorld false the world stays and only its scene graph is purged and
// updated.
void CTessark3d::TearDownLevel(bool passage, bool unloadWorld)
{
    const bool passageEnd = passage && unloadWorld;
    // Pending events are dispatched while the world and the game logic they may concern still
    // exist; the queue is flushed again once the level is gone.
    DispatchEvents();
    if (m_uiManager) {
        m_uiManager->ShowWindow(IW_WND_FADE_PANEL_BEFORE_NEXT_MAP, false, false, false, false, nullptr);
        m_uiManager->DispatchEvent(passageEnd ? kPassageEndEvent : IUiManager::kLevelEndEvent,
                                   IUiManager::kApplicationEventKind, nullptr);
    }
    if (ai::g_GameLogic) {
        ai::g_GameLogic->EndLevel();
        // Done is skipped on a passage, so the game data survive into the next level. LoadLevel
        // calls Init under the same condition, and the two must stay paired.
        if (!passage)
            ai::g_GameLogic->Done();
    }
    if (m_worldServices)
        m_worldServices->OnLevelUnloading();
    // LoadLevel turns both of these on again once the next world is loaded.
    ShareCursorAim(false);
    ShareControlsSwap(false);
    m_worldHolder->PurgeSceneGraph();
    World* world = m_worldHolder->GetWorld();
    if (unloadWorld)
        world->Unload();
    else
        world->GetSceneGraph().Update(true);
    FlushEvents();
    if (m_impulses)
        m_impulses->ResetAllImpulses(true);
    m_captureDone = false;
    m_captureRequested = false;
}

// Expects the old level to be torn down already. It returns false without an initialized game or
// when the world does not load. The steps after the world follow a fixed order: the server side
// creates the game's objects, and the vehicle lookup, the loaded event and the camera rely on
// them.
bool CTessark3d::LoadLevel(const CStr& path, bool worldOption, bool loadWorld, bool passage,
                           tkx::cmn::XmlFile* savedGame, tkx::cmn::XmlNode* liveWorld, int saveMode)
{
    if (!m_gameInited)
        return false;
    tkx::LogLine(tkx::LOG_INFO, CStr("-- Loading Level: ") + path + " --");
    if (!passage && ai::g_GameLogic)
        ai::g_GameLogic->Init();
    World& world = *m_worldHolder->GetWorld();
    if (loadWorld) {
        if (!world.Load(path, m_camera, worldOption)) {
            tkx::LogLine(tkx::LOG_INFO, CStr("Level file ") + path + " not found");
            // The former level has already been unloaded at this point, so there is nothing to go
            // back to and the application is asked to quit.
            PostEvent(tkx::AE_QUIT);
            return false;
        }
        m_worldServices->OnLevelLoaded(world);
    }
    ShareCursorAim(true);
    ShareControlsSwap(true);
    if (m_blockMusic)
        m_blockMusic->OnLevelLoaded();
    tkx::LogLine(tkx::LOG_INFO, "Load Server begin...");
    if (m_cinematic)
        m_cinematic->SetFolder(world.GetLevel().MakePath(CStr()));
    if (m_uiManager)
        m_uiManager->DispatchEvent(kLevelLoadingEvent, IUiManager::kApplicationEventKind, nullptr);
    LoadServerSide(path, worldOption, passage, savedGame, liveWorld, saveMode);
    tkx::LogLine(tkx::LOG_INFO, "Load server end");
    // The condition groups as (!passage && m_uiManager) ? ... : nullptr, so the quest information
    // is initialized only for a new level and is kept through a passage.
    if (QuestInfoManager* questInfos = !passage && m_uiManager ? m_uiManager->GetQuestInfoManager() : nullptr)
        questInfos->Init();
    // The loaded event's value: 0 a new level, 1 a passage (a saved game sends 2).
    int loadedKind = passage ? 1 : 0;
    if (m_uiManager)
        m_uiManager->DispatchEvent(kLevelLoadedEvent, IUiManager::kApplicationEventKind, &loadedKind);
    // Without game logic or a vehicle the cast yields null and the camera's origin stays where it
    // was.
    if (const auto* vehicle = dynamic_cast<ai::PhysicObj*>(ai::g_GameLogic ? ai::g_GameLogic->GetPlayerVehicle() : nullptr))
        m_camera.WorldOrigin = vehicle->GetPosition();
    if (m_blockMusic)
        m_blockMusic->SelectBlocks();
    // Keeps the time spent loading from counting as one very long frame.
    tkx::g_Kernel->GetTimer()->SkipNextFrame(true);
    if (IsActive() && CVAR(clipCursorWithinRenderWnd).GetB())
        ClipCursor(true);
    m_captureDone = false;
    m_captureRequested = false;
    // The setting has to hold the same full path that FindLevelFile returned, not just the level's
    // title.
    const bool mainMenu = path.Equals(CVAR(mainMenuLevelName).GetS());
    // The chase camera stands behind the vehicle from the level's first frame, whether the clock
    // runs or a window pauses the game at once.
    SetCameraMode(mainMenu ? GameCameraState::kMainMenuMode : GameCameraState::kFollowMode);
    return true;
}

// A passage brings the level's live world back from its temporary map when the chain visited
// the level before; the game data stay loaded.
void CTessark3d::LoadServerSide(const CStr& path, bool worldOption, bool passage, tkx::cmn::XmlFile* savedGame,
                                tkx::cmn::XmlNode* liveWorld, int saveMode)
{
    ai::GameLogic* logic = ai::g_GameLogic;
    if (!logic)
        return;
    // The world load has used the progress up to this share, and the server side fills the rest:
    // with a share of 60 it runs from 60 to 100.
    const int start = m_worldHolder->GetWorld()->GetLoadingShare();
    const CStr temporaryMap = passage ? TemporaryMapPath(path) : CStr();
    // An existing temporary map takes precedence, and savedGame, liveWorld and saveMode are then
    // not used. On the first visit of a passage there is no such file, so the level is loaded the
    // ordinary way.
    if (!temporaryMap.IsEmpty() && tkx::g_Kernel->GetFileServer()->FileExists(temporaryMap.c_str()))
        logic->LoadServerFromTemporaryMap(temporaryMap, true, worldOption, start, kFullProgress);
    else
        logic->LoadServer(savedGame, liveWorld, passage, saveMode, worldOption, start, kFullProgress);
}
