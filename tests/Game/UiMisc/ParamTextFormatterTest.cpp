// The text formatter: placeholders, their letters and error tags, with the interface strings of
// the root window, the object names of a container and the game's key bindings; the wide-text
// conversion beside the network's.
#include "Engine/ui/WndStation.h"
#include "Game/GameNames.h"
#include "Game/UiManager/BrakkImpulse.h"
#include "Game/UiMisc/ParamTextFormatter.h"
#include "GameLogic/Net/NetTextFields.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "Game/GameFixture.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace paramtextformattertest {

// Runs ParamTextFormatter over templates and parameters, then checks how script values and wide
// text are turned into parameters. A placeholder is a percent sign, one digit and a letter: the
// digit picks the parameter, counted from 1, and the letter decides how its value is turned into
// text. The fixture loads these strings into the root window and publishes a container with one
// named object, because several letters look their values up there. The wide-text tests need
// neither and use no fixture.
constexpr const char* kStrings = "<?xml version=\"1.0\" ?>\n<resource>"
                                 "<string id=\"greeting\" value=\"Hello\"/>"
                                 "<string id=\"blank\" value=\"\"/>"
                                 "<string id=\"KEY_LCONTROL\" value=\"Ctrl\"/>"
                                 "<string id=\"KEY_A\" value=\"A\"/>"
                                 "</resource>";

class ParamTextFormatterTest : public gametest::GameTest {
protected:
    ParamTextFormatterTest()
    {
        // The strings are written to disk first, as the root window is created from a file path.
        EXPECT_TRUE(game.GetRootWindow()->Create(CStr(folder.Write("strings.xml", kStrings).c_str())));
        objects.SetGlobal();
        objects.SetObjFullName(CStr("bob"), CStr("Bob the Trader"));
    }

    // The formatter changes the text in place, so it works on a copy of the template.
    std::string Format(const std::vector<FormatParam>& params, const char* text)
    {
        CStr changed(text);
        formatter.Format(params, changed);
        return changed.c_str();
    }
    static FormatParam Text(const char* text) { return FormatParam(CStr(text)); }

    ai::ObjContainer objects;
    ParamTextFormatter formatter;
};

// A failed lookup leaves a tag with the value in the text and does not stop the formatting. The
// letter must fit the parameter's kind: a number under s, or a text under d, gives
// PARAM_MISMATCH_. The letters b and l differ on a string that is present but empty: b reports it
// as not found, l writes nothing.
TEST_F(ParamTextFormatterTest, FillsEachParametersFirstPlaceholder)
{
    // The parameters are applied in turn, each to the text left by the one before, and each fills
    // one placeholder. With "%2s" and "B" on "%1s and %2s", the first gives "%2s and %2s"; the
    // second then fills the first "%2s" it meets, giving "B and %2s". What is no complete
    // placeholder stays as written: an unknown letter, a capital S, two digits, or a percent sign
    // at the end.
    const struct {
        std::vector<FormatParam> params;
        const char* text;
        const char* result;
    } cases[] = {
        {{Text("Bob"), FormatParam(25)}, "%1s owes %2d coins.", "Bob owes 25 coins."},
        {{FormatParam(7)}, "Level %1s", "Level PARAM_MISMATCH_7"},
        {{Text("x7")}, "%1d", "PARAM_MISMATCH_x7"},
        {{Text("nobody")}, "Hello %1n", "Hello VALUE_NOT_FOUND_nobody"},
        {{Text("bob")}, "Hello %1n", "Hello Bob the Trader"},
        {{FormatParam(42)}, "%1o", "OBJECT_NOT_FOUND_42"},
        {{FormatParam(-1)}, "%1o", "OBJECT_NOT_FOUND_-1"},
        {{Text("a")}, "%1s and %1s", "a and %1s"},
        {{Text("A"), Text("B")}, "%2s-%1s", "B-A"},
        {{Text("%2s"), Text("B")}, "%1s and %2s", "B and %2s"},
        {{Text("greeting")}, "%1b, %1l", "Hello, %1l"},
        {{Text("blank")}, "[%1l]", "[]"},
        {{Text("blank")}, "[%1b]", "[VALUE_NOT_FOUND_blank]"},
        {{Text("unknown")}, "%1b", "unknownMISSING!"},
        {{Text("IM_PAUSE")}, "%1m", "VALUE_NOT_FOUND_IM_PAUSE"},
        {{Text("no such impulse")}, "%1m", "VALUE_NOT_FOUND_no such impulse"},
        {{Text("a")}, "%1x %1S", "%1x %1S"},
        {{Text("a")}, "%12 then %1s", "%12 then %1s"},
        {{Text("a")}, "ends in %1", "ends in %1"},
        {{Text("a")}, "%", "%"},
        {{Text("a")}, "", ""},
        {{}, "%1s", "%1s"},
        {{Text("a")}, "%2s", "%2s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.params, c.text), c.result) << c.text;
}

TEST_F(ParamTextFormatterTest, ATenthParameterNeverMatches)
{
    std::vector<FormatParam> params;
    for (int i = 1; i <= 10; ++i)
        params.emplace_back(CStr(("p" + std::to_string(i)).c_str()));
    // Only one digit is read. "%10s" is a 1 followed by "0" where a letter should stand, so
    // neither p1 nor p10 fills it, while p9 finds its place.
    EXPECT_EQ(Format(params, "%10s %9s"), "%10s p9");
}

TEST_F(ParamTextFormatterTest, TheLetterMWritesTheBoundKeys)
{
    // Needed before the bindings exist. In the table above, where it is not called, the same
    // IM_PAUSE gives VALUE_NOT_FOUND_.
    ASSERT_TRUE(game.InitImpulses());
    // BindKey2 is called on the concrete class, while the game hands out its impulses under
    // another type.
    auto* impulses = dynamic_cast<BrakkImpulse*>(game.GetImpulses());
    ASSERT_NE(impulses, nullptr);
    // The key names are themselves ids of interface strings: KEY_LCONTROL becomes Ctrl and KEY_A
    // becomes A, each quoted and joined by a plus sign.
    impulses->BindKey2("CS_VEHICLE", "KEY_LCONTROL", "KEY_A", "IM_PAUSE");
    EXPECT_EQ(Format({Text("IM_PAUSE")}, "Press %1m"), "Press \"Ctrl\" + \"A\"");
}

TEST_F(ParamTextFormatterTest, ScriptValuesBecomeNumbersOnlyAsObjectIds)
{
    // An integer passed to AIParam arrives as an object id and stays a number. The float becomes
    // text with three decimals. The half that is not used has a fixed value: empty text for a
    // number, -1 for a text.
    const FormatParam id = FormatParam::FromAIParam(tkx::AIParam(42));
    EXPECT_EQ(id.GetKind(), FormatParam::kNumber);
    EXPECT_EQ(id.GetNumber(), 42);
    EXPECT_STREQ(id.GetText().c_str(), "");
    const FormatParam number = FormatParam::FromAIParam(tkx::AIParam(2.5f));
    EXPECT_EQ(number.GetKind(), FormatParam::kText);
    EXPECT_EQ(number.GetNumber(), -1);
    EXPECT_STREQ(number.GetText().c_str(), "2.500");
}

// The network's reading of a wide field and the interface's conversion give the same bytes.
TEST(WideToNarrowText, ConvertsIntoTheCodePageAsTheNetworkDoes)
{
    // A character that the code page lacks becomes one question mark, so six Cyrillic letters give
    // six of them in 1252. The accented e is byte E9 in 1252 and has no place in 1251.
    const struct {
        std::u16string wide;
        int codePage;
        std::string narrow;
    } cases[] = {
        {u"\u041f\u0440\u0438\u0432\u0435\u0442", 1251, "\xcf\xf0\xe8\xe2\xe5\xf2"},
        {u"Caf\u00e9", 1252, "Caf\xe9"},
        {u"\u041f\u0440\u0438\u0432\u0435\u0442", 1252, "??????"},
        {u"Caf\u00e9", 1251, "Caf?"},
        {u"", 1251, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::string(WideToNarrowText(c.wide.c_str(), c.codePage).c_str()), c.narrow) << c.codePage;
        platform::CodePageInfo info;
        ASSERT_TRUE(platform::GetCodePageInfo(c.codePage, info));
        // Zero-filled, so the text is followed by a terminator; the longest case takes only the
        // first 12 bytes.
        uint8_t field[tkx::kWideTextBytes] = {};
        for (size_t i = 0; i < c.wide.size(); ++i) {
            // The low byte goes first: U+041F is stored as 1F 04.
            field[2 * i] = uint8_t(c.wide[i] & 0xFF);
            field[2 * i + 1] = uint8_t(c.wide[i] >> 8);
        }
        EXPECT_EQ(std::string(tkx::ReadWideText(field, info).c_str()), c.narrow) << c.codePage;
    }
}

TEST(WideToNarrowText, AnUnknownCodePageGivesTheEmptyText)
{
    test::LogCapture log;
    EXPECT_STREQ(WideToNarrowText(u"abc", 4242).c_str(), "");
    // The whole list is compared, so the call must log this line once and nothing else.
    EXPECT_EQ(log.texts(), std::vector<std::string>{"WideToNarrowText: unknown code page 4242"});
    EXPECT_STREQ(FormatParam(u"Caf\u00e9").GetText().c_str(), "Caf?") << "the ANSI code page is windows-1251";
}

}  // namespace paramtextformattertest
