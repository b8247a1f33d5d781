// AnimatedModel::LoadGAM on broken files: missing chunks, every truncation, indices outside
// their tables, configuration groups that can't be used and a configuration count that does
// not match the groups. The files are the small draft model (every chunk) written by SaveGAM
// and changed chunk by chunk.
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "Engine/skelModel/GamFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace gammodelreadertest {

using namespace gamfixture;

// In the small model's file: mesh 0 is rigid (node 1, three XYZNT1 vertices of 32 bytes, two
// vertex blocks, one triangle), mesh 1 skinned; the animation has one reparent.
constexpr size_t kMeshHeader = 72;
// 72 + 2 * 96 = 264: the header, then two blocks of three 32-byte vertices.
constexpr size_t kMesh0Indices = kMeshHeader + 2 * 96;
// The triangle's three 16-bit indices end at 270, mesh 1's header at 342 and its 96 bytes of
// vertices at 438, where the weights begin. A change to the small model's meshes moves this
// offset.
constexpr size_t kMesh1Weights = kMesh0Indices + 6 + kMeshHeader + 96;
// The animation's header takes 39 bytes and the one reparent 8, so the first key is at 47. It
// holds only with the reparent that SetUp adds.
constexpr size_t kFirstKey = 39 + 8;
// Chunk 240: the group count, the header of group "Main", its two meshes, one variant of two.
constexpr size_t kGroupMeshes = 4 + 32;
// 36 + 8 = 44, past two 4-byte mesh indices.
constexpr size_t kVariantCount = kGroupMeshes + 8;
// 44 + 8 = 52: the variant count comes first, then the variant's own count of positions, then the
// positions.
constexpr size_t kVariantPositions = kVariantCount + 8;

// Each test copies the intact m_file, breaks the copy and loads it through LoadChanged, so one
// broken case can't leak into the next.
class GamReader : public GamTest {
protected:
    void SetUp() override
    {
        GamTest::SetUp();
        dw::Model model = SmallModel();
        // The small model needs a reparent for the tests to break, and the byte offsets above
        // count on exactly one.
        model.animations[0].reparents.push_back({0, 1, 0});
        ASSERT_TRUE(m_file.Read(SaveAsGam(model)));
        m_path = m_folder / "changed.gam";
    }
    // The changed file read into a fresh model, and the lines the read logged.
    bool LoadChanged(const ChunkSet& file, std::vector<std::string>& lines)
    {
        // A chunk erased from the set is left out of the file, while one cut to length 0 is
        // written without data. The reader therefore meets a missing chunk and an empty one as two
        // different cases.
        EXPECT_TRUE(file.Write(m_path));
        // Starts after the write, so only lines logged by the read are returned.
        test::LogCapture log;
        bool loaded = false;
        // Held by the fixture so that tests can inspect the model after a load that succeeded. The
        // next call replaces it.
        m_loaded = LoadGam(m_path, true, &loaded);
        lines = log.texts();
        return loaded;
    }
    std::string Line(const std::string& text) const { return "AnimatedModel::LoadGAM -- " + text; }

    ChunkSet m_file;
    std::string m_path;
    std::unique_ptr<tkx::AnimatedModel> m_loaded;
};

TEST_F(GamReader, MissingRequiredChunkIsRefused)
{
    for (const uint32_t id : {1u, 2u, 4u, 8u, 15u}) {
        ChunkSet file = m_file;
        file.chunks.erase(id);
        std::vector<std::string> lines;
        EXPECT_FALSE(LoadChanged(file, lines)) << id;
        EXPECT_EQ(std::vector<std::string>{Line("missing chunk " + std::to_string(id) + " in " + m_path)}, lines);
    }
}

TEST_F(GamReader, EveryTruncationIsRefusedWithOneLine)
{
    for (const auto& [id, body] : m_file.chunks) {
        // Runs from 0 to one byte short of the full body, for every chunk in the file. A chunk
        // that is present has to be complete, even one whose absence the previous test does not
        // check. Exactly one line means that the read stops at the first fault.
        for (size_t length = 0; length < body.size(); ++length) {
            ChunkSet file = m_file;
            file.chunks[id].resize(length);
            std::vector<std::string> lines;
            EXPECT_FALSE(LoadChanged(file, lines)) << "chunk " << id << " cut to " << length;
            EXPECT_EQ(1u, lines.size()) << "chunk " << id << " cut to " << length;
        }
    }
}

TEST_F(GamReader, IndicesOutsideTheirTablesAreRefused)
{
    const struct {
        const char* what;
        uint32_t chunk;
        // Byte position inside the chunk's body. Node records are 136 bytes with the parent after
        // a 40-byte name, so 136 + 40 is the parent of node 1 and 40 that of node 0. Setting the
        // latter to 1 closes a loop, as node 1 already hangs on node 0.
        size_t offset;
        int32_t value;
        // Width of the field, 2 or 4. Writing four bytes into a 16-bit field would also change its
        // neighbour, and the reader might then refuse the file for another reason than the one
        // under test.
        int bytes;
        // The expected text, with @ where the path goes, as the path is known only at run time.
        // Each text needs its @: without one, the replace below would throw.
        std::string line;
    } cases[] = {
        {"negative node count", 1, 10, -1, 2, "the header of @ has negative counts"},
        {"mesh count past the chunk", 1, 0, 30000, 2, "chunk 4 of @ is shorter than its counts"},
        {"parent out of range", 2, 136 + 40, 5, 4, "node 1 of @ has the parent 5, which does not exist"},
        {"parent loop", 2, 40, 1, 4, "node 0 of @ is its own ancestor"},
        {"unknown mesh kind", 4, 40, 3, 4, "mesh 0 of @ has the unknown kind 3"},
        {"mesh node out of range", 4, 44, 9, 4, "mesh 0 of @ hangs on node 9, which does not exist"},
        {"stride of another format", 4, 56, 36, 4, "mesh 0 of @ has the vertex format 7 with 36 bytes a vertex"},
        {"unknown vertex format", 4, 60, 99, 4, "mesh 0 of @ has the vertex format 99 with 32 bytes a vertex"},
        {"triangle past the vertices", 4, kMesh0Indices, 3, 2, "mesh 0 of @ has a triangle past its 3 vertices"},
        {"five influences", 4, kMesh1Weights, 5, 2, "a vertex of mesh 1 of @ has 5 influences"},
        {"key node out of range", 8, kFirstKey, 7, 2, "a key of animation 0 of @ names node 7, which does not exist"},
        {"negative frame count", 8, 25, -2, 2, "animation 0 of @ has negative counts"},
        {"negative binding count", 15, 4 + 68, -1, 4, "chunk 15 of @ is shorter than its counts"},
        {"collision vertex out of range", 16, 8 + 36, 3, 2, "a collision triangle of @ names vertex 3 of 3"},
        {"node shape node out of range", 64, 4 + 48, 4, 4, "a node shape of @ names node 4, which does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ChunkSet file = m_file;
        if (c.bytes == 2)
            file.Put<int16_t>(c.chunk, c.offset, int16_t(c.value));
        else
            file.Put<int32_t>(c.chunk, c.offset, c.value);
        std::string line = c.line;
        line.replace(line.find('@'), 1, m_path);
        std::vector<std::string> lines;
        EXPECT_FALSE(LoadChanged(file, lines));
        EXPECT_EQ(std::vector<std::string>{Line(line)}, lines);
    }
}

TEST_F(GamReader, BadReparentIsDroppedAndTheLoadGoesOn)
{
    ChunkSet file = m_file;
    // Byte 43 lies inside the reparent that follows the 39-byte header, and 9 is past the last
    // node. Unlike a bad key, this costs only the entry: the list held one and ends up empty.
    file.Put<int16_t>(8, 39 + 4, 9);
    std::vector<std::string> lines;
    ASSERT_TRUE(LoadChanged(file, lines));
    EXPECT_EQ(std::vector<std::string>{Line("reparent 0 of animation 0 of " + m_path +
                                            " names a node that does not exist; dropped")},
              lines);
    EXPECT_TRUE(m_loaded->m_Animations[0].reparents.empty());
}

TEST_F(GamReader, AnimationWithoutKeyTracksIsLoggedAndKeepsTheBindPose)
{
    ChunkSet file = m_file;
    // Sets the count of key tracks to 0 and leaves the key bytes where they are, so the chunk is
    // longer than its counts ask for and still loads.
    file.Put<int16_t>(8, 33, 0);
    // Read from the file so that the expected line follows the small model if its animation
    // changes length.
    const int frames = file.Get<int16_t>(8, 25);
    std::vector<std::string> lines;
    ASSERT_TRUE(LoadChanged(file, lines));
    EXPECT_EQ(std::vector<std::string>{Line("animation 0 of " + m_path + " has " + std::to_string(frames) +
                                            " frames and no key tracks; it keeps the bind pose")},
              lines);
    tkx::AnimatedModelInstance instance;
    // The instance works on the model that m_loaded owns. As a local it is gone before the fixture
    // lets go of that model.
    instance.SetModel(m_loaded.get());
    ASSERT_TRUE(instance.SetAnimation(0));
    instance.Update(5);
    EXPECT_TRUE(m_loaded->Animate(instance, false, nullptr));
    for (int node = 0; node < int(m_loaded->m_Nodes.size()); ++node) {
        CMatrix rest;
        // The expected pose comes from the model's rest matrices, multiplied up to the root, and
        // is compared with the animated transform of each node.
        m_loaded->GetNodeMatrix(rest, node);
        const CMatrix& posed = instance.GetNodeTransform(node);
        for (int k = 0; k < 16; ++k)
            EXPECT_NEAR(rest.Data()[k], posed.Data()[k], 1e-5f) << node << " " << k;
    }
}

TEST_F(GamReader, UnusableGroupIsDroppedAndTheLoadGoesOn)
{
    // The model has meshes 0 and 1 and the group two positions, 0 and 1, so a 2 is the first value
    // outside either. The + 4 offsets change the second entry of a list, which shows that the
    // check goes past the first.
    const struct {
        const char* what;
        size_t offset;
        int32_t value;
        std::string line;
    } cases[] = {
        {"mesh past the model's", kGroupMeshes + 4, 2, "configuration group 0 of @ names a mesh that does not exist; dropped"},
        {"negative mesh", kGroupMeshes, -1, "configuration group 0 of @ names a mesh that does not exist; dropped"},
        {"position past the group's", kVariantPositions + 4, 2,
         "variant 0 of configuration group 0 of @ names a position outside the group; dropped"},
        {"more variants than a choice holds", kVariantCount, 257, "configuration group 0 of @ has 257 variants; dropped"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ChunkSet file = m_file;
        file.Put<int32_t>(240, c.offset, c.value);
        // The chunk has to be long enough for its count, or it would be refused as too short
        // instead. Each zero appended reads as a variant without positions: 1 + 256 = 257.
        if (c.value == 257)
            file.chunks[240].append(256 * sizeof(int32_t), '\0');
        std::string line = c.line;
        line.replace(line.find('@'), 1, m_path);
        std::vector<std::string> lines;
        ASSERT_TRUE(LoadChanged(file, lines));
        EXPECT_EQ(std::vector<std::string>{Line(line)}, lines);
        EXPECT_TRUE(m_loaded->m_ConfigurationGroups.empty());
        // With its only group dropped, the model still counts one configuration, never 0.
        EXPECT_EQ(1, m_loaded->m_ConfigurationCount);
    }
}

// The small model's one group has one variant: a stored count of 5 would let a choice pass it.
TEST_F(GamReader, ConfigurationCountComesFromTheVariants)
{
    ChunkSet file = m_file;
    // Changes the stored count alone. The groups still make 1, and that value wins in both the
    // field and the accessor; the mismatch is logged but does not fail the load.
    file.Put<int32_t>(1, 12, 5);
    std::vector<std::string> lines;
    ASSERT_TRUE(LoadChanged(file, lines));
    EXPECT_EQ(std::vector<std::string>{Line(m_path + " counts 5 configurations, its groups make 1")}, lines);
    EXPECT_EQ(1, m_loaded->m_ConfigurationCount);
    EXPECT_EQ(1u, m_loaded->ConfigurationCount());
}

TEST_F(GamReader, NameFieldWithoutTerminatorEndsInsideItsField)
{
    ChunkSet file = m_file;
    // Each replacement is as long as the field it fills, so no later offset moves, and none leaves
    // room for a terminating zero. The reader gives up the last character: 40 bytes give a name of
    // 39, 25 give 24 and 20 give 19.
    file.chunks[2].replace(0, 40, std::string(40, 'x'));
    file.chunks[4].replace(0, 40, std::string(40, 'y'));
    file.chunks[8].replace(0, 25, std::string(25, 'z'));
    file.chunks[240].replace(4, 20, std::string(20, 'w'));
    std::vector<std::string> lines;
    ASSERT_TRUE(LoadChanged(file, lines));
    EXPECT_EQ(std::string(39, 'x'), tkx::FixedName(m_loaded->m_Nodes[0].name));
    EXPECT_EQ(std::string(39, 'y'), tkx::FixedName(m_loaded->m_Meshes[0].name));
    EXPECT_EQ(std::string(24, 'z'), tkx::FixedName(m_loaded->m_Animations[0].name));
    EXPECT_EQ(std::string(19, 'w'), std::string(m_loaded->m_ConfigurationGroups[0].name.c_str()));
}

}  // namespace gammodelreadertest
