// The debug font of the render device and the effect statistics table it prints, on the
// recording backend: creation arguments, texts with their positions and colours, the rows that
// are left out, and a device without a font.
#include "RecordingDeviceFixture.h"
#include "dxrender9/effects/EffectImpl.h"
#include "support/TempFolder.h"
#include "support/d3d9gl/RecordingFont.h"

namespace {

// The smallest effect that loads: one drawable technique. The tests never draw with it but write
// its counts directly.
constexpr const char* kEffect = R"(
vertex PlainVS { in vec4 in_POSITION0; void PlainVS() { gl_Position = in_POSITION0; } }
pixel PlainPS { out vec4 color; void PlainPS() { color = vec4(1.0); } }
technique T <string VertexFormat = "VERTEX_XYZ";> { pass { VertexShader = PlainVS; PixelShader = PlainPS; } }
)";

// One printed text. Only the left and top of its rectangle vary; ExpectPrinted holds right and
// bottom at 0.
struct Expected {
    const char* text;
    int left, top;
    D3DCOLOR color;
};

class DeviceEffectStatisticsTest : public RecordingDeviceTest {
protected:
    tkx::EffectImpl* Load(const char* name, int primitives, int drawCalls)
    {
        auto* effect = static_cast<tkx::EffectImpl*>(m_device->LoadEffect(m_folder.Write(name, kEffect).c_str(), true, {}));
        // EXPECT and not ASSERT, because ASSERT returns without a value and this method returns a
        // pointer. Callers can get null after a failed load.
        EXPECT_NE(nullptr, effect);
        if (effect) {
            // The table reads these two counts, so setting them stands in for real draws.
            effect->m_primitiveCount = primitives;
            effect->m_drawCallCount = drawCalls;
            m_effects.push_back(effect);
        }
        return effect;
    }
    void ExpectPrinted(const std::vector<Expected>& expected)
    {
        const std::vector<testsupport::RecordedText>& texts = m_backend.Fonts().texts;
        // Stops on a differing count so that the loop cannot index past the recorded texts. Order
        // matters too: texts are compared in the order they were printed.
        ASSERT_EQ(expected.size(), texts.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(expected[i].text);
            EXPECT_EQ(expected[i].text, texts[i].text);
            EXPECT_EQ(expected[i].left, texts[i].rect.left);
            EXPECT_EQ(expected[i].top, texts[i].rect.top);
            EXPECT_EQ(0, texts[i].rect.right);
            EXPECT_EQ(0, texts[i].rect.bottom);
            // The rectangle has no real extent, so the text shows only because clipping is off.
            EXPECT_EQ(DT_NOCLIP, texts[i].format);
            EXPECT_EQ(expected[i].color, texts[i].color);
        }
    }
    void TearDown() override
    {
        // Runs before the fixture is destroyed, and gives back the one reference that each Load
        // took.
        for (tkx::EffectImpl* effect : m_effects)
            effect->Release();
    }

    test::TempFolder m_folder;
    std::vector<tkx::EffectImpl*> m_effects;
};

TEST_F(DeviceEffectStatisticsTest, InitMakesTheBoldSystemFont)
{
    ASSERT_TRUE(Bring());
    const std::vector<std::string> calls = Calls().Texts();
    // Height 15, automatic width, weight 700 for bold, one mip level, not italic, default
    // character set.
    EXPECT_EQ(1, std::count(calls.begin(), calls.end(), "D3DXCreateFontA(15,0,700,1,0,1)"));
    EXPECT_EQ(std::vector<std::string>{"System"}, m_backend.Fonts().faces);
    EXPECT_NE(nullptr, m_device->GetDebugFont());
}

TEST_F(DeviceEffectStatisticsTest, OnlyEffectsWithPrimitivesGetARow)
{
    ASSERT_TRUE(Bring());
    // Loaded out of order and in mixed case on purpose: the table prints the bare file name in
    // lower case, sorted, so sky.fx comes before water.fx.
    Load("Shaders/Water.FX", 9, 6);
    Load("Shaders/idle.fx", 0, 3);  // draw calls without primitives: no row
    Load("Shaders/sky.fx", 2, 1);
    m_device->PrintEffectStatistics();
    constexpr D3DCOLOR kHeader = 0xFFFFFF00, kRow = 0xFFFFFFFF;
    // Lines are 18 apart from 2 on: 2, 20, 38. The totals leave one line empty and land on 74.
    // They add the printed rows only: 9 + 2 = 11 and 6 + 1 = 7, without the 3 calls of idle.fx.
    ExpectPrinted({
        {"Effect file", 2, 2, kHeader}, {"#prims", 200, 2, kHeader}, {"#dips", 300, 2, kHeader},
        {"sky.fx", 2, 20, kRow},        {"2", 200, 20, kRow},        {"1", 300, 20, kRow},
        {"water.fx", 2, 38, kRow},      {"9", 200, 38, kRow},        {"6", 300, 38, kRow},
        {"Total", 2, 74, kRow},         {"11", 200, 74, kRow},       {"7", 300, 74, kRow},
    });
}

TEST_F(DeviceEffectStatisticsTest, NoEffectsPrintTheHeaderAndZeroTotals)
{
    ASSERT_TRUE(Bring());
    m_device->PrintEffectStatistics();
    // With no rows the totals still keep the empty line, at 2 + 2 * 18 = 38.
    ExpectPrinted({
        {"Effect file", 2, 2, 0xFFFFFF00}, {"#prims", 200, 2, 0xFFFFFF00}, {"#dips", 300, 2, 0xFFFFFF00},
        {"Total", 2, 38, 0xFFFFFFFF},      {"0", 200, 38, 0xFFFFFFFF},     {"0", 300, 38, 0xFFFFFFFF},
    });
}

TEST_F(DeviceEffectStatisticsTest, AFontThatCannotBeMadeStaysNull)
{
    // Scripted before the device starts, since the font is made during start-up.
    Calls().Script("D3DXCreateFontA", D3DERR_INVALIDCALL);
    ASSERT_TRUE(Bring()) << "the device starts without its font";
    EXPECT_EQ(nullptr, m_device->GetDebugFont());
    // Gives the table a row it would print, so the empty recording below is due to the null font.
    Load("Shaders/sky.fx", 2, 1);
    m_device->PrintEffectStatistics();
    EXPECT_TRUE(m_backend.Fonts().texts.empty());
    EXPECT_EQ(0u, Calls().Count("DrawTextA"));
}

}  // namespace
