// The draft model tests: files built with the draft-writer library, written below the test's
// folder and read into a model on the recording device (ModelFixture.h), and a small valid
// model that has every chunk.
#pragma once
#include "Engine/skelModel/ModelFixture.h"
#include "tools/modelgen/draftwriter/DraftWriter.h"

#include <cstring>
#include <memory>
#include <set>
#include <string>

namespace draftfixture {

namespace dw = draftwriter;

// A mesh of the kind on the node: a triangle of three vertices at x = 0, 1, 2 with the
// components 0, 1, 3 and the extra float components given.
inline dw::Mesh Triangle(int32_t kind = 1, int16_t node = 0)
{
    dw::Mesh mesh;
    mesh.kind = kind;
    mesh.node = node;
    mesh.vertexCount = 3;
    mesh.components = {dw::FloatComponent(0, 3, {0, 0, 0, 1, 0, 0, 2, 0, 0}),
                       dw::FloatComponent(1, 3, {0, 1, 0, 0, 1, 0, 0, 1, 0}),
                       dw::FloatComponent(3, 2, {0, 0, 1, 0, 1, 1})};
    mesh.triangles = {{0, 1, 2}};
    return mesh;
}

// Frames of every node at its rest pose.
inline dw::Animation Rest(const dw::Model& model, const char* name, int frames)
{
    dw::Animation animation;
    animation.name = name;
    animation.frameTime = 40;
    for (int f = 0; f < frames; ++f) {
        std::vector<dw::NodeFrame> pose;
        for (const dw::Node& node : model.nodes)
            pose.push_back({node.position, node.rotation});
        animation.frames.push_back(pose);
    }
    return animation;
}

// Two nodes, a rigid and a skinned triangle, one animation, one row of one material without an
// effect, shader parameters, a collision triangle, a shape, a node shape, a joint limit and a
// group: every chunk a reader checks.
inline dw::Model SmallModel()
{
    dw::Model model;
    model.nodes = {{"root", -1, {}, {}}, {"arm", 0, {0, 1, 0}, {}}};
    model.meshes.push_back(Triangle(1, 1));
    dw::Mesh skinned = Triangle(2);
    skinned.components.push_back(dw::InfluenceComponent());
    skinned.influences = {{{0, 1.0f}}, {{0, 0.5f}, {1, 0.5f}}, {}};
    model.meshes.push_back(skinned);
    model.animations = {Rest(model, "STAND1", 2)};
    model.animations[0].frames[1][1].position.y = 2.0f;
    dw::Material material;
    material.bindings = {{"skin.tga", 0, 0}};
    model.skins = {{material}};
    model.shaderParams = {{{{"tint", 1, {1, 2, 3, 4}}}}};
    model.collisionVertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    model.collisionTriangles = {{0, 1, 2}};
    model.shapes = {{0, {1, 2, 3}, {}, {4, 5, 6}, 7}};
    model.nodeShapes = {{{1, {0, 1, 0}, {}, {0.5f, 0, 0}, 3}, 1}};
    model.jointLimits = {{1, {-1, -1, -1}, {1, 1, 1}}};
    model.groups = std::vector<dw::Group>{{"Main", 2, 2, {0, 1}}};
    return model;
}

// Files live in the working folder's "models" folder and are read by their relative path, as
// the game reads them; a texture a material names is "models/<name>".
class DraftTest : public modeltest::ModelTest {
protected:
    void TearDown() override
    {
        m_model.reset();
        ModelTest::TearDown();
    }
    static std::string PathOf(const std::string& name) { return "models/" + name; }
    // Writes the bytes below the working folder and registers the file once.
    void WriteFile(const std::string& name, const std::string& bytes)
    {
        m_folder.Write(PathOf(name), bytes);
        if (m_registered.insert(name).second) {
            EXPECT_TRUE(m_working->Register(PathOf(name))) << name;
        }
    }
    // A fresh model (with the flags of the fixture) loaded from the file.
    bool Load(const dw::DraftFile& file, bool useNextActions = true)
    {
        EXPECT_TRUE(file.Write(m_folder / "scratch.sam"));
        WriteFile("model.sam", test::ReadWholeFile(m_folder / "scratch.sam"));
        return LoadPath(PathOf("model.sam"), useNextActions);
    }
    bool Load(const dw::Model& model, uint32_t version = 2) { return Load(dw::Encode(model, version)); }
    bool LoadPath(const std::string& path, bool useNextActions = true)
    {
        m_model = std::make_unique<tkx::AnimatedModel>();
        m_model->m_DefaultStandAnimation = m_defaultStand;
        m_model->m_LoadAllSkins = m_loadAllSkins;
        return m_model->LoadFromDraft(path.c_str(), useNextActions);
    }

    std::unique_ptr<tkx::AnimatedModel> m_model;
    bool m_defaultStand = false;
    // Off: no texture is looked for, so a test sees only the reader's own lines.
    bool m_loadAllSkins = false;
    std::set<std::string> m_registered;
};

inline float FloatAt(const tkx::Vector<uint8_t>& bytes, size_t offset)
{
    float value = 0.0f;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

}  // namespace draftfixture
