/*
 * Checks that normal maps survive being written and read, and that the landscape uses them. A file
 * keeps two 16-bit components per normal behind a 4-byte field, and reading computes the third
 * from those two. Some tests call WriteNormalMapFile and ReadNormalMapFile directly; others put
 * NormalMap.bin into the environment's folder before LoadFixture, so that the level load picks it
 * up. Captured log lines tell a refused file from an accepted one where the normals alone could
 * not.
 */
#include "Core/file/ChunkFile.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/landscape/NormalMapFile.h"
#include "support/ChunkContainer.h"
#include "support/LogCapture.h"
#include "support/world/WorldTest.h"

#include <cmath>
#include <cstring>

namespace normalmapfiletest {

using Spec = test::LevelFixtureSpec;
// The vertex count of the default fixture landscape, 289; a map has to hold one record for each of
// them.
constexpr size_t kMapVertices = 17 * 17;

// The data chunk: the byte-count field, then the records.
std::vector<uint8_t> Records(size_t count, int16_t x, int16_t z, int32_t byteCount)
{
    std::vector<uint8_t> body;
    // The field is passed in rather than derived from count, so that a test can make the two
    // disagree.
    test::AppendBytes(body, byteCount);
    for (size_t i = 0; i < count; ++i) {
        test::AppendBytes(body, x);
        test::AppendBytes(body, z);
    }
    return body;
}

class NormalMapFileTest : public test::WorldTest {
protected:
    // The fixture level has no water textures, whose loading the device logs as errors.
    static void ExpectNoNormalMapError(const test::LogCapture& log)
    {
        for (const char* error : {"Error: Couldn't load normal map", "Error: Wrong normal map", "Error: Normal map"})
            EXPECT_EQ(-1, IndexOf(log.texts(), error)) << error;
    }
    // The path is the one the level load reads, so a file written here before LoadFixture becomes
    // the landscape's normal map. Each call replaces the file of the one before.
    std::string Write(const char* type, uint32_t version, const std::vector<uint8_t>& body, uint32_t chunk = kNormalMapChunk)
    {
        const std::string path = environment.Files() / "NormalMap.bin";
        EXPECT_TRUE(test::WriteChunkContainer(path, type, version, chunk, body));
        return path;
    }
};

}  // namespace normalmapfiletest

using namespace normalmapfiletest;

TEST_F(NormalMapFileTest, ComponentsRoundToSixteenBitsAndTheUpComponentIsRebuilt)
{
    const std::string path = environment.Files() / "normals.bin";
    const std::vector<CVector> written = {CVector(0.6f, 0.0f, 0.8f), CVector(-1.0f, 0.0f, 0.0f),
                                          CVector(0.7071068f, 0.7071068f, 0.0f), CVector(0.0f, 0.0f, 1.0f)};
    ASSERT_TRUE(WriteNormalMapFile(path.c_str(), written.data(), written.size()));
    tkx::ChunkFile file;
    ASSERT_EQ(tkx::ChunkFile::RESULT_OK, file.Open(path.c_str(), tkx::ChunkFile::MODE_READ_2));
    tkx::ChunkFile::ChunkInfo chunk{};
    ASSERT_EQ(tkx::ChunkFile::RESULT_OK, file.GetChunkInfo(kNormalMapChunk, chunk));
    const std::vector<uint8_t> body(chunk.body, chunk.body + chunk.size);
    // Records with a count of 0 yields just the 4-byte field, here 16: four normals of 4 bytes
    // each.
    EXPECT_EQ(Records(0, 0, 0, 16), std::vector<uint8_t>(body.begin(), body.begin() + 4));
    int16_t first[2];
    std::memcpy(first, body.data() + 4, sizeof first);
    // 0.6 x 32767 is 19660.2, stored as 19660. The second value is the y component; z, 0.8, is not
    // in the record.
    EXPECT_EQ(19660, first[0]);
    EXPECT_EQ(0, first[1]);
    file.Close();

    std::vector<CVector> read(written.size());
    ASSERT_TRUE(ReadNormalMapFile(path.c_str(), read.data(), read.size()));
    // 19660 / 32767 is 0.599994, and the root of 1 - 0.599994 squared is 0.800005. The tolerance
    // is finer than the 0.000006 lost in storing, so an unrounded 0.6 would fail here.
    EXPECT_NEAR(0.599994f, read[0].x, 1e-6f);
    EXPECT_FLOAT_EQ(0.0f, read[0].y);
    EXPECT_NEAR(0.800005f, read[0].z, 1e-6f);
    EXPECT_FLOAT_EQ(-1.0f, read[1].x);
    // 23170 / 32767 twice squares to a little more than 1: the up component is 0, not NaN.
    EXPECT_FLOAT_EQ(0.0f, read[2].z);
    EXPECT_FLOAT_EQ(1.0f, read[3].z);
}

TEST_F(NormalMapFileTest, RefusedFilesSayWhyAndLeaveTheNormals)
{
    // Each case departs from a loadable file in a single respect. An empty message means that only
    // the number of log lines is checked, not their text.
    const struct {
        const char* what;
        const char* type;
        uint32_t version;
        std::vector<uint8_t> body;
        uint32_t chunk;
        std::string message;
    } cases[] = {
        {"a longer type", "RIVX", 1, Records(kMapVertices, 1, 1, 0), kNormalMapChunk,
         "Error: Wrong normal map file format: 'RIVX'"},
        {"another version", "RIV", 2, Records(kMapVertices, 1, 1, 0), kNormalMapChunk,
         "Error: Wrong normal map format version: 2"},
        {"another chunk", "RIV", 1, Records(kMapVertices, 1, 1, 0), 7, ""},
        {"a smaller landscape's records", "RIV", 1, Records(kMapVertices - 1, 1, 1, 0), kNormalMapChunk, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Write(c.type, c.version, c.body, c.chunk);
        // No component of a unit normal can be 9, so even one record copied before the refusal
        // would show up.
        std::vector<CVector> normals(kMapVertices, CVector(9.0f, 9.0f, 9.0f));
        test::LogCapture log;
        EXPECT_FALSE(ReadNormalMapFile(path.c_str(), normals.data(), normals.size()));
        ASSERT_EQ(1u, log.texts().size());
        if (!c.message.empty()) {
            EXPECT_EQ(c.message, log.texts()[0]);
        }
        for (const CVector& normal : normals)
            ASSERT_FLOAT_EQ(9.0f, normal.x);
    }
    test::LogCapture log;
    CVector normal;
    EXPECT_FALSE(ReadNormalMapFile((environment.Files() / "absent.bin").c_str(), &normal, 1));
    EXPECT_TRUE(Contains(log.texts(), "Error: Couldn't load normal map from file '" + environment.Files() / "absent.bin" + "'"));
}

TEST_F(NormalMapFileTest, LoadTakesTheFileAndIgnoresItsByteCount)
{
    // A tilted normal everywhere on flat ground: what the landscape holds came from the file.
    Write("RIV", 1, Records(kMapVertices, 19660, 0, 0));
    test::LogCapture log;
    // The file has to be in place before this call, because the normals are taken while the level
    // loads.
    ASSERT_TRUE(LoadFixture(Spec()));
    ASSERT_EQ(kMapVertices, Terrain().GetNormals().size());
    for (const CVector& normal : Terrain().GetNormals()) {
        ASSERT_NEAR(0.599994f, normal.x, 1e-6f);
        ASSERT_NEAR(0.800005f, normal.z, 1e-6f);
    }
    ExpectNoNormalMapError(log);
}

TEST_F(NormalMapFileTest, RefusedFileFallsBackToComputedNormalsAndSavedFlatGroundReadsUp)
{
    // Only 144 of the 289 records are there, while the byte count claims the full 1156 bytes. The
    // refusal therefore has to come from the size of the data itself.
    Write("RIV", 1, Records(kMapVertices / 2, 19660, 0, int32_t(4 * kMapVertices)));
    ASSERT_TRUE(LoadFixture(Spec()));
    // The records in the refused file would have given z = 0.8; a z of 1 is what flat ground
    // computes to.
    for (const CVector& normal : Terrain().GetNormals())
        ASSERT_FLOAT_EQ(1.0f, normal.z);

    // The save replaces the refused file under the name that the next load reads.
    ASSERT_TRUE(Terrain().SaveNormalMap((environment.Files() / "NormalMap.bin").c_str()));
    world->Unload();
    test::LogCapture log;
    ASSERT_TRUE(LoadFixture(Spec()));
    // Normals computed for flat ground would equal the saved ones, so the values checked below
    // cannot show that the file was accepted. The absence of an error does.
    ExpectNoNormalMapError(log);
    for (const CVector& normal : Terrain().GetNormals()) {
        ASSERT_FLOAT_EQ(0.0f, normal.x);
        ASSERT_FLOAT_EQ(0.0f, normal.y);
        ASSERT_FLOAT_EQ(1.0f, normal.z);
    }
    EXPECT_FALSE(Terrain().SaveNormalMap((environment.Files() / "no/such/folder/NormalMap.bin").c_str()));
}
