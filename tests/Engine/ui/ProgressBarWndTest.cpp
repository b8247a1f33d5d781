// The progress bar on a station of doubles: whole steps, the fill in four directions, texture
// coordinates, the value text, equal bounds, its dialog keys, and its texture's references on a
// render device over the recording backend.
#include "Core/Kernel.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Engine/ui/DialogFile.h"
#include "Engine/ui/ProgressBarWnd.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/ui/UiDoubles.h"
#include "tests/Engine/ui/UiDeviceFixture.h"

#include <gtest/gtest.h>

namespace {

// Flattens the coordinates to u0, v0, u1, v1, so one EXPECT_EQ compares all four and a failure
// prints the whole list.
std::vector<float> Values(const ProgressBarWnd::TexCoords& c) { return {c.u0, c.v0, c.u1, c.v1}; }

// The bar is 200 x 20, which is where the expected fills come from: a ratio of 0.25 gives a fill
// 50 wide. Fills are in the bar's own coordinates, so its place at (10, 10) doesn't show in them.
class ProgressBarTest : public ::testing::Test {
protected:
    ProgressBarTest() { bar.Create("", 0, {10, 10, 200, 20}, 1); }
    // The position goes in after both bounds because SetPos clamps to the bounds in force; set
    // earlier, it could be cut to those of the previous case.
    void Range(float minimum, float maximum, float position, int steps = 1)
    {
        bar.SetMax(maximum);
        bar.SetMin(minimum);
        bar.SetPos(position);
        bar.SetNumOfSteps(steps);
    }

    // Declared before the bar, so the bench is built first and outlives the bar.
    dlgtest::UiBench ui;
    ProgressBarWnd bar;
};

TEST_F(ProgressBarTest, StepsFillWholeStepsRoundedToEven)
{
    // A step is worth 25 here. 62.5 is 2.5 steps and 87.5 is 3.5, so the ties go to the even 2 and
    // 4. 0.1 is just 0.004 of a step yet still fills one, while 0.01 fills none.
    struct Case {
        float position;
        int steps;
    } cases[] = {{50, 2}, {0.1f, 1}, {0.01f, 0}, {62.5f, 2}, {87.5f, 4}, {100, 4}, {0, 0}};
    for (const Case& c : cases) {
        Range(0, 100, c.position, 4);
        EXPECT_EQ(bar.GetFilledSteps(), c.steps) << c.position;
        EXPECT_EQ(bar.GetFillRect().width, 50.0f * c.steps) << c.position;
    }
    // One step: the fill follows the value.
    Range(0, 100, 25);
    // 25 of 100 over a width of 200. Rounding to whole steps would give 0 or 200 here.
    EXPECT_EQ(bar.GetFillRect().width, 50);
}

TEST_F(ProgressBarTest, SettersKeepThePositionWithinTheBounds)
{
    Range(0, 100, 80);
    // Lowering the maximum below the position of 80 pulls the position down with it.
    bar.SetMax(60);
    EXPECT_EQ(bar.GetPos(), 60);
    bar.SetMin(70);
    EXPECT_EQ(bar.GetPos(), 60);  // raised to 70, then lowered to the maximum
    // Brings the minimum back under the maximum of 60, so that the next line tests the lower clamp
    // with ordered bounds.
    bar.SetMin(10);
    bar.SetPos(-5);
    EXPECT_EQ(bar.GetPos(), 10);
    bar.SetNumOfSteps(0);
    EXPECT_EQ(bar.GetNumOfSteps(), 1);
    bar.SetNumOfSteps(-3);
    EXPECT_EQ(bar.GetNumOfSteps(), 1);
    // None of the setters above posts an event.
    EXPECT_TRUE(ui.host.queue.empty());
}

TEST_F(ProgressBarTest, TheFillStartsAtItsOrientationsEndAndCutTexturesFollowIt)
{
    // The sides differ so that a half fill is 50 long vertically and 100 horizontally; a mixed-up
    // axis would show.
    bar.SetRect({10, 10, 200, 100}, true);
    bar.SetTextureStyle(ProgressBarWnd::TEXTURE_CUT);
    Range(0, 10, 5);
    struct Case {
        int orientation;
        std::vector<float> fill, coords;
    } cases[] = {
        {ProgressBarWnd::FROM_TOP, {0, 0, 200, 50}, {0, 0, 1, 0.5f}},
        {ProgressBarWnd::FROM_BOTTOM, {0, 50, 200, 50}, {0, 0.5f, 1, 1}},
        {ProgressBarWnd::FROM_LEFT, {0, 0, 100, 100}, {0, 0, 0.5f, 1}},
        {ProgressBarWnd::FROM_RIGHT, {100, 0, 100, 100}, {0.5f, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        bar.SetOrientation(c.orientation);
        EXPECT_EQ(dlgtest::RectValues(bar.GetFillRect()), c.fill) << c.orientation;
        EXPECT_EQ(Values(bar.GetTexCoords()), c.coords) << c.orientation;
    }
    // With steps the cut falls at the filled steps; stretched textures span the fill.
    bar.SetOrientation(ProgressBarWnd::FROM_LEFT);
    // 3 of 10 is 1.2 of 4 steps, which rounds to one filled step: the cut falls at 0.25, not at
    // 0.3.
    Range(0, 10, 3, 4);
    EXPECT_EQ(Values(bar.GetTexCoords()), (std::vector<float> {0, 0, 0.25f, 1}));
    bar.SetTextureStyle(ProgressBarWnd::TEXTURE_STRETCHED);
    EXPECT_EQ(Values(bar.GetTexCoords()), (std::vector<float> {0, 0, 1, 1}));
    bar.SetTextureStyle(ProgressBarWnd::TEXTURE_REPEATED);
    EXPECT_EQ(Values(bar.GetTexCoords()), (std::vector<float> {0, 0, 1, 1}));  // one step, one repeat
}

TEST_F(ProgressBarTest, EqualBoundsFillNothingAndMapTheWholeTexture)
{
    // With equal bounds the ratio would be 0 / 0. The fill has to be 0 and the coordinates whole,
    // with steps and without. FROM_RIGHT makes the check sharper: a cut for an empty fill from
    // that end would start at u = 1 instead of 0.
    for (int steps : {1, 4})
        for (int style : {ProgressBarWnd::TEXTURE_CUT, ProgressBarWnd::TEXTURE_REPEATED}) {
            Range(5, 5, 5, steps);
            bar.SetTextureStyle(style);
            bar.SetOrientation(ProgressBarWnd::FROM_RIGHT);
            EXPECT_EQ(bar.GetFillLength(), 0) << steps;
            EXPECT_EQ(Values(bar.GetTexCoords()), (std::vector<float> {0, 0, 1, 1})) << steps << style;
        }
    ui.gfx.ClearDraws();
    // The bounds are still equal from the last pass, and a fill of length 0 must issue no draw at
    // all.
    bar.Draw({});
    EXPECT_TRUE(ui.gfx.fills.empty());
    EXPECT_TRUE(ui.gfx.textures.empty());
}

TEST_F(ProgressBarTest, DrawsThePaneTheFillAndTheValueTextOverTheCaption)
{
    Range(0, 10, 2.5f);
    // Drawing replaces this caption with the value text, which is empty until a text style is set.
    bar.SetCaption("owner's caption");
    bar.SetBarColor(0xff00ff00);
    ui.gfx.ClearDraws();
    bar.Draw({});
    EXPECT_EQ(ui.gfx.panes.size(), 1u);
    ASSERT_EQ(ui.gfx.fills.size(), 1u);
    EXPECT_EQ(dlgtest::RectValues(ui.gfx.fills[0].rect), (std::vector<float> {0, 0, 50, 20}));
    EXPECT_EQ(ui.gfx.fills[0].colour, 0xff00ff00u);
    EXPECT_TRUE(ui.gfx.strings.empty());
    EXPECT_TRUE(bar.GetCaption().IsEmpty());

    struct Case {
        int style;
        const char* text;
    } cases[] = {{ProgressBarWnd::TEXT_INTEGERS, "2/10"}, {ProgressBarWnd::TEXT_DECIMALS, "2.500/10.000"}};
    for (const Case& c : cases) {
        bar.SetTextStyle(c.style);
        ui.gfx.ClearDraws();
        bar.Draw({});
        ASSERT_EQ(ui.gfx.strings.size(), 1u);
        // The drawn string may carry more than the value, so it is searched; the caption must
        // match exactly.
        EXPECT_NE(ui.gfx.strings[0].text.find(c.text), std::string::npos) << ui.gfx.strings[0].text;
        EXPECT_STREQ(bar.GetCaption().c_str(), c.text);
    }
    // 3.5 shows as 4 where 2.5 showed as 2: integers round ties to even, neither truncating nor
    // always rounding up. GetText gives the new value without a draw in between.
    bar.SetPos(3.5f);
    bar.SetTextStyle(ProgressBarWnd::TEXT_INTEGERS);
    EXPECT_STREQ(bar.GetText().c_str(), "4/10");
}

TEST_F(ProgressBarTest, DialogKeysTakeValidStylesWarnOfOthersAndRoundTrip)
{
    test::TempFolder folder;
    // Loads a dialog file with a single bar node carrying the given attributes. If the root isn't
    // a progress bar the cast gives null, hence the check on the first result.
    const auto read = [&](const std::string& attributes) {
        const std::string path = folder.Write(
            "bar.xml", "<Prefabs><Node name=\"bar\" class=\"ProgressBarWnd\" " + attributes + "/></Prefabs>");
        return ref_ptr<ProgressBarWnd>(dynamic_cast<ProgressBarWnd*>(LoadDialog(path.c_str())));
    };
    ref_ptr<ProgressBarWnd> plain = read("");
    ASSERT_TRUE(plain);
    EXPECT_EQ((std::vector<int> {plain->GetOrientation(), plain->GetNumOfSteps(), plain->GetTextStyle(),
                                 plain->GetTextureStyle()}),
              (std::vector<int> {2, 1, 0, 0}));
    // Without a barColor key the bar takes colour 1 of the graphics.
    EXPECT_EQ(plain->GetBarColor(), ui.gfx.GetColor(1));

    ref_ptr<ProgressBarWnd> styled =
        read("barColor=\"ff112233\" numOfSteps=\"0\" orientation=\"3\" textStyle=\"2\" textureStyle=\"1\"");
    // numOfSteps 0 is raised to 1, as in the setter, and it is this 1 that gets written back
    // below.
    EXPECT_EQ((std::vector<int> {styled->GetOrientation(), styled->GetNumOfSteps(), styled->GetTextStyle(),
                                 styled->GetTextureStyle()}),
              (std::vector<int> {3, 1, 2, 1}));
    EXPECT_EQ(styled->GetBarColor(), 0xff112233u);

    ref_ptr<tkx::cmn::XmlFile> document = tkx::g_Kernel->CreateXmlFile();
    ref_ptr<tkx::cmn::XmlNode> node = document->CreateNode(tkx::cmn::XML_ELEMENT, "Node");
    ASSERT_TRUE(styled->WriteToXmlNode(document.get(), node.get()));
    const std::vector<std::string> written = {node->GetAttribute("barColor"), node->GetAttribute("numOfSteps"),
                                              node->GetAttribute("orientation"), node->GetAttribute("barTexture"),
                                              node->GetAttribute("textStyle"), node->GetAttribute("textureStyle")};
    EXPECT_EQ(written, (std::vector<std::string> {"ff112233", "1", "3", "", "2", "1"}));

    // Out-of-range styles keep the value the class starts with; a bad orientation is silent.
    test::LogCapture log;
    ref_ptr<ProgressBarWnd> invalid = read("orientation=\"7\" textStyle=\"5\" textureStyle=\"2\"");
    EXPECT_EQ((std::vector<int> {invalid->GetOrientation(), invalid->GetTextStyle(), invalid->GetTextureStyle()}),
              (std::vector<int> {2, 0, 0}));
    const std::string warning = "ProgressBarWnd::ReadFromXmlNode warning - ";
    EXPECT_EQ(log.texts(), (std::vector<std::string> {warning + "invalid text style 5",
                                                      warning + "invalid texture style 2"}));
}

// The station over a recording device, and one 16 x 8 texture file.
class ProgressBarTextureTest : public UiDeviceTest {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the body can rely on the
    // device and the image.
    void SetUp() override { ASSERT_TRUE(BringWithTexture("fill.dds", 16, 8)); }
};

TEST_F(ProgressBarTextureTest, TheBarHoldsOneReferenceAndRepeatsTheTextureAtItsPixelSize)
{
    // The test holds a reference of its own, so the texture outlives the bar and its count can
    // still be read afterwards.
    int mine = -1;
    m_device->LoadTexture(&mine, image.c_str(), 4);
    ASSERT_GE(mine, 0);
    {
        // The inner scope ends the bar's life before the last count is taken.
        ProgressBarWnd bar;
        bar.Create("", 0, {0, 0, 200, 20}, 1);
        bar.SetBarTextureByName(image.c_str());
        const int loaded = bar.GetBarTexture();
        ASSERT_GE(loaded, 0);
        EXPECT_EQ(References(loaded), 1);
        // Given again, the texture the bar alone holds stays.
        bar.SetBarTexture(loaded);
        // Releasing the old texture before adding the reference to the new one would drop this
        // count to 0 on the way and lose the texture.
        EXPECT_EQ(References(loaded), 1);
        bar.SetBarTexture(mine);
        // One reference is the test's, the other the bar's.
        EXPECT_EQ(References(mine), 2);

        // 4 of 10 over a width of 200 fills 80, and 80 / 16 gives 5 repeats along the fill; across
        // it the texture is mapped once.
        bar.SetMax(10);
        bar.SetPos(4);
        bar.SetTextureStyle(ProgressBarWnd::TEXTURE_REPEATED);
        // 80 units of fill over a texture 16 pixels wide.
        EXPECT_EQ(Values(bar.GetTexCoords()), (std::vector<float> {0, 0, 5, 1}));
        ui.gfx.ClearDraws();
        // A textured fill is drawn in the window colour and takes the place of the plain coloured
        // one.
        bar.SetWndColor(0xff445566);
        bar.Draw({});
        ASSERT_EQ(ui.gfx.textures.size(), 1u);
        EXPECT_EQ(ui.gfx.textures[0].texture, mine);
        EXPECT_EQ(ui.gfx.textures[0].colour, 0xff445566u);
        EXPECT_EQ(ui.gfx.textures[0].u1, 5);
        EXPECT_TRUE(ui.gfx.fills.empty());

        ref_ptr<tkx::cmn::XmlFile> document = tkx::g_Kernel->CreateXmlFile();
        ref_ptr<tkx::cmn::XmlNode> node = document->CreateNode(tkx::cmn::XML_ELEMENT, "Node");
        bar.WriteToXmlNode(document.get(), node.get());
        // The bar got this texture by handle, so the name it writes is compared with the one the
        // device keeps for that handle.
        CStr name;
        m_device->GetTextureName(mine, name);
        EXPECT_STREQ(node->GetAttribute("barTexture"), name.c_str());
    }
    // The bar's destructor gave its reference back; the one left is the test's, released next.
    EXPECT_EQ(References(mine), 1);
    m_device->ReleaseTexture(mine);
}

}  // namespace
