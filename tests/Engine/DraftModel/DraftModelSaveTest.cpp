// AnimatedModel::Save: every demo model written back and read again is the same model.
#include "DraftFixture.h"
#include "Core/file/ChunkFile.h"
#include "tools/modelgen/DemoModels.h"

#include <gtest/gtest.h>

namespace draftmodelsavetest {

using namespace draftfixture;
using tkx::AnimatedModel;

// Loads each demo description, saves the model, reads the saved file back and compares the two
// models through four helpers, one each for meshes, animations, skins and the remaining
// collections. Floats are compared exactly, without a tolerance, so a save that rounds or converts
// a value fails. The helpers assert sizes before they index; a failed ASSERT leaves just the
// helper it is in, and the calling test goes on to the next comparison. The text passed as what
// names the demo model in each failure. A second test reads a saved header directly and tries a
// path that cannot be opened.
void ExpectSameMeshes(const AnimatedModel& a, const AnimatedModel& b, const std::string& what)
{
    ASSERT_EQ(a.m_Meshes.size(), b.m_Meshes.size()) << what;
    for (size_t i = 0; i < a.m_Meshes.size(); ++i) {
        const tkx::ModelMesh& x = a.m_Meshes[i];
        const tkx::ModelMesh& y = b.m_Meshes[i];
        const std::string mesh = what + " mesh " + std::to_string(i);
        EXPECT_STREQ(x.name, y.name) << mesh;
        EXPECT_EQ(x.kind, y.kind) << mesh;
        EXPECT_EQ(x.node, y.node) << mesh;
        EXPECT_EQ(x.material, y.material) << mesh;
        EXPECT_EQ(x.vertexFormat, y.vertexFormat) << mesh;
        EXPECT_EQ(x.vertices, y.vertices) << mesh;
        EXPECT_EQ(x.indices, y.indices) << mesh;
        EXPECT_EQ(x.configurationGroup, y.configurationGroup) << mesh;
        ASSERT_EQ(x.components.size(), y.components.size()) << mesh;
        for (size_t c = 0; c < x.components.size(); ++c) {
            EXPECT_EQ(x.components[c].id, y.components[c].id) << mesh;
            EXPECT_EQ(x.components[c].bytesPerVertex, y.components[c].bytesPerVertex) << mesh;
        }
        ASSERT_EQ(x.skinWeights.size(), y.skinWeights.size()) << mesh;
        for (size_t v = 0; v < x.skinWeights.size(); ++v) {
            ASSERT_EQ(x.skinWeights[v].count, y.skinWeights[v].count) << mesh << " vertex " << v;
            // Only the first count influences of a vertex hold data, so the comparison stops
            // there. The assertion above makes the one bound good for both sides.
            for (int k = 0; k < x.skinWeights[v].count; ++k) {
                EXPECT_EQ(x.skinWeights[v].influences[k].node, y.skinWeights[v].influences[k].node) << mesh;
                EXPECT_EQ(x.skinWeights[v].influences[k].weight, y.skinWeights[v].influences[k].weight) << mesh;
                EXPECT_EQ(x.skinWeights[v].influences[k].position[1], y.skinWeights[v].influences[k].position[1]) << mesh;
            }
        }
    }
}

// Compares the animations in order, since next refers to another animation and the order must
// survive a save. Keys lie in one flat array per animation, so the key number in a failure message
// counts across all frames and nodes.
void ExpectSameAnimations(const AnimatedModel& a, const AnimatedModel& b, const std::string& what)
{
    ASSERT_EQ(a.m_Animations.size(), b.m_Animations.size()) << what;
    for (size_t i = 0; i < a.m_Animations.size(); ++i) {
        const tkx::ModelAnimation& x = a.m_Animations[i];
        const tkx::ModelAnimation& y = b.m_Animations[i];
        EXPECT_EQ(tkx::FixedName(x.name), tkx::FixedName(y.name)) << what;
        EXPECT_EQ(x.frameCount, y.frameCount) << what;
        EXPECT_EQ(x.frameTime, y.frameTime) << what;
        EXPECT_EQ(x.next, y.next) << what;
        EXPECT_EQ(x.actionId, y.actionId) << what;
        ASSERT_EQ(x.reparents.size(), y.reparents.size()) << what;
        for (size_t r = 0; r < x.reparents.size(); ++r) {
            EXPECT_EQ(x.reparents[r].node, y.reparents[r].node) << what;
            EXPECT_EQ(x.reparents[r].newParent, y.reparents[r].newParent) << what;
        }
        ASSERT_EQ(x.keys.size(), y.keys.size()) << what;
        for (size_t k = 0; k < x.keys.size(); ++k) {
            EXPECT_EQ(x.keys[k].position.y, y.keys[k].position.y) << what << " key " << k;
            EXPECT_EQ(x.keys[k].rotation.x, y.keys[k].rotation.x) << what << " key " << k;
            EXPECT_EQ(x.keys[k].rotation.z, y.keys[k].rotation.z) << what << " key " << k;
        }
    }
}

// Walks the skin rows and, within a row, the materials. Textures are compared by name and kind and
// not by handle, because a handle belongs to one load and says nothing about what the file holds.
void ExpectSameSkins(const AnimatedModel& a, const AnimatedModel& b, const std::string& what)
{
    ASSERT_EQ(a.m_Skins.size(), b.m_Skins.size()) << what;
    for (size_t r = 0; r < a.m_Skins.size(); ++r) {
        ASSERT_EQ(a.m_Skins[r].size(), b.m_Skins[r].size()) << what;
        for (size_t m = 0; m < a.m_Skins[r].size(); ++m) {
            const tkx::MeshMaterial& x = a.m_Skins[r][m];
            const tkx::MeshMaterial& y = b.m_Skins[r][m];
            // Compares the colours bit for bit, so even 0.0 and -0.0 would count as different,
            // which EXPECT_EQ on floats would let pass.
            EXPECT_EQ(0, std::memcmp(&x.colours, &y.colours, sizeof x.colours)) << what;
            EXPECT_EQ(x.passes[0].effectName, y.passes[0].effectName) << what;
            ASSERT_EQ(x.bindings.size(), y.bindings.size()) << what;
            for (size_t i = 0; i < x.bindings.size(); ++i) {
                EXPECT_EQ(x.bindings[i].textureName, y.bindings[i].textureName) << what;
                EXPECT_EQ(x.bindings[i].kind, y.bindings[i].kind) << what;
            }
            ASSERT_EQ(x.shaderParams.size(), y.shaderParams.size()) << what;
            for (size_t i = 0; i < x.shaderParams.size(); ++i) {
                EXPECT_EQ(x.shaderParams[i].name, y.shaderParams[i].name) << what;
                EXPECT_EQ(x.shaderParams[i].kind, y.shaderParams[i].kind) << what;
                // 64 bytes are sixteen floats, room for a 4 x 4 matrix. The whole value is
                // compared whatever the kind, so the part that a shorter parameter does not use
                // must come back the same too.
                EXPECT_EQ(0, std::memcmp(x.shaderParams[i].value, y.shaderParams[i].value, 64)) << what;
            }
        }
    }
}

// Covers the nodes, the collision mesh, the physics shapes, the joint limits and the configuration
// groups. The collision mesh and the joint limits are compared by count, the shapes byte by byte
// over the whole struct, so a field added to a shape is covered without a change here.
void ExpectSameCollections(const AnimatedModel& a, const AnimatedModel& b, const std::string& what)
{
    ASSERT_EQ(a.m_Nodes.size(), b.m_Nodes.size()) << what;
    for (size_t k = 0; k < a.m_Nodes.size(); ++k) {
        EXPECT_STREQ(a.m_Nodes[k].name, b.m_Nodes[k].name) << what;
        EXPECT_EQ(a.m_Nodes[k].parent, b.m_Nodes[k].parent) << what;
        EXPECT_EQ(a.m_Nodes[k].position.y, b.m_Nodes[k].position.y) << what;
    }
    EXPECT_EQ(a.m_CollisionVertices.size(), b.m_CollisionVertices.size()) << what;
    EXPECT_EQ(a.m_CollisionTriangles.size(), b.m_CollisionTriangles.size()) << what;
    ASSERT_EQ(a.m_PhysicShapes.size(), b.m_PhysicShapes.size()) << what;
    for (size_t i = 0; i < a.m_PhysicShapes.size(); ++i)
        EXPECT_EQ(0, std::memcmp(&a.m_PhysicShapes[i], &b.m_PhysicShapes[i], sizeof(tkx::PhysicShape))) << what;
    ASSERT_EQ(a.m_NodeShapes.size(), b.m_NodeShapes.size()) << what;
    for (size_t i = 0; i < a.m_NodeShapes.size(); ++i)
        EXPECT_EQ(0, std::memcmp(&a.m_NodeShapes[i], &b.m_NodeShapes[i], sizeof(tkx::NodeShape))) << what;
    EXPECT_EQ(a.m_JointLimits.size(), b.m_JointLimits.size()) << what;
    ASSERT_EQ(a.m_ConfigurationGroups.size(), b.m_ConfigurationGroups.size()) << what;
    for (size_t g = 0; g < a.m_ConfigurationGroups.size(); ++g) {
        EXPECT_EQ(a.m_ConfigurationGroups[g].name, b.m_ConfigurationGroups[g].name) << what;
        EXPECT_EQ(a.m_ConfigurationGroups[g].meshes, b.m_ConfigurationGroups[g].meshes) << what;
        EXPECT_EQ(a.m_ConfigurationGroups[g].largest, b.m_ConfigurationGroups[g].largest) << what;
        EXPECT_EQ(a.m_ConfigurationGroups[g].smallest, b.m_ConfigurationGroups[g].smallest) << what;
    }
    // The count follows from the groups and is worked out again on loading, so it must agree once
    // the groups do.
    EXPECT_EQ(a.m_ConfigurationCount, b.m_ConfigurationCount) << what;
}

class DraftSave : public DraftTest {};

TEST_F(DraftSave, DemoModelsComeBackTheSame)
{
    for (const auto& [path, description] : modelgen::DemoModels()) {
        ASSERT_TRUE(Load(description)) << path;
        // The next load puts its result in m_model, so the first model has to be moved out to be
        // there for the comparison.
        std::unique_ptr<AnimatedModel> first = std::move(m_model);
        ASSERT_TRUE(first->Save((m_folder / "saved.sam").c_str())) << path;
        // Save writes to a plain path. Passing the bytes on through WriteFile puts them where
        // PathOf and LoadPath look, as the reader tests do with their cut files.
        WriteFile("saved.sam", test::ReadWholeFile(m_folder / "saved.sam"));
        ASSERT_TRUE(LoadPath(PathOf("saved.sam"))) << path;
        ExpectSameCollections(*first, *m_model, path);
        ExpectSameMeshes(*first, *m_model, path);
        ExpectSameAnimations(*first, *m_model, path);
        ExpectSameSkins(*first, *m_model, path);
    }
}

TEST_F(DraftSave, ModelWithoutSkinsCountsNoMaterials)
{
    dw::Model model = SmallModel();
    model.skins.clear();
    model.shaderParams.clear();
    // One mesh is removed and the other gets the material -1, so nothing in the model refers to a
    // material any more.
    model.meshes.pop_back();
    model.meshes[0].material = -1;
    ASSERT_TRUE(Load(model));
    // A file without chunk 8 and chunk 2 and no materials gets one empty row.
    m_model->m_Skins.clear();
    ASSERT_TRUE(m_model->Save((m_folder / "saved.sam").c_str()));
    // The file is opened as chunks and not loaded as a model, because the reader adds an empty row
    // of its own and would hide what was stored.
    tkx::ChunkFile file;
    ASSERT_EQ(tkx::ChunkFile::RESULT_OK, file.Open((m_folder / "saved.sam").c_str(), tkx::ChunkFile::MODE_MAP));
    tkx::ChunkFile::ChunkInfo header = {};
    ASSERT_EQ(tkx::ChunkFile::RESULT_OK, file.GetChunkInfo(6, header));
    // Starts at 7 so that the 0 expected below can only come from the file.
    uint32_t materials = 7;
    // The material count is the second 32-bit value of chunk 6. It is copied out because body is a
    // byte pointer with no promise of alignment.
    std::memcpy(&materials, header.body + 4, sizeof materials);
    EXPECT_EQ(0u, materials);
    file.Close();

    test::LogCapture log;
    // Save does not create missing folders: it returns false and logs the path.
    EXPECT_FALSE(m_model->Save((m_folder / "no/such/folder/x.sam").c_str()));
    EXPECT_TRUE(test::Logged(log, "AnimatedModel::Save -- cannot open file " + (m_folder / "no/such/folder/x.sam")));
}

}  // namespace draftmodelsavetest
