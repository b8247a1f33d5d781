// The vertex format a draft mesh's components choose, and the tangents packed from a binormal.
#include "Engine/DraftModel/DraftVertexFormat.h"

#include "DraftFixture.h"
#include "Engine/skelModel/ModelMesh.h"
#include "dxrender9/VertexTypes.h"

#include <gtest/gtest.h>

namespace draftvertexformattest {

using namespace draftfixture;

// Checks how a mesh's component ids choose a vertex format, where each component lies in a vertex,
// and how a tangent and a binormal become one four-float tangent. The first two call the functions
// directly with component lists from this helper, which gives 22 a size of 0 and the others 8
// bytes, so the ids and not the sizes must decide. The tangent tests load whole models and read
// the packed vertex bytes.
tkx::Vector<tkx::VertexComponent> Components(std::initializer_list<int32_t> ids)
{
    tkx::Vector<tkx::VertexComponent> components;
    for (const int32_t id : ids)
        components.push_back({id, id == 22 ? 0 : 8});
    return components;
}

TEST(DraftVertexFormat, ComponentsChooseOneOfSevenFormats)
{
    struct Case {
        std::initializer_list<int32_t> ids;
        int format;  // -1: refused
        int stride;
    };
    const Case cases[] = {
        {{0, 1, 3}, tkx::VERTEX_XYZNT1, 32},
        {{0, 1, 2, 3}, tkx::VERTEX_XYZNCT1, 36},
        {{0, 1, 2, 3, 4}, tkx::VERTEX_XYZNCT2, 44},
        {{0, 1, 2, 3, 4, 20}, -1, 0},
        {{0, 1, 3, 4}, tkx::VERTEX_XYZNT2, 40},
        {{0, 1, 3, 5}, tkx::VERTEX_XYZNT3, 48},
        {{0, 1, 3, 20}, tkx::VERTEX_XYZNT1T, 48},
        {{0, 1, 3, 20, 21, 22}, tkx::VERTEX_XYZNT1T, 48},
        {{0, 1, 2, 3, 20}, tkx::VERTEX_XYZNCT1T, 52},
        {{0, 1, 3, 4, 20}, -1, 0},
        {{0, 1, 2, 3, 5}, -1, 0},
        {{0, 3}, -1, 0},
        {{0, 1}, -1, 0},
        {{1, 3}, -1, 0},
    };
    for (const Case& c : cases) {
        test::LogCapture log;
        // -7 is no expected format or stride, so a call that returns true without setting them is
        // caught.
        int32_t format = -7, stride = -7;
        const bool chosen = tkx::GetDraftVertexFormat(Components(c.ids), format, stride);
        const std::string what = "case with " + std::to_string(c.ids.size()) + " components, first format " +
                                 std::to_string(c.format);
        EXPECT_EQ(c.format >= 0, chosen) << what;
        // The log line must appear exactly when the format is refused: missing on a refusal or
        // present on a success, it fails.
        EXPECT_EQ(!chosen, test::Logged(log, "Unsupported type of vertex")) << what;
        if (chosen) {
            EXPECT_EQ(c.format, format) << what;
            EXPECT_EQ(c.stride, stride) << what;
            EXPECT_EQ(uint32_t(stride), tkx::FindVertexTypeInfo(tkx::VertexType(format))->stride) << what;
        }
    }
}

TEST(DraftVertexFormat, OffsetsFollowTheColourAndTheTextureSets)
{
    const auto plain = Components({0, 1, 3, 20});
    const auto coloured = Components({0, 1, 2, 3, 20});
    const auto three = Components({0, 1, 3, 5});
    EXPECT_EQ(24, tkx::GetDraftComponentOffset(plain, 3));
    EXPECT_EQ(32, tkx::GetDraftComponentOffset(plain, 20));
    EXPECT_EQ(28, tkx::GetDraftComponentOffset(coloured, 3));
    EXPECT_EQ(36, tkx::GetDraftComponentOffset(coloured, 20));
    // Position and normal take 24 bytes and a texture set 8. Component 5 lies at 24 + 2 x 8 = 40,
    // the third set's place, although component 4 is absent.
    EXPECT_EQ(40, tkx::GetDraftComponentOffset(three, 5));
    EXPECT_EQ(0, tkx::GetDraftComponentOffset(three, 21));
}

class DraftTangents : public DraftTest {};

// w by the sign of B . (N x T): with N = +y and T = +x, N x T = -z.
TEST_F(DraftTangents, HandednessComesFromTheBinormal)
{
    dw::Model model;
    model.nodes = {{"root", -1, {}, {}}};
    dw::Mesh mesh = Triangle(4);
    mesh.components.push_back(dw::FloatComponent(20, 3, {1, 0, 0, 1, 0, 0, 1, 0, 0}));
    // The binormals are -z, +z and zero. Against N x T = -z they give the products 1, -1 and 0,
    // and so w = 1, -1 and -1: zero counts as negative.
    mesh.components.push_back(dw::FloatComponent(21, 3, {0, 0, -1, 0, 0, 1, 0, 0, 0}));
    model.meshes.push_back(mesh);
    ASSERT_TRUE(Load(model));

    const tkx::ModelMesh& loaded = m_model->m_Meshes[0];
    EXPECT_EQ(tkx::VERTEX_XYZNT1T, loaded.vertexFormat);
    // The binormal is gone from the list, and the tangent has grown from 12 to 16 bytes to hold w.
    ASSERT_EQ(4u, loaded.components.size());
    EXPECT_EQ(20, loaded.components[3].id);
    EXPECT_EQ(16, loaded.components[3].bytesPerVertex);
    const float expected[3] = {1.0f, -1.0f, -1.0f};
    // A vertex is 48 bytes, with the tangent at 32 and its w at 44.
    for (size_t v = 0; v < 3; ++v) {
        EXPECT_FLOAT_EQ(1.0f, FloatAt(loaded.vertices, v * 48 + 32)) << v;
        EXPECT_FLOAT_EQ(expected[v], FloatAt(loaded.vertices, v * 48 + 44)) << v;
    }
}

TEST_F(DraftTangents, BinormalWithoutTangentIsLoggedAndLeftOut)
{
    dw::Model model;
    model.nodes = {{"root", -1, {}, {}}};
    dw::Mesh mesh = Triangle(4);
    mesh.components.push_back(dw::FloatComponent(21, 3, {9, 9, 9, 9, 9, 9, 9, 9, 9}));
    model.meshes.push_back(mesh);
    test::LogCapture log;
    ASSERT_TRUE(Load(model));

    EXPECT_EQ('I', log.LetterOf("Unknown vertex format "));
    const tkx::ModelMesh& loaded = m_model->m_Meshes[0];
    EXPECT_EQ(tkx::VERTEX_XYZNT1, loaded.vertexFormat);
    EXPECT_FLOAT_EQ(1.0f, FloatAt(loaded.vertices, 32));  // vertex 1 starts with x = 1, not the binormal
}

}  // namespace draftvertexformattest
