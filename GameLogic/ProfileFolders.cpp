// What keeps a profile's folder inside the profiles folder: the names a new profile may take
// (they become folder names) and the check before a profile's folder is deleted.
#include "Core/Log.h"
#include "Core/file/Folders.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"
#include "platform/fs/FileSystem.h"

#include <string>

namespace ai {

namespace {

// Both canonical; a folder is not below itself.
bool IsBelowFolder(const std::string& path, const std::string& folder)
{
    const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
    return path.size() > prefix.size() && path.starts_with(prefix);
}

}  // namespace

bool ProfileManager::IsShownProfileName(const CStr& name)
{
    const char* text = name.c_str();
    const int length = name.Length();
    if (length == 0 || length > kMaxProfileNameLength)
        return false;
    bool onlyBlanks = true;
    for (int i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F)
            return false;
        onlyBlanks = onlyBlanks && c == ' ';
    }
    return !onlyBlanks;
}

bool ProfileManager::IsValidProfileName(const CStr& name)
{
    if (!IsShownProfileName(name))
        return false;
    const char* text = name.c_str();
    const int length = name.Length();
    bool onlyDots = true;
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        if (c == '/' || c == '\\' || c == ':')
            return false;
        if (c == '.' && i + 1 < length && text[i + 1] == '.')
            return false;
        onlyDots = onlyDots && c == '.';
    }
    return !onlyDots;
}

bool ProfileManager::DeleteProfileFolder(const Profile& profile) const
{
    namespace fs = platform::fs;
    const CStr& folder = profile.GetFolder();
    // A profile that was never written has no folder to remove.
    if (fs::GetEntryKind(folder.c_str()) == fs::EntryKind::Missing)
        return true;
    // Links are resolved here, so a folder that leads out of the profiles folder is refused.
    const std::string profiles = fs::CanonicalPath(GetProfilesPath().c_str());
    const std::string target = fs::CanonicalPath(folder.c_str());
    if (profiles.empty() || target.empty() || !IsBelowFolder(target, profiles)) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("ProfileManager::DeleteProfile error - folder \"") + folder +
                                         "\" is not inside \"" + GetProfilesPath() + "\"");
        return false;
    }
    return tkx::WindowsDeleteDir(folder.c_str());
}

}  // namespace ai
