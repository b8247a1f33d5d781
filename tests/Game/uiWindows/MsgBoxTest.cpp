// The game's message box on a station of doubles: the layout from the template's gaps, the
// answers of the keys and the buttons, the shared pattern's life and a bad template.
#include "Engine/ui/DialogFile.h"
#include "Engine/ui/ModalWnd.h"
#include "Game/uiWindows/CommonWindows/MsgBox.h"
#include "input_di8/KeyWord.h"
#include "support/LogCapture.h"
#include "support/RepositoryFile.h"
#include "support/ui/UiDoubles.h"
#include "tests/Engine/ui/UiHostDouble.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace msgboxtest {

// Vectors compare element by element and exactly, so the expected coordinates have to come out
// without rounding; a mismatch prints all four numbers.
std::vector<float> Values(const UiRect& r) { return {r.x, r.y, r.width, r.height}; }

// The constructor joins the doubles and registers the classes before any dialog is read. A test
// then calls LoadTemplate first, because a box can only be set up while an initialised template
// provides the pattern.
class MsgBoxTest : public ::testing::Test {
protected:
    MsgBoxTest()
    {
        host.station = &station;
        RegisterUiClasses();
        // The fixture is built anew for each test while the kernel is global, so the class may be
        // registered already.
        if (!tkx::g_Kernel->FindClass("MsgBox"))
            tkx::g_Kernel->RegisterClass(MsgBox::StaticClass());
        station.SetGfx(&gfx);
        station.InitDefaultStrings();
        gfx.charWidth = 10;
        gfx.textExtent = {0, 20};
        // Without wrapping, the long message below would measure its full 500 units instead of the
        // template's 360.
        gfx.wrapAtWidth = true;
        gfx.frameSize = 3;
    }
    ~MsgBoxTest() override
    {
        // The template goes before the station is shut down. Deleting null does nothing, so a test
        // that loaded no template, or deleted it itself and set the pointer to null, ends well
        // too.
        delete template_;
        station.Done();
    }

    // The template read and initialised as the interface manager does.
    bool LoadTemplate(const char* file = "template.xml")
    {
        // The cast gives null when the dialog's root is of another class. When only Init fails,
        // template_ stays set: a test can still look at its flags and the destructor deletes it.
        template_ = dynamic_cast<MsgBox*>(LoadDialog(test::RepositoryFile(std::string("tests/data/ui/msgbox/") + file).c_str()));
        return template_ && template_->Init();
    }
    // The names of the box's children, first to last.
    static std::vector<std::string> Attached(const Wnd& box)
    {
        std::vector<std::string> names;
        for (Object* child = box.GetFirstChild(); child; child = child->GetNextSibling())
            names.push_back(child->GetName().c_str());
        return names;
    }
    static UiRect RectOf(const Wnd& box, const char* name)
    {
        // A control that is absent gives a rectangle of -1s, which matches no expected one, so the
        // test reports a mismatch.
        const Wnd* child = dynamic_cast<const Wnd*>(box.FindChild(name));
        return child ? child->GetRect() : UiRect{-1, -1, -1, -1};
    }

    uitest::LoopHost host;
    uitest::Station station {&host};
    dlgtest::GfxDouble gfx;
    MsgBox* template_ = nullptr;
};

// Texts measure 10 units a byte and 20 high; the template's gaps are 10 above and 8 below its
// lines (2 thick), its bottom margin 20, the frame 3 thick with side edges of 10.
TEST_F(MsgBoxTest, TheLayoutFollowsTheTemplatesGapsAndTheWidestPart)
{
    ASSERT_TRUE(LoadTemplate());
    EXPECT_EQ(Attached(*template_), (std::vector<std::string>{"wndFrame", "wndBg"})) << "the empty template";
    const std::string longMessage(50, 'x');
    // The style is the number of buttons. Down the first case: the frame starts at 334, the title
    // 10 lower at 344 and 20 high, the line at 344 + 20 + 10 = 374, the button at 374 + 2 + 8 =
    // 384 and 30 high, and the margin of 20 ends the frame at 434, a height of 100. Across it: the
    // button's 100 plus 2 * (10 + 3) gives 126, centred on 512 from 449.
    const struct {
        const char* what;
        std::string title, message;
        int style;
        std::vector<std::string> attached;
        std::vector<float> frame;
        std::map<std::string, std::vector<float>> controls;
    } cases[] = {
        {"title only, one button", "Hello", "", 1,
         {"wndTitle", "button_0", "wndDownLine", "wndFrame", "wndBg"},
         {449, 334, 126, 100},
         {{"wndTitle", {487, 344, 50, 20}}, {"wndDownLine", {459, 374, 106, 2}}, {"button_0", {462, 384, 100, 30}}}},
        {"message only, no button", "", "Body text", 0,
         {"wndMsg", "wndFrame", "wndBg"},
         {454, 334, 116, 100},
         {{"wndMsg", {467, 344, 90, 20}}}},
        {"nothing", "", "", 0, {"wndFrame", "wndBg"}, {499, 384, 26, 0}, {}},
        {"a long message wraps at the template's width", "Title", longMessage, 2,
         {"wndTitle", "wndMsg", "button_0", "button_1", "wndUpLine", "wndDownLine", "wndFrame", "wndBg"},
         {319, 314, 386, 140},
         {{"wndMsg", {332, 364, 360, 20}}, {"button_0", {387, 404, 100, 30}}, {"button_1", {537, 404, 100, 30}}}},
        {"the button row is the widest", "Hi", "Yo", 3,
         {"wndTitle", "wndMsg", "button_0", "button_1", "button_2", "wndUpLine", "wndDownLine", "wndFrame", "wndBg"},
         {299, 314, 426, 140},
         {{"wndTitle", {502, 324, 20, 20}}, {"button_2", {612, 404, 100, 30}}}},
    };
    // Buttons stand 150 apart: three take 100 + 150 + 150 = 400, which makes a frame of 426 from
    // 299, with the last button at 612.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MsgBox box;
        // Setup takes the message before the title, the reverse of the table's order.
        ASSERT_TRUE(box.Setup(CStr(c.message.c_str()), CStr(c.title.c_str()), c.style));
        EXPECT_EQ(Attached(box), c.attached);
        EXPECT_EQ(Values(RectOf(box, "wndFrame")), c.frame);
        for (const auto& [name, rect] : c.controls)
            EXPECT_EQ(Values(RectOf(box, name.c_str())), rect) << name;
        EXPECT_EQ(Values(box.GetRect()), (std::vector<float>{-0.5f, -0.5f, 1024, 768})) << "the box covers the screen";
        // The background's offset of half a unit is the opposite of the box's own.
        EXPECT_EQ(Values(RectOf(box, "wndBg")), (std::vector<float>{0.5f, 0.5f, 1024, 768}));
    }
}

TEST_F(MsgBoxTest, CaptionsOfTheFirstButtonAndASecondSetupFails)
{
    ASSERT_TRUE(LoadTemplate());
    MsgBox ok, yes;
    ASSERT_TRUE(ok.Setup(CStr("m"), CStr(), 1));
    ASSERT_TRUE(yes.Setup(CStr("m"), CStr(), 2));
    const auto caption = [](MsgBox& box, const char* name) {
        return std::string(dynamic_cast<Wnd*>(box.FindChild(name))->GetCaption().c_str());
    };
    // The same button is "Ok" when it stands alone and "Yes" when a second one stands beside it.
    EXPECT_EQ(caption(ok, "button_0"), "Ok");
    EXPECT_EQ(caption(yes, "button_0"), "Yes");
    EXPECT_EQ(caption(yes, "button_1"), "No") << "the resource's own caption";
    // A box takes one successful Setup in its life; another message needs another box.
    EXPECT_FALSE(yes.Setup(CStr("again"), CStr(), 1));
}

TEST_F(MsgBoxTest, EscapeAnswersByTheButtonSetAndEnterClicksTheDefaultButton)
{
    ASSERT_TRUE(LoadTemplate());
    // Indexed by style: a lone button makes Escape answer 1, two buttons 2, and none or three 3.
    const int escapeAnswers[] = {3, 1, 2, 3};
    for (int style = 0; style < 4; ++style) {
        MsgBox box;
        ASSERT_TRUE(box.Setup(CStr("m"), CStr(), style));
        // The key is posted before the run starts, because DoModal returns only with the answer.
        host.PostKey(tkx::KEYCHAR_ESCAPE);
        EXPECT_EQ(station.DoModal(&box), escapeAnswers[style]) << "style " << style;
    }
    MsgBox box;
    ASSERT_TRUE(box.Setup(CStr("m"), CStr(), 2));
    // Enter goes straight to the box, in the first frame of the run only.
    host.onFrame = [&](int, int frame) {
        if (frame == 0)
            box.OnKey(tkx::KEYCHAR_ENTER, 0, true);
    };
    EXPECT_EQ(station.DoModal(&box), ModalWnd::kAnswerOk);
    // The handler refers to the local box, so it is taken off the host, which outlives that box.
    host.onFrame = nullptr;
}

TEST_F(MsgBoxTest, BoxesShareOnePatternThatGoesWithTheLast)
{
    // The pattern is shared by all boxes, so a box left over from elsewhere would show up here.
    ASSERT_EQ(MsgBox::GetPattern(), nullptr);
    {
        // The inner scope ends this box before the instances are counted below.
        MsgBox lonely;
        EXPECT_FALSE(lonely.Setup(CStr("m"), CStr(), 1)) << "no pattern without a template";
    }
    ASSERT_TRUE(LoadTemplate());
    const Wnd* pattern = MsgBox::GetPattern();
    ASSERT_NE(pattern, nullptr);
    // The template counts as an instance itself, hence 1 here and 1 + 2 = 3 with the two boxes.
    EXPECT_EQ(MsgBox::GetInstanceCount(), 1);
    {
        MsgBox first, second;
        ASSERT_TRUE(first.Setup(CStr("one"), CStr(), 1));
        ASSERT_TRUE(second.Setup(CStr("two"), CStr(), 2));
        EXPECT_EQ(MsgBox::GetPattern(), pattern);
        EXPECT_EQ(MsgBox::GetInstanceCount(), 3);
    }
    EXPECT_EQ(MsgBox::GetPattern(), pattern) << "the template still lives";
    delete template_;
    // The fixture's destructor deletes template_ again unless it is null.
    template_ = nullptr;
    EXPECT_EQ(MsgBox::GetPattern(), nullptr);
    EXPECT_EQ(MsgBox::GetInstanceCount(), 0);
}

TEST_F(MsgBoxTest, ATemplateWithABadControlLogsEachAndFails)
{
    // The capture starts before the load. The whole list is compared, so an extra line or another
    // order fails as well: Init goes on after the first bad control, names the second and then
    // gives its summary.
    test::LogCapture log;
    EXPECT_FALSE(LoadTemplate("missing_control.xml"));
    EXPECT_EQ(log.texts(), (std::vector<std::string>{
                               "Get control error: control wndDownLine is not found or incorrect type",
                               "Get control error: control button_2 is not found or incorrect type",
                               "MsgBox: error - fail to init because of a bad resource",
                           }));
    EXPECT_FALSE(template_->HasStateFlag(Wnd::kStateValid));
}

}  // namespace msgboxtest
