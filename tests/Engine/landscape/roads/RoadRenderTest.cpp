/*
 * Checks which road pieces a render call draws, and with which skin, effect, constants and device
 * states. A piece is drawn when a listed cell covers it, its node carries the stamp of the current
 * frame and the filter, if there is one, accepts it. Tests set the stamp by hand and then read the
 * outcome from the recorded device calls. Effect selection is also tested alone, and there
 * PrepareShaderConstants must come first, because it begins a new round of constant writes.
 */
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/timer/Timer.h"
#include "Engine/FrameTextLines.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/tkxapp.h"
#include "dxrender9/effects/EffectImpl.h"
#include "dxrender9/shaders/EffectParams.h"
#include "support/CVarOverride.h"

#include "RoadFixture.h"

#include <cstring>

namespace roadrendertest {

using roadtest::NodeSpec;
using roadtest::PieceSpec;

// The number of the Direct3D 9 render state D3DRS_ALPHATESTENABLE, as it stands in the recorded
// calls.
constexpr uint64_t kAlphaTestEnable = 15;
// A cell number is its column plus its row times this, so 1 is cell (1, 0) and kRow is cell (0,
// 1).
constexpr int32_t kRow = 65536;

// Holds two chains of two nodes, so both pieces, A's and C's, use the end cap and its two skins.
// The skins have different effects, which lets a test tell by the effect which skin was chosen.
class RoadRender : public roadtest::RoadTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadLevel());
        roads->Init();
        // The end cap has a second skin of another effect.
        PieceSpec twoSkins;
        twoSkins.skins = 2;
        draftwriter::Model end = roadtest::Piece(twoSkins);
        end.skins[1][0].effect = "roadSprite";
        const std::string straight = WriteModel("straight.sam", roadtest::Piece({}));
        const std::string cap = WriteModel("cap.sam", end);
        ASSERT_TRUE(LoadSets("<Roads><Set name=\"demo\"><Item model=\"" + straight + "\"/><Item model=\"" + cap +
                             "\" type=\"3\"/></Set></Roads>"));
        // A's piece spans cells (0, 0) and (1, 0); C's lies in cell (0, 1).
        ASSERT_TRUE(LoadMap({{"A", 100, 60, "B", "", "skinNumber=\"9\""}, {"B", 160, 60, "", "A"},
                             {"C", 40, 200, "D", ""}, {"D", 80, 200, "", "C"}}));
        // Recording starts after loading and from an empty log, so the counts hold only what the
        // test itself causes.
        environment.Calls()->SetKeeping(true);
        environment.Calls()->Clear();
    }
    static int Frame() { return tkx::g_Kernel->GetTimer()->GetFrameCount(); }
    // Counts from the last Clear on, so several render calls add up unless the test clears between
    // them.
    size_t Draws() const { return environment.Calls()->Count("DrawIndexedPrimitive"); }
    // The last value the device gave the render state, or -1.
    int64_t LastState(uint64_t state) const
    {
        const testsupport::CallLog& log = *environment.Calls();
        int64_t value = -1;
        for (size_t i = 0; i < log.Size(); ++i)
            if (std::strcmp(log.At(i).name, "SetRenderState") == 0 && log.At(i).arguments[0] == state)
                value = int64_t(log.At(i).arguments[1]);
        return value;
    }
    static bool HasLine(const std::string& text)
    {
        const tkx::FrameTextLines& lines = tkx::APP0->GetFrameTextLines();
        for (int i = 0; i < lines.GetCount(); ++i)
            if (text == lines.GetLine(i).c_str())
                return true;
        return false;
    }
};

// A piece can lie in several cells, and a cell can be listed twice, yet one call draws it once.
// The m_drawn flag ensures this within the call and is reset at its end.
TEST_F(RoadRender, AStampedPieceIsDrawnOncePerCallWhateverCellsListIt)
{
    RoadNode& a = *Node("A");
    // A runs from x 100 to 160 and crosses the cell border at 128, so two cells list it.
    ASSERT_EQ(2u, roads->GetCoveredCell(0, 0)->size() + roads->GetCoveredCell(1, 0)->size());
    a.m_visibleFrame = Frame();
    // Cell 0 is given twice and C's cell is given too, but C has no stamp for this frame, which
    // leaves one draw.
    EXPECT_TRUE(roads->Render({0, 1, 0, kRow}, 0, nullptr));
    EXPECT_EQ(1u, Draws());
    EXPECT_FALSE(a.m_drawn) << "cleared for the next call";
    EXPECT_TRUE(roads->Render({1}, 5, nullptr));
    EXPECT_EQ(2u, Draws()) << "every call draws it again";

    // A stamp one frame old no longer counts, though A's cells are still listed.
    a.m_visibleFrame = Frame() - 1;
    Node("C")->m_visibleFrame = Frame();
    environment.Calls()->Clear();
    EXPECT_TRUE(roads->Render({0, 1, kRow}, 0, nullptr));
    EXPECT_EQ(1u, Draws()) << "only C carries this frame's stamp";
}

// An empty list is no failure: the call returns true and still writes its statistics line. A
// manager without Init, sets or map returns false.
TEST_F(RoadRender, AnEmptyCellListDrawsNothingAndCountsNoTriangles)
{
    EXPECT_TRUE(roads->Render({}, 0, nullptr));
    EXPECT_EQ(0u, Draws());
    EXPECT_TRUE(HasLine("# road tris = 0"));
    RoadManager empty(*world);
    EXPECT_FALSE(empty.Render({0}, 0, nullptr)) << "nothing to draw with";
}

// The log isn't cleared between the two rounds. The second passes only if the call itself switches
// the state off again, since the value 1 from the first round would otherwise remain the last.
TEST_F(RoadRender, TheMainPassTestsAlphaByTheVariable)
{
    for (const auto& [setting, enabled] : {std::pair{"10", 1}, std::pair{"0", 0}}) {
        SCOPED_TRACE(setting);
        test::CVarOverride alpha(CVAR(g_roadAlphatest), setting);
        roads->Render({0}, 0, nullptr);
        EXPECT_EQ(enabled, LastState(kAlphaTestEnable));
    }
}

// The map asks for skin 9, which is clamped to 2. The skins are 0 and 1, so index 2 has no skin of
// its own and falls back to skin 0.
TEST_F(RoadRender, ASkinNumberOfTheSkinCountDrawsTheFirstSkin)
{
    const RoadNode& a = *Node("A");
    ASSERT_EQ(2, a.m_skinNumber) << "clamped to the count";
    const tkx::AnimatedModel& model = *roads->GetNodeModel(a);
    tkx::IEffect* first = model.m_Skins[0][0].passes[0].effect;
    ASSERT_NE(nullptr, first);
    ASSERT_NE(first, model.m_Skins[1][0].passes[0].effect);
    roads->PrepareShaderConstants();
    EXPECT_EQ(first, roads->SelectEffect(0, a, 0, 0, 0));
}

TEST_F(RoadRender, EachConstantGoesIntoTheFirstEffectThatTakesItOncePerCall)
{
    const RoadNode& c = *Node("C");
    // The cast to the implementation gives access to the cached parameter value, so the test can
    // read what was written without drawing.
    auto* effect = static_cast<tkx::EffectImpl*>(roads->GetNodeModel(c)->m_Skins[0][0].passes[0].effect);
    ASSERT_NE(nullptr, effect);
    ASSERT_TRUE(effect->HasParam(tkx::LIGHT_AMBIENT));
    const auto ambientBlue = [&] { return effect->CachedValue(tkx::LIGHT_AMBIENT).data.f[2]; };
    // The weather double's ambient colour is 0xFF000002.
    roads->PrepareShaderConstants();
    // The lowest byte of 0xFF000002 is blue, so a written constant reads as 2 / 255.
    ASSERT_EQ(effect, roads->SelectEffect(0, c, 0, 1, 0));
    EXPECT_FLOAT_EQ(2.0f / 255.0f, ambientBlue());
    // Puts a foreign value in place, so that a second write in the same round would show by
    // replacing it.
    effect->SetVector(tkx::LIGHT_AMBIENT, 0.5f, 0.5f, 0.5f, 1.0f);
    roads->SelectEffect(0, c, 0, 1, 0);
    EXPECT_FLOAT_EQ(0.5f, ambientBlue()) << "not written again in the same call";
    roads->PrepareShaderConstants();
    roads->SelectEffect(0, c, 0, 1, 0);
    EXPECT_FLOAT_EQ(2.0f / 255.0f, ambientBlue()) << "the next call writes it again";
}

// The filter is asked in addition to the stamp and leaves the stamp alone: once it accepts A, the
// second call draws the piece without a new one.
TEST_F(RoadRender, AFilterKeepsThePiecesItRejectsOutOfThePass)
{
    struct Filter final : IRoadNodeFilter {
        bool Accept(const RoadNode& node) const override { return node.GetName() != CStr(rejected); }
        const char* rejected = "A";
    } filter;
    Node("A")->m_visibleFrame = Frame();
    EXPECT_TRUE(roads->Render({0}, 2, &filter));
    EXPECT_EQ(0u, Draws());
    filter.rejected = "";
    EXPECT_TRUE(roads->Render({0}, 2, &filter));
    EXPECT_EQ(1u, Draws());
}

// All four cells of the 2 x 2 level are asked without a render call before.
TEST_F(RoadRender, WithoutShadowMapsEveryCellHasLevelZero)
{
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < 2; ++row)
            EXPECT_EQ(0, roads->GetCellShadowLevel(column, row));
}

}  // namespace roadrendertest
