/*
 * Loads hand-built grass files into the terrain's grass grid and checks the result, then adds,
 * removes, scales and snaps instances through the grid itself. FileBytes gathers the three chunk
 * bodies, GrassTest writes them to disk and flattens the loaded grid into rows of floats, so that
 * one comparison covers the whole grid. The grid has 256 by 256 tiles, each 32 units wide, and a
 * tile's slot is column + 256 * row. A model has to be registered, by a file or by hand, before an
 * instance can refer to it.
 */
#include "Core/file/ChunkFile.h"
#include "Engine/landscape/Grass.h"
#include "Engine/landscape/GrassFile.h"
#include "support/world/GrassModelFiles.h"
#include "support/world/WorldTest.h"

#include <filesystem>

namespace grasstest {

// The chunks of a grass file as bytes, written as they stand (broken ones included).
struct FileBytes {
    // The bodies become chunks 1, 2 and 3 in this order.
    std::vector<uint8_t> counts, names, tiles;

    // Copies the value's bytes as they lie in memory, so T has to be trivially copyable and free
    // of padding. The callers pass uint32_t and float.
    template <class T> static void Put(std::vector<uint8_t>& body, const T& value)
    {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
        body.insert(body.end(), bytes, bytes + sizeof(T));
    }
    // Both numbers are claims; nothing here compares them with the names and tiles that follow.
    void Counts(uint32_t models, uint32_t tileCount)
    {
        Put(counts, models);
        Put(counts, tileCount);
    }
    // The + 1 takes the terminating zero along, which separates one name from the next.
    void Name(const std::string& name) { names.insert(names.end(), name.c_str(), name.c_str() + name.size() + 1); }
    // A header of 12 bytes. The caller has to append the announced groups right after it, each
    // followed by its instances.
    void Tile(uint32_t slot, uint32_t groups, uint32_t spare)
    {
        Put(tiles, slot);
        Put(tiles, groups);
        Put(tiles, spare);
    }
    void Group(uint32_t model, uint32_t instances)
    {
        Put(tiles, model);
        Put(tiles, instances);
    }
    // Version 2 takes six floats: x, y, z, scale, sine and cosine of the yaw. Version 1 has no
    // scale and takes five.
    void Instance(std::initializer_list<float> values)
    {
        for (float value : values)
            Put(tiles, value);
    }
};

class GrassTest : public test::WorldTest {
protected:
    // A skip or a failed assertion here keeps the test body from running, so the tests can use the
    // grid without asking for it again.
    void SetUp() override
    {
        if (!environment.HasShaders())
            GTEST_SKIP() << "SKIDRAIL_SOURCE_DIR names no repository with the grass shaders";
        test::LevelFixtureSpec spec;
        spec.levelSize = 2;
        spec.heightForm = test::LevelFixtureSpec::HeightForm::Float;
        // The ground rises along both axes, so snapping every instance to one constant height
        // would not pass.
        spec.height = [](int x, int z) { return 0.5f * float(x) + 0.25f * float(z); };
        ASSERT_TRUE(LoadFixture(spec));
        ASSERT_TRUE(Grass().HasGrid());
    }
    ::Grass& Grass() { return Terrain().GetGrass(); }
    std::string Model(const std::string& name) { return models.Path(name); }
    // The path is fixed, so a second call replaces the file of the first.
    std::string Write(const FileBytes& bytes, uint32_t version = 2, const char* type = "Grass")
    {
        const std::string path = (std::filesystem::path(Folder()) / "grass.bin").string();
        tkx::ChunkFile file;
        EXPECT_EQ(0, file.Open(path.c_str(), tkx::ChunkFile::MODE_WRITE));
        file.SetType(type);
        file.SetVersion(version);
        const std::vector<uint8_t>* chunks[] = {&bytes.counts, &bytes.names, &bytes.tiles};
        for (uint32_t id = 1; id <= 3; ++id) {
            file.AddChunk(id);
            // data() of an empty vector may be null, so an empty body gets its chunk but no write.
            if (!chunks[id - 1]->empty())
                file.Write(id, uint32_t(chunks[id - 1]->size()), chunks[id - 1]->data());
        }
        EXPECT_EQ(0, file.Close());
        return path;
    }
    std::string SavedPath() const { return (std::filesystem::path(Folder()) / "saved.bin").string(); }
    // Every instance of the grid as (slot, model, x, y, z, scale, sin, cos), in slot order.
    std::vector<std::vector<float>> Instances()
    {
        std::vector<std::vector<float>> all;
        // Empty slots, null groups and null instances are passed over, so a row's place in the
        // result is not its instance slot.
        for (int slot = 0; slot < ::Grass::kTileCount; ++slot)
            if (const GrassTile* tile = Grass().GetTile(slot))
                for (const GrassGroup* group : tile->m_groups)
                    for (const GrassInstance* i : group ? group->m_instances : tkx::Vector<GrassInstance*>())
                        if (i)
                            all.push_back({float(slot), float(group->m_model), i->x, i->y, i->z, i->scale, i->sinYaw, i->cosYaw});
        return all;
    }
    // The id is narrowed to int, which is enough up to tile slot 32767 (32767 * 65536 + 65535 =
    // 2147483647). Tests of higher slots call AddInstance themselves.
    int Add(float x, float z, float scale = 1.0f)
    {
        return int(Grass().AddInstance(0, CVector(x, 5.0f, z), 0.0f, scale, false));
    }

    test::GrassModelFiles models;
};

TEST_F(GrassTest, VersionOneLoadsAtScaleOneAndSavesAsVersionTwo)
{
    FileBytes bytes;
    bytes.Counts(1, 1);
    bytes.Name(Model("tuft.sam"));
    // Column 3, row 2, slot 515. The positions below agree: 100 / 32 gives 3 and 70 / 32 gives 2.
    bytes.Tile(3 + 256 * 2, 1, 77);
    bytes.Group(0, 2);
    bytes.Instance({100.0f, 4.0f, 70.0f, 0.0f, 1.0f});
    bytes.Instance({101.0f, 5.0f, 71.0f, 1.0f, 0.0f});
    Grass().Load(Write(bytes, 1).c_str());
    const std::vector<std::vector<float>> expected = {{515, 0, 100, 4, 70, 1, 0, 1}, {515, 0, 101, 5, 71, 1, 1, 0}};
    EXPECT_EQ(expected, Instances());
    EXPECT_EQ(77, Grass().GetTile(515)->m_spare);

    ASSERT_TRUE(Grass().Save(SavedPath().c_str()));
    tkx::ChunkFile saved;
    // Load accepts versions 1 and 2 alike, so the number is read from the file itself.
    ASSERT_EQ(0, saved.Open(SavedPath().c_str(), tkx::ChunkFile::MODE_READ_2));
    uint32_t version = 0;
    saved.GetVersion(version);
    EXPECT_EQ(2u, version);
    saved.Close();

    // Save, clear, load: the same instances, names and spare word.
    Grass().Clear();
    ASSERT_TRUE(Terrain().LoadGrassShaders());
    Grass().Load(SavedPath().c_str());
    EXPECT_EQ(expected, Instances());
    EXPECT_EQ(77, Grass().GetTile(515)->m_spare);
    EXPECT_EQ(Model("tuft.sam"), Grass().GetModelName(0).c_str());
}

// FindModel lowers the name it is asked for and compares it with the names as stored. The second
// tuft.sam finds the first, so one model results. Tuft.sam keeps its capital, is missed and gets
// two entries.
TEST_F(GrassTest, NamesRegisterOnceOnlyWhenTheyAreLowerCase)
{
    const struct {
        const char* file;
        int models, found;
    } cases[] = {{"tuft.sam", 1, 0}, {"Tuft.sam", 2, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Grass().Clear();
        ASSERT_TRUE(Terrain().LoadGrassShaders());
        const std::string name = Model(c.file);
        FileBytes bytes;
        bytes.Counts(2, 0);
        bytes.Name(name);
        bytes.Name(name);
        Grass().Load(Write(bytes).c_str());
        EXPECT_EQ(c.models, Grass().GetModelCount());
        EXPECT_EQ(c.found, Grass().FindModel(name.c_str())) << "a stored name is found by its lower-cased form";
    }
}

// The names m0 to m19 fill the 20 places and m20 fails. The tile after them is well formed and
// uses model 0, yet the load has ended before it.
TEST_F(GrassTest, TheTwentyFirstModelStopsTheLoadBeforeAnyTile)
{
    FileBytes bytes;
    bytes.Counts(21, 1);
    for (int i = 0; i < 21; ++i)
        bytes.Name(Model("m" + std::to_string(i) + ".sam"));
    bytes.Tile(0, 1, 0);
    bytes.Group(0, 1);
    bytes.Instance({1, 2, 3, 1, 0, 1});
    test::LogCapture log;
    Grass().Load(Write(bytes).c_str());
    EXPECT_EQ(20, Grass().GetModelCount());
    EXPECT_TRUE(Contains(log.texts(), "Error loading level grass: could not load model " + Model("m20.sam")));
    EXPECT_EQ(0, Grass().GetTileCount());
}

// The second of three tiles is bad. Tile 5 has been read by then and stays; tile 9 lies behind the
// bad record and is not reached, hence a count of 1.
TEST_F(GrassTest, BadRecordsAreRefusedAndWhatCameBeforeStays)
{
    // Slots end at 65535, and one name leaves 0 as the sole model index. A thousand instances
    // would need 24000 bytes, while 68 are left in the chunk.
    const struct {
        const char* what;
        uint32_t slot, model, instances;
    } cases[] = {
        {"slot past the grid", 65536, 0, 1},
        {"model not registered", 7, 1, 1},
        {"instances past the chunk", 7, 0, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Grass().Clear();
        ASSERT_TRUE(Terrain().LoadGrassShaders());
        FileBytes bytes;
        bytes.Counts(1, 3);
        bytes.Name(Model("tuft.sam"));
        bytes.Tile(5, 1, 0);
        bytes.Group(0, 1);
        bytes.Instance({1, 2, 3, 1, 0, 1});
        bytes.Tile(c.slot, 1, 0);
        bytes.Group(c.model, c.instances);
        bytes.Instance({4, 5, 6, 1, 0, 1});
        bytes.Tile(9, 1, 0);
        bytes.Group(0, 1);
        bytes.Instance({7, 8, 9, 1, 0, 1});
        test::LogCapture log;
        const std::string path = Write(bytes);
        Grass().Load(path.c_str());
        EXPECT_TRUE(Contains(log.texts(), "Grass::Load - bad format for file " + path));
        EXPECT_EQ(1, Grass().GetTileCount());
        EXPECT_NE(nullptr, Grass().GetTile(5));
    }
}

TEST_F(GrassTest, FilesThatAreNotGrassAreRefusedWithTheirReason)
{
    FileBytes bytes;
    bytes.Counts(0, 0);
    // Write runs while this table is built, so the Grasp file is on disk for the loop. The version
    // 3 file takes the same path and has to wait until the loop is done.
    const struct {
        std::string path, line;
    } cases[] = {
        {Folder() + "/nowhere.bin", "Grass::Load - could not read file "},
        {Write(bytes, 2, "Grasp"), "Grass::Load - bad format for file "},
    };
    for (const auto& c : cases) {
        test::LogCapture log;
        Grass().Load(c.path.c_str());
        EXPECT_TRUE(Contains(log.texts(), c.line + c.path)) << c.line;
    }
    const std::string third = Write(bytes, 3);
    test::LogCapture log;
    Grass().Load(third.c_str());
    EXPECT_TRUE(Contains(log.texts(), "Grass::Load - bad format version for file " + third));
}

// The instance at x = 2 comes from the second tile and stands alone in the result: the later tile
// replaces the earlier one, they are not merged.
TEST_F(GrassTest, ASlotNamedTwiceKeepsTheLaterTile)
{
    FileBytes bytes;
    bytes.Counts(1, 2);
    bytes.Name(Model("tuft.sam"));
    for (float x : {1.0f, 2.0f}) {
        bytes.Tile(5, 1, 0);
        bytes.Group(0, 1);
        bytes.Instance({x, 0, 0, 1, 0, 1});
    }
    Grass().Load(Write(bytes).c_str());
    const std::vector<std::vector<float>> expected = {{5, 0, 2, 0, 0, 1, 0, 1}};
    EXPECT_EQ(expected, Instances());
}

TEST_F(GrassTest, RemovingTheLastInstanceEmptiesTheSlotAndTheSaveWritesOneTileFewer)
{
    ASSERT_TRUE(Grass().RegisterModel(Model("tuft.sam").c_str()));
    // x = 10 falls into tile 0 and x = 40 into tile 1, so removing the second instance empties its
    // tile.
    const int first = Add(10.0f, 10.0f), second = Add(40.0f, 10.0f);
    EXPECT_EQ(2, Grass().GetTileCount());
    EXPECT_TRUE(Grass().RemoveInstance(second));
    EXPECT_FALSE(Grass().RemoveInstance(second)) << "the id names nothing any more";
    EXPECT_EQ(nullptr, Grass().GetTile(1));
    ASSERT_TRUE(Grass().Save(SavedPath().c_str()));
    GrassFileContents contents;
    ASSERT_EQ(GrassFileStatus::Read, ReadGrassFile(SavedPath().c_str(), contents));
    ASSERT_EQ(1u, contents.tiles.size());
    EXPECT_EQ(0u, contents.tiles[0].slot);
    EXPECT_EQ(0, first);
}

TEST_F(GrassTest, ANullGroupEntryIsReusedByTheNextModel)
{
    ASSERT_TRUE(Grass().RegisterModel(Model("a.sam").c_str()));
    ASSERT_TRUE(Grass().RegisterModel(Model("b.sam").c_str()));
    const int64_t a = Grass().AddInstance(0, CVector(1, 0, 1), 0, 1, false);
    const int64_t keep = Grass().AddInstance(1, CVector(2, 0, 2), 0, 1, false);
    EXPECT_EQ(Grass::MakeInstanceId(0, 1, 0), keep);
    ASSERT_TRUE(Grass().RemoveInstance(a));
    // The entry is nulled, not erased. Erasing would move group 1 to index 0, and the id in keep,
    // which contains the group index, would name something else.
    EXPECT_EQ(nullptr, Grass().GetTile(0)->m_groups[0]);
    EXPECT_EQ(Grass::MakeInstanceId(0, 0, 0), Grass().AddInstance(0, CVector(3, 0, 3), 0, 1, false));
    EXPECT_EQ(2u, Grass().GetTile(0)->m_groups.size());
    EXPECT_EQ(2, Grass().GetTile(0)->m_groupCount);
}

TEST_F(GrassTest, TheNearestInstanceIsFoundWithinEightUnits)
{
    ASSERT_TRUE(Grass().RegisterModel(Model("tuft.sam").c_str()));
    const int id = Add(10.0f, 10.0f);
    // The instance stands at (10, 5, 10). This point is 8 above it and the next one 8 along z;
    // both find it, so the limit itself counts, while 8.01 is too far.
    EXPECT_EQ(id, Grass().FindNearestInstance(CVector(10.0f, 13.0f, 10.0f)));
    EXPECT_EQ(id, Grass().FindNearestInstance(CVector(10.0f, 5.0f, 18.0f)));
    EXPECT_EQ(-1, Grass().FindNearestInstance(CVector(10.0f, 5.0f, 18.01f)));
}

TEST_F(GrassTest, IdsStayExactOrAreNotGiven)
{
    ASSERT_TRUE(Grass().RegisterModel(Model("tuft.sam").c_str()));
    // Tile slot 65535: the id needs more than 31 bits.
    const int64_t last = Grass().AddInstance(0, CVector(8190.0f, 0, 8190.0f), 0, 1, false);
    // The tile slot is multiplied by 65536, and the group and instance parts are 0. 8190 / 32
    // gives 255 on both axes, so the slot is 255 + 256 * 255 = 65535.
    EXPECT_EQ(int64_t(65535) * 65536, last);
    // In tile 0 and group 0 the id equals the instance slot, so the ids run from 0 to 255.
    for (int i = 0; i < Grass::kMaxSlot; ++i)
        ASSERT_EQ(i, Add(1.0f, 1.0f));
    EXPECT_EQ(-1, Add(1.0f, 1.0f)) << "instance slot 256 has no id";
    EXPECT_EQ(256, Grass().GetTile(0)->m_groups[0]->m_instanceCount);
    // In order: a negative id, a tile slot one past the grid, a group that tile 0 does not have,
    // and a tile without grass.
    const int64_t refused[] = {-5, int64_t(65536) * 65536, Grass::MakeInstanceId(0, 1, 0), Grass::MakeInstanceId(3, 0, 0)};
    for (int64_t id : refused)
        EXPECT_FALSE(Grass().RemoveInstance(id)) << id;
    EXPECT_EQ(-1, Grass().AddInstance(0, CVector(-40.0f, 0, 1.0f), 0, 1, false)) << "outside the grid";
    EXPECT_EQ(-1, Grass().AddInstance(1, CVector(1.0f, 0, 1.0f), 0, 1, false)) << "no model 1";
    EXPECT_TRUE(Grass().RemoveInstance(last));
}

TEST_F(GrassTest, AreaOperationsTakeTheInstancesInsideOnly)
{
    ASSERT_TRUE(Grass().RegisterModel(Model("tuft.sam").c_str()));
    const float xs[] = {10.0f, 20.0f, 30.0f, 50.0f};
    for (float x : xs)
        Add(x, 10.0f);
    // Scaled within 15 of (20, 10): 10 and 30 lie at 10, 50 at 30.
    Grass().ScaleInstancesInCircle(CVector(20.0f, 0.0f, 10.0f), 15.0f, 2.0f);
    std::vector<float> scales;
    // Tile 0 lists 10, 20 and 30 in the order they were added and tile 1 follows with 50, so the
    // scales line up with xs.
    for (const auto& i : Instances())
        scales.push_back(i[5]);
    EXPECT_EQ((std::vector<float>{2, 2, 2, 1}), scales);
    // Snapped: every instance of the tiles under the rectangle stands on the terrain.
    Grass().SnapToGround(0.0f, 0.0f, 31.0f, 31.0f);
    for (const auto& i : Instances())
        EXPECT_FLOAT_EQ(i[2] < 32.0f ? Terrain().GetHeight(i[2], i[4]) : 5.0f, i[3]) << i[2];
    // The rectangle is strict: x = 10 and x = 30 lie on its edges.
    Grass().RemoveInstancesInRect(10.0f, 0.0f, 30.0f, 20.0f);
    EXPECT_EQ(3u, Instances().size());
    Grass().RemoveInstancesInCircle(CVector(40.0f, 0.0f, 10.0f), 10.0f);
    EXPECT_EQ(3u, Instances().size()) << "30 and 50 lie at the radius";
    Grass().RemoveInstancesInCircle(CVector(40.0f, 0.0f, 10.0f), 10.01f);
    ASSERT_EQ(1u, Instances().size());
    EXPECT_EQ(10.0f, Instances()[0][2]);
    Grass().ClearTile(0, 0);
    EXPECT_EQ(0, Grass().GetTileCount());
}

}  // namespace grasstest
