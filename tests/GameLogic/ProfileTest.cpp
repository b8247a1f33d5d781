/*
 * Checks what a single profile holds and how it passes through its XML file: default parameters,
 * loading by name, level lists, change events and the state of each level. Some tests read a
 * profile straight from XML text through the fixture's Load; others create one with the manager,
 * save it, clear the manager and scan again. The profile's own data and its level state share one
 * file, so several tests check that writing one part leaves the other alone.
 */
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/GameLogicEnums.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "ProfileFixture.h"
#include "platform/SystemInfo.h"

namespace profiletest {

using profilefixture::Param;
using profilefixture::ProfileText;
using tkx::AIParam;

class Profile : public profilefixture::ProfileTest {
protected:
    // A profile read from the text, as the manager reads one file.
    bool Load(ai::Profile& profile, const std::string& text)
    {
        const std::string path = folder.Write("load.xml", text);
        // The document is held in the fixture member, so it outlives this call and is released
        // when the next Load replaces it or the fixture ends.
        document = ref_ptr<tkx::cmn::XmlFile>(tkx::cmn::ReadXmlFile(path.c_str(), nullptr));
        EXPECT_TRUE(document);
        // The node is created empty as a holder, and FirstChild then fills it with the Profile
        // element.
        ref_ptr<tkx::cmn::XmlNode> root(document->CreateNode(tkx::cmn::XML_EMPTY));
        document->FirstChild(root.get(), "Profile");
        return profile.LoadFromXml(document.get(), root.get());
    }
    // Puts the kind before the text, so a value of the right text but the wrong kind still
    // differs: an id of 3 gives "3 3", a float of 2.5 gives "4 2.500".
    static std::string Value(const ai::Profile& profile, int id)
    {
        AIParam value;
        EXPECT_TRUE(profile.GetParam(id, value)) << id;
        return std::to_string(value.GetType()) + " " + value.ToString().c_str();
    }
    // Same form as Value, taken from the static defaults without building a profile, so the two
    // can be compared directly.
    static std::string Default(int id)
    {
        AIParam value;
        ai::Profile::SetParamsDefault(id, value);
        return std::to_string(value.GetType()) + " " + value.ToString().c_str();
    }
    ref_ptr<tkx::cmn::XmlFile> document;
};

TEST_F(Profile, ANewProfileHoldsTheThirtySixDefaults)
{
    // This is a reference to the global colours, so the writes below change what new profiles get
    // as defaults. The old values are copied first and put back afterwards, or later tests would
    // see 3, 5 and 7.
    uint32_t (&colors)[3] = ai::g_GlobalProperties.m_defaultPlayerColors;
    const uint32_t saved[3] = {colors[0], colors[1], colors[2]};
    colors[0] = 3;
    colors[1] = 5;
    colors[2] = 7;
    const std::string id = std::to_string(tkx::AIPARAM_ID) + " ";
    const std::string real = std::to_string(tkx::AIPARAM_FLOAT) + " ";
    const std::string text = std::to_string(tkx::AIPARAM_STRING) + " ";
    const std::string list = std::to_string(tkx::AIPARAM_ID_LIST) + " ";
    // The position in the table is the parameter's number, so the rows must stay in order. An
    // entry left out would shift all those after it, and the last place would hold an empty string
    // that matches nothing. The computer name is taken from the machine running the test.
    const std::string expected[ai::PP_COUNT] = {
        id + "1",    id + "1",     id + "0",  id + "7",   real + "1.000", id + "0",         id + "0",
        id + "1",    id + "0",     real + "1.000",        id + "1",       text + "no",      real + "0.000",
        text + "no", id + "1",     id + "1",  text,       text,           text,             list + "0 0",
        id + "0",    text + platform::ComputerName(),     text + "Game1", id + "0",         text,
        text,        id + "0",     id + "0",  id + "8",   id + "0",       id + "1",         id + "23456",
        id + "0",    list + "3 5 7",          id + "16",  id + "1",
    };
    ai::Profile profile;
    for (int param = 0; param < ai::PP_COUNT; ++param)
        EXPECT_EQ(expected[param], Value(profile, param)) << ai::GetProfileParamName(param).c_str();
    AIParam none;
    EXPECT_FALSE(profile.GetParam(ai::PP_NONE, none));
    // Holding all the defaults does not make a profile valid while nothing has given it a name or
    // a folder.
    EXPECT_FALSE(profile.IsValid());
    std::copy(std::begin(saved), std::end(saved), colors);

    // The input language follows the engine's setting of the default language.
    test::CVarOverride base(CVAR(input_defaultInputLanguageBase), "false");
    EXPECT_EQ(id + "1", Default(8));
}

TEST_F(Profile, ParamsLoadByNameWithTheKindOfTheFileAndTheRestKeepTheirDefaults)
{
    struct Case {
        const char* what;
        std::string params;
        std::vector<std::pair<int, std::string>> loaded;
        std::vector<std::string> warnings;
    };
    const std::string refused = "Profile::LoadFromXml warning - profile params were loaded with errors";
    const Case cases[] = {
        {"only the difficulty", Param("PP_DIFFICULTY_LEVEL", "AIPARAM_ID", "3"), {{15, "3 3"}}, {}},
        {"a float port", Param("PP_NETOPT_PORT", "AIPARAM_FLOAT", "2.5"), {{31, "4 2.500"}}, {}},
        {"an unknown id among known ones",
         Param("PP_BLOOM", "AIPARAM_STRING", "yes") + Param("PP_NO_SUCH", "AIPARAM_ID", "1") +
             Param("PP_NETOPT_NUM_BOTS", "AIPARAM_ID", "4"),
         {{13, "5 yes"}, {29, "3 4"}},
         {"Profile::LoadFromXml warning - invalid profile param id PP_NO_SUCH", refused}},
        {"a param without a value", "<Param Id=\"PP_BLOOM\"/>" + Param("PP_WARELIST_MODE", "AIPARAM_ID", "0"),
         {{7, "3 0"}},
         {"Profile::LoadFromXml warning - invalid value node for param PP_BLOOM", refused}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ai::Profile profile;
        test::LogCapture log;
        ASSERT_TRUE(Load(profile, ProfileText("Ann", "<Params>" + c.params + "</Params>")));
        EXPECT_EQ(c.warnings, log.texts());
        EXPECT_STREQ("Ann", profile.GetName().c_str());
        // All parameters are compared, not only the loaded ones, so a value that lands in the
        // wrong place is noticed.
        for (int id = 0; id < ai::PP_COUNT; ++id) {
            const auto loaded = std::find_if(c.loaded.begin(), c.loaded.end(), [&](const auto& p) { return p.first == id; });
            EXPECT_EQ(loaded != c.loaded.end() ? loaded->second : Default(id), Value(profile, id)) << id;
        }
    }
}

TEST_F(Profile, LevelsComeFromTheListAndTheGameObjectsWithTheFirstLevelAdded)
{
    struct Case {
        std::string body;
        std::vector<std::string> available;
        std::vector<std::string> visited;
    };
    // Spaces and semicolons both separate the listed levels. Visited levels are the children of
    // GameObjects in file order, with r1m1 appended when it is not among them: r2m2 and r1m3
    // become r2m2, r1m3, r1m1. In the second case it is already there and is not added twice, and
    // an empty GameObjects adds nothing. Available levels are not filled from the visited ones.
    const Case cases[] = {
        {"<AvailableLevels levels=\"r1m1 r1m2;r2m1\"/><GameObjects><r2m2/><r1m3/></GameObjects>",
         {"r1m1", "r1m2", "r2m1"},
         {"r2m2", "r1m3", "r1m1"}},
        {"<GameObjects><r1m1/><r1m3/></GameObjects>", {}, {"r1m1", "r1m3"}},
        {"<GameObjects/>", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        ai::Profile profile;
        ASSERT_TRUE(Load(profile, ProfileText("Ann", c.body)));
        std::vector<std::string> available, visited;
        for (const CStr& level : profile.GetAvailableLevels())
            available.push_back(level.c_str());
        for (const CStr& level : profile.GetVisitedLevels())
            visited.push_back(level.c_str());
        EXPECT_EQ(c.available, available);
        EXPECT_EQ(c.visited, visited);
    }
}

TEST_F(Profile, AFileWithoutANameIsRefused)
{
    // A missing name and an empty one are treated alike, with the same single line.
    for (const char* text : {"<Profile><Params/></Profile>", "<Profile Name=\"\"/>"}) {
        SCOPED_TRACE(text);
        ai::Profile profile;
        test::LogCapture log;
        EXPECT_FALSE(Load(profile, text));
        EXPECT_EQ(std::vector<std::string>{"Profile::LoadFromXml error - empty name"}, log.texts());
    }
}

TEST_F(Profile, AvailableLevelsCompareCaseSensitivelyAndRefuseEmptyNames)
{
    ai::Profile profile;
    test::LogCapture log;
    // Of the four calls two add something: the second "r1m1" is an exact repeat and is dropped
    // silently, and the empty name is dropped with an error line. "R1M1" counts as a level of its
    // own.
    for (const char* level : {"r1m1", "R1M1", "r1m1", ""})
        profile.AddAvailableLevel(CStr(level));
    ASSERT_EQ(2u, profile.GetAvailableLevels().size());
    EXPECT_STREQ("R1M1", profile.GetAvailableLevels()[1].c_str());
    EXPECT_EQ(std::vector<std::string>{"Profile::AddAvailableLevel - empty level name"}, log.texts());
    EXPECT_EQ('E', log.LetterOf("Profile::AddAvailableLevel - empty level name"));
}

TEST_F(Profile, OnlyTheCurrentProfilePostsItsParameterChanges)
{
    ai::Profile* current = manager().CreateNewProfile(CStr("Ann"));
    ai::Profile* other = manager().CreateNewProfile(CStr("Bob"));
    ASSERT_TRUE(current && other);
    ASSERT_TRUE(manager().SetCurProfile(CStr("Ann")));
    EventTypes();
    // The change itself succeeds on a profile that is not current; it just goes unannounced.
    EXPECT_TRUE(other->SetParam(15, AIParam(2)));
    EXPECT_TRUE(application.TakeEvents().empty());
    EXPECT_TRUE(current->SetParam(15, AIParam(2)));
    // The event carries the number of the changed parameter, here 15, and no text.
    EXPECT_EQ((std::vector<test::EventRecordingApplication::Event>{{ai::AE_PROFILE_PARAM_CHANGED, 15, ""}}),
              application.TakeEvents());
    test::LogCapture log;
    EXPECT_FALSE(current->SetParam(ai::PP_NONE, AIParam(1)));
    EXPECT_EQ(std::vector<std::string>{"Profile::SetParam error - invalid param"}, log.texts());
}

TEST_F(Profile, TheProfileAndItsLevelStateWriteOneFileWithoutTouchingEachOther)
{
    ai::Profile* profile = manager().CreateNewProfile(CStr("Ann"));
    ASSERT_NE(nullptr, profile);
    const int angle = 90;
    ASSERT_TRUE(profile->SaveGameObjects(CStr("canyon"), "gate", &angle));
    // Null means that no start place or angle is given, not that the stored one should go: after
    // this second save "gate" and 90 are still in the file.
    ASSERT_TRUE(profile->SaveGameObjects(CStr("canyon"), nullptr, nullptr));
    const auto startOf = [&](const char* level) {
        return Attribute("Ann", {"GameObjects", level}, "startLocation") + " " +
               Attribute("Ann", {"GameObjects", level}, "startAngle");
    };
    EXPECT_EQ("gate 90", startOf("canyon"));
    EXPECT_EQ("(none)", Attribute("Ann", {"GameObjects", "canyon", "Statistics"}, "x"));
    // Saving the same level twice records one visit.
    EXPECT_EQ(1u, profile->GetVisitedLevels().size());

    profile->SetParam(15, AIParam(3));
    profile->AddAvailableLevel(CStr("canyon"));
    ASSERT_TRUE(manager().SaveProfile(profile));
    // Writing the whole profile must carry over the level elements that SaveGameObjects put into
    // the same file.
    EXPECT_EQ("gate 90", startOf("canyon"));
    EXPECT_EQ("r1m1 canyon", Attribute("Ann", {"AvailableLevels"}, "levels"));

    // Now the other way round: saving a level's state must keep the other level, the level list
    // and the parameters that the profile wrote.
    ASSERT_TRUE(profile->SaveGameObjects(CStr("delta"), "dock", nullptr));
    // No angle was given and none was stored before, so the attribute is absent, which Attribute
    // reports as "(none)".
    EXPECT_EQ("dock (none)", startOf("delta"));
    EXPECT_EQ("gate 90", startOf("canyon"));
    EXPECT_EQ("r1m1 canyon", Attribute("Ann", {"AvailableLevels"}, "levels"));
    EXPECT_EQ("3", ParamValue("Ann", "PP_DIFFICULTY_LEVEL"));

    // Read back, the file gives the same profile.
    manager().Clear();
    ASSERT_TRUE(manager().LoadProfiles());
    const ai::Profile* loaded = manager().FindProfile(CStr("Ann"));
    ASSERT_NE(nullptr, loaded);
    for (int id = 0; id < ai::PP_COUNT; ++id)
        EXPECT_EQ(id == 15 ? "3 3" : Default(id), Value(*loaded, id)) << id;
    EXPECT_EQ(2u, loaded->GetAvailableLevels().size());
    // Only canyon and delta were saved; r1m1 is the third because loading appends the first level
    // to the visited ones.
    ASSERT_EQ(3u, loaded->GetVisitedLevels().size());
    EXPECT_STREQ("r1m1", loaded->GetVisitedLevels()[2].c_str());
}

// Level names that are no XML element names, hold list separators or are "Level" itself read
// back from the saved file as they were; plain names keep the file's form.
TEST_F(Profile, EveryLevelNameReadsBack)
{
    const std::vector<std::string> levels = {"canyon", "my level", "1st", "a<b", "Level", "a&b", "x\"y'z",
                                             "a;b", "(x)", "a,b", "\xF3\xF0\xEE\xE2\xE5\xED\xFC"};
    ai::Profile* profile = manager().CreateNewProfile(CStr("Ann"));
    ASSERT_NE(nullptr, profile);
    for (const std::string& level : levels) {
        profile->AddAvailableLevel(CStr(level.c_str()));
        // Each level is saved twice, since the second save has to find the element written by the
        // first whatever the name looks like. A second element would show as a repeated entry
        // among the visited levels below.
        ASSERT_TRUE(profile->SaveGameObjects(CStr(level.c_str()), "gate", nullptr)) << level;
        ASSERT_TRUE(profile->SaveGameObjects(CStr(level.c_str()), nullptr, nullptr)) << level;
    }
    ASSERT_TRUE(manager().SaveProfile(profile));
    EXPECT_EQ("gate", Attribute("Ann", {"GameObjects", "canyon"}, "startLocation"));
    // The plain list holds just the names free of separators. "my level", "a;b", "(x)" and "a,b"
    // are not in it, because a reader would split them, yet they still have to come back after
    // loading.
    EXPECT_EQ("r1m1 canyon 1st a<b Level a&b x\"y'z \xF3\xF0\xEE\xE2\xE5\xED\xFC",
              Attribute("Ann", {"AvailableLevels"}, "levels"));

    manager().Clear();
    ASSERT_TRUE(manager().LoadProfiles());
    const ai::Profile* loaded = manager().FindProfile(CStr("Ann"));
    ASSERT_NE(nullptr, loaded);
    std::vector<std::string> available, visited;
    for (const CStr& level : loaded->GetAvailableLevels())
        available.push_back(level.c_str());
    for (const CStr& level : loaded->GetVisitedLevels())
        visited.push_back(level.c_str());
    // The names that could not go into the plain list follow it in the order they were added, so
    // "my level" moves from second place to behind all the plain ones.
    const std::vector<std::string> expectedAvailable = {
        "r1m1", "canyon", "1st", "a<b", "Level", "a&b", "x\"y'z", "\xF3\xF0\xEE\xE2\xE5\xED\xFC", "my level", "a;b", "(x)", "a,b"};
    EXPECT_EQ(expectedAvailable, available);
    std::vector<std::string> expectedVisited = levels;
    // The visited levels keep the order in which they were saved, with the first level appended by
    // the load.
    expectedVisited.push_back("r1m1");
    EXPECT_EQ(expectedVisited, visited);
}

TEST_F(Profile, LevelStateNeedsTheProfileFileAndALevelName)
{
    ai::Profile profile;
    // The name and folder are set by hand and nothing has written the file, so level state has
    // nowhere to go.
    profile.SetName(CStr("Ann"));
    profile.SetFolder(CStr("data\\profiles\\Ann"));
    test::LogCapture log;
    // An empty level name is refused before the file is opened, which is why this call leaves only
    // its own line in the log.
    EXPECT_FALSE(profile.SaveGameObjects(CStr(""), nullptr, nullptr));
    EXPECT_FALSE(profile.SaveGameObjects(CStr("canyon"), nullptr, nullptr));
    EXPECT_FALSE(profile.LoadGameObjects(CStr("canyon")));
    EXPECT_EQ((std::vector<std::string>{
                  "Profile::SaveGameObjects error - empty level name",
                  "Profile::SaveGameObjects error - can't open file \"data\\profiles\\Ann\\profile.xml\" for read",
                  "Profile::LoadGameObjects error - can't open file \"data\\profiles\\Ann\\profile.xml\" for read.",
              }),
              log.texts());
    // A failed save must not create the folder or the file as a side effect.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "data"));
}

}  // namespace profiletest
