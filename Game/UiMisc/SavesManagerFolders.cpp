// The saves manager's folders: their paths, the listing, the choice of a new folder by kind and
// the display names of quick and automatic saves.
#include "Game/UiMisc/SavesManager.h"

#include "Core/AIParam.h"
#include "Core/Log.h"
#include "Core/file/Folders.h"
#include "Engine/ui/WndStation.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/Natives/NativeTargets.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/UiMisc/LevelInfoManager.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"
#include "platform/fs/FileSystem.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// The profile parameter of the next numbered save.
constexpr int kNextSaveParameter = 2;

const ai::Profile* CurrentProfile()
{
    const ai::ProfileManager* profiles = ai::GetProfileManager();
    return profiles ? profiles->GetCurProfile() : nullptr;
}

// Without an interface station the text id itself serves as the text, so a save name still gets a
// readable word such as "QuickSave".
CStr UiText(const char* id)
{
    const WndStation* station = GetWndStation();
    return station ? station->GetStringValue(CStr(id)) : CStr(id);
}

// The number that follows the prefix's first occurrence in the folder name; false without it.
bool NumberAfterPrefix(const CStr& folderName, const char* prefix, int& number)
{
    const char* found = std::strstr(folderName.c_str(), prefix);
    if (!found)
        return false;
    // atoi reads the zero-padded digits as decimal and stops at the first other character:
    // "quick_00000004" gives 4. A prefix with no digits after it gives 0 and still counts as
    // found.
    number = std::atoi(found + std::strlen(prefix));
    return true;
}

}  // namespace

CStr SavesManager::GetSaveFolderPath(const CStr& folderName) const
{
    const ai::Profile* profile = CurrentProfile();
    return profile ? profile->GetFolder() + "\\" + kSavesFolder + "\\" + folderName : CStr();
}

// The list is cleared first, so names from an earlier call can't survive an early return. A
// missing profile or profile folder is an error, while a missing "saves" folder is the normal
// state before the first save and gives true with an empty list.
bool SavesManager::GetSaveFolderNames(tkx::Vector<CStr>& names, const CStr& mask) const
{
    names.clear();
    const ai::Profile* profile = CurrentProfile();
    if (!profile) {
        tkx::LogLine(tkx::LOG_INFO, "SavesManager::GetSaveFolderNames error - invalid profile");
        return false;
    }
    if (!tkx::IsDirectory(profile->GetFolder().c_str())) {
        tkx::LogLine(tkx::LOG_INFO, CStr("SavesManager::GetSaveFolderNamest error - folder for profile ") +
                                        profile->GetName() + " not found");
        return false;
    }
    const CStr savesFolder = profile->GetFolder() + "\\" + kSavesFolder;
    if (!tkx::IsDirectory(savesFolder.c_str()))
        return true;
    if (!tkx::WindowsGetSubDirs(savesFolder.c_str(), names, mask.c_str())) {
        tkx::LogLine(tkx::LOG_INFO, "SavesManager::GetSaveFolderNames error - cannot find saves");
        return false;
    }
    return true;
}

// The returned path ends in a separator, so callers can append a file name directly. An empty
// result has to be checked before anything is appended to it.
CStr SavesManager::GetPathForTemporaryMaps()
{
    const ai::Profile* profile = CurrentProfile();
    if (!profile)
        return CStr();
    const CStr path = profile->GetFolder() + "\\" + kTemporaryMapsFolder + "\\";
    if (!tkx::IsDirectory(path.c_str()) && !tkx::CreateWindowsFolder(path.c_str())) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("SavesManager::GetPathForTemporaryMaps error - cannot create folder ") + path);
        return CStr();
    }
    return path;
}

bool SavesManager::IsSaveFolderName(const CStr& folderName)
{
    // Only the whole names "." and ".." are refused; a name that merely contains dots, such as
    // "a..b", is still one component and passes.
    if (folderName.IsEmpty() || folderName == "." || folderName == "..")
        return false;
    return std::strpbrk(folderName.c_str(), "\\/:") == nullptr;
}

// Only reads the profile's parameter and doesn't advance it. The limit of -1 means that a numbered
// save is never given an existing folder to reuse: taken numbers are skipped until a free one
// turns up.
CStr SavesManager::GetNewSaveFolderName() const
{
    const ai::Profile* profile = CurrentProfile();
    if (!profile) {
        tkx::LogLine(tkx::LOG_INFO, "SavesManager::GetNewSaveFolderNameInternal error - invalid profile");
        return CStr();
    }
    tkx::AIParam next;
    if (!profile->GetParam(kNextSaveParameter, next))
        return CStr();
    return GetNewSaveFolderNameInternal(CStr(), next.AsInt(), -1);
}

CStr SavesManager::GetNewSaveFolderNameInternal(const CStr& prefix, int first, int count) const
{
    const ai::Profile* profile = CurrentProfile();
    if (!profile) {
        tkx::LogLine(tkx::LOG_INFO, "SavesManager::GetNewSaveFolderNameInternal error - invalid profile");
        return CStr();
    }
    // A missing "saves" folder leaves the list empty, so the loop returns its first candidate at
    // once unless the limit is 0. With an empty prefix the mask takes in the folders of every
    // kind; the extra names only lengthen the allowed walk.
    const CStr savesFolder = profile->GetFolder() + "\\" + kSavesFolder;
    tkx::Vector<CStr> existing;
    if (tkx::IsDirectory(savesFolder.c_str()))
        tkx::WindowsGetSubDirs(savesFolder.c_str(), existing, (prefix + "*.*").c_str());
    // Numbers past the existing folders are free: the walk ends after at most their count + 1.
    for (int64_t number = first; number <= int64_t(first) + int64_t(existing.size()); ++number) {
        // Reached only when each number within the limit is taken. With first 0 and count 5,
        // folders 0 to 4 fail the search below, and at number 5 the oldest listed folder is
        // returned. The caller then gets the name of an existing save.
        if (count != -1 && number >= int64_t(first) + count)
            return OldestFolder(existing);
        const CStr candidate = prefix + FormatStr("%08lld", static_cast<long long>(number));
        if (std::find(existing.begin(), existing.end(), candidate) == existing.end())
            return candidate;
    }
    return CStr();
}

// Despite the name this is a time stamp, not an elapsed age: a larger value means a newer save. A
// folder without an information file gives 0 and so ranks as older than any dated one.
uint64_t SavesManager::FolderAge(const CStr& folderName) const
{
    const CStr info = GetSaveFolderPath(folderName) + "\\" + kInfoFileName;
    return tkx::FileExists(info.c_str()) ? platform::fs::LocalFileTime(info.c_str()) : 0;
}

CStr SavesManager::OldestFolder(const tkx::Vector<CStr>& names) const
{
    if (names.empty())
        return CStr();
    CStr chosen = names.front();
    uint64_t chosenAge = FolderAge(chosen);
    for (size_t index = 1; index < names.size(); ++index) {
        const uint64_t age = FolderAge(names[index]);
        // On equal times the later name in the list wins. A folder without an information file has
        // time 0, so it is picked for reuse ahead of complete saves.
        if (age <= chosenAge) {
            chosen = names[index];
            chosenAge = age;
        }
    }
    return chosen;
}

CStr SavesManager::NewestFolder(const tkx::Vector<CStr>& names) const
{
    CStr chosen;
    uint64_t chosenAge = 0;
    for (const CStr& name : names) {
        const uint64_t age = FolderAge(name);
        // Starting from 0 with >= lets even a folder of time 0 be chosen, so the result is empty
        // only for an empty list. Equal times go to the later name.
        if (age >= chosenAge) {
            chosen = name;
            chosenAge = age;
        }
    }
    return chosen;
}

CStr SavesManager::GetQuickSaveName(const CStr& folderName) const
{
    int number = 0;
    if (folderName.IsEmpty()) {
        tkx::LogLine(tkx::LOG_INFO, "SavesManager::GetQuickSaveName error - empty folder name");
        return CStr();
    }
    if (!NumberAfterPrefix(folderName, kQuickPrefix, number)) {
        tkx::LogLine(tkx::LOG_INFO, CStr("SavesManager::GetQuickSaveName error - invalid save folder name ") + folderName);
        return CStr();
    }
    // Folder numbers start at 0 but the shown number starts at 1: "quick_00000002" is displayed
    // with 3.
    return GetLevelDisplayName() + " " + UiText(kQuickSaveTextId) + " " + FormatStr("%d", number + 1);
}

// The folder name serves only as a check here: one without the automatic prefix gives an empty
// name and a log line. The shown text comes from the given name or the level.
CStr SavesManager::GetAutoSaveName(const CStr& folderName, const CStr& name) const
{
    int number = 0;
    if (folderName.IsEmpty()) {
        tkx::LogLine(tkx::LOG_INFO, "SavesManager::GetAutoSaveName error - empty folder name");
        return CStr();
    }
    if (!NumberAfterPrefix(folderName, kAutoPrefix, number)) {
        tkx::LogLine(tkx::LOG_INFO, CStr("SavesManager::GetAutoSaveName error - invalid save folder name ") + folderName);
        return CStr();
    }
    return (name.IsEmpty() ? GetLevelDisplayName() : name) + " " + UiText(kAutoSaveTextId) + " ";
}

// Each missing piece (interface manager, level descriptions, an entry for this level) falls back
// to the plain level name, which may itself be empty.
CStr SavesManager::GetLevelDisplayName() const
{
    const CStr level = GetCurrentLevelName();
    IUiManager* ui = GetGameUiManager();
    const LevelInfoManager* levels = ui ? ui->GetLevelInfoManager() : nullptr;
    const LevelInfo* info = levels && !level.IsEmpty() ? levels->GetLevelInfo(level) : nullptr;
    return info ? info->fullName : level;
}
