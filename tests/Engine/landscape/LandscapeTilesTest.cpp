/*
 * Writes small tile chunks and catalogues to disk, loads a level over them and checks the land
 * type list, the vertex map and the per-cell type lists that result. The tile chunk gives the map
 * and the level's own type names; the catalogue adds files and passmasks by name and appends
 * further types. Both have to be written before Load, and a test that loads again unloads the
 * world first. Later tests edit the loaded terrain by compacting, painting or adding textures, and
 * some save it and read the result back.
 */
#include "Core/file/ChunkFile.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/landscape/TilesFile.h"
#include "support/ChunkContainer.h"
#include "support/LogCapture.h"
#include "support/WorkingFolder.h"
#include "support/world/WorldTest.h"
#include "tools/texgen/UiTextures.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace landscapetilestest {

using Spec = test::LevelFixtureSpec;

// A catalogue entry; a texture is written for it when wanted.
struct Listed {
    std::string name;
    std::string file;
    int passmask;
    bool texture;
};

// Lays out a chunk body: one map byte per vertex, a 32-bit count, then names in fields of 30
// bytes. The count is passed apart from the names so that a test can announce more names than it
// writes.
std::vector<uint8_t> TilesBody(const std::vector<uint8_t>& map, const std::vector<std::string>& names,
                               uint32_t count)
{
    std::vector<uint8_t> body(map);
    test::AppendBytes(body, count);
    for (const std::string& name : names) {
        std::string field = name;
        // Pads short names with NULs and cuts long ones: a name of 36 characters fills all 30
        // bytes and leaves no terminator in its field.
        field.resize(30, '\0');
        body.insert(body.end(), field.begin(), field.end());
    }
    return body;
}

std::vector<std::string> Names(const Landscape& landscape)
{
    std::vector<std::string> names;
    for (const DetailTexture& type : landscape.GetDetailTextures())
        names.push_back(type.name.c_str());
    return names;
}

class LandscapeTilesTest : public test::WorldTest {
protected:
    LandscapeTilesTest() : data(std::filesystem::current_path()) {}

    void WriteTiles(const std::vector<uint8_t>& map, const std::vector<std::string>& names)
    {
        WriteTilesBody(TilesBody(map, names, uint32_t(names.size())));
    }
    void WriteTilesBody(const std::vector<uint8_t>& body)
    {
        // A failed ASSERT returns from this helper only; the calling test goes on. It also
        // requires the helper to return void.
        ASSERT_TRUE(test::WriteChunkContainer(environment.Files() / "level.tile", "NMC", 1, kTilesChunk, body));
    }
    void WriteCatalogue(const std::vector<Listed>& entries)
    {
        std::string xml = "<TileSetName><LandTypes name=\"x\">";
        for (const Listed& entry : entries) {
            // Names and files go into the XML unescaped, so entries must not contain quotes,
            // ampersands or angle brackets.
            xml += "<type name=\"" + entry.name + "\" passmask=\"" + std::to_string(entry.passmask) + "\"><tile file=\"" +
                   entry.file + "\"/></type>";
            if (entry.texture) {
                // Only the path on disk gets forward slashes; the catalogue text keeps the
                // separators and the case of the entry.
                std::string file = entry.file;
                std::replace(file.begin(), file.end(), '\\', '/');
                WriteData("data/tiles/" + file, texgen::MakeArgbDds(4, 4, [](int, int) { return 0xFF808080u; }));
            }
        }
        WriteData("data/tiles/tileInfo.xml", xml + "</LandTypes></TileSetName>");
    }
    // Takes a byte vector or a string, as both have data() and size(). An existing file of that
    // name is truncated, which lets a test replace the catalogue between two loads.
    template <class Bytes> void WriteData(const std::string& name, const Bytes& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(name).parent_path());
        std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        data.Register(name);
    }
    void Load(int levelSize = 1)
    {
        Spec spec;
        spec.levelSize = levelSize;
        ASSERT_TRUE(LoadFixture(spec));
    }
    const CellTiles& Cell(int x, int z) { return Terrain().GetCellTiles()[size_t(x)][size_t(z)]; }
    // A cell spans 16 steps and shares its border vertices with its neighbours, so one closing row
    // and column is added: 17 x 17 = 289 vertices for level size 1, 33 x 33 = 1089 for 2, 65 x 65
    // = 4225 for 4.
    static size_t Vertices(int levelSize) { return size_t(16 * levelSize + 1) * size_t(16 * levelSize + 1); }

    test::WorkingFolder data;
};

}  // namespace landscapetilestest

using namespace landscapetilestest;

TEST_F(LandscapeTilesTest, MissingOrShortTilesChunkGivesTheDefaultPattern)
{
    const size_t vertices = Vertices(1);
    // Case two holds 2 x 30 bytes of names but announces 3 x 30. In the last case 0x8FFFFFFF x 30
    // is 0x10DFFFFFE2; cut to 32 bits it is 0xDFFFFFE2, which is negative as a signed int and
    // would slip under an upper bound.
    const struct {
        const char* what;
        std::vector<uint8_t> body;
        bool logged;
    } cases[] = {
        {"no tiles file", {}, false},
        {"names past the chunk's end", TilesBody(std::vector<uint8_t>(vertices, 1), {"a", "b"}, 3), true},
        {"a map past the chunk's end", std::vector<uint8_t>(vertices - 1, 1), true},
        {"a count that overflows 32 bits", TilesBody(std::vector<uint8_t>(vertices, 1), {"a"}, 0x8FFFFFFFu), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty body stands for no tile file at all, so a file from an earlier load must not
        // remain.
        std::filesystem::remove(environment.Files() / "level.tile");
        if (!c.body.empty())
            WriteTilesBody(c.body);
        test::LogCapture log;
        Load();
        EXPECT_EQ(c.logged, IndexOf(log.texts(), "Tiles: the tile chunk holds less") >= 0);
        // This test writes no catalogue, so the message is expected in all four cases, whether or
        // not the chunk was at fault.
        EXPECT_TRUE(Contains(log.texts(), "TileSet: cannot open resources data/tiles/tileInfo.xml"));
        EXPECT_EQ((std::vector<std::string>{"ground_waste", "ground_fall", "ground_dried", "grass_crk",
                                            "grass_fall_leaf_brown"}),
                  Names(Terrain()));
        const tkx::Vector<uint8_t>& map = Terrain().GetTileMap();
        ASSERT_EQ(vertices, map.size());
        std::array<int, 5> seen{};
        for (size_t i = 0; i < vertices; ++i) {
            // Of the 289 vertices the first 144 carry type 0. The other 145 are spread over the
            // five types, 29 each on average, so more than 10 of each is a loose bound.
            if (i < vertices / 2) {
                ASSERT_EQ(0, map[i]) << i;
            }
            ASSERT_LT(map[i], 5) << i;
            if (i >= vertices / 2)
                ++seen[map[i]];
        }
        for (int count : seen)
            EXPECT_GT(count, 10);
        world->Unload();
    }
}

TEST_F(LandscapeTilesTest, CatalogueJoinsByNameAndAppendsWhatTheLevelLacks)
{
    WriteTiles(std::vector<uint8_t>(Vertices(1), 1), {"A", "B"});
    // The level knows A and B, and its map uses B alone. B joins the level's entry; C and b are
    // unknown to the level and are appended in catalogue order as types 2 and 3.
    WriteCatalogue({{"B", "Ground/B_Tex.DDS", 7, true}, {"C", "c.dds", 2, true}, {"b", "lower.dds", 1, false}});
    Load();
    const tkx::Vector<DetailTexture>& types = Terrain().GetDetailTextures();
    ASSERT_EQ(4u, types.size());
    EXPECT_STREQ("A", types[0].name.c_str());
    EXPECT_STREQ("", types[0].file.c_str());
    EXPECT_EQ(-1, types[0].texture);
    EXPECT_STREQ("B", types[1].name.c_str());
    EXPECT_STREQ("ground\\b_tex.dds", types[1].file.c_str());
    EXPECT_EQ(7, types[1].passmask);
    EXPECT_GE(types[1].texture, 0);
    EXPECT_STREQ("C", types[2].name.c_str());
    EXPECT_STREQ("c.dds", types[2].file.c_str());
    EXPECT_EQ(2, types[2].passmask);
    // C's texture file exists on disk, but no vertex uses the type, so its texture is not loaded.
    EXPECT_EQ(-1, types[2].texture);
    // Names join case-sensitively.
    EXPECT_STREQ("b", types[3].name.c_str());

    world->Unload();
    // The elements are left unclosed so that parsing fails; the level must then keep just its own
    // two names.
    WriteData("data/tiles/tileInfo.xml", std::string("<TileSetName><LandTypes>"));
    test::LogCapture log;
    Load();
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), Names(Terrain()));
    const int parseLine = IndexOf(log.texts(), "TileSet: cannot parse resources ( ");
    ASSERT_GE(parseLine, 0);
    EXPECT_NE(std::string::npos, log.texts()[size_t(parseLine)].find(" ) data/tiles/tileInfo.xml"));
}

TEST_F(LandscapeTilesTest, CellListsFollowFirstAppearanceAndRemapTheRest)
{
    std::vector<uint8_t> map(Vertices(2), 2);
    // The map index is z * 33 + x, so these are vertices (20, 3) and (17, 5). Both lie in cell (1,
    // 0), which covers x 16 to 32 and z 0 to 16.
    map[3 * 33 + 20] = 4;
    map[5 * 33 + 17] = 0;
    WriteTiles(map, {"t0", "t1", "t2", "t3", "t4"});
    Load(2);
    ASSERT_EQ(2u, Terrain().GetCellTiles().size());
    EXPECT_EQ((tkx::Vector<uint8_t>{2}), Cell(0, 0).types);
    // The remap is indexed by land type and gives its place in the cell's list; 255 marks a type
    // the cell does not use.
    EXPECT_EQ((tkx::Vector<uint8_t>{255, 255, 0, 255, 255}), Cell(0, 0).remap);
    // x offset outer, z offset inner: (17, 5) comes before (20, 3).
    EXPECT_EQ((tkx::Vector<uint8_t>{2, 0, 4}), Cell(1, 0).types);
    EXPECT_EQ((tkx::Vector<uint8_t>{1, 255, 0, 255, 2}), Cell(1, 0).remap);
    EXPECT_EQ(0, Cell(1, 0).reserved);
}

TEST_F(LandscapeTilesTest, MapValuesBeyondTheLandTypesBecomeTypeZeroWithOneLogLine)
{
    std::vector<uint8_t> map(Vertices(1), 1);
    // With two names the valid types are 0 and 1, so both 7 and 255 are out of range.
    map[0] = 7;
    map[100] = 255;
    WriteTiles(map, {"a", "b"});
    test::LogCapture log;
    Load();
    EXPECT_EQ(0, Terrain().GetTileMap()[0]);
    EXPECT_EQ(0, Terrain().GetTileMap()[100]);
    EXPECT_EQ(1, Terrain().GetTileMap()[1]);
    // Vertex 0 was changed to type 0 before the cell lists were built, so type 0 comes first here.
    EXPECT_EQ((tkx::Vector<uint8_t>{0, 1}), Cell(0, 0).types);
    const auto lines = log.texts();
    EXPECT_EQ(1, std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
                  return line == "Tiles: 2 vertices carry land types beyond the 2 known; they get land type 0";
              }));
}

TEST_F(LandscapeTilesTest, CompactingPutsTheUsedTypesFirstInAscendingOrder)
{
    // The first 100 vertices use type 3, the rest type 1. Compacting moves t1 to 0 and t3 to 1,
    // then lists the unused types in their old order; the map and the cell lists must be
    // renumbered with them.
    std::vector<uint8_t> map(Vertices(1), 3);
    std::fill(map.begin() + 100, map.end(), 1);
    WriteTiles(map, {"t0", "t1", "t2", "t3", "t4"});
    Load();
    EXPECT_EQ(2, Terrain().CompactDetailTextures());
    EXPECT_EQ((std::vector<std::string>{"t1", "t3", "t0", "t2", "t4"}), Names(Terrain()));
    const tkx::Vector<uint8_t>& compacted = Terrain().GetTileMap();
    EXPECT_EQ(1, compacted[0]);
    EXPECT_EQ(1, compacted[99]);
    EXPECT_EQ(0, compacted[100]);
    // List order is still by first appearance: vertex 0 has old type 3, now 1, and so comes before
    // 0.
    EXPECT_EQ((tkx::Vector<uint8_t>{1, 0}), Cell(0, 0).types);
    EXPECT_EQ((tkx::Vector<uint8_t>{1, 0, 255, 255, 255}), Cell(0, 0).remap);
}

TEST_F(LandscapeTilesTest, SavedTilesKeepTheUsedNamesCutToTheirField)
{
    // 29 characters plus the terminator just fill a 30-byte field; the 36 characters of the other
    // name do not fit.
    const std::string longest(29, 'n');
    const std::string tooLong = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::vector<uint8_t> map(Vertices(1), 0);
    map[5] = 2;
    WriteTiles(map, {longest, "unused", tooLong});
    Load();
    const std::string saved = environment.Files() / "saved.tile";
    ASSERT_TRUE(Terrain().SaveTiles(saved.c_str()));

    tkx::ChunkFile file;
    ASSERT_EQ(tkx::ChunkFile::RESULT_OK, file.Open(saved.c_str(), tkx::ChunkFile::MODE_READ_2));
    const char* type = "";
    uint32_t version = 0;
    file.GetType(type);
    file.GetVersion(version);
    EXPECT_STREQ("NMC", type);
    EXPECT_EQ(1u, version);
    tkx::ChunkFile::ChunkInfo chunk{};
    ASSERT_EQ(tkx::ChunkFile::RESULT_OK, file.GetChunkInfo(kTilesChunk, chunk));
    const size_t vertices = Vertices(1);
    // 289 map bytes, 4 for the count and two name fields make 353 bytes: the type no vertex uses
    // is not saved.
    ASSERT_EQ(vertices + 4 + 2 * 30, chunk.size);
    const std::vector<uint8_t> fields(chunk.body + vertices + 4, chunk.body + chunk.size);
    // The NULs are added as characters, so they stay in the string and the comparison covers all
    // 60 bytes.
    std::string expected = longest + '\0' + tooLong.substr(0, 29) + '\0';
    EXPECT_EQ(expected, std::string(fields.begin(), fields.end()));
    file.Close();

    world->Unload();
    Load();
    ASSERT_TRUE(Terrain().LoadTiles(saved.c_str()));
    EXPECT_EQ((std::vector<std::string>{longest, tooLong.substr(0, 29)}), Names(Terrain()));
    // Vertex 5 had type 2 before saving; with the unused type 1 dropped it is now 1.
    EXPECT_EQ(1, Terrain().GetTileMap()[5]);
    EXPECT_EQ(0, Terrain().GetTileMap()[6]);

    test::LogCapture log;
    const std::string unwritable = environment.Files() / "no/such/folder/x.tile";
    EXPECT_FALSE(Terrain().SaveTiles(unwritable.c_str()));
    EXPECT_TRUE(Contains(log.texts(), "Couldn't create file " + unwritable));
}

TEST_F(LandscapeTilesTest, PaintingRebuildsEveryCellThatHoldsTheVertex)
{
    WriteTiles(std::vector<uint8_t>(Vertices(4), 0), {"g0", "g1"});
    WriteCatalogue({{"g0", "g0.dds", 0, true}, {"extra", "extra.dds", 0, true}});
    Load(4);
    ASSERT_EQ(3u, Terrain().GetDetailTextures().size());
    EXPECT_EQ(-1, Terrain().GetDetailTextures()[2].texture);

    // A type past the list and vertices off the map (65 would wrap into the next row) are skipped.
    Terrain().PaintTiles({{16, 32, 2}, {20, 20, 9}, {65, 0, 1}, {-1, 5, 1}});
    EXPECT_GE(Terrain().GetDetailTextures()[2].texture, 0);
    EXPECT_EQ(2, Terrain().GetTileMap()[32 * 65 + 16]);
    EXPECT_EQ(0, Terrain().GetTileMap()[20 * 65 + 20]);
    EXPECT_EQ(0, Terrain().GetTileMap()[65]);
    for (int x = 0; x < 4; ++x) {
        for (int z = 0; z < 4; ++z) {
            // Vertex (16, 32) lies on a corner shared by four cells, so all four lists must be
            // rebuilt.
            const bool holds = (x == 0 || x == 1) && (z == 1 || z == 2);
            // The vertex is the first of cell (1, 2) and the last of cell (0, 1).
            const tkx::Vector<uint8_t> expected = !holds ? tkx::Vector<uint8_t>{0}
                                                  : x == 1 && z == 2 ? tkx::Vector<uint8_t>{2, 0}
                                                                     : tkx::Vector<uint8_t>{0, 2};
            EXPECT_EQ(expected, Cell(x, z).types) << x << " " << z;
        }
    }
}

TEST_F(LandscapeTilesTest, CatalogueIsWrittenInTheCodePageItDeclares)
{
    WriteTiles(std::vector<uint8_t>(Vertices(1), 0), {"sand"});
    WriteCatalogue({{"sand", "Sand.dds", 4, true}});
    Load();
    // The name is the file name without folder and last extension, in lower case. Adding a file
    // already listed, compared without regard to case, returns its index instead of a new entry.
    EXPECT_EQ(1, Terrain().AddDetailTexture("Folder/New.Grass.DDS"));
    EXPECT_EQ(0, Terrain().AddDetailTexture("SAND.dds"));
    EXPECT_STREQ("new.grass", Terrain().GetDetailTextures()[1].name.c_str());
    EXPECT_STREQ("folder\\new.grass.dds", Terrain().GetDetailTextures()[1].file.c_str());
    Terrain().SaveTileSet();

    std::ifstream in("data/tiles/tileInfo.xml", std::ios::binary);
    // Read in binary to compare the bytes as written: windows-1251 takes one byte per character,
    // so a name written as UTF-8 would not match.
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(std::string::npos, text.find("encoding=\"windows-1251\""));
    EXPECT_NE(std::string::npos, text.find("name=\"\xD2\xE8\xEF\xFB \xEF\xEE\xF7\xE2\xFB\""));

    world->Unload();
    Load();
    const tkx::Vector<DetailTexture>& types = Terrain().GetDetailTextures();
    ASSERT_EQ(2u, types.size());
    EXPECT_EQ(4, types[0].passmask);
    EXPECT_STREQ("sand.dds", types[0].file.c_str());
    // level.tile still names sand alone, so this type can only have come from the saved catalogue.
    EXPECT_STREQ("new.grass", types[1].name.c_str());
}
