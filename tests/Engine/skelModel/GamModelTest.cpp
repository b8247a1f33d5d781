// AnimatedModel::SaveGAM and LoadGAM: the demo models written as tagged files and read back,
// the chunks a model writes, the file's type and version, long names, the next-action flag and
// the reader switch of AnimatedModel::Load.
#include "Engine/skelModel/GamFixture.h"
#include "Engine/skelModel/ModelCompare.h"
#include "support/CVarOverride.h"
#include "support/LogCapture.h"
#include "tools/modelgen/DemoModels.h"

#include "Core/cvar/EngineConfig.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace gammodeltest {

using namespace gamfixture;
using tkx::AnimatedModel;

// Writes models as tagged files and reads them back, comparing the two models or changing the file
// in between. SaveAsGam and Load leave the source model in m_model; the tests alter it, save it
// with SaveModelAsGam, or compare it with the separate model that LoadGam returns. ChunkSet gives
// access to a saved file by chunk id, so a test can check or overwrite single fields and write the
// file out again. Tests that alter m_model inside a loop load it afresh for each case, so changes
// do not add up.
class GamModel : public GamTest {};

TEST_F(GamModel, DemoModelsReadBackAsTheSameModel)
{
    for (const auto& [path, description] : modelgen::DemoModels()) {
        SCOPED_TRACE(path);
        const std::string gam = SaveAsGam(description);
        // LoadGam hands back a model even when the file is refused, so success has to be read from
        // this flag and not from the pointer.
        bool loaded = false;
        const std::unique_ptr<AnimatedModel> copy = LoadGam(gam, true, &loaded);
        ASSERT_TRUE(loaded);
        modelcompare::ExpectSameModel(*m_model, *copy, m_device);
    }
}

// The shipped tagged files, converted without a device, are the draft files read on one: the
// node-space blocks made from the bind matrices are those of the draft reader's buffers.
TEST_F(GamModel, ShippedTaggedFilesMatchTheirDraftFiles)
{
    const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
    // The check has to come before the path is built, because constructing a std::string from a
    // null pointer is undefined.
    if (!source)
        GTEST_SKIP() << "SKIDRAIL_SOURCE_DIR is not set";
    for (const auto& [path, description] : modelgen::DemoModels()) {
        SCOPED_TRACE(path);
        const std::string shipped = std::string(source) + "/data/" + modelgen::GamPathOf(path);
        bool loaded = false;
        const std::unique_ptr<AnimatedModel> model = LoadGam(shipped, true, &loaded);
        ASSERT_TRUE(loaded);
        // This fills m_model from the draft form of the same description, which makes it the
        // reference side of the comparison below.
        ASSERT_TRUE(Load(description));
        modelcompare::ExpectSameModel(*m_model, *model, m_device);
    }
}

// The second block of a rigid mesh is what its device buffer holds, not the vertices.
TEST_F(GamModel, RigidMeshBlockIsReadBackFromTheDevice)
{
    ASSERT_TRUE(Load(SmallModel()));
    const tkx::ModelMesh& rigid = m_model->m_Meshes[0];
    ASSERT_EQ(tkx::ModelMesh::RIGID, rigid.kind);
    auto* buffer = static_cast<uint8_t*>(m_device->LockVbPoolField(rigid.vertexBuffer));
    ASSERT_NE(nullptr, buffer);
    const float marker = 123.5f;
    // With 32 bytes per vertex and the position first, offset 32 is the x of the second vertex.
    // Only the device buffer is changed, so the two blocks in the file can be told apart.
    std::memcpy(buffer + 32, &marker, sizeof marker);
    m_device->UnlockVbPoolField(rigid.vertexBuffer);
    ChunkSet file;
    ASSERT_TRUE(file.Read(SaveModelAsGam(*m_model)));
    // In chunk 4 the vertices of mesh 0 start at byte 72. Three vertices of 32 bytes follow, so
    // the second block starts at 72 + 96 = 168 and the marker is expected at 200, while the same
    // vertex of the first block lies at 104.
    const size_t block = 72 + 3 * 32;
    EXPECT_EQ(marker, file.Get<float>(4, block + 32));
    EXPECT_EQ(1.0f, file.Get<float>(4, 72 + 32));  // the vertices keep the file's x = 1
}

TEST_F(GamModel, OptionalChunksOnlyWhenTheModelHasTheirData)
{
    const struct {
        const char* what;
        void (*strip)(AnimatedModel&);
        // Ids that must be missing from the file; every other id in kGamChunkIds must be present.
        std::vector<uint32_t> absent;
        bool passable;
    } cases[] = {
        {"full", [](AnimatedModel&) {}, {}, false},
        {"no collision data",
         [](AnimatedModel& m) {
             m.m_CollisionVertices.clear();
             m.m_CollisionTriangles.clear();
             m.m_PhysicShapes.clear();
             m.m_NodeShapes.clear();
             m.m_JointLimits.clear();
         },
         {16, 32, 64, 128},
         true},
        {"collision mesh only",
         [](AnimatedModel& m) {
             // The collision mesh and the joint limits stay, so chunks 16 and 128 are still
             // expected and only 32 and 64 disappear.
             m.m_PhysicShapes.clear();
             m.m_NodeShapes.clear();
         },
         {32, 64},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Load(SmallModel()));
        c.strip(*m_model);
        // Clearing the vectors does not touch this flag, so it is set by hand to the value the
        // loaded copy must arrive at. ExpectSamePhysics compares it between the two models as
        // well.
        m_model->m_NoPhysicsData = c.passable;
        ChunkSet file;
        ASSERT_TRUE(file.Read(SaveModelAsGam(*m_model)));
        EXPECT_EQ("IVR", file.type);
        EXPECT_EQ(1u, file.version);
        for (const uint32_t id : kGamChunkIds) {
            const bool absent = std::find(c.absent.begin(), c.absent.end(), id) != c.absent.end();
            // count gives 1 for a chunk that is there and 0 otherwise. For id 16 in the second
            // case absent is true, so the count has to be 0.
            EXPECT_EQ(!absent, file.chunks.count(id) == 1) << "chunk " << id;
        }
        bool loaded = false;
        const std::unique_ptr<AnimatedModel> copy = LoadGam(SaveModelAsGam(*m_model), true, &loaded);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(c.passable, copy->m_NoPhysicsData);
        modelcompare::ExpectSamePhysics(*m_model, *copy);
    }
}

TEST_F(GamModel, ModelWithoutGroupsWritesAnEmptyGroupChunk)
{
    ASSERT_TRUE(Load(SmallModel()));
    m_model->m_ConfigurationGroups.clear();
    // The configuration count is stored, not worked out on demand, so it has to be refreshed once
    // the groups are gone. Without groups it becomes 1, the value the copy is checked for.
    m_model->CountConfigurations();
    ChunkSet file;
    ASSERT_TRUE(file.Read(SaveModelAsGam(*m_model)));
    // The chunk is still written and holds nothing but a four-byte group count of zero.
    ASSERT_EQ(4u, file.chunks.at(240).size());
    EXPECT_EQ(0, file.Get<int32_t>(240, 0));
    bool loaded = false;
    const std::unique_ptr<AnimatedModel> copy = LoadGam(SaveModelAsGam(*m_model), true, &loaded);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(copy->m_ConfigurationGroups.empty());
    EXPECT_EQ(1, copy->m_ConfigurationCount);
}

TEST_F(GamModel, TypeAndVersionAreChecked)
{
    const struct {
        const char* type;
        uint32_t version;
        bool loads;
        // The single line a refused file must log; null for files that load, whose log is not
        // checked.
        const char* line;
    } cases[] = {
        {"IVR", 0, true, nullptr},
        {"IVR", 1, true, nullptr},
        {"IVR", 2, false, "AnimatedModel::LoadGAM -- tagged file version is wrong: 2"},
        {"IVRX", 1, false, "Wrong file format!!!"},
        {"IV", 1, false, "Wrong file format!!!"},
    };
    ChunkSet file;
    ASSERT_TRUE(file.Read(SaveAsGam(SmallModel())));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.version));
        // Only the type and the version change from case to case while the chunks stay as saved,
        // so a refusal can come from nothing else. The type has to match as a whole: both the
        // longer IVRX and the shorter IV are refused.
        file.type = c.type;
        file.version = c.version;
        const std::string path = m_folder / "changed.gam";
        ASSERT_TRUE(file.Write(path));
        test::LogCapture log;
        bool loaded = false;
        const std::unique_ptr<AnimatedModel> model = LoadGam(path, true, &loaded);
        EXPECT_EQ(c.loads, loaded);
        if (c.line) {
            // Comparing the whole list also proves that nothing else was logged during the load.
            EXPECT_EQ(std::vector<std::string>{c.line}, log.texts());
            EXPECT_EQ('E', log.LetterOf(c.line));
        }
        // The file name, without its folder, is set even when the file is refused.
        EXPECT_EQ("changed.gam", std::string(model->m_FileName.c_str()));
    }
    test::LogCapture log;
    // For a file that cannot be opened the returned model has no nodes.
    EXPECT_FALSE(LoadGam(m_folder / "none.gam")->m_Nodes.size());
    EXPECT_TRUE(test::Logged(log, "AnimatedModel::LoadGAM -- cannot open file " + (m_folder / "none.gam")));
}

TEST_F(GamModel, WriterRefusesWhatTheFileCannotHold)
{
    const std::string path = m_folder / "refused.gam";
    const struct {
        const char* what;
        void (*change)(AnimatedModel&);
        // The @ stands for the output path, which is filled in before the comparison.
        std::string line;
    } cases[] = {
        {"mesh of an unknown kind", [](AnimatedModel& m) { m.m_Meshes[1].kind = 3; },
         "AnimatedModel::SaveGAM -- mesh 1 of @ has the kind 3"},
        {"more nodes than an int16 counts", [](AnimatedModel& m) { m.m_Nodes.resize(32768); },
         "AnimatedModel::SaveGAM -- @ has more nodes, meshes, animations or materials than the file counts"},
        {"more skin rows than a model holds", [](AnimatedModel& m) { m.m_Skins.resize(65536); },
         "AnimatedModel::SaveGAM -- @ has 65536 skin rows, more than the 65535 a model holds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Load(SmallModel()));
        // Each change lands just past a limit: 32768 nodes is one more than the int16 maximum of
        // 32767, and 65536 skin rows one more than 65535. The kinds of mesh are checked too, here
        // with mesh 1.
        c.change(*m_model);
        std::string line = c.line;
        line.replace(line.find('@'), 1, path);
        test::LogCapture log;
        EXPECT_FALSE(m_model->SaveGAM(path.c_str()));
        EXPECT_EQ(std::vector<std::string>{line}, log.texts());
    }
    ASSERT_TRUE(Load(SmallModel()));
    test::LogCapture log;
    EXPECT_FALSE(m_model->SaveGAM((m_folder / "no/such/folder/x.gam").c_str()));
    // A path that cannot be opened for writing is logged with the letter I, while the reader's
    // type and version errors carry E.
    EXPECT_EQ('I', log.LetterOf("AnimatedModel::SaveGAM -- cannot open file " + (m_folder / "no/such/folder/x.gam")));
}

TEST_F(GamModel, NamesThatFillTheirFieldsRoundTrip)
{
    dw::Model description = SmallModel();
    const std::string node(39, 'n'), mesh(39, 'm'), animation(24, 'a'), group(19, 'g');
    // The node name passes through the draft file first; the other three are put straight into the
    // loaded model, so they test the tagged file alone.
    description.nodes[1].name = node;
    ASSERT_TRUE(Load(description));
    std::snprintf(m_model->m_Meshes[0].name, sizeof m_model->m_Meshes[0].name, "%s", mesh.c_str());
    // snprintf keeps one byte for the terminator, so the 24 letters arrive whole only if the field
    // in memory has at least 25 bytes.
    std::snprintf(m_model->m_Animations[0].name, sizeof m_model->m_Animations[0].name, "%s", animation.c_str());
    m_model->m_ConfigurationGroups[0].name = group.c_str();
    bool loaded = false;
    const std::unique_ptr<AnimatedModel> copy = LoadGam(SaveModelAsGam(*m_model), true, &loaded);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(node, tkx::FixedName(copy->m_Nodes[1].name));
    EXPECT_EQ(mesh, tkx::FixedName(copy->m_Meshes[0].name));
    EXPECT_EQ(animation, tkx::FixedName(copy->m_Animations[0].name));
    EXPECT_EQ(group, std::string(copy->m_ConfigurationGroups[0].name.c_str()));
}

// The walker's actions continue with their default next actions (DEATH1 stops); with the flag
// clear each loops, whatever the file's next field holds.
TEST_F(GamModel, NextActionsComeFromTheFlagNotTheFile)
{
    ChunkSet file;
    ASSERT_TRUE(file.Read(SaveAsGam(modelgen::MakeWalker())));
    // Moving the model out leaves m_model empty; from here on original is the reference.
    const std::unique_ptr<AnimatedModel> original = std::move(m_model);
    // The first animation's next field (offset 29 of its header) names the last animation.
    file.Put<int16_t>(8, 29, int16_t(original->m_Animations.size() - 1));
    const std::string path = m_folder / "changed.gam";
    ASSERT_TRUE(file.Write(path));
    const std::unique_ptr<AnimatedModel> following = LoadGam(path, true);
    const std::unique_ptr<AnimatedModel> looping = LoadGam(path, false);
    ASSERT_EQ(original->m_Animations.size(), looping->m_Animations.size());
    for (size_t i = 0; i < looping->m_Animations.size(); ++i) {
        // For animation 0 the file names the last animation, yet without the flag its next must be
        // 0, its own index.
        EXPECT_EQ(int(i), looping->m_Animations[i].next) << i;
        // With the flag set the patched field must not show either: the result equals the model
        // saved before the patch.
        EXPECT_EQ(original->m_Animations[i].next, following->m_Animations[i].next) << i;
    }
}

// Load reads the switch on every call: the draft file with it off, the tagged file with it on,
// each refusing the other kind of file.
TEST_F(GamModel, LoadFollowsTheSwitch)
{
    const std::string gam = SaveAsGam(modelgen::MakeRover());
    const std::string sam = PathOf("model.sam");
    const struct {
        const char* gamSetting;
        bool tagged;
        bool loads;
    } cases[] = {{"no", false, true}, {"yes", true, true}, {"no", true, false}, {"yes", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.gamSetting) + (c.tagged ? " gam file" : " sam file"));
        const test::CVarOverride setting(CVAR(loadFromGAM), c.gamSetting);
        AnimatedModel model;
        // This model is made here and not by the fixture, so it needs the same skin setting as
        // m_model, or their skin rows could differ.
        model.m_LoadAllSkins = m_loadAllSkins;
        test::LogCapture log;
        ASSERT_EQ(c.loads, model.Load((c.tagged ? gam : sam).c_str(), true));
        if (c.loads)
            modelcompare::ExpectSameModel(*m_model, model, m_device);
        else
            EXPECT_EQ(1u, log.texts().size());
    }
}

}  // namespace gammodeltest
