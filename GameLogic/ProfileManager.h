// The profile manager keeps every player profile (Profile.h) of the installation, knows the
// current one and maps profiles to folders: a profile lives in a folder below pathToProfiles
// (default "data\profiles") with its file profileFileName (default "profile.xml"); both are
// console variables the manager owns. Init, at the media start-up, loads every profile file it
// finds in those folders and makes the one named by the console variable "profile" current.
// The game logic makes the manager by class name and saves the current profile before it
// destroys it; the profile windows create, select and delete profiles through it.
//
// A new profile's name becomes its folder's name, so names with separators, "..", a drive colon
// or control characters are refused. A profile read from disk keeps the folder it was found in,
// whatever its name (a name too long, of control characters or of blanks alone is refused), and
// deleting a profile removes that folder, only when it lies below pathToProfiles. A profile file
// that holds no profile that loads is never written over: saving a profile into its folder
// keeps it beside under a new name. Main thread only.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/Object.h"
#include "Core/cvar/CVar.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/LevelManagers.h"

namespace ai {

class Profile;

constexpr const char* kDefaultProfileFileName = "profile.xml";
// Application events: a profile was made current; the list of profiles changed.
constexpr int AE_PROFILE_SELECTED = 66572;
constexpr int AE_PROFILES_CHANGED = 66573;
// The longest name a new profile may have.
constexpr int kMaxProfileNameLength = 64;

class ProfileManager : public Object, public IProfileManager, public IProfileGameObjects {
public:
    ProfileManager();
    ~ProfileManager() override;
    ProfileManager(const ProfileManager&) = delete;
    ProfileManager& operator=(const ProfileManager&) = delete;

    // Loads every profile and makes the last used one current; false after a load error or
    // when the last used profile is gone (the first one is taken then).
    bool Init();
    bool LoadProfiles();
    // The existing profile files, one per sub-folder of pathToProfiles; each is registered with
    // the file server so that it can be read by its path.
    bool GetProfileFiles(tkx::Vector<CStr>& paths) const;

    // Exact, case-sensitive names.
    Profile* FindProfile(const CStr& name) const;
    Profile* GetCurProfile() const;
    // Saves the current profile first; its result is the call's.
    bool SetCurProfile(const CStr& name);
    // Takes the profile's count on success; a refused profile stays the caller's.
    bool AddProfile(Profile* profile);
    // Adds and writes a new profile (not made current); null when refused.
    Profile* CreateNewProfile(const CStr& name);
    bool DeleteProfile(const CStr& name);
    bool SaveProfile(Profile* profile);
    bool SaveCurProfile();

    void GetProfileNames(tkx::Vector<CStr>& names) const;
    // The interface string "DefaultProfileName", followed by "00", "01"... when taken.
    CStr GetDefaultProfileName() const;
    // pathToProfiles, a backslash and the name; empty for an empty name.
    CStr GetProfileFolder(const CStr& name) const;
    void Clear();

    const CStr& GetProfilesPath() const { return m_pathToProfiles.GetS(); }
    const CStr& GetProfileFileName() const { return m_profileFileName.GetS(); }
    const CStr& GetCurProfileName() const { return m_currentName; }
    // A name a profile read from disk may carry: non-empty, at most kMaxProfileNameLength
    // bytes, no control character, and not only blanks.
    static bool IsShownProfileName(const CStr& name);
    // A name a new profile may take (it becomes its folder's name): a shown name without a
    // separator, "..", or a colon, and not only dots.
    static bool IsValidProfileName(const CStr& name);

    void SaveCurrentProfile() override;
    void LoadCurrentProfileGameObjects(const CStr& levelName) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    // The profile made from the file, owned by the list; false after the file's error line.
    bool LoadProfileFile(const CStr& path);
    // The profile that lives in the folder (names compared as the disk does, case folded).
    Profile* FindProfileInFolder(const CStr& folder) const;
    bool DeleteProfileFolder(const Profile& profile) const;
    void Destroy(Profile* profile) const;

    tkx::Vector<Profile*> m_profiles;
    CStr m_currentName;
    tkx::CVar m_pathToProfiles;
    tkx::CVar m_profileFileName;
};

// The game logic's profile manager; null without one.
ProfileManager* GetProfileManager();
// Its current profile; null without a manager or a current profile.
Profile* GetCurrentProfile();

}  // namespace ai
