/*
 * Keeps the list of loaded profiles, each held by one reference count, and remembers the current
 * one by name. Init drops the old list, loads a profile from each sub-folder that holds a profile
 * file and selects the one named by the cvar "profile", or else the first. Selecting another
 * profile saves the one that was current. Saving starts from the file already on disk, so the
 * parts a profile does not write survive. A new profile's count either passes to the list through
 * AddProfile or is given back with Destroy.
 */
#include "GameLogic/ProfileManager.h"

#include "Core/FilePath.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/console/IConsole.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/file/FileServer.h"
#include "Core/file/Folders.h"
#include "Core/xml/WriteXmlFile.h"
#include "Engine/EngineConsole.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/WndStation.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileFile.h"
#include "platform/fs/FileErrors.h"
#include "platform/fs/FileSystem.h"

#include <algorithm>

namespace ai {

namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

constexpr const char* kDefaultProfilesPath = "data\\profiles";
constexpr const char* kDefaultNameKey = "DefaultProfileName";

// The count added here is the one the list takes over later. Null when the kernel creates no
// object.
Profile* NewProfile()
{
    Profile* profile = static_cast<Profile*>(tkx::g_Kernel->New(Profile::StaticClass()->m_name));
    if (profile)
        profile->AddRef();
    return profile;
}

// Without an application object the event is dropped.
void PostProfileEvent(int type)
{
    if (tkx::APP0)
        tkx::APP0->PostEvent(type);
}

// The file read is this profile's own: it parsed and its root carries the profile's name.
bool HoldsProfile(const ProfileDocument& read, const Profile& profile)
{
    // A file that cannot be opened and one that does not parse both end here, as neither leaves a
    // document.
    if (!read.document)
        return false;
    ref_ptr<XmlNode> root = FindProfileRoot(read.document.get());
    const char* name = root->IsNull() ? nullptr : root->GetAttribute("Name");
    return name && profile.GetName() == name;
}

// A file that holds no profile of ours (it does not parse, or it is another one that did not
// load) is never written over: it keeps its bytes under a free name beside it.
bool KeepAside(const CStr& path)
{
    // The names tried are ".broken", then ".broken1" up to ".broken99", added to the full file
    // name. With the first two taken, the file becomes ".broken2".
    constexpr int kMaxCopies = 100;
    for (int copy = 0; copy < kMaxCopies; ++copy) {
        const CStr aside = path + (copy == 0 ? CStr(".broken") : FormatStr(".broken%d", copy));
        const int result = platform::fs::RenameEntry(path.c_str(), aside.c_str());
        if (result == 0) {
            tkx::LogLine(tkx::LOG_ERROR, CStr("ProfileManager::SaveProfile - ") + path +
                                             " holds no profile that loads; it is kept as " + aside);
            return true;
        }
        // Only a taken name leads to the next number; any other error ends the search, and the
        // caller then gives up saving.
        if (result != platform::fs::ERROR_ALREADY_EXISTS_CODE)
            break;
    }
    tkx::LogLine(tkx::LOG_ERROR, CStr("ProfileManager::SaveProfile error - ") + path +
                                     " holds no profile that loads and cannot be kept aside; it is not written over");
    return false;
}

// The base name is a string of the root window, looked up by key; without a window the key itself
// serves as the name.
CStr DefaultNameBase()
{
    const CStr key(kDefaultNameKey);
    const WndStation* root = tkx::APP0 ? tkx::APP0->GetRootWindow() : nullptr;
    return root ? root->GetStringValue(key) : key;
}

}  // namespace

tkx::Class ProfileManager::s_class = {"ProfileManager", sizeof(ProfileManager), tkx::CreateInstanceOf<ProfileManager>,
                                      &Object::StaticClass};

// Null without game logic, and also when the object it holds is of another class, so callers must
// test the result.
ProfileManager* GetProfileManager()
{
    return g_GameLogic ? dynamic_cast<ProfileManager*>(g_GameLogic->GetProfileManager()) : nullptr;
}

Profile* GetCurrentProfile()
{
    const ProfileManager* profiles = GetProfileManager();
    return profiles ? profiles->GetCurProfile() : nullptr;
}

// The console is given the addresses of the two member variables; without a console they still
// work with their default values.
ProfileManager::ProfileManager()
{
    m_pathToProfiles.Init("pathToProfiles", kDefaultProfilesPath, tkx::CVAR_STRING, tkx::CVAR_NORMAL);
    m_profileFileName.Init("profileFileName", kDefaultProfileFileName, tkx::CVAR_STRING, tkx::CVAR_NORMAL);
    if (tkx::IConsole* console = tkx::EngineConsole()) {
        console->RegisterVariable(&m_pathToProfiles, nullptr);
        console->RegisterVariable(&m_profileFileName, nullptr);
    }
}

ProfileManager::~ProfileManager()
{
    // The console must let go of the variables before the members they live in are destroyed.
    if (tkx::IConsole* console = tkx::EngineConsole()) {
        console->UnregisterVariable(&m_pathToProfiles);
        console->UnregisterVariable(&m_profileFileName);
    }
    Clear();
}

void ProfileManager::Destroy(Profile* profile) const
{
    if (profile)
        profile->Release();
}

// Nothing is saved and no event is posted here; unsaved changes of the profiles are lost.
void ProfileManager::Clear()
{
    for (Profile* profile : m_profiles)
        Destroy(profile);
    m_profiles.clear();
    // With the name emptied, the next SetCurProfile neither takes its short way out nor finds an
    // old profile to save.
    m_currentName = CStr();
}

// False means that some file did not load or that the last used profile is gone; a profile may be
// selected all the same.
bool ProfileManager::Init()
{
    Clear();
    const bool loaded = LoadProfiles();
    // No profiles counts as success whatever loading reported, for instance when the profiles
    // folder does not exist yet.
    if (m_profiles.empty())
        return true;
    const CStr& lastUsed = CVAR(profile).GetS();
    const Profile* chosen = FindProfile(lastUsed);
    bool result = loaded;
    if (!chosen) {
        tkx::LogLine(tkx::LOG_INFO,
                     CStr("ProfileManager::Init warning - last used profile \"") + lastUsed + "\" does not exist");
        // The fallback is the first profile that loaded. SetCurProfile then stores its name in the
        // cvar, so the warning does not return at the next start if the cvar is kept.
        chosen = m_profiles.front();
        result = false;
    }
    SetCurProfile(chosen->GetName());
    return result;
}

bool ProfileManager::GetProfileFiles(tkx::Vector<CStr>& paths) const
{
    const CStr& folder = GetProfilesPath();
    if (!tkx::IsDirectory(folder.c_str())) {
        tkx::LogLine(tkx::LOG_INFO, "ProfileManager::GetProfileFiles warning - profile folder is not found");
        return false;
    }
    tkx::Vector<CStr> subFolders;
    tkx::WindowsGetSubDirs(folder.c_str(), subFolders, "*.*");
    tkx::FileServer* files = tkx::g_Kernel->GetFileServer();
    // A sub-folder without a profile file is passed over and is no error.
    for (const CStr& subFolder : subFolders) {
        const CStr path = folder + "\\" + subFolder + "\\" + GetProfileFileName();
        if (!tkx::FileExists(path.c_str()))
            continue;
        // Written by an earlier run: readable by its path only once registered.
        if (files)
            files->AddFile(path.c_str());
        paths.push_back(path);
    }
    return true;
}

bool ProfileManager::LoadProfiles()
{
    Clear();
    tkx::Vector<CStr> paths;
    if (!GetProfileFiles(paths)) {
        tkx::LogLine(tkx::LOG_INFO, "ProfileManager::LoadProfiles error - cannot load profile files");
        return false;
    }
    bool result = true;
    // The call stands before the "&&" on purpose: the other way round, the first failure would
    // keep the remaining files from being loaded.
    for (const CStr& path : paths)
        result = LoadProfileFile(path) && result;
    if (!result)
        tkx::LogLine(tkx::LOG_INFO, "ProfileManager loaded with errors");
    return result;
}

// Each failure gives false for this file alone. Once the profile object exists, a failing step
// must also release it, as the list does not own it yet.
bool ProfileManager::LoadProfileFile(const CStr& path)
{
    const ProfileDocument read = ReadProfileDocument(path);
    if (read.status == ProfileDocument::Status::CannotOpen) {
        tkx::LogLine(tkx::LOG_INFO, CStr("ProfileManager::LoadProfiles error - can't open file ") + path + " for read.");
        return false;
    }
    if (read.status == ProfileDocument::Status::CannotParse) {
        tkx::LogLine(tkx::LOG_INFO, CStr("ProfileManager::LoadProfiles error - cannot parse ") + path + " (" +
                                        read.parseError + ") ");
        return false;
    }
    ref_ptr<XmlNode> root = FindProfileRoot(read.document.get());
    if (root->IsNull()) {
        tkx::LogLine(tkx::LOG_INFO, "ProfileManager::LoadProfiles error - cannot find root node \"Profile\"");
        return false;
    }
    Profile* profile = NewProfile();
    if (!profile) {
        tkx::LogLine(tkx::LOG_INFO, "ProfileManager::LoadProfiles error - cannot instantiate profile object");
        return false;
    }
    if (!profile->LoadFromXml(read.document.get(), root.get())) {
        tkx::LogLine(tkx::LOG_INFO, "ProfileManager::LoadProfiles - error by loading profile");
        Destroy(profile);
        return false;
    }
    // The looser name test is enough here, because the folder comes from the path and not from the
    // name. A name with a slash, which CreateNewProfile refuses, still loads.
    if (!IsShownProfileName(profile->GetName())) {
        tkx::LogLine(tkx::LOG_INFO, CStr("ProfileManager::LoadProfiles error - unusable profile name in ") + path);
        Destroy(profile);
        return false;
    }
    // Must come before AddProfile, which refuses a profile without a folder. Later saves go back
    // to the folder the file was read from, even if it is not called like the profile.
    profile->SetFolder(GetFilePath(path.c_str()));
    if (!AddProfile(profile)) {
        tkx::LogLine(tkx::LOG_INFO, CStr("ProfileManager::LoadProfiles - cannot add profile ") + profile->GetName());
        Destroy(profile);
        return false;
    }
    return true;
}

// AddProfile refuses a second profile of the same name, so the first match is the only one.
Profile* ProfileManager::FindProfile(const CStr& name) const
{
    for (Profile* profile : m_profiles)
        if (profile && profile->GetName() == name)
            return profile;
    return nullptr;
}

Profile* ProfileManager::FindProfileInFolder(const CStr& folder) const
{
    // Both sides are normalised as copies, so paths that differ only in their slashes match and
    // the stored folder stays as it was.
    CStr wanted(folder);
    wanted.NormalizePathSlashes();
    for (Profile* profile : m_profiles) {
        CStr own(profile ? profile->GetFolder() : CStr());
        own.NormalizePathSlashes();
        if (profile && own == wanted)
            return profile;
    }
    return nullptr;
}

// The current profile is looked up by name at each call, so a deleted one gives null and not a
// stale pointer.
Profile* ProfileManager::GetCurProfile() const
{
    return FindProfile(m_currentName);
}

bool ProfileManager::SetCurProfile(const CStr& name)
{
    // Selecting the current profile again neither saves it nor posts an event.
    if (name == m_currentName)
        return true;
    bool result = true;
    // The old profile is saved before the new one is looked up, so it is written even if the name
    // turns out to be unknown. A failed save does not stop the switch; it only makes the result
    // false.
    if (Profile* current = GetCurProfile())
        result = SaveProfile(current);
    if (!FindProfile(name)) {
        tkx::LogLine(tkx::LOG_INFO, CStr("ProfileManager::SetCurProfile error - profile ") + name + " not found");
        return false;
    }
    m_currentName = name;
    // Init reads this variable to find the last used profile. A read-only variable keeps its
    // value, and the switch still takes place.
    tkx::CVar& lastUsed = CVAR(profile);
    if (!lastUsed.IsReadOnly())
        lastUsed.SetFromString(name.c_str(), false);
    PostProfileEvent(AE_PROFILE_SELECTED);
    tkx::LogLine(tkx::LOG_INFO, CStr("Profile \"") + name + "\" set");
    return result;
}

// On true the list has taken over the caller's count without adding one. On false the count stays
// with the caller, who must release it.
bool ProfileManager::AddProfile(Profile* profile)
{
    if (!profile || !profile->IsValid()) {
        tkx::LogLine(tkx::LOG_INFO, "ProfileManager::AddProfile error - invalid profile");
        return false;
    }
    if (FindProfile(profile->GetName())) {
        tkx::LogLine(tkx::LOG_INFO, CStr("ProfileManager::AddProfile error - profile with name ") + profile->GetName() +
                                        " already exists");
        return false;
    }
    m_profiles.push_back(profile);
    PostProfileEvent(AE_PROFILES_CHANGED);
    return true;
}

Profile* ProfileManager::CreateNewProfile(const CStr& name)
{
    if (!IsValidProfileName(name)) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("ProfileManager::CreateNewProfile error - invalid profile name \"") + name +
                                         "\"");
        return nullptr;
    }
    // Folders are found whatever the case of their names: "Bob" would write into the folder of
    // a profile that lives in "bob".
    const CStr folder = GetProfileFolder(name);
    // The folder is checked only when the name itself is free; a name already taken is left for
    // AddProfile to refuse with its own message.
    if (const Profile* other = FindProfile(name) ? nullptr : FindProfileInFolder(folder)) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("ProfileManager::CreateNewProfile error - the folder of \"") + name +
                                         "\" holds the profile \"" + other->GetName() + "\"");
        return nullptr;
    }
    Profile* profile = NewProfile();
    if (!profile) {
        tkx::LogLine(tkx::LOG_INFO, "ProfileManager::CreateNewProfile error - cannot instatntiate profile object");
        return nullptr;
    }
    profile->SetName(name);
    profile->SetFolder(folder);
    // A new profile starts with one level, the value of the cvar "firstLevel", so there is
    // something to play.
    profile->AddAvailableLevel(CVAR(firstLevel).GetS());
    if (!AddProfile(profile)) {
        Destroy(profile);
        tkx::LogLine(tkx::LOG_INFO, CStr("ProfileManager::CreateNewProfile error - fail to add profile \"") + name + "\"");
        return nullptr;
    }
    if (!SaveProfile(profile)) {
        // The list owns the profile by now, so it is undone through DeleteProfile, which takes it
        // off the list and releases it; Destroy alone would leave a dangling pointer there.
        DeleteProfile(name);
        tkx::LogLine(tkx::LOG_INFO,
                     CStr("ProfileManager::CreateNewProfile error - fail to save profile ") + name + " to xml file");
        return nullptr;
    }
    return profile;
}

// Creates the folder if needed, reads the old file, lets the profile replace its own parts and
// writes the result back. The folder must exist before the write.
bool ProfileManager::SaveProfile(Profile* profile)
{
    if (!profile || !profile->IsValid()) {
        tkx::LogLine(tkx::LOG_INFO, "ProfileManager::SaveProfile error - invalid profile");
        return false;
    }
    const CStr& folder = profile->GetFolder();
    if (!tkx::IsDirectory(folder.c_str()) && !tkx::CreateWindowsFolder(folder.c_str())) {
        tkx::LogLine(tkx::LOG_INFO, CStr("ProfileManager::SaveProfile error - cannot create folder \"") + folder);
        return false;
    }
    const CStr path = profile->GetFilePath();
    // The parts SaveToXml does not write (the per-level game objects) survive from the old file.
    ProfileDocument read = ReadProfileDocument(path);
    // A file that is simply not there needs no keeping; one that exists but is unreadable or
    // carries another name is moved away first.
    if (!HoldsProfile(read, *profile) && tkx::FileExists(path.c_str())) {
        if (!KeepAside(path))
            return false;
        // Drops the document of the moved file, so that the level data of another profile does not
        // end up in this one.
        read = ProfileDocument();
    }
    ref_ptr<XmlFile> document = read.document;
    // No document is left when there was no file or the old one was moved aside; an empty one is
    // started then.
    if (!document)
        document = ref_ptr<XmlFile>(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<XmlNode> root = FindProfileRoot(document.get());
    if (root->IsNull()) {
        root = NewElement(document.get(), "Profile");
        document->AppendChild(root.get());
    }
    // Errors reported here do not prevent the write: the file gets what could be saved, and the
    // result is still false.
    const bool saved = profile->SaveToXml(document.get(), root.get());
    if (!saved)
        tkx::LogLine(tkx::LOG_INFO, CStr("ProfileManager::SaveProfile - errors while saving profile ") + profile->GetName());
    CStr error;
    if (!tkx::WriteXmlFile(path.c_str(), document.get(), error)) {
        tkx::LogLine(tkx::LOG_INFO, CStr("ProfileManager::SaveProfile error - can't open file ") + path + " for write.");
        return false;
    }
    return saved;
}

bool ProfileManager::SaveCurProfile()
{
    return SaveProfile(GetCurProfile());
}

void ProfileManager::SaveCurrentProfile()
{
    // Having no current profile is quietly accepted here, whereas SaveCurProfile would log an
    // invalid profile and return false.
    if (GetCurProfile())
        SaveCurProfile();
}

bool ProfileManager::DeleteProfile(const CStr& name)
{
    Profile* profile = FindProfile(name);
    if (!profile) {
        tkx::LogLine(tkx::LOG_INFO, CStr("ProfileManager::DeleteProfile error - profile with name ") + name + " not found");
        return false;
    }
    // The folder goes first: if it cannot be deleted, the profile stays listed and usable.
    if (!DeleteProfileFolder(*profile)) {
        tkx::LogF(tkx::LOG_INFO, "Cannot delete folder for profile %s", name.c_str());
        return false;
    }
    m_profiles.erase(std::find(m_profiles.begin(), m_profiles.end(), profile));
    Destroy(profile);
    PostProfileEvent(AE_PROFILES_CHANGED);
    // The deleted profile is off the list by now, so SetCurProfile finds no old one to save. Were
    // it still listed, the save would create its folder again.
    if (name == m_currentName && !m_profiles.empty())
        SetCurProfile(m_profiles.front()->GetName());
    return true;
}

void ProfileManager::GetProfileNames(tkx::Vector<CStr>& names) const
{
    // Names are added to what the caller's list already holds, in list order.
    for (const Profile* profile : m_profiles)
        if (profile)
            names.push_back(profile->GetName());
}

CStr ProfileManager::GetDefaultProfileName() const
{
    // With "Player" as base and "Player" and "Player00" in use, the result is "Player01"; from 100
    // on the number simply has three digits.
    const CStr base = DefaultNameBase();
    if (!FindProfile(base))
        return base;
    // Each profile takes at most one number: the search ends within the list's length.
    for (int number = 0;; ++number)
        if (const CStr name = base + FormatStr("%02d", number); !FindProfile(name))
            return name;
}

CStr ProfileManager::GetProfileFolder(const CStr& name) const
{
    // An empty name gives an empty folder, not the profiles folder itself, so a profile using it
    // fails IsValid. With the default path, "Bob" gives "data\profiles\Bob".
    return name.IsEmpty() ? CStr() : GetProfilesPath() + "\\" + name;
}

void ProfileManager::LoadCurrentProfileGameObjects(const CStr& levelName)
{
    // The result is dropped: a failed load shows only in the log, and without a current profile
    // nothing happens.
    if (Profile* profile = GetCurProfile())
        profile->LoadGameObjects(levelName);
}

}  // namespace ai
