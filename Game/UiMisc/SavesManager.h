// The saved games of the current profile. A saved game is a folder under the profile's "saves"
// folder holding "SaveInfo.xml" (the record the lists show), "screenshot.tga" (256 x 128) and
// "maps", the application's own saved state (Game/view32_loadsave.h). Folder names by kind:
// numbered saves of the save window ("%08d" from profile parameter 2 upward), five quick saves
// "quick_00000000".."quick_00000004" (then the oldest is reused), the automatic save
// "auto_00000000" and one "check_" folder per checkpoint id.
//
// The interface manager makes it by its class name, publishes it to the scripts as
// "SavesManager" ("AutoSave", "SaveCheckpoint"), creates its screenshot texture at the first
// level and passes it the events of the quick-save and quick-load keys (9, 10), of the in-game
// menu's "load the newest save" (54), of a new current profile (100, which re-reads the list)
// and of every frame (113, which runs the waiting quick save and checkpoint). The save and load
// windows call the rest. Folder names are single path components: a name with a separator, ':',
// "." or ".." is refused by SaveGame, LoadGame and DeleteSaveGame. Main thread only.
#pragma once
#include "Core/Object.h"
#include "Core/stringtkx.h"
#include "Engine/ui/UiEventParam.h"
#include "Game/UiMisc/SaveInfoRecord.h"

#include <cstdint>
#include <map>
#include <memory>

class SavesManager : public Object {
public:
    using SaveInfos = std::map<CStr, std::unique_ptr<SaveInfoRecord>>;

    static constexpr const char* kSavesFolder = "saves";
    static constexpr const char* kInfoFileName = "SaveInfo.xml";
    static constexpr const char* kQuickPrefix = "quick_";
    static constexpr const char* kAutoPrefix = "auto_";
    static constexpr const char* kCheckpointPrefix = "check_";
    static constexpr const char* kQuickSaveTextId = "QuickSave";
    static constexpr const char* kAutoSaveTextId = "AutoSave";
    static constexpr const char* kScreenshotFileName = "screenshot.tga";
    static constexpr const char* kMapsFolder = "maps";
    static constexpr const char* kTemporaryMapsFolder = "__temp_maps";
    static constexpr int kScreenshotWidth = 256;
    static constexpr int kScreenshotHeight = 128;
    static constexpr int kMaxQuickSaves = 5;
    static constexpr int kMaxAutoSaves = 1;
    // The application event that tells the windows a screenshot file is about to be replaced
    // (the path as its text).
    static constexpr int kScreenshotReplacedMessage = 65681;

    SavesManager();
    ~SavesManager() override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Saving and loading. SaveGame needs a name or an id (a checkpoint); quiet draws no loading
    // screen. A failed information file or screenshot still saves the game state, and gives false.
    bool SaveGame(const CStr& id, const CStr& name, const CStr& folderName, bool quiet);
    bool LoadGame(const CStr& folderName);
    // Removes the whole save folder; its record stays until the next LoadInfos.
    bool DeleteSaveGame(const CStr& folderName);
    bool QuickSave();
    // The automatic save; an empty name takes the level's display name.
    bool AutoSave(const CStr& name);
    // Asks for a checkpoint save, made once the frame counter has moved on by two.
    bool SaveCheckpoint(const CStr& id);

    // Folders. The folder of a new numbered save; empty without a profile or its parameter 2.
    CStr GetNewSaveFolderName() const;
    // The first free "<prefix>%08d" from first on; with count folders of the kind taken (count
    // -1: no limit) the oldest of them.
    CStr GetNewSaveFolderNameInternal(const CStr& prefix, int first, int count) const;
    // "<profile folder>\saves\<folderName>"; empty without a current profile.
    CStr GetSaveFolderPath(const CStr& folderName) const;
    // The save folders matching the mask ("*.*": all) in name order; true with none when the
    // profile has no saves yet.
    bool GetSaveFolderNames(tkx::Vector<CStr>& names, const CStr& mask) const;
    // The current profile's folder followed by "\__temp_maps\", made when it is missing; empty
    // without a current profile, and empty with an error line when the folder can't be made.
    static CStr GetPathForTemporaryMaps();
    // A save folder name is one path component: not empty, no '\', '/' or ':', not "." or "..".
    static bool IsSaveFolderName(const CStr& folderName);
    // The full name of the loaded level from the level descriptions, else its name.
    CStr GetLevelDisplayName() const;

    // The screenshot texture (256 x 128), taken from the screen before a save.
    bool CreateScreenshotTexture();
    void CaptureScreenshot();
    int GetScreenshotTexture() const { return m_screenshotTexture; }

    // The save list. LoadInfos re-reads every save folder's information file (true when each
    // gave a record); SaveInfo writes the folder's file and puts its record in the list.
    bool LoadInfos();
    bool SaveInfo(const CStr& folderName, const CStr& name, const CStr& id);
    // Takes the record, replacing one of the same folder; false (and dropped) without a folder.
    bool AddSaveInfo(std::unique_ptr<SaveInfoRecord> record);
    const SaveInfoRecord* FindInfoByFolder(const CStr& folderName) const;
    // The first record in folder order with the id.
    const SaveInfoRecord* FindInfoById(const CStr& id) const;
    const SaveInfos& GetSaveInfos() const { return m_infos; }
    // Drops the records and the waiting requests.
    void ClearInfos();

    // The interface events 9, 10, 54, 100 and 113; always 1.
    int OnInterfaceEvent(int event, const UiEventParam& param);

protected:
    // The application's save and load of the game state into and from the maps folder.
    virtual bool SaveApplicationState(const CStr& mapsFolder, bool quiet);
    virtual bool LoadApplicationState(const CStr& mapsFolder);
    // The kernel timer's frame counter.
    virtual int FrameCount() const;

private:
    void RequestQuickSave();
    void UpdatePendingQuickSave(bool force);
    void UpdatePendingCheckpoint(bool force);
    void LoadNewest(const CStr& mask);
    // The oldest and the newest folder of the list by the age of their information files.
    CStr OldestFolder(const tkx::Vector<CStr>& names) const;
    CStr NewestFolder(const tkx::Vector<CStr>& names) const;
    uint64_t FolderAge(const CStr& folderName) const;
    CStr GetQuickSaveName(const CStr& folderName) const;
    CStr GetAutoSaveName(const CStr& folderName, const CStr& name) const;
    // The screen copied into the screenshot texture; false without the texture or the device.
    bool CopyScreenToScreenshot();
    bool SaveScreenshot(const CStr& folderName);
    // Reads one folder's information file into a record; null (logged when it exists) otherwise.
    std::unique_ptr<SaveInfoRecord> ReadInfo(const CStr& folderName) const;

    SaveInfos m_infos;
    int m_screenshotTexture = -1;
    bool m_quickSavePending = false;
    bool m_checkpointPending = false;
    CStr m_checkpointId;
    int m_requestFrame = 0;
};
