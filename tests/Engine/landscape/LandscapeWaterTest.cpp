/*
 * Drives the water of a small level through a recording device and checks shader choice, render
 * target sizes, draw calls, visibility probing and region filling. A rendering test loads the
 * level, sets the view, updates the visible cells and then renders, since the drawing depends on
 * both. Results are read from three places: the logged device calls, the statistics lines of the
 * frame text and the vertex shader registers.
 */
#include "Core/cvar/EngineConfig.h"
#include "Core/math/CMatrix.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/landscape/WaterPatches.h"
#include "Engine/tkxapp.h"
#include "dxrender9/CDevice.h"
#include "support/CVarOverride.h"
#include "support/SceneWorldDouble.h"
#include "support/world/WorldTest.h"

#include <string>
#include <vector>

namespace landscapewatertest {

class LandscapeWaterTest : public test::WorldTest {
protected:
    void SetUp() override
    {
        if (!environment.HasShaders())
            GTEST_SKIP() << "SKIDRAIL_SOURCE_DIR names no repository with the landscape's shaders";
        environment.Calls()->SetKeeping(true);
    }

    // A level of 2 x 2 cells at height 10; with water, the 16 water cells of landscape cell
    // (0, 0) hold water at 42 steps (5.04).
    bool LoadLevel(bool water)
    {
        test::LevelFixtureSpec spec;
        spec.levelSize = 2;
        spec.heightForm = test::LevelFixtureSpec::HeightForm::Float;
        spec.height = [](int, int) { return 10.0f; };
        if (water) {
            spec.waterForm = test::LevelFixtureSpec::WaterForm::Map;
            spec.water = [](int col, int row) { return col < 4 && row < 4 ? 42 : 0; };
            spec.waterLevel = 5.04f;
        }
        if (!LoadFixture(spec))
            return false;
        // Assigning the new double directly would construct it while the old one still exists; the
        // reset keeps it to one at a time.
        sceneWorld.reset();
        sceneWorld = std::make_unique<testsupport::SceneWorldDouble>();
        sceneWorld->levelSize = 2;
        return true;
    }
    // 600 units above the middle of the map, looking straight down.
    void LookDown()
    {
        // Half the map's width: the size counts steps of 8 units, so two cells a side give 32 * 4
        // = 128.
        const float middle = float(Terrain().GetSize()) * 4.0f;
        // The view runs along the y axis, so y cannot serve as the up vector; z is used instead.
        const CMatrix view = CMatrix::LookAt(CVector(middle, 600.0f, middle), CVector(middle, 0.0f, middle), CVector(0.0f, 0.0f, 1.0f));
        environment.Device()->SetViewMatrix(&view);
        environment.Device()->SetCameraMatrix(&view);
    }
    void StartRecording()
    {
        // Both records grow with each call, so they are cleared together and the counts cover only
        // what follows.
        environment.Calls()->Clear();
        environment.Application().ClearFrameTextLines();
    }
    // The values of the statistics lines that start with prefix, in order.
    std::vector<int> StatValues(const std::string& prefix)
    {
        const tkx::FrameTextLines& lines = tkx::APP0->GetFrameTextLines();
        std::vector<int> values;
        for (int i = 0; i < lines.GetCount(); ++i) {
            const std::string line = lines.GetLine(i).c_str();
            // rfind with position 0 matches at the start of the line only. The rest of the line
            // must begin with a number, or stoi throws.
            if (line.rfind(prefix, 0) == 0)
                values.push_back(std::stoi(line.substr(prefix.size())));
        }
        return values;
    }
    std::vector<float> VertexRegisters(uint32_t first, uint32_t count)
    {
        // A shader constant register holds four floats, so register first + n starts at index n *
        // 4.
        std::vector<float> values(count * 4);
        environment.Device()->GetD3DDevice()->GetVertexShaderConstantF(first, values.data(), count);
        return values;
    }

    std::unique_ptr<testsupport::SceneWorldDouble> sceneWorld;
};

TEST_F(LandscapeWaterTest, ShaderLevelFallsBackSilently)
{
    // Level 20 needs both the setting and the hardware; failing that the choice drops to 14, then
    // 11. A forced 14 without 1.4 support gives 11 even where 2.0 is present, and an unknown value
    // such as 7 acts like 0.
    const struct {
        int forced;
        bool allowPs20, hasPs20, hasPs14;
        int level;
    } cases[] = {
        {0, true, true, true, 20},   {20, true, true, true, 20},  {7, true, true, true, 20},
        {14, true, true, true, 14},  {14, true, true, false, 11}, {11, true, true, true, 11},
        {20, false, true, true, 14}, {20, false, true, false, 11}, {20, true, false, true, 14},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.level, water::ChooseShaderLevel(c.forced, c.allowPs20, c.hasPs20, c.hasPs14))
            << c.forced << " " << c.allowPs20 << c.hasPs20 << c.hasPs14;
}

TEST_F(LandscapeWaterTest, QualityChoosesTheTargetSizeAndTheDeepShaders)
{
    const struct {
        const char* quality;
        const char* allowPs20;
        int size, level;
        // The deep shaders need both quality above 1 and level 20: the third case fails on the
        // first, the fourth on the second.
        bool deep;
    } cases[] = {{"3", "yes", 512, 20, true}, {"2", "yes", 512, 20, true}, {"1", "yes", 256, 20, false},
                 {"3", "no", 512, 14, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "quality " << c.quality << " ps20 " << c.allowPs20);
        test::CVarOverride quality(CVAR(r_waterQuality), c.quality);
        test::CVarOverride ps20(CVAR(r_allowPS20), c.allowPs20);
        ASSERT_TRUE(LoadLevel(true));
        EXPECT_EQ(c.level, Terrain().GetWaterShaderLevel());
        for (const tkx::TexHandle target : {Terrain().GetReflectionTarget(), Terrain().GetRefractionTarget()}) {
            int width = 0, height = 0;
            environment.Device()->GetTextureSize(target, &width, &height);
            EXPECT_EQ(c.size, width);
            EXPECT_EQ(c.size, height);
        }
        EXPECT_EQ(c.deep, Terrain().GetDeepVs() != nullptr);
        EXPECT_EQ(c.deep, Terrain().GetDeepPs() != nullptr);
        // Half the texture plus half a texel: 0.5 / 512 + 0.5 = 0.5009765625 for size 512,
        // 0.501953125 for 256.
        const float o = 0.5f / float(c.size) + 0.5f;
        EXPECT_FLOAT_EQ(o, Terrain().GetTextureProjection().m41);
        world->Unload();
    }
}

TEST_F(LandscapeWaterTest, OneBatchDrawsEveryVisibleWetCellWithItsConstants)
{
    test::CVarOverride quality(CVAR(r_waterQuality), "1");
    ASSERT_TRUE(LoadLevel(true));
    LookDown();
    // Runs after the view is set, because visibility depends on it, and before recording starts,
    // so that the log holds the water pass alone.
    Terrain().UpdateVisibleCells(false);
    StartRecording();
    Terrain().RenderWater();
    // 16 patches of list 3 in one draw: 16 x 81 vertices, 16 x 6 - 4 triangles.
    ASSERT_EQ(std::vector<int>{92}, StatValues("waterTris = "));
    EXPECT_EQ(std::vector<int>{1}, StatValues("waterDip = "));
    testsupport::CallLog& log = *environment.Calls();
    size_t draws = 0;
    for (size_t i = 0; i < log.Size(); ++i)
        if (std::string(log.At(i).name) == "DrawIndexedPrimitive") {
            // In Direct3D 9's DrawIndexedPrimitive argument 3, counted from 0, is the number of
            // vertices and argument 5 the number of primitives.
            EXPECT_EQ(uint64_t(16 * 81), log.At(i).arguments[3]);
            EXPECT_EQ(uint64_t(92), log.At(i).arguments[5]);
            ++draws;
        }
    EXPECT_EQ(1u, draws);
    EXPECT_EQ(4.0f, VertexRegisters(13, 1)[0]);
    // Columns outer, rows inner.
    const std::vector<float> batch = VertexRegisters(30, 16);
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            const float* c = &batch[size_t(col * 4 + row) * 4];
            EXPECT_EQ(float(col) * 32.0f, c[0]);
            EXPECT_FLOAT_EQ(42 * 0.12f, c[1]);
            EXPECT_EQ(float(row) * 32.0f, c[2]);
            EXPECT_EQ(0.0f, c[3]);
        }
}

TEST_F(LandscapeWaterTest, ADryLevelFindsNoPatch)
{
    ASSERT_TRUE(LoadLevel(false));
    LookDown();
    Terrain().UpdateVisibleCells(false);
    StartRecording();
    environment.Calls()->ScriptQueryData(0);
    // The probe of a ring without answers draws nothing; the water pass finds no patch.
    Terrain().ProbeWaterVisibility();
    Terrain().RenderWater();
    // The statistics lines are written even when nothing is drawn, so one zero is expected rather
    // than an empty list.
    EXPECT_EQ((std::vector<int>{0}), StatValues("waterTris = "));
    EXPECT_EQ((std::vector<int>{0}), StatValues("waterDip = "));
    EXPECT_EQ(0u, environment.Calls()->Count("DrawIndexedPrimitive"));
}

TEST_F(LandscapeWaterTest, TheProbeDropsTheWaterUntilItsPixelsAreSeen)
{
    test::CVarOverride probe(CVAR(r_waterInQuery), "yes");
    // The projected shadows' targets would count as the water's.
    test::CVarOverride shadows(CVAR(dsShadows), "no");
    ASSERT_TRUE(LoadLevel(true));
    LookDown();
    // One probe reading per frame: the pixels of the oldest query of the ring.
    const uint64_t pixels[] = {0, 0, 0, 5, 5, 0, 0, 3, 0};
    struct Seen {
        bool surface;
        size_t waterLines;
        bool visibleAfter;
    };
    const Seen expected[] = {
        {true, 1, true},    // the first frames draw the water while the ring fills
        {true, 1, true},
        {true, 1, true},
        {true, 1, false},   // the first answer holds no pixels: the next frame is dropped
        {false, 1, false},  // the cheap probe
        {false, 1, false},
        {false, 0, true},   // pixels seen: no probe, the water returns next frame
        {true, 1, true},    // the surface, still seen
        {true, 1, false},   // the surface, then no pixels: the next frame is dropped
        {false, 1, false},  // the cheap probe again
        {false, 0, true},
        {true, 1, false},
    };
    // All answers are queued before the first frame; each reading takes the next one, so an extra
    // or missing reading would shift the rest of the table.
    for (const uint64_t value : pixels)
        environment.Calls()->ScriptQueryData(value);
    for (size_t frame = 0; frame < std::size(expected); ++frame) {
        SCOPED_TRACE(frame);
        StartRecording();
        // The probe's answer decides the next frame, not this one: frame 3 still draws the surface
        // although IsWaterVisible is false after it.
        Terrain().UpdateVisibleCells(true);
        Terrain().Render();
        // The surface's frame draws the reflection and the refraction into their targets.
        EXPECT_EQ(expected[frame].surface, environment.Calls()->Count("SetRenderTarget") > 0);
        EXPECT_EQ(expected[frame].waterLines, StatValues("waterDip = ").size());
        EXPECT_EQ(expected[frame].visibleAfter, Terrain().IsWaterVisible());
    }
}

TEST_F(LandscapeWaterTest, WaterRegionsFillTheWetCellsConnectedToTheStart)
{
    ASSERT_TRUE(LoadLevel(true));
    // The level has 8 x 8 water cells, of which columns and rows 0 to 3 are wet, so (6, 6) is dry.
    Terrain().AddWaterRegion(6, 6);
    EXPECT_TRUE(Terrain().GetWaterRegion().empty()) << "a dry start fills nothing";
    Terrain().AddWaterRegion(2, 1);
    ASSERT_EQ(16u, Terrain().GetWaterRegion().size());
    // A region key packs both coordinates into one number: cell (3, 3) is 3 + 3 * 65536 = 196611.
    EXPECT_EQ(1, Terrain().GetWaterRegion().count(3 + 3 * 65536));
    // Passing true takes the cell out of the region, leaving 15.
    Terrain().SetWaterRegionCell(3, 3, true);
    EXPECT_EQ(15u, Terrain().GetWaterRegion().size());
    // Removal spreads like filling: starting at one corner it clears all 15 cells that are left.
    Terrain().RemoveWaterRegion(0, 0);
    EXPECT_TRUE(Terrain().GetWaterRegion().empty());
    Terrain().AddWaterRegion(-1, 0);
    EXPECT_TRUE(Terrain().GetWaterRegion().empty()) << "outside the grid";
}

}  // namespace landscapewatertest
