/*
 * Checks the frame that ServerLists draws for its loading bar: the device calls, the bar's
 * rectangle in back-buffer pixels and its place in a load of several items. The device calls come
 * from the recording device, while the rectangles reach the tests through a global pointer that
 * the drawer callback appends to. SetUp points it at the fixture's own list. The last test
 * redirects it to the event list of the fake lights server, so that bars and server events share
 * one order.
 */
#include "Engine/scene/servers/ServerLists.h"

#include "FakeServers.h"
#include "dxrender9/RecordingDeviceFixture.h"
#include "support/TempFolder.h"

#include <cmath>

using servertest::FakeDataServer;

namespace {

// What the screen-sprite drawer was asked to draw, in the order of the calls.
std::vector<std::string>* g_drawn = nullptr;

// A plain function handed over as the sprite drawer, so it has no fixture to write to and goes
// through g_drawn, which must be set before a bar is drawn. Positions are printed with four
// decimals because the tests read them back with sscanf; the colour is printed as eight hex
// digits.
void RecordSpriteRect(float left, float top, float uLeft, float vTop, float right, float bottom, float uRight,
                      float vBottom, uint32_t colour)
{
    char text[160];
    std::snprintf(text, sizeof text, "rect (%.4f %.4f)-(%.4f %.4f) uv (%g %g)-(%g %g) %08X", left, top, right, bottom,
                  uLeft, vTop, uRight, vBottom, colour);
    g_drawn->push_back(text);
}

class LoadingBarTest : public RecordingDeviceTest {
protected:
    void SetUp() override
    {
        // A failed ASSERT leaves SetUp at once, so nothing below runs without a device and gtest
        // skips the test body.
        ASSERT_TRUE(Bring());
        g_drawn = &drawn;
        lists.SetDevice(m_device);
        lists.SetSpriteRectDrawer(RecordSpriteRect);
    }
    void TearDown() override { g_drawn = nullptr; }

    // The order of the members matters: lights takes the address of events and lists takes the
    // address of lights, so each is built before its user and destroyed after it.
    std::vector<std::string> drawn;
    std::vector<std::string> events;
    FakeDataServer lights{&events, "LightsServer"};
    ServerLists lists{ServerLists::Servers{nullptr, &lights}};
};

TEST_F(LoadingBarTest, OneFrameWithTheGreyBarOverBlack)
{
    // States the bar must override.
    m_device->SetBlendMode(2, true);
    m_device->SetAlphaTest(1, true);
    // Both the colour and the alpha channel start out wrong, so the four stage calls expected
    // below cannot be left out as already set.
    for (const int channel : {1, 2}) {
        m_device->SetTextureOp(0, channel, 2);  // argument 1 diffuse
        m_device->SetTextureOp(0, channel, 0);  // disabled
    }
    tkx::TexHandle texture = -1;
    ASSERT_GE(m_device->CreateTexture(&texture, "$Bar", 16, 16, 1), 0);
    // A bound texture gives the expected SetTexture(0,0) something to unbind. The log is cleared
    // afterwards, since the comparison covers the whole list and would also see these
    // preparations.
    ASSERT_TRUE(m_device->SetTexture(0, texture, 0.0));
    Calls().Clear();

    lists.DrawLoadingBar(50, nullptr);
    const std::vector<std::string> expected = {
        "BeginScene()",
        "Clear(0,1,4278190080,1065353216,0)",
        "SetRenderState(7,0)",    // depth off
        "SetRenderState(27,0)",   // blending off
        "SetRenderState(15,0)",   // alpha test off
        "SetTextureStageState(0,2,2)",  // colour argument 1: texture
        "SetTextureStageState(0,1,2)",  // colour operation: select argument 1
        "SetTextureStageState(0,5,2)",  // alpha argument 1: texture
        "SetTextureStageState(0,4,2)",  // alpha operation: select argument 1
        "SetTexture(0,0)",
        "SetRenderState(7,1)",    // depth back on
        "EndScene()",
        "Present()",
    };
    EXPECT_EQ(expected, Calls().Texts());
    // The 256 x 256 back buffer is a quarter of the virtual screen across and a third down.
    EXPECT_EQ((std::vector<std::string>{"rect (0.7500 250.0000)-(128.3750 255.0000) uv (0 0)-(1 1) FFAAAAAA"}), drawn);
}

TEST_F(LoadingBarTest, AtFullProgressTheBarSpansTheVirtualWidth)
{
    // The two ends of the range. At 0 the right edge meets the left one at 0.75, an empty bar that
    // is still drawn; at 100 it is 0.75 + 100 * 2.5525 = 256, the full width of the back buffer.
    for (const int percent : {0, 100}) {
        drawn.clear();
        lists.DrawLoadingBar(percent, nullptr);
        ASSERT_EQ(1u, drawn.size());
        float left = 0, top = 0, right = 0, bottom = 0;
        ASSERT_EQ(4, std::sscanf(drawn[0].c_str(), "rect (%f %f)-(%f %f)", &left, &top, &right, &bottom));
        EXPECT_FLOAT_EQ(percent == 0 ? left : 256.0f, right) << percent;
    }
}

TEST_F(LoadingBarTest, WithoutTheSpriteDrawerTheFrameIsStillClearedAndPresented)
{
    lists.SetSpriteRectDrawer(nullptr);
    // Drops what SetUp recorded, so the counts of one below belong to this frame alone.
    Calls().Clear();
    lists.DrawLoadingBar(30, nullptr);
    EXPECT_EQ(1u, Calls().Count("Clear"));
    EXPECT_EQ(1u, Calls().Count("Present"));
    EXPECT_TRUE(drawn.empty());
}

// The bar's length in percent, back from the drawn rectangle.
int Percent(const std::string& rect)
{
    float left = 0, top = 0, right = 0, bottom = 0;
    if (std::sscanf(rect.c_str(), "rect (%f %f)-(%f %f)", &left, &top, &right, &bottom) != 4)
        return -1;
    // Undoes the bar's layout: times 4 gives virtual units, 3 is the left edge and 10.21 the width
    // of one percent. For the 50 percent bar, 128.375 * 4 - 3 = 510.5, and 510.5 / 10.21 = 50.
    // Rounding absorbs what the four printed decimals lose.
    return int(std::lround((right * 4.0f - 3.0f) / 10.21f));
}

TEST_F(LoadingBarTest, ALightsServerWithFourItemsShowsTheBarBeforeEachThenPrecaches)
{
    test::TempFolder folder;
    const std::string level = folder.Write(
        "level.xml", "<Servers><LightsServer><Item id=\"a\" file=\"a\"/><Item id=\"b\" file=\"b\"/>"
                     "<Item id=\"c\" file=\"c\"/></LightsServer></Servers>");
    const std::string common = folder.Write(
        "common.xml", "<Servers><LightsServer><Item id=\"d\" file=\"d\"/></LightsServer></Servers>");
    // The bars and the precache call in one sequence.
    g_drawn = &events;
    Calls().Clear();
    ASSERT_TRUE(lists.LoadServers(level.c_str(), common.c_str(), true));
    // Rectangles are turned into percentages and other events stay as text. Four items give steps
    // of 25, with 0 shown twice, and the precache call must come after the last bar.
    std::vector<std::string> sequence;
    for (const std::string& event : events)
        sequence.push_back(event.rfind("rect", 0) == 0 ? std::to_string(Percent(event)) : event);
    EXPECT_EQ((std::vector<std::string>{"0", "0", "25", "50", "75", "LightsServer: RenderItem -4 Precaching: LightsServer"}),
              sequence);
    // One Present for each of the five bars, so every bar reaches the screen in a frame of its
    // own.
    EXPECT_EQ(5u, Calls().Count("Present"));
    // Three items from the level file and one from the common file: the two lists are added
    // together.
    EXPECT_EQ(4, lights.GetItemCount());
}

}  // namespace
