#include "Game/UiMisc/SavesManager.h"

#include "Core/Log.h"
#include "Core/file/Folders.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"

tkx::Class SavesManager::s_class = {"SavesManager", sizeof(SavesManager), tkx::CreateInstanceOf<SavesManager>,
                                    &Object::StaticClass};

CStr SavesManager::GetPathForTemporaryMaps()
{
    const ai::ProfileManager* profiles = ai::GetProfileManager();
    const ai::Profile* profile = profiles ? profiles->GetCurProfile() : nullptr;
    if (!profile)
        return CStr();
    const CStr path = profile->GetFolder() + "\\" + kTemporaryMapsFolder + "\\";
    if (!tkx::IsDirectory(path.c_str()) && !tkx::CreateWindowsFolder(path.c_str())) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("SavesManager::GetPathForTemporaryMaps error - cannot create folder ") + path);
        return CStr();
    }
    return path;
}
