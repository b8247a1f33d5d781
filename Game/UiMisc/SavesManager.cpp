/*
 * Writes, loads and deletes saved games in folders of the current profile, each holding an
 * information file, a screenshot and the game's state. Quick saves and checkpoints are only noted
 * when asked for and carried out by a later frame event, while automatic saves run at once. These
 * three paths pick a folder, copy the screen into a texture and end in SaveGame, which writes the
 * parts in turn. A load first carries out a save still waiting. Work on the screenshot texture
 * waits for the render thread beforehand.
 */
#include "Game/UiMisc/SavesManager.h"

#include "Core/AIParam.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/file/Folders.h"
#include "Core/script/ScriptContext.h"
#include "Core/script/ScriptMethod.h"
#include "Core/timer/Timer.h"
#include "Engine/DeviceValues.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/WndServices.h"
#include "Game/Application/CTessark3d.h"
#include "Game/Natives/NativeTargets.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/view32_loadsave.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "dxrender9/IDevice.h"

namespace {

constexpr const char* kScreenshotTextureName = "$GameScreenshot";
// The frames a waiting save lets pass, so that the "saving" message is on screen first.
constexpr int kPendingSaveFrames = 2;

SavesManager* ScriptedSaves(ScriptContext& context)
{
    return static_cast<SavesManager*>(context.GetObject(0, "SavesManager"));
}

CStr ScriptedText(ScriptContext& context, int index)
{
    // A missing string becomes an empty one, which SaveCheckpoint refuses as an empty id.
    const char* text = context.GetString(index);
    return text ? CStr(text) : CStr();
}

int ScriptAutoSave(ScriptContext& context)
{
    context.PushInt(ScriptedSaves(context)->AutoSave(ScriptedText(context, 1)) ? 1 : 0);
    return 1;
}

int ScriptSaveCheckpoint(ScriptContext& context)
{
    context.PushInt(ScriptedSaves(context)->SaveCheckpoint(ScriptedText(context, 1)) ? 1 : 0);
    return 1;
}

// Both methods push 1 or 0 for success. The entry of nulls closes the table.
const ScriptMethod kSavesManagerMethods[] = {
    {"AutoSave", SCRIPT_METHOD_CONTEXT, {ScriptAutoSave}, 0, "void", "const CStr& saveName", "Saves the game"},
    {"SaveCheckpoint", SCRIPT_METHOD_CONTEXT, {ScriptSaveCheckpoint}, 0, "void", "const CStr& saveName",
     "Saves the game"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

void ShowImportantMessage(const char* stringId, const tkx::Vector<tkx::AIParam>& params = {})
{
    if (IUiManager* ui = GetGameUiManager())
        ui->AddImportantFadingMsgByStrId(CStr(stringId), params);
}

bool InNetworkGame() { return ai::g_GameLogic && ai::g_GameLogic->IsNetworkGame(); }

bool IsSaveAllowed()
{
    // Without game logic or an object container there is nothing to save, so the answer is no.
    const ai::ObjContainer* objects = ai::g_GameLogic ? ai::g_GameLogic->GetObjContainer() : nullptr;
    return objects && objects->IsSaveAllowed();
}

}  // namespace

tkx::Class SavesManager::s_class = {"SavesManager", sizeof(SavesManager), tkx::CreateInstanceOf<SavesManager>,
                                    &Object::StaticClass, -1, kSavesManagerMethods};

SavesManager::SavesManager() = default;

SavesManager::~SavesManager()
{
    // A negative id means no texture was made. Otherwise the render thread has to finish first, as
    // it may still be using the texture.
    if (m_screenshotTexture < 0)
        return;
    tkx::WaitForRenderThread();
    if (tkx::IDevice* device = StationDevice())
        device->ReleaseTexture(m_screenshotTexture);
}

int SavesManager::OnInterfaceEvent(int event, const UiEventParam&)
{
    switch (event) {
    case UIE_QUICK_SAVE:
        RequestQuickSave();
        break;
    case UIE_QUICK_LOAD:
        // Quick loading is ignored in a network game; the mask limits the search to quick save
        // folders.
        if (!InNetworkGame())
            LoadNewest(CStr(kQuickPrefix) + "*.*");
        break;
    case UIE_APP_65684:
        if (!InNetworkGame())
            LoadNewest(CStr("*.*"));
        break;
    case UIE_PROFILE_CHANGED:
        LoadInfos();
        break;
    case UIE_FRAME:
        // The two kinds of waiting save share m_requestFrame, so a new request of either kind also
        // restarts the wait of the other.
        UpdatePendingQuickSave(false);
        UpdatePendingCheckpoint(false);
        break;
    default:
        break;
    }
    return 1;
}

void SavesManager::RequestQuickSave()
{
    if (InNetworkGame())
        return;
    if (!IsSaveAllowed()) {
        ShowImportantMessage("fm_save_is_not_allowed");
        return;
    }
    // Only noted here; the frame event does the saving once the message below has had time to
    // appear.
    m_quickSavePending = true;
    m_requestFrame = FrameCount();
    ShowImportantMessage("GameSaving...");
}

void SavesManager::UpdatePendingQuickSave(bool force)
{
    if (!m_quickSavePending)
        return;
    // A request made in frame 100 waits through 100 and 101 and is carried out in 102. The
    // unsigned cast turns a negative difference into a large number, which ends the wait rather
    // than prolonging it.
    if (!force && uint32_t(FrameCount() - m_requestFrame) < kPendingSaveFrames)
        return;
    // Cleared before saving, so a save that fails is not tried again in each following frame.
    m_quickSavePending = false;
    m_requestFrame = 0;
    QuickSave();
}

void SavesManager::UpdatePendingCheckpoint(bool force)
{
    if (!m_checkpointPending)
        return;
    if (!force && uint32_t(FrameCount() - m_requestFrame) < kPendingSaveFrames)
        return;
    // A checkpoint saved before under this id gets its old folder again and is overwritten; a new
    // folder name is made only for an unknown id.
    const SaveInfoRecord* known = FindInfoById(m_checkpointId);
    const CStr folder = known ? known->folderName : GetNewSaveFolderNameInternal(kCheckpointPrefix, 0, -1);
    if (folder.IsEmpty())
        tkx::LogLine(tkx::LOG_INFO, "SavesManager::SaveCheckpoint error - empty folder name");
    tkx::WaitForRenderThread();
    CaptureScreenshot();
    // The id is copied because the request is cleared before SaveGame, which still needs it.
    const CStr id = m_checkpointId;
    m_checkpointPending = false;
    m_requestFrame = 0;
    m_checkpointId = CStr();
    SaveGame(id, CStr(), folder, true);
}

void SavesManager::LoadNewest(const CStr& mask)
{
    tkx::Vector<CStr> names;
    GetSaveFolderNames(names, mask);
    const CStr folder = NewestFolder(names);
    // With no matching save the request ends here without a message.
    if (!folder.IsEmpty())
        LoadGame(folder);
}

bool SavesManager::QuickSave()
{
    tkx::WaitForRenderThread();
    const CStr folder = GetNewSaveFolderNameInternal(kQuickPrefix, 0, kMaxQuickSaves);
    if (folder.IsEmpty()) {
        tkx::LogLine(tkx::LOG_INFO, "SavesManager::QuickSave error - empty folder name");
        return false;
    }
    // The name is derived from the folder, so the folder has to be chosen first.
    const CStr name = GetQuickSaveName(folder);
    if (name.IsEmpty()) {
        tkx::LogLine(tkx::LOG_INFO, "SavesManager::QuickSave error - empty save name");
        return false;
    }
    // The two results are kept apart so that a failed screen copy does not stop the save. The
    // answer is then false although the game may have been written.
    const bool captured = CopyScreenToScreenshot();
    const bool saved = SaveGame(CStr(), name, folder, true);
    return captured && saved;
}

bool SavesManager::AutoSave(const CStr& name)
{
    // Runs at once in the calling script, without the frames of delay the other two kinds have.
    tkx::WaitForRenderThread();
    const CStr folder = GetNewSaveFolderNameInternal(kAutoPrefix, 0, kMaxAutoSaves);
    if (folder.IsEmpty()) {
        tkx::LogLine(tkx::LOG_INFO, "SavesManager::AutoSave error - empty folder name");
        return false;
    }
    const CStr saveName = GetAutoSaveName(folder, name);
    if (saveName.IsEmpty()) {
        tkx::LogLine(tkx::LOG_INFO, "SavesManager::AutoSave error - empty save name");
        return false;
    }
    const bool captured = CopyScreenToScreenshot();
    const bool saved = SaveGame(CStr(), saveName, folder, true);
    return captured && saved;
}

bool SavesManager::SaveCheckpoint(const CStr& id)
{
    tkx::WaitForRenderThread();
    if (id.IsEmpty()) {
        tkx::LogLine(tkx::LOG_ERROR, "SavesManager::SaveCheckpoint - empty id");
        return false;
    }
    // Only the latest id is kept: a second request before the save happens replaces the first. The
    // true returned below means the request was taken, not that the game was saved.
    m_checkpointId = id;
    m_checkpointPending = true;
    m_requestFrame = FrameCount();
    ShowImportantMessage("GameSaving...");
    return true;
}

bool SavesManager::SaveGame(const CStr& id, const CStr& name, const CStr& folderName, bool quiet)
{
    // One of the two is enough: checkpoints come with an id and no name, quick and automatic saves
    // with a name and no id.
    if (name.IsEmpty() && id.IsEmpty()) {
        tkx::LogLine(tkx::LOG_INFO, "SavesManager::SaveGame error - invalid params");
        return false;
    }
    if (!IsSaveFolderName(folderName)) {
        tkx::LogLine(tkx::LOG_INFO, CStr("SavesManager::SaveGame error - invalid save folder name \"") + folderName + "\"");
        return false;
    }
    const CStr path = GetSaveFolderPath(folderName);
    if (path.IsEmpty()) {
        tkx::LogLine(tkx::LOG_INFO, "SavesManager::SaveGame error - invalid profile");
        return false;
    }
    // An existing folder is used again, which is how an older save gets overwritten.
    if (!tkx::IsDirectory(path.c_str()) && !tkx::CreateWindowsFolder(path.c_str())) {
        tkx::LogLine(tkx::LOG_INFO, CStr("SavesManager::SaveGame error - cannot create folder ") + path);
        return false;
    }
    // A failure of the information file or the screenshot is remembered but does not stop the
    // save. Only a failure to write the game's state ends it early, so the "saved" message can
    // appear although the answer is false.
    bool result = true;
    if (!SaveInfo(folderName, name, id)) {
        tkx::LogLine(tkx::LOG_INFO, "SavesManager::SaveGame error - cannot save interface information");
        result = false;
    }
    if (!SaveScreenshot(folderName)) {
        tkx::LogLine(tkx::LOG_INFO, "SavesManager::SaveGame error - cannot save screenshot");
        result = false;
    }
    if (!SaveApplicationState(path + "\\" + kMapsFolder, quiet)) {
        tkx::LogLine(tkx::LOG_INFO, CStr("SaveWnd::OnSave error - cannot save game ") + name);
        return false;
    }
    ShowImportantMessage("GameWasSaved", {tkx::AIParam(name)});
    return result;
}

bool SavesManager::LoadGame(const CStr& folderName)
{
    // A waiting save must be made before the load, or it would later store the newly loaded game
    // instead of the one the player asked to keep. This happens even when the folder name turns
    // out to be refused below.
    if (m_quickSavePending) {
        m_quickSavePending = false;
        m_requestFrame = 0;
        QuickSave();
    }
    UpdatePendingCheckpoint(true);
    if (folderName.IsEmpty()) {
        tkx::LogLine(tkx::LOG_INFO, "SavesManager::LoadGame error - invalid param");
        return false;
    }
    if (!IsSaveFolderName(folderName)) {
        tkx::LogLine(tkx::LOG_INFO, CStr("SavesManager::LoadGame error - invalid save folder name \"") + folderName + "\"");
        return false;
    }
    const bool loaded = LoadApplicationState(GetSaveFolderPath(folderName) + "\\" + kMapsFolder);
    // The record is looked up only after a successful load, and without one the message is left
    // out. For a checkpoint the name shown is empty.
    if (const SaveInfoRecord* record = loaded ? FindInfoByFolder(folderName) : nullptr)
        ShowImportantMessage("GameWasLoaded", {tkx::AIParam(record->name)});
    return loaded;
}

bool SavesManager::DeleteSaveGame(const CStr& folderName)
{
    // The name is checked before a path is made from it, because the directory at that path gets
    // deleted.
    if (!IsSaveFolderName(folderName)) {
        tkx::LogLine(tkx::LOG_INFO,
                     CStr("SavesManager::DeleteSaveGame error - invalid save folder name \"") + folderName + "\"");
        return false;
    }
    const CStr path = GetSaveFolderPath(folderName);
    if (path.IsEmpty() || !tkx::WindowsDeleteDir(path.c_str())) {
        tkx::LogLine(tkx::LOG_INFO, CStr("SavesManager::DeleteSaveGame error - cannot delete game ") + path);
        return false;
    }
    return true;
}

bool SavesManager::CreateScreenshotTexture()
{
    tkx::IDevice* device = StationDevice();
    if (!device)
        return false;
    tkx::WaitForRenderThread();
    // Calling this again replaces the texture, so the old one is released first, after the wait
    // above.
    if (m_screenshotTexture >= 0)
        device->ReleaseTexture(m_screenshotTexture);
    // Reset first, so that the test after the call sees a negative id if no texture was made.
    m_screenshotTexture = -1;
    device->CreateTexture(&m_screenshotTexture, kScreenshotTextureName, kScreenshotWidth, kScreenshotHeight,
                          tkx::kBackBufferFormatTexture);
    if (m_screenshotTexture < 0) {
        m_screenshotTexture = -1;
        return false;
    }
    // Clamping keeps the picture's opposite edges from bleeding into each other when it is drawn
    // filtered.
    device->SetTextureParam(m_screenshotTexture, tkx::kAddressU, tkx::kClamp);
    device->SetTextureParam(m_screenshotTexture, tkx::kAddressV, tkx::kClamp);
    return true;
}

void SavesManager::CaptureScreenshot() { CopyScreenToScreenshot(); }

bool SavesManager::CopyScreenToScreenshot()
{
    tkx::WaitForRenderThread();
    tkx::IDevice* device = StationDevice();
    // False without a device or texture, so CreateScreenshotTexture must have succeeded before a
    // capture can.
    return device && m_screenshotTexture >= 0 && device->CopyBackBufferToTexture(m_screenshotTexture);
}

bool SavesManager::SaveScreenshot(const CStr& folderName)
{
    tkx::WaitForRenderThread();
    tkx::IDevice* device = StationDevice();
    if (m_screenshotTexture < 0 || !device)
        return false;
    const CStr file = GetSaveFolderPath(folderName) + "\\" + kScreenshotFileName;
    // The game is told the path before the old picture is overwritten, and only if there was one.
    if (tkx::FileExists(file.c_str()))
        if (CTessark3d* game = GetGame())
            game->SendEvent(kScreenshotReplacedMessage, 0, 0, 0, 0, file);
    return device->SaveTextureToFile(m_screenshotTexture, file.c_str(), tkx::kTgaFile);
}

bool SavesManager::SaveApplicationState(const CStr& mapsFolder, bool quiet)
{
    CTessark3d* game = GetGame();
    // The leading "::" is needed: inside the class, the plain name would find the member SaveGame
    // and not the free function. LoadApplicationState does the same. Without a game object the
    // answer is false.
    return game && ::SaveGame(mapsFolder, *game, quiet);
}

bool SavesManager::LoadApplicationState(const CStr& mapsFolder)
{
    CTessark3d* game = GetGame();
    return game && ::LoadGame(*game, mapsFolder);
}

int SavesManager::FrameCount() const { return tkx::g_Kernel->GetTimer()->GetFrameCount(); }
