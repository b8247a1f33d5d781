/*
 * Generates levels with levelgen::GenerateLevel and checks them from two sides: the bytes as they
 * lie on disk, and what the engine makes of them after World::Load. The fixture generates during
 * construction into the environment's working folder and registers the new files, so its tests
 * begin by asserting that generation worked. Helpers read chunks, road nodes, start places and
 * shore lines from the files, to be held against the loaded level or terrain. Two tests without
 * the fixture use a temporary folder and cover refused options and another maps folder.
 */
#include "Core/Kernel.h"
#include "Core/file/ChunkFile.h"
#include "Core/file/FileServer.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/Cinematic/Cinematic.h"
#include "Engine/landscape/GrassFile.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/landscape/TerrainGrid.h"
#include "platform/d3d9gl/DdsReader.h"
#include "support/world/WorldTest.h"
#include "tools/levelgen/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace levelgeneratortest {

namespace fs = std::filesystem;
using tkx::ChunkFile;

// Level size 4 means 16 x 4 = 64 height samples a side and 4 x 128 = 512 world units, so samples
// are 8 units apart.
constexpr int kSize = 4, kN = 64;
// Per-vertex data includes the far edge: 65 x 65 = 4225 vertices, against 64 x 64 samples in the
// height file.
constexpr size_t kVertices = size_t(kN + 1) * size_t(kN + 1);

// A file that cannot be opened gives an empty vector, so callers see the failure in their size or
// content checks.
std::vector<uint8_t> ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Copies the bytes instead of casting the pointer, because values in these files can start at
// unaligned offsets, such as the land type count after 4225 tile bytes. The caller must make sure
// that offset plus the size of T stays within the buffer.
template <class T> T ReadAt(const uint8_t* bytes, size_t offset)
{
    T value;
    std::memcpy(&value, bytes + offset, sizeof(T));
    return value;
}

// The demo level (or the level of the options) generated into the test's working folder, every
// file registered with the file server as the game's data folder registers its files.
class LevelGeneratorTest : public test::WorldTest {
protected:
    // The base class is built first and has already moved the process into its working folder, so
    // the relative "data" ends up there. The path in level assumes the maps folder is called
    // "maps"; options that name another one would not match it.
    explicit LevelGeneratorTest(const levelgen::LevelGenOptions& options = {"data", "demo", kSize, 1})
        : level("data/maps/" + options.name + "/")
    {
        std::string error;
        // The result is stored because gtest's ASSERT macros cannot be used in a constructor; an
        // error text is reported here, and each test then stops on the flag.
        generated = levelgen::GenerateLevel(options, error);
        EXPECT_EQ("", error);
        // The walk also meets the shaders that the environment registered under data/shaders. Only
        // names for which AddFile returns 0 are remembered, and only those are removed at the end.
        // Generic strings give forward slashes on any platform.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator("data"))
            if (entry.is_regular_file() && tkx::g_Kernel->GetFileServer()->AddFile(entry.path().generic_string().c_str()) == 0)
                registered.push_back(entry.path().generic_string());
    }
    // Runs before the base class is destroyed, so the kernel's file server is still there to take
    // the names back.
    ~LevelGeneratorTest() override
    {
        for (const std::string& name : registered)
            tkx::g_Kernel->GetFileServer()->RemoveFile(name.c_str());
    }

    // The one data chunk of a level container, after checking its type and version.
    std::vector<uint8_t> Chunk(const char* file, const char* type, uint32_t version, uint32_t id)
    {
        // A wrong type or version is reported without stopping, so one run shows each mismatch of
        // the container.
        ChunkFile container;
        EXPECT_EQ(ChunkFile::RESULT_OK, container.Open((level + file).c_str(), ChunkFile::MODE_READ_2)) << file;
        const char* storedType = "";
        uint32_t storedVersion = 0;
        container.GetType(storedType);
        container.GetVersion(storedVersion);
        EXPECT_STREQ(type, storedType) << file;
        EXPECT_EQ(version, storedVersion) << file;
        ChunkFile::ChunkInfo info{};
        // A missing chunk is a failure and gives an empty vector; callers that index into the
        // result should check its size first.
        if (container.GetChunkInfo(id, info) != ChunkFile::RESULT_OK) {
            ADD_FAILURE() << file << " has no chunk " << id;
            return {};
        }
        // The containers are expected to store a checksum of 0.
        EXPECT_EQ(0u, info.crc) << file;
        // The body is copied out because the container, and with it the memory that info points
        // to, ends with this function.
        return {info.body, info.body + info.size};
    }

    // Decodes the stored shore lines: a 32-bit number of lines, then for each line a 32-bit number
    // of points followed by the points at 12 bytes each. A file with one line of three points
    // takes 4 + 4 + 36 = 44 bytes.
    std::vector<std::vector<CVector>> ShoreLinesOfTheFile()
    {
        const std::vector<uint8_t> body = Chunk("ShoreLine.bin", "SFF", 1, 1);
        std::vector<std::vector<CVector>> lines(ReadAt<uint32_t>(body.data(), 0));
        size_t offset = 4;
        for (std::vector<CVector>& line : lines) {
            line.resize(ReadAt<uint32_t>(body.data(), offset));
            // Relies on CVector being three packed floats, 12 bytes, so the points can be copied
            // in one go.
            std::memcpy(line.data(), body.data() + offset + 4, line.size() * 12);
            offset += 4 + line.size() * 12;
        }
        // Ending exactly on the size shows that the counts agree with the body and that nothing
        // follows the last line.
        EXPECT_EQ(body.size(), offset);
        return lines;
    }

    // Folder of the level's files, relative to the working folder and with a trailing slash, so
    // that a file name can be appended directly.
    const std::string level;
    bool generated = false;
    std::vector<std::string> registered;
};

// A flat level of size 8: 1024 units, 128 height samples and 129 vertices a side. The constants
// kSize, kN and kVertices describe the demo level and do not apply here.
class FlatLevelTest : public LevelGeneratorTest {
protected:
    FlatLevelTest() : LevelGeneratorTest({"data", "flat_test", 8, 1, "maps", levelgen::LevelKind::Flat}) {}
};

// The options differ from those of FlatLevelTest only in the name, which also decides the folder
// and the level file.
class ArenaLevelTest : public LevelGeneratorTest {
protected:
    ArenaLevelTest() : LevelGeneratorTest({"data", "arena", 8, 1, "maps", levelgen::LevelKind::Flat}) {}
};

// Reads three numbers separated by spaces, as in "40 0 12.5". A text with fewer is reported, and
// the caller still gets a position, so one bad attribute does not end the walk over the rest.
CVector ParsePosition(const char* text)
{
    CVector position;
    EXPECT_EQ(3, std::sscanf(text, "%f %f %f", &position.x, &position.y, &position.z)) << text;
    return position;
}

// The positions of the level's road nodes, in file order.
std::vector<CVector> RoadNodes(const std::string& level)
{
    std::vector<CVector> nodes;
    ref_ptr<tkx::cmn::XmlFile> document(tkx::cmn::ReadXmlFile((level + "roadMap.xml").c_str(), nullptr));
    // A missing document gives an empty list, which the road test turns into a failure by asking
    // for at least two nodes.
    if (!document)
        return nodes;
    // The nodes act as cursors: FirstChild and NextSibling fill the node they are given, so
    // calling NextSibling on node with itself as target steps forward in place.
    ref_ptr<tkx::cmn::XmlNode> root(document->CreateNode(0)), node(document->CreateNode(0));
    if (document->FirstChild(root.get(), "Roads"))
        for (bool found = root->FirstChild(node.get(), "RoadNode"); found;
             found = node->NextSibling(node.get(), "RoadNode"))
            nodes.push_back(ParsePosition(node->GetAttribute("org")));
    return nodes;
}

// Where a player starts on the level: the player's vehicles and the arrival location.
std::vector<CVector> StartPlaces(const std::string& level)
{
    std::vector<CVector> places;
    ref_ptr<tkx::cmn::XmlFile> document(tkx::cmn::ReadXmlFile((level + "DynamicScene.xml").c_str(), nullptr));
    if (!document)
        return places;
    // Three cursors are needed because the vehicle is looked up inside the object while the outer
    // walk still stands on that object.
    ref_ptr<tkx::cmn::XmlNode> root(document->CreateNode(0)), object(document->CreateNode(0)),
        vehicle(document->CreateNode(0));
    if (!document->FirstChild(root.get(), "DynamicScene"))
        return places;
    for (bool found = root->FirstChild(object.get(), "Object"); found; found = object->NextSibling(object.get(), "Object")) {
        const std::string prototype = object->GetAttribute("Prototype");
        // Only the first object nested in a player is taken; a player without one adds no place.
        // Of the locations, only the one named "arrive" counts.
        if (prototype == "player" && object->FirstChild(vehicle.get(), "Object"))
            places.push_back(ParsePosition(vehicle->GetAttribute("Pos")));
        else if (prototype == "location" && std::string(object->GetAttribute("Name")) == "arrive")
            places.push_back(ParsePosition(object->GetAttribute("Pos")));
    }
    return places;
}

// The level's edge as a player meets it: the border fog begins within a hauler's length inside
// the border walls and is full beyond them, the navigation grid is blocked on every cell that
// reaches beyond the walls and open on the cells next to them inside (but where the demo's wall
// crosses), and the starts stand clear of the fog.
void ExpectOneEdge(const Level& level, const std::string& folder)
{
    constexpr float kHaulerLength = 8.0f, kFullFog = 8.0f, kCell = 16.0f;
    // World units per side: size 4 gives 512 and size 8 gives 1024.
    const float side = float(level.m_levelSize) * 128.0f;
    // The fog length is kept in units of 128, so 0.375 would mean 48 world units in from the edge
    // of the map.
    const float fogFree = level.m_borderFogLength * 128.0f;
    // Distance of each wall from its own edge of the map, which lets one loop treat the four
    // alike. A maximum of 472 on a 512-unit level gives 40. The level's Y limits bound the world's
    // z.
    const float walls[4] = {level.m_minSafeX, level.m_minSafeY, side - level.m_maxSafeX, side - level.m_maxSafeY};
    for (const float wall : walls) {
        EXPECT_GE(wall, kFullFog) << "a wall out in the full fog";
        // For a wall 40 units in, the fog must reach further than 40 and at most 48 units. A wall
        // exactly 8 units in skips these two checks.
        if (wall > kFullFog) {
            EXPECT_GT(fogFree, wall) << "the fog begins inside the walls";
            EXPECT_LE(fogFree, wall + kHaulerLength) << "and close to them";
        }
    }
    // An empty list would let the loop below pass without checking anything, hence the test before
    // it.
    const std::vector<CVector> starts = StartPlaces(folder);
    EXPECT_FALSE(starts.empty()) << "the level's starts";
    // The smallest of the four edge distances decides, so a start has to be clear of the fog by a
    // hauler's length on its worst side.
    for (const CVector& start : starts)
        EXPECT_GE(std::min({start.x, start.z, side - start.x, side - start.z}), fogFree + kHaulerLength)
            << "a start at " << start.x << " " << start.z << " in the fog";

    const std::vector<uint8_t> navigation = ReadAll(folder + "passmap.raw");
    const int cells = int(side / kCell);
    // Stops before the grid is indexed. In a helper, ASSERT returns only from the helper; the
    // calling test goes on, though it is marked as failed.
    ASSERT_EQ(size_t(cells) * size_t(cells), navigation.size());
    // True only when the cell lies wholly between the limits, so a cell that a wall cuts through
    // counts as beyond it.
    const auto inside = [](int cell, float first, float last) {
        return float(cell) * kCell >= first && float(cell + 1) * kCell <= last;
    };
    // The first and last cells that lie wholly inside. With a limit of 472, 472 / 16 = 29.5 is cut
    // to 29 and the last cell is 28, spanning 448 to 464; cell 29 reaches 480 and is already
    // beyond the wall.
    const int firstX = int(std::ceil(level.m_minSafeX / kCell)), lastX = int(level.m_maxSafeX / kCell) - 1;
    const int firstZ = int(std::ceil(level.m_minSafeY / kCell)), lastZ = int(level.m_maxSafeY / kCell) - 1;
    int nextToTheWalls = 0, blockedNextToTheWalls = 0;
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            const uint8_t value = navigation[size_t(z) * size_t(cells) + size_t(x)];
            if (!inside(x, level.m_minSafeX, level.m_maxSafeX) || !inside(z, level.m_minSafeY, level.m_maxSafeY)) {
                ASSERT_EQ(255, value) << "cell " << x << " " << z << " beyond the walls";
            } else if (x == firstX || x == lastX || z == firstZ || z == lastZ) {
                // Counted rather than asserted one by one, because a few of these cells may be
                // blocked for another reason than the edge.
                ++nextToTheWalls;
                blockedNextToTheWalls += value == 255;
            }
        }
    // Makes sure the ring was really found. A square ring of n cells a side has 4n - 4 cells, so
    // on a 32-cell grid the bound of 96 calls for n of at least 26.
    EXPECT_GT(nextToTheWalls, 4 * (cells - 8));
    EXPECT_LE(blockedNextToTheWalls, 2);
}

}  // namespace levelgeneratortest

using namespace levelgeneratortest;

// Each entry breaks one rule only: the first four pair a usable name with a refused size, the last
// four the accepted size 4 with a refused name. A failure therefore points at the rule that was
// missed.
TEST(LevelGenerator, RefusesWhatTheEngineRefusesAndNamesThatLeaveTheFolder)
{
    const test::TempFolder folder;
    const struct {
        const char* name;
        int size;
    } refused[] = {{"demo", 3}, {"demo", 0}, {"demo", 128}, {"demo", 1}, {"../up", 4}, {"a/b", 4}, {"a\\b", 4}, {"", 4}};
    for (const auto& options : refused) {
        std::string error;
        EXPECT_FALSE(levelgen::GenerateLevel({folder.path().string(), options.name, options.size, 1}, error))
            << options.name << " " << options.size;
        // A refusal has to come with a reason in the error text.
        EXPECT_FALSE(error.empty());
    }
    // The options must be checked before the first folder or file is created, or something would
    // be left behind here.
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

// A level goes to the maps folder it is given, which must be a plain name; a main-menu level
// brings its own live world.
TEST(LevelGenerator, LevelsOfAnotherMapsFolder)
{
    const test::TempFolder folder;
    std::string error;
    // The level's name and size are fine here, so the refusal can only come from the maps folder,
    // the fifth option.
    EXPECT_FALSE(levelgen::GenerateLevel({folder.path().string(), "flat", 2, 1, "../up"}, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_empty(folder.path()));

    error.clear();
    const levelgen::LevelGenOptions menu{folder.path().string(), "MainMenu", 2, 3, "TestMaps", levelgen::LevelKind::Menu};
    ASSERT_TRUE(levelgen::GenerateLevel(menu, error)) << error;
    const std::vector<uint8_t> level = ReadAll((folder.path() / "TestMaps/MainMenu.ssl").string());
    // The level file is searched as plain text. The path inside it uses backslashes and includes
    // the chosen maps folder.
    EXPECT_NE(std::string(level.begin(), level.end()).find(R"(name="PATH">data\TestMaps\MainMenu<)"), std::string::npos);
    EXPECT_TRUE(fs::exists(folder.path() / "TestMaps/MainMenu/DynamicScene.xml"));
    // The default maps folder must not appear beside the chosen one.
    EXPECT_FALSE(fs::exists(folder.path() / "maps"));
}

// Compares exact sizes first, then loads the level descriptor on its own, without a World, and
// looks at its fields.
TEST_F(LevelGeneratorTest, EveryContainerReadsBackWithItsTypeVersionAndSize)
{
    ASSERT_TRUE(generated);
    // With 4225 vertices the normal map takes 4 + 16900 bytes. The tile file holds one byte per
    // vertex, a 32-bit count and six names of 30 bytes, 4409 in all. The pass map has a 32-bit
    // side and 32 x 32 cells at two bits, which makes 4 + 256.
    const struct {
        const char* file;
        const char* type;
        uint32_t version, chunk;
        size_t bytes;
    } containers[] = {
        {"NormalMap.bin", "RIV", 1, 0x0BADF00D, 4 + 4 * kVertices},
        {"level.tile", "NMC", 1, 1, kVertices + 4 + 6 * 30},
        {"player_passmap.bin", "PLAYERPASSMAP", 3, 0x0BADF00D, 4 + 256},
    };
    for (const auto& expected : containers)
        EXPECT_EQ(expected.bytes, Chunk(expected.file, expected.type, expected.version, expected.chunk).size()) << expected.file;
    // Two bytes per sample on the 64 x 64 grid, 8192 bytes, without the far edge that the
    // per-vertex containers include.
    EXPECT_EQ(size_t(kN) * kN * 2, fs::file_size("data/maps/demo/heights.raw"));
    // Water has 4 x 4 = 16 cells a side at two bytes each, 512 bytes.
    EXPECT_EQ(size_t(16) * 16 * 2, fs::file_size("data/maps/demo/water.raw"));
    // One byte per navigation cell of 16 units.
    EXPECT_EQ(size_t(32) * 32, fs::file_size("data/maps/demo/passmap.raw"));

    Level level;
    CameraPose camera;
    ASSERT_TRUE(level.Load("data\\maps\\demo.ssl", camera, true));
    EXPECT_STREQ("data\\maps\\demo", level.m_path.c_str());
    EXPECT_EQ(kSize, level.m_levelSize);
    EXPECT_EQ(2, level.m_diffTexsNum);
    // 83 steps of 0.12, so the level is a whole number of the steps used by the 16-bit water map.
    EXPECT_FLOAT_EQ(9.96f, level.m_waterLevel);
    // 40 units in from the far edge of the 512-unit level.
    EXPECT_FLOAT_EQ(472.0f, level.m_maxSafeX);
    EXPECT_STREQ("player_passmap.bin", level.m_playerPassMap.c_str());
    EXPECT_STREQ("passmap.raw", level.m_passMap.c_str());
    EXPECT_EQ(16, level.m_passMapCellSize);
    EXPECT_GT(camera.WorldOrigin.y, 40.0f);

    for (const char* root : {"Beachsets", "World"}) {
        // The first letter of the root element picks the file, since the two names differ in case
        // and ending.
        const std::string path = std::string("data/maps/demo/") + (root[0] == 'B' ? "Beachsets.xml" : "world.xml");
        ref_ptr<tkx::cmn::XmlFile> document(tkx::cmn::ReadXmlFile(path.c_str(), nullptr));
        ASSERT_TRUE(document) << path;
        ref_ptr<tkx::cmn::XmlNode> node(document->CreateNode(0));
        EXPECT_TRUE(document->FirstChild(node.get(), root)) << path;
    }
}

// Follows the land types from the tile file to the catalogue and on to the textures, then checks
// detail and diffuse brightness together. The detail maximum has to be collected over the whole
// catalogue before the diffuse grid is judged against it.
TEST_F(LevelGeneratorTest, TileCatalogueNamesEveryLandTypeWithATextureThatReads)
{
    ASSERT_TRUE(generated);
    const std::vector<uint8_t> tiles = Chunk("level.tile", "NMC", 1, 1);
    ASSERT_EQ(kVertices + 4 + 6 * 30, tiles.size());
    // The count follows the vertex bytes, and each of those bytes is an index into the names
    // behind it, so it has to be below the count.
    const uint32_t count = ReadAt<uint32_t>(tiles.data(), kVertices);
    for (size_t i = 0; i < kVertices; ++i)
        ASSERT_LT(tiles[i], count) << i;

    ref_ptr<tkx::cmn::XmlFile> catalogue(tkx::cmn::ReadXmlFile("data/tiles/tileInfo.xml", nullptr));
    ASSERT_TRUE(catalogue);
    ref_ptr<tkx::cmn::XmlNode> root(catalogue->CreateNode(0)), list(catalogue->CreateNode(0)), type(catalogue->CreateNode(0)),
        tile(catalogue->CreateNode(0));
    // Two levels down, each lookup filling the cursor that the next one starts from; the && stops
    // at the first that fails.
    ASSERT_TRUE(catalogue->FirstChild(root.get(), "TileSetName") && root->FirstChild(list.get(), "LandTypes"));
    // The terrain doubles a land type's detail over the diffuse grid's colour: every detail
    // channel averages the middle grey, and the brightest detail over the brightest colour stays
    // below the top of the channel, so that no land type saturates.
    uint8_t brightestDetail = 0;
    std::vector<std::string> listed;
    for (bool found = list->FirstChild(type.get(), "type"); found; found = type->NextSibling(type.get(), "type")) {
        listed.push_back(type->GetAttribute("name"));
        ASSERT_TRUE(type->FirstChild(tile.get(), "tile"));
        const std::vector<uint8_t> image = ReadAll(std::string("data/tiles/") + tile->GetAttribute("file"));
        d3d9gl::DdsImage dds;
        ASSERT_TRUE(d3d9gl::ReadDds(image.data(), image.size(), 4096, dds)) << listed.back();
        EXPECT_EQ(128u, dds.width);
        // A full mip chain: 128 halves seven times to reach 1, which makes eight levels.
        EXPECT_EQ(8u, dds.levels);
        const size_t texels = size_t(dds.width) * dds.height;
        for (size_t channel = 0; channel < 3; ++channel) {
            double sum = 0.0;
            for (size_t i = 0; i < texels; ++i) {
                // Texels are four bytes apart; the loop takes the first three channels and leaves
                // the fourth, so alpha influences neither the average nor the maximum.
                sum += dds.Level(0, 0)[4 * i + channel];
                brightestDetail = std::max(brightestDetail, dds.Level(0, 0)[4 * i + channel]);
            }
            // 127.5 is the middle of 0 to 255. Doubled, an average detail leaves the diffuse
            // colour about as it was.
            EXPECT_NEAR(127.5, sum / double(texels), 1.5) << listed.back() << " channel " << channel;
        }
    }
    // The names sit in fixed slots of 30 bytes and are read up to their terminating zero. Each one
    // used by the level must be in the catalogue; the catalogue may list more.
    for (uint32_t i = 0; i < count; ++i)
        EXPECT_NE(listed.end(), std::find(listed.begin(), listed.end(),
                                          std::string(reinterpret_cast<const char*>(tiles.data() + kVertices + 4 + 30 * i))))
            << i;

    std::vector<std::string> grid = {"diff00", "diff01", "diff10", "diff11", "attensunrise00", "attenday00",
                                     "attensunset00", "attennight00"};
    for (const std::string& name : grid) {
        const std::vector<uint8_t> image = ReadAll("data/maps/demo/textures/" + name + ".dds");
        d3d9gl::DdsImage dds;
        ASSERT_TRUE(d3d9gl::ReadDds(image.data(), image.size(), 4096, dds)) << name;
        EXPECT_EQ(D3DFMT_A8R8G8B8, dds.format) << name;
        // Tells the four diffuse pieces from the four attenuation maps by the start of the name.
        // Only the diffuse ones go on to the brightness check.
        const bool diffuse = name.rfind("diff", 0) == 0;
        EXPECT_EQ(diffuse ? 128u : 64u, dds.width) << name;
        if (!diffuse)
            continue;
        uint8_t brightest = 0;
        for (size_t i = 0; i < size_t(dds.width) * dds.height; ++i)
            for (size_t channel = 0; channel < 3; ++channel)
                brightest = std::max(brightest, dds.Level(0, 0)[4 * i + channel]);
        // The doubled product 2 x (c / 255) x (d / 255) stays below 1 exactly when 2 x c x d is
        // below 255 x 255 = 65025. With a brightest detail of 160, a colour of 203 passes with
        // 64960 and 204 fails with 65280.
        EXPECT_LT(2 * int(brightest) * int(brightestDetail), 255 * 255) << name;
    }
}

// Compares stored data with what the loaded terrain holds or computes: normals, tiles, shore
// lines. These have to agree, so a change to the engine's computation must be matched in the
// generator.
TEST_F(LevelGeneratorTest, DemoLevelLoadsWithTheFilesHoldingWhatTheEngineComputes)
{
    ASSERT_TRUE(generated);
    // The capture has to exist before the load, or the lines it is meant to collect are missed.
    test::LogCapture log;
    ASSERT_TRUE(world->Load("data\\maps\\demo.ssl", camera, true));
    // A successful load is not enough: a logged line that contains one of these texts also fails
    // the test, because the level should load from its own files without complaint.
    for (const std::string& line : log.texts())
        for (const char* fallback : {"Error: Couldn't load normal map", "Error: Normal map", "Error: Wrong normal map",
                                     "Tiles: ", "Couldn't load shore line", "TileSet: cannot",
                                     "Cannot open watermap", "Error:No Beachset.xml file", "Couldn't load player pass map",
                                     "Cannot read heightfield"})
            EXPECT_EQ(std::string::npos, line.find(fallback)) << line;
    EXPECT_NEAR(9.96f, world->GetLevel().m_waterLevel, 1e-6f);
    EXPECT_EQ(2u, Terrain().GetBeachWaves().size());

    const std::vector<uint8_t> normals = Chunk("NormalMap.bin", "RIV", 1, 0x0BADF00D);
    ASSERT_EQ(4 + 4 * kVertices, normals.size());
    // The leading number is the size of the data behind it in bytes, 16900, not the number of
    // normals.
    EXPECT_EQ(int32_t(4 * kVertices), ReadAt<int32_t>(normals.data(), 0));
    for (size_t i = 0; i < kVertices; ++i) {
        const CVector& computed = Terrain().GetNormals()[i];
        // Only x and y are stored, as two 16-bit numbers scaled by 32767. The tolerance is half a
        // step, so a value rounded to the nearest step passes and one that is a whole step off
        // does not.
        EXPECT_NEAR(computed.x, ReadAt<int16_t>(normals.data(), 4 + 4 * i) / 32767.0f, 0.5f / 32767.0f) << i;
        EXPECT_NEAR(computed.y, ReadAt<int16_t>(normals.data(), 6 + 4 * i) / 32767.0f, 0.5f / 32767.0f) << i;
    }

    // Every land type of the tiles file found its catalogue entry and its texture.
    const std::vector<uint8_t> tiles = Chunk("level.tile", "NMC", 1, 1);
    ASSERT_EQ(kVertices, Terrain().GetTileMap().size());
    // The chunk is longer than the tile map, as the count and the names follow, so only its first
    // 4225 bytes are compared.
    EXPECT_TRUE(std::equal(Terrain().GetTileMap().begin(), Terrain().GetTileMap().end(), tiles.begin()));
    ASSERT_EQ(6u, Terrain().GetDetailTextures().size());
    for (const DetailTexture& type : Terrain().GetDetailTextures()) {
        // A texture index below 0 would mean that the type has no texture.
        EXPECT_GE(type.texture, 0) << type.name.c_str();
        EXPECT_STREQ((std::string(type.name.c_str()) + ".dds").c_str(), type.file.c_str());
    }

    const TerrainGrid grid{Terrain().GetHeights().data(), Terrain().GetSize()};
    // The lines are traced afresh from the loaded heights and water map, with the engine's own
    // function, and serve as the expected result.
    const tkx::Vector<ShorePolyline> traced =
        TraceShoreLines(grid, ShoreWater{Terrain().GetWaterMap().data(), Terrain().GetCollisionGridSize()});
    const std::vector<std::vector<CVector>> stored = ShoreLinesOfTheFile();
    ASSERT_FALSE(stored.empty());
    ASSERT_EQ(traced.size(), stored.size());
    for (size_t line = 0; line < stored.size(); ++line) {
        ASSERT_EQ(traced[line].size(), stored[line].size()) << line;
        for (size_t point = 0; point < stored[line].size(); ++point) {
            // Exact equality on purpose: both sides are floats of the same tracing, and the file
            // keeps them in binary, so no rounding comes between.
            EXPECT_EQ(traced[line][point].x, stored[line][point].x);
            EXPECT_EQ(traced[line][point].y, stored[line][point].y);
            EXPECT_EQ(traced[line][point].z, stored[line][point].z);
        }
    }

    // A wall of four blocked cells and the fourteen border cells around it.
    const std::vector<uint8_t> passMap = Chunk("player_passmap.bin", "PLAYERPASSMAP", 3, 0x0BADF00D);
    ASSERT_EQ(4u + 256u, passMap.size());
    EXPECT_EQ(32u, ReadAt<uint32_t>(passMap.data(), 0));
    int blocked = 0, border = 0;
    // Four cells share a byte, lowest bits first: cell 5 is in byte 4 + 1 after the side, shifted
    // right by 2.
    for (uint32_t k = 0; k < 32 * 32; ++k) {
        const int value = (passMap[4 + k / 4] >> (2 * (k % 4))) & 3;
        blocked += value == 1;
        border += value == 2;
    }
    EXPECT_EQ(4, blocked);
    // A straight wall of four cells with a border one cell wide covers 6 x 3 = 18 cells; without
    // the wall itself 14 remain.
    EXPECT_EQ(14, border);
}

// Loads the world as well as the camera path, because the path's height can only be judged against
// the terrain under it.
TEST_F(LevelGeneratorTest, IntroPathFliesOverTheLakeWellAboveTheGround)
{
    ASSERT_TRUE(generated);
    ASSERT_TRUE(world->Load("data\\maps\\demo.ssl", camera, true));
    Cinematic cinematic;
    // The folder comes first, since the file is then given by its bare name.
    cinematic.SetFolder(world->GetLevel().m_path);
    ASSERT_TRUE(cinematic.LoadFromFile("camera_paths.xml"));
    const CameraPath& intro = cinematic.FindPath("intro");
    ASSERT_EQ(6, intro.GetStoredCount());
    EXPECT_FLOAT_EQ(7.0f, intro.m_fullTime);
    EXPECT_GT(intro.m_fullLength, 200.0f);
    // A quarter is exact in binary, so the steps add up without error and the last of the 29
    // samples falls on 7.0 itself, the end of the path.
    for (float t = 0.0f; t <= 7.0f; t += 0.25f) {
        CVector position;
        Quaternion rotation;
        float zoom = 0.0f;
        ASSERT_TRUE(intro.Evaluate(t, position, rotation, zoom));
        EXPECT_GT(position.y, Terrain().GetHeight(position.x, position.z) + 10.0f) << t;
        // The middle of the flight is over the lake.
        if (t >= 3.0f && t <= 5.0f)
            EXPECT_LT(Terrain().GetHeight(position.x, position.z), world->GetLevel().m_waterLevel) << t;
        // The small allowance is for rounding in the interpolation.
        EXPECT_GE(zoom, 0.5f - 1e-3f) << t;
    }
}

// Checks the grass file against the loaded terrain, instance by instance.
TEST_F(LevelGeneratorTest, GrassStandsOnTheTerrainOnDryGroundInItsOwnTiles)
{
    ASSERT_TRUE(generated);
    GrassFileContents grass;
    ASSERT_EQ(GrassFileStatus::Read, ReadGrassFile("data/maps/demo/grass.xml", grass));
    ASSERT_EQ(1u, grass.models.size());
    EXPECT_STREQ("data/models/grass/tuft.sam", grass.models[0].c_str());
    // Hides the fixture's camera of the same name; the world is loaded with this local one.
    CameraParams camera;
    ASSERT_TRUE(world->Load("data\\maps\\demo.ssl", camera, true));
    size_t instances = 0;
    for (const GrassFileTile& tile : grass.tiles) {
        ASSERT_EQ(1u, tile.groups.size());
        EXPECT_EQ(0u, tile.groups[0].model);
        for (const GrassFileInstance& i : tile.groups[0].instances) {
            // The slot numbers 32-unit tiles with 256 to a row: an instance at x 70, z 40 is in
            // tile (2, 1) and must be stored under 2 + 256 = 258.
            EXPECT_EQ(tile.slot, uint32_t(int(i.x / 32.0f) + 256 * int(i.z / 32.0f)));
            // Compared exactly, so the height written as text must read back as the very float
            // that the terrain returns.
            EXPECT_EQ(Terrain().GetHeight(i.x, i.z), i.y);
            EXPECT_FALSE(Terrain().IsWaterCellWet(int(i.x / 32.0f), int(i.z / 32.0f)));
            // Sine and cosine of one angle, so their squares add up to 1; anything else would
            // scale the tuft as well as turn it.
            EXPECT_NEAR(1.0f, i.sinYaw * i.sinYaw + i.cosYaw * i.cosYaw, 1e-5f);
            ++instances;
        }
    }
    // Also keeps the test from passing on a file without instances, where the loops above check
    // nothing.
    EXPECT_GT(instances, 500u) << "meadows cover much of the valley";
}

// The flat level: 1024 units a side at height 0, all of it flat soil, a pool of two water cells, a
// road strip, a pass-map wall with its soft border and a soft zone, one static box in the world
// and a live world of its own.
TEST_F(FlatLevelTest, EvenGroundOfOneSoilWithARoadAPoolABoxAndAWall)
{
    ASSERT_TRUE(generated);
    ASSERT_TRUE(world->Load("data\\maps\\flat_test.ssl", camera, true));
    EXPECT_EQ(8, world->GetLevel().m_levelSize);
    // 16 samples per unit of level size: 16 x 8 = 128.
    EXPECT_EQ(128, Terrain().GetSize());
    for (const float height : Terrain().GetHeights())
        ASSERT_EQ(0.0f, height);
    const auto& waterMap = Terrain().GetWaterMap();
    // Exactly two cells hold 5, and the next check requires the others to be 0. Five steps of 0.12
    // put the surface at 0.6, just above the ground.
    EXPECT_EQ(2, std::count(waterMap.begin(), waterMap.end(), int16_t(5)));
    EXPECT_EQ(waterMap.size() - 2, size_t(std::count(waterMap.begin(), waterMap.end(), int16_t(0))));
    EXPECT_FLOAT_EQ(5 * 0.12f, world->GetLevel().m_waterLevel) << "the pool's surface";
    const std::vector<uint8_t> tiles = Chunk("level.tile", "NMC", 1, 1);
    // One more than the 128 samples on each side, for the far edge.
    const size_t vertices = 129 * 129;
    ASSERT_EQ(vertices + 4 + 6 * 30, tiles.size());
    // Compares with the first tile instead of a fixed number, so the order of the land types may
    // change. The name behind that index is checked next.
    for (size_t i = 0; i < vertices; ++i)
        ASSERT_EQ(tiles[0], tiles[i]) << i;
    EXPECT_STREQ("flat_soil", reinterpret_cast<const char*>(tiles.data() + vertices + 4 + 30 * tiles[0]));

    // After the side, two bits a cell.
    const std::vector<uint8_t> passMap = Chunk("player_passmap.bin", "PLAYERPASSMAP", 3, 0x0BADF00D);
    int blocked = 0, soft = 0;
    for (size_t byte = 4; byte < passMap.size(); ++byte)
        for (int cell = 0; cell < 4; ++cell) {
            // The same two-bit layout as in the demo level, read byte by byte: 1 is a blocked
            // cell, 2 a soft one.
            const int value = (passMap[byte] >> (2 * cell)) & 3;
            blocked += value == 1 ? 1 : 0;
            soft += value == 2 ? 1 : 0;
        }
    EXPECT_EQ(4, blocked);
    // The wall's border is 18 - 4 = 14 cells and the zone 4 x 2 = 8, which makes 22. The two must
    // not overlap, or the count would come out lower.
    EXPECT_EQ(3 * 6 - 4 + 4 * 2, soft) << "the wall's border and the soft zone";
    const std::vector<uint8_t> navigation = ReadAll(level + "passmap.raw");
    ASSERT_EQ(size_t(64) * 64, navigation.size());
    // Of 64 x 64 = 4096 cells, 58 x 58 = 3364 stay open and 732 are blocked. The pass-map wall
    // does not appear in this grid, unlike in the demo level, where the edge check allows for it.
    EXPECT_EQ(64 * 64 - 58 * 58, std::count(navigation.begin(), navigation.end(), 255)) << "the band beyond the walls only";

    ref_ptr<tkx::cmn::XmlFile> document(tkx::cmn::ReadXmlFile((level + "world.xml").c_str(), nullptr));
    ASSERT_TRUE(document);
    ref_ptr<tkx::cmn::XmlNode> root(document->CreateNode(0)), node(document->CreateNode(0));
    ASSERT_TRUE(document->FirstChild(root.get(), "World"));
    ASSERT_TRUE(root->FirstChild(node.get(), "Node"));
    EXPECT_STREQ("demo_crate", node->GetAttribute("id"));
    EXPECT_STREQ("4 2 1", node->GetAttribute("scale"));
    // No further sibling, so the crate is the only node in the world file.
    EXPECT_FALSE(node->NextSibling(node.get(), "Node"));
    EXPECT_TRUE(fs::exists(level + "DynamicScene.xml"));
    ref_ptr<tkx::cmn::XmlFile> roads(tkx::cmn::ReadXmlFile((level + "roadMap.xml").c_str(), nullptr));
    ASSERT_TRUE(roads);
    ref_ptr<tkx::cmn::XmlNode> roadRoot(roads->CreateNode(0)), roadNode(roads->CreateNode(0));
    ASSERT_TRUE(roads->FirstChild(roadRoot.get(), "Roads"));
    EXPECT_TRUE(roadRoot->FirstChild(roadNode.get(), "RoadNode"));
}

// The demo level: 512 units a side and 32 x 32 navigation cells.
TEST_F(LevelGeneratorTest, TheFogTheWallsAndTheNavigationGridMarkOneEdgeWellAwayFromTheStart)
{
    ASSERT_TRUE(generated);
    ASSERT_TRUE(world->Load("data\\maps\\demo.ssl", camera, true));
    ExpectOneEdge(world->GetLevel(), level);
}

// The same edge rules on a level twice as wide, 1024 units and 64 x 64 cells, which shows that
// they follow from the level's fields and not from one size.
TEST_F(ArenaLevelTest, TheFogTheWallsAndTheNavigationGridMarkOneEdgeWellAwayFromTheStart)
{
    ASSERT_TRUE(generated);
    ASSERT_TRUE(world->Load("data\\maps\\arena.ssl", camera, true));
    ExpectOneEdge(world->GetLevel(), level);
}

// The road runs from the fog beyond one wall to the fog beyond the other, never past the map.
TEST_F(LevelGeneratorTest, TheRoadEndsOutInTheFogBeyondTheWalls)
{
    ASSERT_TRUE(generated);
    ASSERT_TRUE(world->Load("data\\maps\\demo.ssl", camera, true));
    const Level& described = world->GetLevel();
    const std::vector<CVector> nodes = RoadNodes(level);
    // Asserted before front() and back() are used, which need a list that is not empty.
    ASSERT_GE(nodes.size(), 2u);
    const float side = float(described.m_levelSize) * 128.0f;
    // The nodes are stored from low x to high x, so the first must lie before the near wall and
    // the last behind the far one.
    EXPECT_LT(nodes.front().x, described.m_minSafeX);
    EXPECT_GT(nodes.back().x, described.m_maxSafeX);
    for (size_t i = 1; i < nodes.size(); ++i) {
        // Strictly rising x rules out doubled nodes and turns back; the next check keeps
        // neighbours at most 40 units apart, so the road has no long gaps.
        EXPECT_GT(nodes[i].x, nodes[i - 1].x) << i;
        EXPECT_LE(nodes[i].x - nodes[i - 1].x, 40.0f) << i;
    }
    // Together with the rising order, these two bounds keep each node inside the map along x.
    EXPECT_GT(nodes.front().x, 0.0f);
    EXPECT_LT(nodes.back().x, side);
}
