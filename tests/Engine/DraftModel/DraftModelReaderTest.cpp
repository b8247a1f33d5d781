// Draft model files read into a model: the container checks, the optional chunks, the legacy
// forms, and files that are broken in the ways a reader must survive.
#include "DraftFixture.h"

#include <gtest/gtest.h>

namespace draftmodelreadertest {

using namespace draftfixture;

// Builds a small model description, damages it or its encoded chunks, loads the result and checks
// the AnimatedModel in m_model or the log. A dw::Model is changed before dw::Encode turns it into
// numbered chunks, a DraftFile afterwards, by removing, resizing or poking chunk bodies. Fixture
// members such as m_defaultStand and m_loadAllSkins steer the load and are set before Load is
// called. Sizes are mostly tested with ASSERT before an element is indexed, so a wrong count ends
// the test and not the program.
class DraftReader : public DraftTest {};

TEST_F(DraftReader, SmallModelReadsEveryChunk)
{
    test::LogCapture log;
    ASSERT_TRUE(Load(SmallModel()));
    const tkx::AnimatedModel& model = *m_model;
    EXPECT_EQ(2u, model.m_Nodes.size());
    EXPECT_EQ(2u, model.m_Meshes.size());
    ASSERT_EQ(1u, model.m_Skins.size());
    ASSERT_EQ(1u, model.m_Skins[0].size());
    ASSERT_EQ(1u, model.m_Skins[0][0].shaderParams.size());
    EXPECT_STREQ("tint", model.m_Skins[0][0].shaderParams[0].name.c_str());
    EXPECT_FLOAT_EQ(4.0f, model.m_Skins[0][0].shaderParams[0].value[3]);
    EXPECT_EQ(3u, model.m_CollisionVertices.size());
    ASSERT_EQ(1u, model.m_PhysicShapes.size());
    EXPECT_EQ(7, model.m_PhysicShapes[0].group);
    EXPECT_FLOAT_EQ(6.0f, model.m_PhysicShapes[0].size.z);
    ASSERT_EQ(1u, model.m_NodeShapes.size());
    EXPECT_EQ(1, model.m_NodeShapes[0].node);
    EXPECT_EQ(3, model.m_NodeShapes[0].group);
    // Asserted first because at() throws on a key that is not there.
    ASSERT_EQ(1u, model.m_JointLimits.count(1));
    EXPECT_FLOAT_EQ(-1.0f, model.m_JointLimits.at(1).minimum.y);
    ASSERT_EQ(1u, model.m_ConfigurationGroups.size());
    EXPECT_FALSE(model.m_NoPhysicsData);
    EXPECT_STREQ("model.sam", model.m_FileName.c_str());
    EXPECT_STREQ("models", model.m_FilePath.c_str());
}

TEST_F(DraftReader, DefaultStandOnlyWithoutAnimations)
{
    // animationInHeader decides whether the model keeps its animation when it is encoded,
    // chunkPresent whether chunk 4 stays in the file afterwards. Removing the chunk alone leaves
    // an animation that is counted but has no data; that file still loads.
    struct Case {
        bool animationInHeader;
        bool chunkPresent;
        bool defaultStand;
        size_t animations;
    };
    const Case cases[] = {
        {false, false, true, 1}, {false, false, false, 0}, {true, false, false, 0}, {true, false, true, 1},
        {true, true, true, 1},
    };
    // In {true, false, true, 1} WALK is encoded, chunk 4 is taken out, and the default stand fills
    // the gap as STAND1. In {true, true, true, 1} the flag is set as well, but the file's own WALK
    // wins.
    for (const Case& c : cases) {
        dw::Model model = SmallModel();
        model.animations[0].name = "WALK";
        if (!c.animationInHeader)
            model.animations.clear();
        dw::DraftFile file = dw::Encode(model);
        if (!c.chunkPresent)
            file.Remove(4);
        m_defaultStand = c.defaultStand;
        ASSERT_TRUE(Load(file));
        const std::string what = std::to_string(c.animationInHeader) + std::to_string(c.chunkPresent) +
                                 std::to_string(c.defaultStand);
        ASSERT_EQ(c.animations, m_model->m_Animations.size()) << what;
        if (c.animations == 0)
            continue;
        const tkx::ModelAnimation& animation = m_model->m_Animations[0];
        if (c.chunkPresent) {
            EXPECT_EQ("WALK", tkx::FixedName(animation.name)) << what;
            continue;
        }
        EXPECT_EQ("STAND1", tkx::FixedName(animation.name)) << what;
        EXPECT_EQ(2, animation.frameCount) << what;
        EXPECT_EQ(10, animation.frameTime) << what;
        // Two frames times the two nodes of SmallModel make four keys. Looking at keys[3], the
        // last one, shows that the pose was filled in to the end.
        ASSERT_EQ(4u, animation.keys.size()) << what;
        EXPECT_FLOAT_EQ(0.0f, animation.keys[3].position.y) << what;
        EXPECT_FLOAT_EQ(1.0f, animation.keys[3].rotation.w) << what;
    }
}

TEST_F(DraftReader, OlderVersionsReadShortShapesInGroupZero)
{
    for (const uint32_t version : {0u, 1u, 2u}) {
        const dw::DraftFile file = dw::Encode(SmallModel(), version);
        dw::DraftFile copy = file;
        // Chunk 7 is a four-byte count and one shape: 4 + 44 bytes before version 2, 4 + 48 from
        // then on, the extra four being the group. The check proves that the short form was really
        // written before the reader is judged on it.
        EXPECT_EQ(version < 2 ? 4u + 44u : 4u + 48u, copy.Find(7)->size());
        ASSERT_TRUE(Load(file)) << version;
        ASSERT_EQ(1u, m_model->m_PhysicShapes.size());
        ASSERT_EQ(1u, m_model->m_NodeShapes.size());
        EXPECT_EQ(version < 2 ? 0 : 7, m_model->m_PhysicShapes[0].group) << version;
        EXPECT_FLOAT_EQ(6.0f, m_model->m_PhysicShapes[0].size.z) << version;
        EXPECT_EQ(version < 2 ? 0 : 3, m_model->m_NodeShapes[0].group) << version;
        EXPECT_EQ(1, m_model->m_NodeShapes[0].node) << version;
    }
}

TEST_F(DraftReader, ContainerOfAnotherKindOrVersionIsRefused)
{
    {
        dw::DraftFile file = dw::Encode(SmallModel());
        // Versions 0 to 2 load in the test above, so 3 is the first one past the accepted range.
        file.version = 3;
        test::LogCapture log;
        EXPECT_FALSE(Load(file));
        EXPECT_TRUE(test::Logged(log, "[AnimatedModel] : LoadFromDraft -- tagged file version is wrong 3"));
    }
    {
        dw::DraftFile file = dw::Encode(SmallModel());
        file.type = "IVR";
        test::LogCapture log;
        EXPECT_FALSE(Load(file));
        EXPECT_EQ('E', log.LetterOf(""));
    }
    test::LogCapture log;
    EXPECT_FALSE(LoadPath(PathOf("missing.sam")));
    EXPECT_TRUE(test::Logged(log, "[AnimatedModel] : LoadFromDraft -- cannot open file " + PathOf("missing.sam")));
}

TEST_F(DraftReader, SingleRowOfOlderFilesLoadsItsTexturesWhateverTheSelection)
{
    WriteTexture("models/skin.tga");
    dw::Model model = SmallModel();
    // Encodes the skins in the older form with a single row. No selection is made in this test,
    // yet the binding must end up with a loaded texture.
    model.singleSkinChunk = true;
    model.shaderParams.clear();
    ASSERT_TRUE(Load(model));
    ASSERT_EQ(1u, m_model->m_Skins.size());
    ASSERT_EQ(1u, m_model->m_Skins[0][0].bindings.size());
    EXPECT_NE(nullptr, Texture(m_model->m_Skins[0][0].bindings[0].texture));

    // The counterpart: the same model in the newer form keeps the binding, but its texture stays
    // at -1 because the row was not selected.
    model.singleSkinChunk = false;
    ASSERT_TRUE(Load(model));
    EXPECT_EQ(-1, m_model->m_Skins[0][0].bindings[0].texture);
}

TEST_F(DraftReader, WithoutShaderParamsTheEffectGivesThem)
{
    WriteEffect("tinted");
    m_loadAllSkins = true;
    dw::Model model = SmallModel();
    model.skins[0][0].effect = "tinted";
    // With the list cleared before encoding, the effect file is the one source left for the three
    // parameters expected below.
    model.shaderParams.clear();
    ASSERT_TRUE(Load(model));
    const tkx::Vector<tkx::ShaderParam>& params = m_model->m_Skins[0][0].shaderParams;
    ASSERT_EQ(3u, params.size());
    EXPECT_STREQ("tint", params[0].name.c_str());
    EXPECT_FLOAT_EQ(1.0f, params[1].value[15]);  // "bend", an identity matrix
}

TEST_F(DraftReader, ConfigurationGroups)
{
    dw::Model model = SmallModel();
    // SmallModel has two meshes, so there are now five, with the indices 0 to 4 that the groups
    // below use.
    for (int i = 0; i < 3; ++i)
        model.meshes.push_back(Triangle(1, 1));
    {
        // groups is optional. With none at all the reader makes one group, Main, that holds all
        // five meshes and must show all five, which leaves a single configuration.
        model.groups.reset();
        ASSERT_TRUE(Load(model));
        ASSERT_EQ(1u, m_model->m_ConfigurationGroups.size());
        const tkx::ConfigurationGroup& main = m_model->m_ConfigurationGroups[0];
        EXPECT_STREQ("Main", main.name.c_str());
        EXPECT_EQ((tkx::Vector<int32_t>{0, 1, 2, 3, 4}), main.meshes);
        EXPECT_EQ(5, main.largest);
        EXPECT_EQ(5, main.smallest);
        EXPECT_EQ(1, m_model->m_ConfigurationCount);
        EXPECT_EQ(0, m_model->m_Meshes[4].configurationGroup);
    }
    {
        // An empty list differs from a missing one: no Main is made up, and the meshes keep -1 as
        // their group.
        model.groups = std::vector<dw::Group>{};
        ASSERT_TRUE(Load(model));
        EXPECT_TRUE(m_model->m_ConfigurationGroups.empty());
        EXPECT_EQ(-1, m_model->m_Meshes[0].configurationGroup);
    }
    {
        // After the name come the most and the fewest meshes a configuration takes. For All, -1
        // and 7 lie outside 0 to 5 and both become 5, its mesh count, so it has one choice. Extra
        // takes none or one of three meshes, 1 + 3 = 4 choices, and 1 x 4 gives the count of 4.
        model.groups = std::vector<dw::Group>{{"All", -1, 7, {0, 1, 2, 3, 4}}, {"Extra", 1, 0, {2, 3, 4}}};
        ASSERT_TRUE(Load(model));
        ASSERT_EQ(2u, m_model->m_ConfigurationGroups.size());
        EXPECT_EQ(5, m_model->m_ConfigurationGroups[0].largest);
        EXPECT_EQ(5, m_model->m_ConfigurationGroups[0].smallest);
        EXPECT_EQ(4, m_model->m_ConfigurationCount);
    }
    // 40 meshes from 40 down to none would be 2^40 variants.
    test::LogCapture log;
    dw::Group huge{"Huge", 40, 0, {}};
    // There are five meshes, so i % 5 keeps the indices in range and a bad index cannot be the
    // reason for the refusal.
    for (int i = 0; i < 40; ++i)
        huge.meshes.push_back(i % 5);
    model.groups = std::vector<dw::Group>{huge};
    EXPECT_FALSE(Load(model));
    EXPECT_EQ(1u, log.texts().size());
}

// Every chunk cut to every shorter length is refused with one line; so is the container cut
// anywhere.
TEST_F(DraftReader, EveryCutIsRefused)
{
    const dw::DraftFile whole = dw::Encode(SmallModel());
    for (const auto& [id, body] : whole.chunks) {
        // Runs from 0, a chunk that is present but empty, to one byte short of the full body.
        for (size_t length = 0; length < body.size(); ++length) {
            // A fresh copy for each length keeps the other chunks whole, so the refusal can be
            // pinned on this one cut.
            dw::DraftFile cut = whole;
            cut.Find(id)->resize(length);
            test::LogCapture log;
            EXPECT_FALSE(Load(cut)) << "chunk " << id << " cut to " << length;
            EXPECT_EQ(1u, log.texts().size()) << "chunk " << id << " cut to " << length;
        }
    }
    ASSERT_TRUE(whole.Write(m_folder / "whole.sam"));
    const std::string bytes = test::ReadWholeFile(m_folder / "whole.sam");
    // These cuts also fall inside the container's own structure, not just in chunk bodies. Here
    // the return value is checked, not the number of lines.
    for (size_t length = 0; length < bytes.size(); ++length) {
        WriteFile("cut.sam", bytes.substr(0, length));
        EXPECT_FALSE(LoadPath(PathOf("cut.sam"))) << "file cut to " << length;
    }
}

TEST_F(DraftReader, BrokenFilesAreRefusedWithOneLine)
{
    using ModelChange = void (*)(dw::Model&);
    using FileChange = void (*)(dw::DraftFile&);
    // changeModel works on the description before it is encoded, changeFile on the encoded chunks;
    // either may be null. Both are plain function pointers, so the lambdas below cannot capture
    // anything.
    struct Case {
        const char* what;
        ModelChange changeModel;
        FileChange changeFile;
        const char* line;  // $ stands for the path; null: the line is another module's
    };
    const Case cases[] = {
        {"influence count past the chunk", nullptr,
         [](dw::DraftFile& file) {
             // Mesh 1 starts after mesh 0 (20 + 3 x 8 + 3 x 32 + 6 bytes); its influences after
             // its header, four components and three vertices of 32 bytes.
             const size_t mesh1 = 20 + 24 + 96 + 6;
             // Mesh 1 starts at byte 146, and 146 + 20 + 32 + 96 = 294 is where the influence
             // count of its first vertex lies. The count has to be held against the bytes left in
             // the chunk.
             dw::Poke(*file.Find(1), mesh1 + 20 + 32 + 96, uint32_t(1000000));
         },
         "[AnimatedModel] : LoadFromDraft -- vertex 0 of mesh 1 of $ counts 1000000 influences past the end of its chunk"},
        {"parent out of range", [](dw::Model& model) { model.nodes[1].parent = 2; }, nullptr,
         "[AnimatedModel] : LoadFromDraft -- node 1 of $ has the parent 2, which does not exist"},
        {"parent cycle",
         [](dw::Model& model) {
             // The new nodes get the indices 2 and 3 and name each other as parent. Both parents
             // exist, so the range check passes and the ring has to be found by following the
             // parents.
             model.nodes.push_back({"loop", 3, {}, {}});
             model.nodes.push_back({"back", 2, {}, {}});
             // A frame holds one entry per node. Growing the frames to four keeps the animation in
             // step with the nodes, so the cycle is the only fault.
             for (dw::Animation& animation : model.animations)
                 for (auto& frame : animation.frames)
                     frame.resize(4);
         },
         nullptr, "[AnimatedModel] : LoadFromDraft -- node 2 of $ is its own ancestor"},
        {"effect name of 200 characters", [](dw::Model& model) { model.skins[0][0].effect = std::string(200, 'e'); },
         nullptr, nullptr},
        {"animation without frames", [](dw::Model& model) { model.animations[0].frames.clear(); }, nullptr,
         "[AnimatedModel] : LoadFromDraft -- animation 0 of $ has 0 frames"},
        {"variable-size component other than the influences",
         [](dw::Model& model) { model.meshes[0].components.push_back({7, 0, {}}); }, nullptr,
         "Unknown  component of vertex "},
        {"influences on a rigid mesh",
         [](dw::Model& model) { model.meshes[0].components.push_back(dw::InfluenceComponent()); }, nullptr,
         "Unknown  component of vertex "},
        {"component wider than its place",
         [](dw::Model& model) { model.meshes[0].components[2] = dw::FloatComponent(3, 4, std::vector<float>(12, 0.0f)); },
         nullptr, "[AnimatedModel] : LoadFromDraft -- component 3 of mesh 0 of $ has 16 bytes a vertex"},
        {"missing normal",
         [](dw::Model& model) { model.meshes[0].components.erase(model.meshes[0].components.begin() + 1); }, nullptr,
         "Unsupported type of vertex"},
        {"collision triangle past its vertices", [](dw::Model& model) { model.collisionTriangles[0][2] = 3; }, nullptr,
         "[AnimatedModel] : LoadFromDraft -- a collision triangle of $ names vertex 3 of 3"},
        {"node shape on a missing node", [](dw::Model& model) { model.nodeShapes[0].node = 2; }, nullptr,
         "[AnimatedModel] : LoadFromDraft -- a node shape of $ names node 2, which does not exist"},
        {"materials counted without skins", nullptr, [](dw::DraftFile& file) { file.Remove(8); },
         "[AnimatedModel] : LoadFromDraft -- chunk 2 of $ is shorter than its counts"},
        {"no meshes chunk", nullptr, [](dw::DraftFile& file) { file.Remove(1); },
         "[AnimatedModel] : LoadFromDraft -- chunk 1 of $ is shorter than its counts"},
    };
    for (const Case& c : cases) {
        dw::Model model = SmallModel();
        if (c.changeModel)
            c.changeModel(model);
        dw::DraftFile file = dw::Encode(model);
        if (c.changeFile)
            c.changeFile(file);
        test::LogCapture log;
        EXPECT_FALSE(Load(file)) << c.what;
        const std::vector<std::string> texts = log.texts();
        EXPECT_EQ(1u, texts.size()) << c.what;
        if (c.line && !texts.empty()) {
            std::string line = c.line;
            // A line without $ is compared as it stands. The whole text must match, not a part of
            // it.
            if (const size_t at = line.find('$'); at != std::string::npos)
                line.replace(at, 1, PathOf("model.sam"));
            EXPECT_EQ(line, texts[0]) << c.what;
        }
    }
}

// Bad meshes and reparents cost themselves, not the model.
TEST_F(DraftReader, BadMeshesAndReparentsAreDroppedAlone)
{
    dw::Model model = SmallModel();
    model.meshes.push_back(Triangle(1, 1));
    model.meshes.back().triangles[0][1] = 3;
    // The arguments are the kind and the node. This mesh has an unknown kind on a good node; the
    // next has a known kind on node 9 of a model with two nodes.
    model.meshes.push_back(Triangle(3, 1));
    model.meshes.push_back(Triangle(4, 9));
    // The second value is the node, the third its new parent. Entry 1 names node 5 and entry 2 the
    // parent 2, which a model of two nodes does not have. Entries 0 and 3 stay: -1 is valid and
    // means no parent.
    model.animations[0].reparents = {{0, 1, 0}, {0, 5, 0}, {0, 1, 2}, {0, 1, -1}};
    model.groups.reset();
    test::LogCapture log;
    ASSERT_TRUE(Load(model));
    const std::vector<std::string> expected = {
        "ERROR: SAM model mesh mesh2 has a triangle past its 3 vertices",
        "ERROR: SAM model mesh mesh3 has the unknown kind 3",
        "ERROR: SAM model mesh mesh4 hangs on node 9, which does not exist",
    };
    for (const std::string& line : expected)
        EXPECT_TRUE(test::Logged(log, line)) << line;
    EXPECT_TRUE(test::Logged(log, "[AnimatedModel] : LoadFromDraft -- reparent 1 of animation 0 of " +
                                      PathOf("model.sam") + " names a node that does not exist; dropped"));
    // Dropped meshes keep their places as empty slots, so the mesh numbers used elsewhere, as in
    // the configuration groups, do not shift.
    for (int i = 2; i <= 4; ++i) {
        const tkx::ModelMesh& mesh = m_model->m_Meshes[size_t(i)];
        EXPECT_EQ(-1, mesh.node) << i;
        EXPECT_EQ('\0', mesh.name[0]) << i;
        EXPECT_TRUE(mesh.vertices.empty()) << i;
        EXPECT_EQ(-1, mesh.indexBuffer.handle) << i;
    }
    const tkx::Vector<tkx::NodeReparent>& reparents = m_model->m_Animations[0].reparents;
    // Dropped reparents leave no gap, unlike meshes: entry 3 moves up to index 1.
    ASSERT_EQ(2u, reparents.size());
    EXPECT_EQ(0, reparents[0].newParent);
    EXPECT_EQ(-1, reparents[1].newParent);
}

}  // namespace draftmodelreadertest
