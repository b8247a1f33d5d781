/*
 * Checks how the landscape builds its cell mesh, loads its texture grids, derives shader
 * parameters and draws its passes. The device's calls are recorded, and a test clears the log,
 * runs one step and then reads back which draws, constants and textures were sent. A far pass
 * needs a set order: load a level, load the tile textures, place the camera with LookDown, then
 * render. Mesh and draw calls number the level cells with z running fastest, so cell (x, z) of a
 * level of size L starts at vertex (x * L + z) * 289. Fallback textures go through the global file
 * server, which the fixture has to tidy up after each test.
 */
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/file/FileServer.h"
#include "Core/math/CMatrix.h"
#include "Engine/landscape/CellStrip.h"
#include "Engine/landscape/LandscapeVertex.h"
#include "dxrender9/CDevice.h"
#include "dxrender9/effects/IEffect.h"
#include "support/CVarOverride.h"
#include "support/SceneWorldDouble.h"
#include "support/world/WorldTest.h"
#include "tools/texgen/DdsWriter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace landscaperendertest {

// The Direct3D 9 primitive type for triangle strips, as wide as the recorded arguments it is
// compared with.
constexpr uint64_t kTriangleStrip = 5;

// Writes a 4 x 4 texture of 64 equal bytes, 4 a pixel. The stream is a temporary, so the file is
// closed and complete when the function returns and can be loaded at once.
void WriteDds(const std::filesystem::path& path)
{
    texgen::DdsLayout layout;
    layout.width = layout.height = 4;
    const std::vector<uint8_t> bytes = texgen::MakeDds(layout, std::vector<uint8_t>(64, 0x80));
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class LandscapeRenderTest : public test::WorldTest {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp and the test body does not run, so nothing below may be
        // needed by TearDown.
        if (!environment.HasShaders())
            GTEST_SKIP() << "SKIDRAIL_SOURCE_DIR names no repository with the landscape's shaders";
        environment.Calls()->SetKeeping(true);
    }
    void TearDown() override
    {
        // The file server outlives the test. A fallback left registered would be found by later
        // tests, and MissingGridTexturesAreLoggedOncePerGrid needs atten.dds to be unknown.
        for (const std::string& name : registered)
            tkx::g_Kernel->GetFileServer()->RemoveFile(name.c_str());
    }

    // A level of L cells with the given grid rows; the heights rise along x and z.
    bool LoadLevel(int levelSize, int diffuseRows, int lightmapRows, float borderFogLength = 1.0f)
    {
        test::LevelFixtureSpec spec;
        spec.levelSize = levelSize;
        spec.heightForm = test::LevelFixtureSpec::HeightForm::Float;
        // The two slopes differ, so a mix-up of x and z changes the heights and the normals.
        spec.height = [](int x, int z) { return 0.5f * float(x) + 0.25f * float(z); };
        // The lambda copies its arguments because the fixture calls it later, while it makes the
        // level.
        spec.adjust = [=](Level& level) {
            level.m_diffTexsNum = diffuseRows;
            level.m_lightTexsNum = lightmapRows;
            level.m_borderFogLength = borderFogLength;
        };
        return LoadFixture(spec);
    }
    // A file below the working folder, known to the file server (the grids' fallbacks).
    void AddWorkingFile(const std::string& name)
    {
        WriteDds(std::filesystem::current_path() / name);
        tkx::g_Kernel->GetFileServer()->AddFile(name.c_str());
        registered.push_back(name);
    }
    // Gives an empty string for a handle the device has no name for, so a comparison fails with
    // readable text.
    std::string TextureName(tkx::TexHandle texture)
    {
        CStr name;
        return environment.Device()->GetTextureName(texture, name) ? name.c_str() : "";
    }
    // The camera 600 units above the middle of the map, looking straight down.
    void LookDown()
    {
        if (!sceneWorld)
            sceneWorld = std::make_unique<testsupport::SceneWorldDouble>();
        // A level cell has 16 height cells a side, so a size of 32 gives 2. The grid has to know
        // this before the visible cells are updated.
        sceneWorld->levelSize = Terrain().GetSize() / 16;
        tkx::CDevice* device = environment.Device();
        // Half the map's width: size * 8 / 2, which is 128 for a map of 256 units. The up vector
        // is z because the view runs along y, and the two must not be parallel.
        const float middle = float(Terrain().GetSize()) * 4.0f;
        const CMatrix view = CMatrix::LookAt(CVector(middle, 600.0f, middle), CVector(middle, 0.0f, middle),
                                             CVector(0.0f, 0.0f, 1.0f));
        device->SetViewMatrix(&view);
        Terrain().UpdateVisibleCells(false);
    }
    // The pointers lead into the log itself, so they are to be used before the log is cleared.
    std::vector<const testsupport::RecordedCall*> Calls(const char* name)
    {
        std::vector<const testsupport::RecordedCall*> calls;
        testsupport::CallLog& log = *environment.Calls();
        for (size_t i = 0; i < log.Size(); ++i)
            if (std::string(log.At(i).name) == name)
                calls.push_back(&log.At(i));
        return calls;
    }
    // The first argument is the start register for SetVertexShaderConstantF and the stage for
    // SetTexture, which lets a test count calls for one of them.
    size_t CountWithFirstArgument(const char* name, uint64_t first)
    {
        size_t count = 0;
        for (const testsupport::RecordedCall* call : Calls(name))
            count += call->arguments[0] == first ? 1 : 0;
        return count;
    }

    std::vector<std::string> registered;
    // The level size the scene graph's grid reads (a WorldHolder publishes it in the game).
    std::unique_ptr<testsupport::SceneWorldDouble> sceneWorld;
};

TEST_F(LandscapeRenderTest, MeshHoldsEveryCellsVerticesAsTheLockReadsThem)
{
    ASSERT_TRUE(LoadLevel(2, 1, 1));
    Landscape& terrain = Terrain();
    tkx::CDevice* device = environment.Device();
    ASSERT_GE(terrain.GetCellVertexBuffer(), 0);
    const int n = terrain.GetSize();
    auto* vertices = static_cast<const LandscapeVertex*>(
        device->LockVertexBuffer(terrain.GetCellVertexBuffer(), 4 * LandscapeVertex::kPerCell, 0, 0));
    ASSERT_NE(nullptr, vertices);
    const struct {
        int cx, cz, dx, dz;
    } samples[] = {{0, 0, 0, 0}, {0, 1, 3, 16}, {1, 0, 16, 5}, {1, 1, 7, 9}};
    // The samples include both far edges of a cell (dx or dz = 16), where neighbours hold their
    // own copies of the shared vertices. For {1, 0, 16, 5} the vertex is 2 * 289 + 16 * 17 + 5 =
    // 855, while the height is at 5 * 33 + 32 = 197: the mesh runs along z first, the height field
    // along x first.
    for (const auto& s : samples) {
        SCOPED_TRACE(testing::Message() << s.cx << "," << s.cz << " " << s.dx << "," << s.dz);
        const LandscapeVertex& v = vertices[(s.cx * 2 + s.cz) * 289 + s.dx * 17 + s.dz];
        const size_t sample = size_t(16 * s.cz + s.dz) * size_t(n + 1) + size_t(16 * s.cx + s.dx);
        EXPECT_FLOAT_EQ(terrain.GetHeights()[sample], v.height);
        // Both offsets are packed into one number: (16, 5) gives 16 * 128 + 5 = 2053.
        EXPECT_EQ(s.dx * 128 + s.dz, v.gridPosition);
        const CVector& normal = terrain.GetNormals()[sample];
        // Normals are stored as whole 1024ths with the fraction cut off. The upward part is z in
        // the landscape's list, so its y becomes the vertex's normalZ.
        EXPECT_EQ(int16_t(std::trunc(normal.x * 1024.0f)), v.normalX);
        EXPECT_EQ(int16_t(std::trunc(normal.y * 1024.0f)), v.normalZ);
        const CellTiles& tiles = terrain.GetCellTiles()[size_t(s.cx)][size_t(s.cz)];
        const uint8_t type = terrain.GetTileMap()[sample];
        // A tile type beyond the remap table gets slot 255, which turns into -1 as a signed byte
        // and stays -1 when widened.
        EXPECT_EQ(int16_t(int8_t(type < tiles.remap.size() ? tiles.remap[type] : 255)), v.landTypeSlot);
    }
    // Vertex (3, 5) of cell (0, 1). The heights rise 0.25 per 8 units along z, roughly 32 in
    // 1024ths, so a zero here would mean that the z part was lost.
    EXPECT_NE(0, vertices[289 + 3 * 17 + 5].normalZ) << "the slope along z";
    device->UnlockVertexBuffer(terrain.GetCellVertexBuffer());

    for (int level = 0; level < kCellLevels; ++level) {
        SCOPED_TRACE(level);
        // The index buffer of each detail level must match the generated strip index by index, and
        // the primitive count goes with it.
        const std::vector<uint16_t> expected = MakeCellStrip(level);
        const uint16_t* indices = device->LockIndexBuffer(terrain.GetCellIndexBuffer(level), 0, 0, 0);
        ASSERT_NE(nullptr, indices);
        EXPECT_EQ(expected, std::vector<uint16_t>(indices, indices + expected.size()));
        device->UnlockIndexBuffer(terrain.GetCellIndexBuffer(level));
        EXPECT_EQ(CellStripPrimitives(level), terrain.GetCellPrimitives(level));
    }
    world->Unload();
    // Unloading gives the buffers back and resets the handles, so a later draw cannot pick up the
    // old mesh.
    EXPECT_EQ(-1, terrain.GetCellVertexBuffer());
    EXPECT_EQ(-1, terrain.GetCellIndexBuffer(0));
}

TEST_F(LandscapeRenderTest, GridsLoadTheirFilesWithFallbacksAndInsets)
{
    // Two diffuse rows over 8 cells make a 2 x 2 grid whose textures span 4 cells each. The first
    // digit of a file name is the column along x, the second the row along z, so cell (3, 4) uses
    // diff01.
    ASSERT_TRUE(LoadLevel(8, 2, 1));
    const std::filesystem::path textures = std::filesystem::path(Folder()) / "textures";
    for (const char* name : {"diff00.dds", "diff01.dds", "diff10.dds", "attenday00.dds"})
        WriteDds(textures / name);
    AddWorkingFile("data/tiles/diff.dds");
    AddWorkingFile("data/tiles/atten.dds");
    Landscape& terrain = Terrain();
    terrain.LoadTileTextures("day");
    ASSERT_EQ(2u, terrain.GetDiffuseTextures().size());
    const std::string folder = Folder() + "/textures/";
    EXPECT_EQ(folder + "diff00.dds", TextureName(terrain.GetDiffuseTexture(0, 3)));
    EXPECT_EQ(folder + "diff01.dds", TextureName(terrain.GetDiffuseTexture(3, 4)));
    EXPECT_EQ(folder + "diff10.dds", TextureName(terrain.GetDiffuseTexture(4, 0)));
    // diff11 is missing: the fallback.
    EXPECT_EQ("data/tiles/diff.dds", TextureName(terrain.GetDiffuseTexture(7, 7)));
    EXPECT_EQ(folder + "attenday00.dds", TextureName(terrain.GetLightmapTexture(7, 7)));
    // A grid of more than one texture keeps a border of 0.3 cells on each side: 0.3 / (4 + 0.6).
    // The lightmap grid has a single texture and therefore no border.
    EXPECT_FLOAT_EQ(0.3f / 4.6f, terrain.GetDiffuseTexInset());
    EXPECT_FLOAT_EQ(0.0f, terrain.GetLightmapTexInset());
    // The key holds the column in the low 16 bits and the row above them. Cell (5, 6) lies in
    // texture (1, 1), hence 1 + 65536.
    EXPECT_EQ(1 + 65536, terrain.GetDiffuseTexKey(5, 6));
    EXPECT_EQ(0, terrain.GetLightmapTexKey(5, 6));

    // Another time of day: the lightmap has no file and falls back; the diffuse textures stay the
    // ones loaded, none is read again.
    environment.Calls()->Clear();
    terrain.LoadTileTextures("night");
    EXPECT_EQ("data/tiles/atten.dds", TextureName(terrain.GetLightmapTexture(0, 0)));
    EXPECT_EQ(folder + "diff10.dds", TextureName(terrain.GetDiffuseTexture(4, 0)));
    EXPECT_EQ(1u, environment.Calls()->Count("CreateTexture")) << "only the fallback lightmap is new";

    terrain.ReleaseTileTextures();
    EXPECT_TRUE(terrain.GetDiffuseTextures().empty());
    // With the grid empty, a lookup answers -1 instead of indexing into it.
    EXPECT_EQ(-1, terrain.GetDiffuseTexture(0, 0));
}

TEST_F(LandscapeRenderTest, TheTextureFilterSettingReachesBothGrids)
{
    ASSERT_TRUE(LoadLevel(8, 1, 1));
    AddWorkingFile("data/tiles/diff.dds");
    AddWorkingFile("data/tiles/atten.dds");
    Landscape& terrain = Terrain();
    terrain.LoadTileTextures("day");
    const test::CVarOverride anisotropic(CVAR(g_texturesFilter), "3");
    // The setting changes after the textures were loaded, so it is this call that has to carry the
    // new filter to them.
    terrain.ReloadDetailTextures();
    // Bound, each texture hands its filter to the sampler: anisotropic minification (3).
    environment.Calls()->Clear();
    environment.Device()->SetTexture(0, terrain.GetDiffuseTexture(0, 0), 0.0);
    environment.Device()->SetTexture(1, terrain.GetLightmapTexture(0, 0), 0.0);
    const std::vector<std::string> calls = environment.Calls()->Texts();
    // In Direct3D 9, sampler state 6 is the minification filter and value 3 is anisotropic; the
    // first number is the stage.
    for (const char* set : {"SetSamplerState(0,6,3)", "SetSamplerState(1,6,3)"})
        EXPECT_EQ(1, std::count(calls.begin(), calls.end(), set)) << set;
}

TEST_F(LandscapeRenderTest, MissingGridTexturesAreLoggedOncePerGrid)
{
    // Eight diffuse rows ask for 64 textures, of which one exists, and four lightmap rows ask for
    // 16, of which none does.
    ASSERT_TRUE(LoadLevel(8, 8, 4));
    const std::filesystem::path textures = std::filesystem::path(Folder()) / "textures";
    WriteDds(textures / "diff00.dds");
    AddWorkingFile("data/tiles/diff.dds");
    // The capture has to exist before the loading that writes the messages.
    test::LogCapture log;
    Terrain().LoadTileTextures("day");
    const std::string folder = Folder() + "/textures/";
    EXPECT_EQ(folder + "diff00.dds", TextureName(Terrain().GetDiffuseTexture(0, 0)));
    EXPECT_EQ("data/tiles/diff.dds", TextureName(Terrain().GetDiffuseTexture(7, 7)));
    // atten.dds was never registered, so the lightmap cells end up with no texture at all.
    EXPECT_EQ(-1, Terrain().GetLightmapTexture(7, 7)) << "no lightmap fallback either";
    const std::vector<std::string> lines = log.texts();
    EXPECT_TRUE(Contains(lines, "Landscape: 63 of the 64 textures " + folder +
                                    "diffNN.dds are missing, data/tiles/diff.dds takes their place"));
    EXPECT_TRUE(Contains(lines, "Landscape: 16 of the 16 textures " + folder +
                                    "attendayNN.dds are missing, data/tiles/atten.dds takes their place"));
    EXPECT_EQ(1, std::count(lines.begin(), lines.end(), "Cannot open data/tiles/atten.dds")) << "the fallback once";
    // Missing grid files are summed up in the one line per grid, so they must not be reported
    // singly as well.
    EXPECT_EQ(0, std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
                  return line.find("Cannot open") != std::string::npos && line.find("textures/") != std::string::npos;
              }));
}

TEST_F(LandscapeRenderTest, SavingWritesEveryDiffuseTextureBack)
{
    ASSERT_TRUE(LoadLevel(2, 2, 1));
    AddWorkingFile("data/tiles/diff.dds");
    AddWorkingFile("data/tiles/atten.dds");
    Terrain().LoadTileTextures("day");
    // Made only after loading, so the four textures in the grid are all the fallback. Saving still
    // writes each of them under its own grid name.
    std::filesystem::create_directories(std::filesystem::path(Folder()) / "textures");
    EXPECT_TRUE(Terrain().SaveDiffuseTextures());
    for (const char* name : {"diff00.dds", "diff01.dds", "diff10.dds", "diff11.dds"})
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(Folder()) / "textures" / name)) << name;
}

TEST_F(LandscapeRenderTest, ParamsFollowTheGridOfTheCell)
{
    // The map is 32 * 128 = 4096 units wide and each of the 2 x 2 textures spans 16 cells, so cell
    // (17, 3) lies in texture (1, 0), key 1.
    ASSERT_TRUE(LoadLevel(32, 2, 1));
    Landscape& terrain = Terrain();
    terrain.LoadTileTextures("day");
    EXPECT_EQ(1, terrain.GetDiffuseTexKey(17, 3));
    // The demo inset of a grid of two is not 0: the cell's texture still starts at x = 2048.
    const std::array<float, 4> p = terrain.GetDiffuseTexParams(17, 3, true);
    const float inset = terrain.GetDiffuseTexInset();
    // A coordinate is (position + offset) * scale. With a border of 0.3 * 128 = 38.4 units the
    // offset for x is 38.4 - 2048 = -2009.6, and x = 2048 lands exactly on the inset. Along z the
    // texture is flipped, so z = 0 lands on 1 - inset.
    EXPECT_NEAR(inset, (2048.0f + p[2]) * p[0], 1e-5f);
    EXPECT_NEAR(1.0f - inset, (0.0f + p[3]) * p[1], 1e-5f);
    // With false the two numbers name the texture itself, with true a cell inside it. Cell (17, 3)
    // and texture (1, 0) must therefore agree.
    EXPECT_EQ(p, terrain.GetDiffuseTexParams(1, 0, false));
    EXPECT_FLOAT_EQ((0.6f + 16.0f) * 128.0f, terrain.GetDiffuseTexWorldSize());
    const std::array<float, 4> light = terrain.GetLightmapTexParams(17, 3, true);
    EXPECT_FLOAT_EQ(1.0f / 4096.0f, light[0]);
    // The offset puts coordinate 0 at z = 4096, the far side of the map, since the lightmap is
    // flipped as well.
    EXPECT_FLOAT_EQ(-4096.0f, light[3]);
}

TEST_F(LandscapeRenderTest, AOneRowGridCoversTheMap)
{
    ASSERT_TRUE(LoadLevel(4, 1, 1));
    Landscape& terrain = Terrain();
    terrain.LoadTileTextures("day");
    EXPECT_EQ(0, terrain.GetDiffuseTexKey(3, 2));
    // A single texture needs no border, so its size is exactly the 4 cells of the map.
    EXPECT_FLOAT_EQ(128.0f * 4.0f, terrain.GetDiffuseTexWorldSize());
    EXPECT_FLOAT_EQ(0.0f, terrain.GetDiffuseTexInset());
}

TEST_F(LandscapeRenderTest, BorderFogScalesTheDistanceFromTheInnerEdges)
{
    ASSERT_TRUE(LoadLevel(1, 1, 1, 1.0f));
    const float* m = Terrain().GetBorderFogMatrix();
    const float* s = Terrain().GetBorderFogScale();
    // The fog length of one cell is 128 units, of which the outermost 8 do not count: 1 / (128 -
    // 8).
    EXPECT_FLOAT_EQ(1.0f / 120.0f, s[0]);
    EXPECT_FLOAT_EQ(s[0], s[3]);
    // (68, y, 30, 1) x matrix: (60, 22, 52, 90) for N = 16.
    const float point[4] = {68.0f, 5.0f, 30.0f, 1.0f};
    // The point is a row vector, so each column of the matrix gives the distance from one inner
    // edge. These edges lie at 8 and 120: 68 - 8 = 60, 30 - 8 = 22, 120 - 68 = 52 and 120 - 30 =
    // 90. The height of 5 must not show in any of them.
    float distance[4] = {};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            distance[column] += point[row] * m[row * 4 + column];
    EXPECT_FLOAT_EQ(60.0f, distance[0]);
    EXPECT_FLOAT_EQ(22.0f, distance[1]);
    EXPECT_FLOAT_EQ(52.0f, distance[2]);
    EXPECT_FLOAT_EQ(90.0f, distance[3]);
    EXPECT_FLOAT_EQ(0.5f, distance[0] * s[0]);
}

TEST_F(LandscapeRenderTest, ABorderFogOfEightUnitsIsLoggedAndOff)
{
    // 0.0625 cells are 8 units, and 8 - 8 = 0 would make the scale a division by zero. The fog is
    // switched off instead, with a scale of exactly 0.
    test::CVarOverride length(CVAR(g_borderFogLength), "0.0625");
    test::LogCapture log;
    ASSERT_TRUE(world->CreateNewLevel(camera, 1, 0.0f));
    EXPECT_EQ(0.0f, Terrain().GetBorderFogScale()[0]);
    CVector fog;
    EXPECT_EQ(0.0f, Terrain().GetFogParams(fog).z);
    EXPECT_TRUE(Contains(log.texts(), "Warning: BORDER_FOG_LENGTH of 8 units, no border fog"));
}

TEST_F(LandscapeRenderTest, RadiiAndTheWireframeSwitch)
{
    // The setting is held between 0 and 1, and the results are cut to whole cells. The view radius
    // goes from 4 to 12, so 0.3 gives 4 + 2.4 = 6; the detail radius goes from 0 to 12, so 0.3
    // gives 3.6, cut to 3.
    const struct {
        float setting;
        int view, detail;
    } cases[] = {{0.0f, 4, 0}, {0.3f, 6, 3}, {0.5f, 8, 6}, {1.0f, 12, 12}, {2.0f, 12, 12}, {-1.0f, 4, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.view, Landscape::GetViewCellRadius(c.setting)) << c.setting;
        EXPECT_EQ(c.detail, Landscape::GetDetailCellRadius(c.setting)) << c.setting;
    }
    tkx::CVar& wireframe = CVAR(lsWireframe);
    test::CVarOverride restore(wireframe, "no");
    Terrain().ToggleWireframe();
    EXPECT_TRUE(wireframe.GetB());
    EXPECT_EQ("true", std::string(wireframe.GetS().c_str()));
    Terrain().ToggleWireframe();
    EXPECT_FALSE(wireframe.GetB());

    // A read-only variable must survive the toggle unchanged. It is made writable again below,
    // before the override goes out of scope.
    wireframe.Init("lsWireframe", "no", tkx::CVAR_BOOL, tkx::CVAR_READONLY);
    Terrain().ToggleWireframe();
    EXPECT_FALSE(wireframe.GetB());
    wireframe.Init("lsWireframe", "no", tkx::CVAR_BOOL, tkx::CVAR_NORMAL);
}

TEST_F(LandscapeRenderTest, FarPassDrawsEveryVisibleCellWithItsConstants)
{
    for (const char* calculate : {"no", "yes"}) {
        SCOPED_TRACE(std::string("g_calcLsLight ") + calculate);
        test::CVarOverride light(CVAR(g_calcLsLight), calculate);
        test::CVarOverride transition(CVAR(lsTransitionDivider), "0");
        // A new world is built after the override, so that the setting is already in place while
        // the world is made and the level loaded.
        world = std::make_unique<World>(doubles.Services());
        ASSERT_TRUE(LoadLevel(2, 1, 1));
        // The files stay registered for the second round; adding them again would list them twice
        // for TearDown.
        if (registered.empty()) {
            AddWorkingFile("data/tiles/diff.dds");
            AddWorkingFile("data/tiles/atten.dds");
        }
        Terrain().LoadTileTextures("day");
        LookDown();
        environment.Calls()->Clear();
        Terrain().RenderFar(0, 0);
        const auto draws = Calls("DrawIndexedPrimitive");
        // One draw for each of the 2 x 2 cells. The arguments checked below are the primitive
        // type, the base vertex, the vertex count (17 * 17 = 289) and the primitive count.
        ASSERT_EQ(4u, draws.size());
        std::vector<uint64_t> bases;
        for (const testsupport::RecordedCall* draw : draws) {
            EXPECT_EQ(kTriangleStrip, draw->arguments[0]);
            EXPECT_EQ(289u, draw->arguments[3]);
            EXPECT_EQ(572u, draw->arguments[5]);
            bases.push_back(draw->arguments[1]);
        }
        // The order in which cells are drawn is left open, so only the set of base vertices is
        // compared.
        std::sort(bases.begin(), bases.end());
        EXPECT_EQ((std::vector<uint64_t>{0, 289, 578, 867}), bases);
        EXPECT_EQ(4u, CountWithFirstArgument("SetVertexShaderConstantF", 5));
        EXPECT_EQ(4u, CountWithFirstArgument("SetVertexShaderConstantF", 6));
        const bool computed = std::string(calculate) == "yes";
        // Register 7 and texture stage 1 are used only when the light is not computed in the
        // vertex shader.
        EXPECT_EQ(computed ? 0u : 4u, CountWithFirstArgument("SetVertexShaderConstantF", 7));
        EXPECT_EQ(computed, CountWithFirstArgument("SetTexture", 1) == 0);
        EXPECT_EQ(1u, CountWithFirstArgument("SetTexture", 0)) << "one diffuse texture for the map";
        // The colours go to the pixel shader unless the vertex shader computes the light.
        EXPECT_EQ(computed ? 0u : 2u, environment.Calls()->Count("SetPixelShaderConstantF"));
    }
}

TEST_F(LandscapeRenderTest, DepthCellsSkipKeysOutsideTheMap)
{
    ASSERT_TRUE(LoadLevel(2, 1, 1));
    environment.Calls()->Clear();
    // A key is x + (z << 16). 0 and 1 + (1 << 16) name cells (0, 0) and (1, 1); the others give x
    // = 2, z = 5 and a negative key, which a map of 2 x 2 cells does not have.
    Terrain().RenderDepthCells({0, 1 + (1 << 16), 2, 5 << 16, -1});
    const auto draws = Calls("DrawIndexedPrimitive");
    ASSERT_EQ(2u, draws.size());
    EXPECT_EQ(0u, draws[0]->arguments[1]);
    // Cell (1, 1) is number 1 * 2 + 1 = 3 in the mesh.
    EXPECT_EQ(3u * 289u, draws[1]->arguments[1]);
    EXPECT_EQ(0u, CountWithFirstArgument("SetVertexShaderConstantF", 6));

    test::CVarOverride off(CVAR(lsRender), "no");
    environment.Calls()->Clear();
    Terrain().RenderDepthCells({0});
    LookDown();
    Terrain().RenderFar(0, 0);
    // Neither pass may draw with lsRender off, and the count covers both because the log is not
    // cleared between them.
    EXPECT_EQ(0u, environment.Calls()->Count("DrawIndexedPrimitive"));
}

TEST_F(LandscapeRenderTest, ACellDrawsWithAnyEffect)
{
    ASSERT_TRUE(LoadLevel(2, 1, 1));
    tkx::IEffect* effect = environment.Device()->LoadEffect("data/shaders/lsLight.fx", true, {});
    ASSERT_NE(nullptr, effect);
    environment.Calls()->Clear();
    Terrain().RenderCell(1, 0, effect);
    Terrain().RenderCell(2, 0, effect);
    const auto draws = Calls("DrawIndexedPrimitive");
    // The number of draws depends on the effect's passes, so each draw is checked and their count
    // is left open.
    ASSERT_FALSE(draws.empty());
    for (const testsupport::RecordedCall* draw : draws) {
        EXPECT_EQ(2u * 289u, draw->arguments[1]) << "cell (1, 0) only; (2, 0) lies outside";
        EXPECT_EQ(572u, draw->arguments[5]);
    }
    effect->Release();
}

TEST_F(LandscapeRenderTest, PassesWithoutTheirShadersDrawNothing)
{
    // The old world goes first, so that the new one has to ask for its shaders after the files are
    // gone.
    world.reset();
    tkx::FileServer* files = tkx::g_Kernel->GetFileServer();
    files->RemoveFile("data/shaders/landscapeSolid_ps11.vs");
    files->RemoveFile("data/shaders/landscapeZpass.vs");
    // The recorder must be in place before the world is built, since the missing shaders may be
    // reported from then on.
    test::AssertRecorder asserts;
    world = std::make_unique<World>(doubles.Services());
    ASSERT_TRUE(LoadLevel(2, 1, 1));
    EXPECT_TRUE(Contains(asserts.texts(), "m_solidVs[ 0 ]"));
    EXPECT_TRUE(Contains(asserts.texts(), "m_zPassVs"));
    test::CVarOverride transition(CVAR(lsTransitionDivider), "0");
    LookDown();
    environment.Calls()->Clear();
    Terrain().RenderFar(0, 0);
    // Both keys name cells of the map, so it is the missing shader that keeps the depth pass from
    // drawing.
    Terrain().RenderDepthCells({0, 1});
    EXPECT_EQ(0u, environment.Calls()->Count("DrawIndexedPrimitive"));
}

}  // namespace landscaperendertest
