// Formatted fading messages from scripts: the parameters they are handed with, the four lists'
// operations, and what is logged without the interface manager.
#include "NativesFixture.h"

#include "Game/Natives/FadingMessageNatives.h"

namespace nativestest {
namespace {

// Runs the fading message natives and compares the calls that reach the interface, each recorded
// as one line of text. The constructor starts the interface and empties its record, so a test sees
// only its own messages; Take returns the lines gathered so far and removes them. The last test
// uses the plain fixture instead, to show what is logged when there is no interface to take the
// message.
class MessageNatives : public NativesTest {
protected:
    MessageNatives()
    {
        EXPECT_TRUE(StartMedia());
        ui->Take();
    }
};

TEST_F(MessageNatives, ParametersKeepTheirKindsAndNumbersBecomeIds)
{
    // In the recorded line each parameter has its kind in front: 12.9 is handed on as the integer
    // 12 under kind 3. The format text itself is passed on unfilled.
    EXPECT_TRUE(Runs("AddFadingMsgFormatted('%d cars left', 12.9)"));
    // Booleans travel as the words true and false under the same kind as a text, and -7.5 is cut
    // to -7.
    EXPECT_TRUE(Runs("AddFadingMsgFormatted('flags', true, false, 'text', -7.5)"));
    EXPECT_TRUE(Runs("AddFadingMsgFormatted('places', CVector(1, 2, 3), Quaternion(0, 0, 0, 1))"));
    EXPECT_EQ(ui->Take(), (std::vector<std::string>{
                              "AddFadingMsg %d cars left 3:12",
                              "AddFadingMsg flags 5:true 5:false 5:text 3:-7",
                              "AddFadingMsg places 1:1.000 2.000 3.000 2:0.000 0.000 0.000 1.000",
                          }));
    // An integer passed from code ends up with the same kind as a script's number.
    EXPECT_EQ(Call(n_AddFadingMsgFormatted, "from code", 4), 1);
    EXPECT_EQ(ui->Take(), std::vector<std::string>{"AddFadingMsg from code 3:4"});
}

TEST_F(MessageNatives, EachNativeAddsToItsList)
{
    EXPECT_TRUE(Runs("AddFadingMsgByStrIdFormatted('msg_cars', 1)"));
    // The text alone is enough; parameters are optional.
    EXPECT_TRUE(Runs("AddImportantFadingMsgFormatted('Boss ahead')"));
    EXPECT_TRUE(Runs("AddImportantFadingMsgByStrIdFormatted('msg_boss', 'Gatekeeper')"));
    EXPECT_EQ(ui->Take(), (std::vector<std::string>{"AddFadingMsgByStrId msg_cars 3:1",
                                                    "AddImportantFadingMsg Boss ahead",
                                                    "AddImportantFadingMsgByStrId msg_boss 5:Gatekeeper"}));
}

TEST_F(MessageNatives, ABadArgumentIsLoggedAndShowsNothing)
{
    // The first argument must exist and be a string. In the last case the number 1 is valid, but
    // the object after it spoils the whole message, so nothing is shown in part.
    const struct {
        const char* call;
        const char* logged;
    } cases[] = {
        {"AddFadingMsgFormatted()", "GetFadingMsgParams error: at least one argument must be specified"},
        {"AddFadingMsgFormatted(5, 'x')", "GetFadingMsgParams error: first argument must be of string type"},
        {"AddImportantFadingMsgFormatted('%s', 1, GET_GLOBAL_OBJECT('script server'))",
         "GetFadingMsgParams error: invalid param type"},
    };
    for (const auto& c : cases) {
        test::LogCapture lines;
        // The wrapper also checks that a rejected call gives the script no results, while the
        // script itself goes on.
        EXPECT_TRUE(Runs(std::string("assert(select('#', ") + c.call + ") == 0)"));
        EXPECT_EQ(lines.texts(), std::vector<std::string>{c.logged}) << c.call;
    }
    // Read once after the loop, so it covers all the cases together.
    EXPECT_TRUE(ui->Take().empty());
}

TEST_F(NativesTest, WithoutTheInterfaceManagerTheListIsMissing)
{
    // Each pair of natives shares the name of the logged function. Only the last text says that
    // the important list is the missing one.
    const struct {
        ScriptNative native;
        const char* logged;
    } cases[] = {
        {n_AddFadingMsgFormatted, "BrakkUiManager::AddFadingMsg() error: FadingMsgList not found"},
        {n_AddImportantFadingMsgFormatted, "BrakkUiManager::AddFadingMsg() error: FadingMsgList not found"},
        {n_AddFadingMsgByStrIdFormatted, "BrakkUiManager::AddFadingMsgByStrId() error: FadingMsgList not found"},
        {n_AddImportantFadingMsgByStrIdFormatted,
         "BrakkUiManager::AddFadingMsgByStrId() error: important FadingMsgList not found"},
    };
    for (const auto& c : cases) {
        test::LogCapture lines;
        // The missing list is not reported through the result: the arguments are right, so the
        // native returns 1 and the log line is the sole sign.
        EXPECT_EQ(Call(c.native, "message"), 1);
        EXPECT_EQ(lines.texts(), std::vector<std::string>{c.logged});
    }
}

}  // namespace
}  // namespace nativestest
