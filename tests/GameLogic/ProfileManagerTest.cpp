/*
 * Runs the profile manager on real folders below data/profiles in a temporary directory, covering
 * scanning, selecting, creating, saving and deleting. The tests put profile files on disk or let
 * the manager make them, then compare the manager's names, the folders left on disk, the posted
 * events and the log. Reading the events also empties their record, so several tests call
 * EventTypes once just to discard what their own preparation posted.
 */
#include "ProfileFixture.h"

namespace profilemanagertest {

using profilefixture::Param;
using profilefixture::ProfileText;
namespace fs = std::filesystem;

class ProfileManager : public profilefixture::ProfileTest {
protected:
    // Keeps the order in which the manager lists its profiles, because some tests check that order
    // as well as the names.
    std::vector<std::string> Names() const
    {
        tkx::Vector<CStr> names;
        manager().GetProfileNames(names);
        std::vector<std::string> texts;
        for (const CStr& name : names)
            texts.push_back(name.c_str());
        return texts;
    }
    fs::path Profiles() const { return folder.path() / "data/profiles"; }
    // Directory iteration has no fixed order, hence the sort. Entries are not filtered, so a stray
    // file would show up as well, and iterating throws when data/profiles does not exist.
    std::vector<std::string> Folders() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Profiles()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ProfileManager, AProfileKeepsTheFolderItWasFoundInWhateverItsName)
{
    WriteProfile("MixedCase", ProfileText("Ann", "<Params>" + Param("PP_DIFFICULTY_LEVEL", "AIPARAM_ID", "2") +
                                                     "</Params>"));
    // A folder without a profile file is passed over without making the load fail, and it is still
    // on disk after the save below.
    fs::create_directories(Profiles() / "Empty");
    ASSERT_TRUE(manager().LoadProfiles());
    EXPECT_EQ(std::vector<std::string>{"Ann"}, Names());
    ai::Profile* profile = manager().FindProfile(CStr("Ann"));
    ASSERT_NE(nullptr, profile);
    // The folder is remembered in lower case with forward slashes and does not follow the
    // profile's name, which would have given "Ann".
    EXPECT_STREQ("data/profiles/mixedcase", profile->GetFolder().c_str());

    // Parameter 15 is PP_DIFFICULTY_LEVEL, as the value read back from the file under that name
    // shows.
    profile->SetParam(15, tkx::AIParam(4));
    ASSERT_TRUE(manager().SaveProfile(profile));
    // The lower-case path still has to lead to the folder already there: neither a "mixedcase" nor
    // an "Ann" folder may appear beside it.
    EXPECT_EQ((std::vector<std::string>{"Empty", "MixedCase"}), Folders());
    EXPECT_EQ("4", ParamValue("MixedCase", "PP_DIFFICULTY_LEVEL"));
}

TEST_F(ProfileManager, ASecondFileWithTheSameNameIsRefused)
{
    WriteProfile("first", ProfileText("Ann"));
    WriteProfile("second", ProfileText("Ann"));
    // The tag is never closed, so this file fails in the parser, apart from the duplicate name of
    // the second one. Both failures have to be reported in the same scan.
    WriteProfile("third", "<Profile Name=\"Bob\"");
    test::LogCapture log;
    EXPECT_FALSE(manager().LoadProfiles());
    EXPECT_EQ(std::vector<std::string>{"Ann"}, Names());
    // The profile found first keeps the name; the later file does not replace it.
    EXPECT_STREQ("data/profiles/first", manager().FindProfile(CStr("Ann"))->GetFolder().c_str());
    const std::vector<std::string> lines = log.texts();
    for (const char* line : {"ProfileManager::AddProfile error - profile with name Ann already exists",
                             "ProfileManager::LoadProfiles - cannot add profile Ann", "ProfileManager loaded with errors"})
        EXPECT_TRUE(Contains(lines, line)) << line;
    // Only the start of the line is compared, and it must occur exactly once.
    EXPECT_EQ(1, std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
                  return line.starts_with("ProfileManager::LoadProfiles error - cannot parse data\\profiles\\third");
              }));
}

TEST_F(ProfileManager, InitTakesTheLastUsedProfileOrTheFirst)
{
    WriteProfile("a", ProfileText("Ann"));
    WriteProfile("b", ProfileText("Bob"));
    // Bob exists, so Init selects him and returns true. Eve does not, so Init falls back to the
    // first profile, Ann, returns false and writes "Ann" into the variable in place of "Eve".
    struct Case {
        const char* lastUsed;
        bool result;
        const char* current;
    } cases[] = {{"Bob", true, "Bob"}, {"Eve", false, "Ann"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastUsed);
        CVAR(profile).SetFromString(c.lastUsed, true);
        EXPECT_EQ(c.result, manager().Init());
        EXPECT_STREQ(c.current, manager().GetCurProfileName().c_str());
        EXPECT_STREQ(c.current, CVAR(profile).GetS().c_str());
        const std::vector<int> events = EventTypes();
        // One selection event per Init, also in the second round, where the manager still holds
        // the profiles and the current one from the round before.
        EXPECT_EQ(1, std::count(events.begin(), events.end(), ai::AE_PROFILE_SELECTED));
    }
    manager().Clear();
    // The variable was left at "Ann" by the last case, so this Init finds its profile and
    // succeeds.
    EXPECT_TRUE(manager().Init());
    fs::remove_all(Profiles());
    test::LogCapture log;
    // A missing profile folder is only a warning: Init returns true, and the profile that was
    // current before is gone.
    EXPECT_TRUE(manager().Init());
    EXPECT_EQ(nullptr, manager().GetCurProfile());
    EXPECT_TRUE(Contains(log.texts(), "ProfileManager::GetProfileFiles warning - profile folder is not found"));
}

TEST_F(ProfileManager, SelectingSavesTheCurrentProfileFirst)
{
    ai::Profile* ann = manager().CreateNewProfile(CStr("Ann"));
    ASSERT_NE(nullptr, ann);
    ASSERT_TRUE(manager().SetCurProfile(CStr("Ann")));
    // This changes the profile in memory only; the file keeps the old value until something saves
    // it.
    ann->SetParam(15, tkx::AIParam(5));
    EventTypes();
    const std::string before = ProfileFile("Ann");

    // Selecting the profile that is already current succeeds but does nothing: no event is posted
    // and the pending 5 is not written, so the file text stays the same.
    EXPECT_TRUE(manager().SetCurProfile(CStr("Ann")));
    EXPECT_TRUE(EventTypes().empty());
    EXPECT_EQ(before, ProfileFile("Ann"));

    test::LogCapture log;
    // The current profile is saved before the new name is looked up. The selection fails and Ann
    // stays current, yet her file now holds the 5.
    EXPECT_FALSE(manager().SetCurProfile(CStr("Nobody")));
    EXPECT_STREQ("Ann", manager().GetCurProfileName().c_str());
    EXPECT_EQ("5", ParamValue("Ann", "PP_DIFFICULTY_LEVEL"));
    EXPECT_EQ(std::vector<std::string>{"ProfileManager::SetCurProfile error - profile Nobody not found"}, log.texts());
    EXPECT_TRUE(EventTypes().empty());
}

TEST_F(ProfileManager, TheDefaultNameCountsPastTheTakenOnes)
{
    // Without an interface the string's key stands for its text.
    EXPECT_STREQ("DefaultProfileName", manager().GetDefaultProfileName().c_str());
    ASSERT_TRUE(manager().CreateNewProfile(CStr("DefaultProfileName")));
    // The bare name is offered while it is free. After that a two-digit number starting at 00 is
    // appended, so with the bare name and 00 both taken the next offer is 01.
    EXPECT_STREQ("DefaultProfileName00", manager().GetDefaultProfileName().c_str());
    ASSERT_TRUE(manager().CreateNewProfile(CStr("DefaultProfileName00")));
    EXPECT_STREQ("DefaultProfileName01", manager().GetDefaultProfileName().c_str());
}

TEST_F(ProfileManager, ANewProfileIsWrittenWithTheFirstLevelAndNotMadeCurrent)
{
    ai::Profile* profile = manager().CreateNewProfile(CStr("Ann"));
    ASSERT_NE(nullptr, profile);
    // A created profile keeps its name's case and has backslashes in its path, unlike a scanned
    // one, whose folder is lower case with forward slashes.
    EXPECT_STREQ("data\\profiles\\Ann", profile->GetFolder().c_str());
    EXPECT_EQ(nullptr, manager().GetCurProfile());
    // Only the change of the list is announced. A selection event here would mean that creating a
    // profile also made it current.
    EXPECT_EQ(std::vector<int>{ai::AE_PROFILES_CHANGED}, EventTypes());
    EXPECT_EQ("Ann", Attribute("Ann", {}, "Name"));
    EXPECT_EQ("r1m1", Attribute("Ann", {"AvailableLevels"}, "levels"));
    EXPECT_EQ("Game1", ParamValue("Ann", "PP_NETOPT_GAME_DESCR"));

    test::LogCapture log;
    EXPECT_EQ(nullptr, manager().CreateNewProfile(CStr("Ann")));
    // The refused second creation leaves the folder of the first as the only one.
    EXPECT_EQ(std::vector<std::string>{"Ann"}, Folders());
    EXPECT_EQ((std::vector<std::string>{"ProfileManager::AddProfile error - profile with name Ann already exists",
                                        "ProfileManager::CreateNewProfile error - fail to add profile \"Ann\""}),
              log.texts());
}

TEST_F(ProfileManager, NamesThatAreNoPlainFolderNamesAreRefused)
{
    const std::string tooLong(ai::kMaxProfileNameLength + 1, 'a');
    // Two dots are refused anywhere in a name, as "x..y" shows, while single dots pass further
    // down in "a.b" and ".a.b". Path separators, a colon, control characters, a lone dot, the
    // empty name and a name one character over the limit are refused too.
    for (const std::string& name : {std::string(""), std::string("a/b"), std::string("a\\b"), std::string(".."),
                                    std::string("x..y"), std::string("."), std::string("C:x"), std::string("tab\there"),
                                    std::string("bell\x07"), tooLong}) {
        SCOPED_TRACE(name);
        test::LogCapture log;
        EXPECT_EQ(nullptr, manager().CreateNewProfile(CStr(name.c_str())));
        EXPECT_EQ('E', log.LetterOf("ProfileManager::CreateNewProfile error - invalid profile name \"" + name + "\""));
    }
    EXPECT_TRUE(Names().empty());
    // Names are checked before the disk is touched, so not even the data folder comes into being.
    EXPECT_FALSE(fs::exists(folder.path() / "data"));
    // Bytes above 0x7F are accepted, so a name is not limited to ASCII.
    for (const char* name : {"Ann", "a.b", ".a.b", "\xC8\xE3\xF0\xEE\xEA"})
        EXPECT_NE(nullptr, manager().CreateNewProfile(CStr(name))) << name;
}

// A profile file that does not load is never written over by a new profile of its folder: it
// stays beside it under a new name, and a line says where.
TEST_F(ProfileManager, AProfileThatDoesNotLoadIsKeptBesideTheNewOne)
{
    const std::string longName(100000, 'n');
    // Four contents that leave no profile "Ann" after a scan: a control character that XML does
    // not allow, a name far over the limit, a profile with another name, and a root element that
    // is not a profile.
    const std::string broken[] = {
        ProfileText("Ann", "<Params>" + Param("PP_DIFFICULTY_LEVEL", "AIPARAM_ID", "2") + "</Params>").replace(9, 1, "\x01"),
        ProfileText(longName),
        ProfileText("Bob"),
        "<Other/>",
    };
    for (size_t copy = 0; copy < std::size(broken); ++copy) {
        SCOPED_TRACE(copy);
        WriteProfile("Ann", broken[copy]);
        // The first Clear drops the Ann created in the round before. The result of the scan is
        // ignored because it differs between the cases.
        manager().Clear();
        manager().LoadProfiles();
        ASSERT_EQ(nullptr, manager().FindProfile(CStr("Ann")));
        // The third content loads as Bob living in the folder "Ann". He has to be forgotten again,
        // since creating a profile in a folder that a known profile lives in is refused.
        manager().Clear();
        test::LogCapture log;
        ASSERT_NE(nullptr, manager().CreateNewProfile(CStr("Ann")));
        // Files kept in earlier rounds stay where they are, so the names run profile.xml.broken,
        // then broken1, broken2 and broken3. None of them may be overwritten.
        const std::string suffix = copy == 0 ? std::string() : std::to_string(copy);
        const std::string kept = "data\\profiles\\Ann\\profile.xml.broken" + suffix;
        EXPECT_TRUE(Contains(log.texts(), "ProfileManager::SaveProfile - data\\profiles\\Ann\\profile.xml holds no profile "
                                          "that loads; it is kept as " + kept));
        // The kept file must equal the original byte for byte, while profile.xml itself now holds
        // the new Ann.
        EXPECT_EQ(broken[copy], profilefixture::ReadFile(Profiles() / "Ann" / ("profile.xml.broken" + suffix)));
        EXPECT_EQ("Ann", Attribute("Ann", {}, "Name"));
    }
}

// A name of blanks alone is refused when made; a name read from disk is checked as well.
TEST_F(ProfileManager, UnusableNamesAreRefusedWhenMadeAndWhenRead)
{
    test::LogCapture made;
    EXPECT_EQ(nullptr, manager().CreateNewProfile(CStr("   ")));
    EXPECT_TRUE(Contains(made.texts(), "ProfileManager::CreateNewProfile error - invalid profile name \"   \""));
    EXPECT_FALSE(fs::exists(folder.path() / "data"));

    WriteProfile("long", ProfileText(std::string(100000, 'n')));
    WriteProfile("blank", ProfileText("  "));
    // The reference turns into a control character only when the file is parsed, so it is the
    // check of the name that refuses this one.
    WriteProfile("bell", ProfileText("a&#7;b"));
    // A name of exactly the maximum length is still allowed; together with the name one longer,
    // refused in an earlier test, this fixes the limit on both sides.
    WriteProfile("good", ProfileText(std::string(ai::kMaxProfileNameLength, 'g')));
    test::LogCapture log;
    EXPECT_FALSE(manager().LoadProfiles());
    EXPECT_EQ(std::vector<std::string>{std::string(ai::kMaxProfileNameLength, 'g')}, Names());
    for (const char* sub : {"long", "blank", "bell"})
        EXPECT_TRUE(Contains(log.texts(), std::string("ProfileManager::LoadProfiles error - unusable profile name in "
                                                      "data\\profiles\\") + sub + "\\profile.xml"))
            << sub;
}

// Folders are found whatever the case of their names: a new profile whose folder another
// profile lives in is refused, and neither file changes.
TEST_F(ProfileManager, ANewProfileDoesNotTakeTheFolderOfAnother)
{
    ASSERT_NE(nullptr, manager().CreateNewProfile(CStr("Ann")));
    const std::string before = ProfileFile("Ann");
    test::LogCapture log;
    // As names, "ANN" and "Ann" differ, so the duplicate check does not catch this. It is the
    // shared folder that makes the manager refuse.
    EXPECT_EQ(nullptr, manager().CreateNewProfile(CStr("ANN")));
    EXPECT_EQ(std::vector<std::string>{"ProfileManager::CreateNewProfile error - the folder of \"ANN\" holds the profile \"Ann\""},
              log.texts());
    EXPECT_EQ(before, ProfileFile("Ann"));
    EXPECT_EQ(std::vector<std::string>{"Ann"}, Folders());
}

TEST_F(ProfileManager, DeletingRemovesTheProfilesOwnFolderOnly)
{
    // The profile is called ".." but lives in "evil". Deleting by name would reach the data folder
    // above; deleting by the folder it was found in removes "evil" alone, which keep.txt and the
    // "other" folder prove.
    WriteProfile("evil", ProfileText(".."));
    WriteProfile("other", ProfileText("Bob"));
    folder.Write("data/keep.txt", "kept");
    ASSERT_TRUE(manager().LoadProfiles());
    ASSERT_TRUE(manager().SetCurProfile(CStr("..")));
    EventTypes();

    EXPECT_TRUE(manager().DeleteProfile(CStr("..")));
    EXPECT_EQ(std::vector<std::string>{"other"}, Folders());
    EXPECT_TRUE(fs::exists(folder.path() / "data/keep.txt"));
    EXPECT_EQ(std::vector<std::string>{"Bob"}, Names());
    // With the current profile deleted, the remaining one becomes current on its own.
    EXPECT_STREQ("Bob", manager().GetCurProfileName().c_str());
    // The order is fixed: the list change is posted first, the new selection after it.
    EXPECT_EQ((std::vector<int>{ai::AE_PROFILES_CHANGED, ai::AE_PROFILE_SELECTED}), EventTypes());

    // The only profile gone, none is current.
    EXPECT_TRUE(manager().DeleteProfile(CStr("Bob")));
    EXPECT_EQ(nullptr, manager().GetCurProfile());
    EXPECT_TRUE(Folders().empty());
    test::LogCapture log;
    EXPECT_FALSE(manager().DeleteProfile(CStr("Bob")));
    EXPECT_EQ(std::vector<std::string>{"ProfileManager::DeleteProfile error - profile with name Bob not found"},
              log.texts());
}

TEST_F(ProfileManager, AProfileFolderThatLeadsOutsideIsNotDeleted)
{
    folder.Write("outside/precious.txt", "precious");
    WriteProfile("real", ProfileText("Ann"));
    fs::create_directories(Profiles());
    // The link makes the outside folder look like a profile folder. Creating it throws on a system
    // that does not permit symbolic links, which fails the test at this point.
    fs::create_directory_symlink(folder.path() / "outside", Profiles() / "link");
    folder.Write("outside/profile.xml", ProfileText("Eve"));
    ASSERT_TRUE(manager().LoadProfiles());
    // The order follows the folder names, "link" before "real", and not the profile names.
    ASSERT_EQ((std::vector<std::string>{"Eve", "Ann"}), Names());

    test::LogCapture log;
    // The folder's text begins with data/profiles, but the place it resolves to does not lie
    // there, so the deletion is refused. The link, its target and the entry in the list all stay.
    EXPECT_FALSE(manager().DeleteProfile(CStr("Eve")));
    EXPECT_TRUE(fs::exists(folder.path() / "outside/precious.txt"));
    EXPECT_TRUE(fs::is_symlink(Profiles() / "link"));
    EXPECT_EQ((std::vector<std::string>{
                  "ProfileManager::DeleteProfile error - folder \"data/profiles/link\" is not inside \"data\\profiles\"",
                  "Cannot delete folder for profile Eve"}),
              log.texts());
    EXPECT_EQ((std::vector<std::string>{"Eve", "Ann"}), Names());
}

}  // namespace profilemanagertest
