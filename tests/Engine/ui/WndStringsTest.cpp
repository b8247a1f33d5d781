// The station's string table: defaults, resource files and ^id^ expansion of texts and captions.
#include "Engine/ui/WndStation.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Fills a string table from built-in defaults and XML files, then checks what lookups, ^id^
// references and captions give. The table lives in the station, and each load assigns over what is
// there, so the order of loads decides which text wins. The station is given no host, as none of
// this needs one.
class Station final : public WndStation {
public:
    Station() : WndStation(nullptr) {}
    int OnUnhandledEvent(const tkx::ApplicationEvent&) override { return 0; }
};

class WndStringsTest : public ::testing::Test {
protected:
    void SetUp() override { station.InitDefaultStrings(); }
    // The text is copied into a std::string before the temporary CStr is gone.
    std::string Expand(const char* text) { return station.ExpandStrings(CStr(text)).c_str(); }
    std::string Value(const char* id) { return station.GetStringValue(CStr(id)).c_str(); }
    std::string Resource(const std::string& body)
    {
        return folder.Write("strings" + std::to_string(++files) + ".xml", "<?xml version=\"1.0\" ?>\n" + body);
    }

    Station station;
    test::TempFolder folder;
    int files = 0;
};

TEST_F(WndStringsTest, ExpandsEveryPairOfCaretsAsAReference)
{
    // Carets pair up from left to right: in "^ok^ and ^" the third has no partner and stays as
    // text. An unknown id turns into itself plus MISSING!, so the empty id in ^^ leaves only the
    // marker.
    const struct {
        const char* text;
        const char* expanded;
    } cases[] = {
        {"^ok^ word", "Ok word"},
        {"^ok^^cancel^", "OkCancel"},
        {"say ^yes^ or ^no^!", "say Yes or No!"},
        {"100^", "100^"},
        {"a ^lone caret", "a ^lone caret"},
        {"^ok^ and ^", "Ok and ^"},
        {"^^", "MISSING!"},
        {"^abc^", "abcMISSING!"},
        {"^OK^", "OKMISSING!"},
        {"", ""},
        {"plain", "plain"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Expand(c.text), c.expanded) << c.text;
}

TEST_F(WndStringsTest, GetStringTellsAMissingIdAndGivesItsMarker)
{
    CStr value;
    EXPECT_TRUE(station.GetString(CStr("error"), value));
    EXPECT_STREQ(value.c_str(), "Error");
    // value still holds Error at this point and has to be overwritten even though the lookup
    // fails.
    EXPECT_FALSE(station.GetString(CStr("title"), value));
    EXPECT_STREQ(value.c_str(), "titleMISSING!");
}

TEST_F(WndStringsTest, LaterEntriesReplaceEarlierOnesAndIdsAreCaseSensitive)
{
    // The other element must not change yes. The string without an id is stored under the empty
    // id, so ^^ now finds it, and blank has no value, which gives an empty text rather than a
    // marker.
    ASSERT_TRUE(station.Create(CStr(Resource("<resource>"
                                             "<string id=\"ok\" value=\"First\"/>"
                                             "<string id=\"ok\" value=\"Fine\"/>"
                                             "<string id=\"OK\" value=\"Upper\"/>"
                                             "<other id=\"yes\" value=\"ignored\"/>"
                                             "<string value=\"nameless\"/>"
                                             "<string id=\"blank\"/>"
                                             "</resource>")
                                        .c_str())));
    EXPECT_EQ(Value("ok"), "Fine");
    EXPECT_EQ(Value("OK"), "Upper");
    EXPECT_EQ(Value("yes"), "Yes");
    EXPECT_EQ(Expand("^^"), "nameless");
    EXPECT_EQ(Value("blank"), "");

    ASSERT_TRUE(station.Create(CStr(Resource("<resource><string id=\"ok\" value=\"Later\"/></resource>").c_str())));
    EXPECT_EQ(Value("ok"), "Later");
    // The defaults are assignments too.
    station.InitDefaultStrings();
    EXPECT_EQ(Value("ok"), "Ok");
}

TEST_F(WndStringsTest, AFileThatCannotBeReadIsLoggedAndKeepsTheTable)
{
    test::LogCapture log;
    // An empty file name counts as nothing to load and logs nothing, so texts[0] below belongs to
    // the missing file.
    EXPECT_TRUE(station.Create(CStr()));
    const std::string missing = folder / "missing.xml";
    EXPECT_FALSE(station.Create(CStr(missing.c_str())));
    // Cut off inside the tag, so it does not parse; the next file is well-formed, but its root is
    // strings, not resource.
    EXPECT_FALSE(station.Create(CStr(Resource("<resource><string id=\"ok\" value=\"x\"").c_str())));
    const std::string noRoot = Resource("<strings><string id=\"ok\" value=\"x\"/></strings>");
    EXPECT_FALSE(station.Create(CStr(noRoot.c_str())));
    EXPECT_EQ(Value("ok"), "Ok");

    const std::vector<std::string> texts = log.texts();
    ASSERT_GE(texts.size(), 3u);
    // rfind with position 0 tests for a prefix and leaves the end of the message open.
    EXPECT_EQ(texts[0].rfind("WndStation::Create ReadXmlFile: Cannot open file " + missing, 0), 0u) << texts[0];
    EXPECT_EQ(texts[1].rfind("WndStation::Create ReadXmlFile: Cannot parse file ", 0), 0u) << texts[1];
    EXPECT_EQ(texts.back(), "WndStation:: Create cannot find resources in " + noRoot);
}

TEST_F(WndStringsTest, WindowCaptionsAreExpandedOnCreation)
{
    Wnd window;
    // The window is not added to the station, so Create itself does the expansion.
    window.Create(CStr("^cancel^ now"), 0, {0, 0, 10, 10}, 0);
    EXPECT_STREQ(window.GetCaption().c_str(), "Cancel now");
}

}  // namespace

namespace {

TEST(WndStringsDemo, TheShippedResourceFileLoadsOverTheDefaults)
{
    const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
    // Stops here when the variable is unset: a std::string must not be built from null.
    ASSERT_NE(nullptr, source);
    Station station;
    station.InitDefaultStrings();
    ASSERT_TRUE(station.Create(CStr((std::string(source) + "/data/if/strings/uiEditStrings.xml").c_str())));
    EXPECT_STREQ(station.ExpandStrings(CStr("^ok^ ^cancel^ ^yes^ ^no^ ^error^")).c_str(), "Ok Cancel Yes No Error");
    // title, at least, is not among the defaults, as the GetString test shows, so it has to come
    // from the file.
    for (const char* id : {"Loading", "title", "slideInCaption", "slideInTip"}) {
        CStr value;
        EXPECT_TRUE(station.GetString(CStr(id), value)) << id;
    }
}

}  // namespace
