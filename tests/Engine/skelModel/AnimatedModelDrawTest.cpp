// Material preparation and mesh drawing: the effect and fixed-function paths of Apply, the
// default effect values and the draws of RenderMeshes and RenderAllMeshes.
#include "ModelDrawDoubles.h"

#include "Engine/DraftModel/ModelTextures.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "Engine/skelModel/ModelConfiguration.h"

#include <gtest/gtest.h>

namespace animatedmodeldrawtest {
namespace {

using namespace modelbuilder;
using namespace modeldrawdoubles;
using CallList = std::vector<std::string>;

tkx::TextureBinding Binding(int kind, tkx::TexHandle texture, int texCoords = 0)
{
    tkx::TextureBinding binding;
    binding.kind = kind;
    binding.texture = texture;
    binding.texCoords = texCoords;
    return binding;
}

// The list is copied without a length check, so it must not be longer than the value array.
// Entries it does not reach keep what ShaderParam starts with.
tkx::ShaderParam Param(int kind, int id, std::initializer_list<float> values)
{
    tkx::ShaderParam param;
    param.kind = kind;
    param.id = id;
    std::copy(values.begin(), values.end(), param.value);
    return param;
}

using AnimatedModelDraw = ModelDrawTest;

TEST_F(AnimatedModelDraw, FixedFunctionStagesFollowTheBindings)
{
    tkx::MeshMaterial material;
    material.colours.Diffuse.r = 0.25f;
    // The stage is the place in this list, not the kind: kind 9 stands fourth and lands on stage
    // 3. A texture of -1 leaves its stage alone without moving later ones up, so stage 1 has no
    // calls. The kind decides the last number of TextureOp.
    material.bindings = {Binding(0, 3), Binding(1, -1), Binding(2, 5, 1), Binding(9, 6)};
    EXPECT_EQ(nullptr, material.Apply(0));
    EXPECT_EQ((CallList{"Material 0.25", "Texture 0 3", "TexCoordIndex 0 0 0", "TextureOp 0 1 4", "Texture 2 5",
                     "TexCoordIndex 2 0 1", "TextureOp 2 1 18", "Texture 3 6", "TexCoordIndex 3 0 0", "TextureOp 3 1 0"}),
              m_drawDevice->calls);
}

TEST_F(AnimatedModelDraw, EffectPathSetsTexturesAndParameters)
{
    // Declared before the material, which keeps a plain pointer to it, so the effect is destroyed
    // last.
    RecordingEffect effect;
    tkx::MeshMaterial material;
    material.passes[tkx::MaterialPass::SHADOW_MAP].effect = &effect;
    // Here the kind picks the effect parameter: 0 goes to 7, 3 to 9 and 5 to 13. Kind 2 is dropped
    // for its texture of -1, and kind 7 yields no call although it has a texture.
    material.bindings = {Binding(0, 3), Binding(3, 4), Binding(2, -1), Binding(7, 8), Binding(5, 9)};
    // The kind picks the setter and how many values it reads: the vector of kind 2 drops its
    // fourth value, and kind 3 takes just the first. Kind 9 matches no setter and is ignored.
    material.shaderParams = {Param(0, 47, {2.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3.0f}),
                             Param(1, 45, {1, 2, 3, 4}), Param(2, 43, {5, 6, 7, 8}), Param(3, 40, {2.5f, 9, 9}),
                             Param(9, 41, {1})};
    EXPECT_EQ(&effect, material.Apply(tkx::MaterialPass::SHADOW_MAP));
    // With an effect the device sees nothing but the reset; no fixed-function material or stage is
    // set.
    EXPECT_EQ((CallList{"ResetStages"}), m_drawDevice->calls);
    EXPECT_EQ((CallList{"Texture 7 3", "Texture 9 4", "Texture 13 9", "Matrix 47 2 3", "Vector4 45 1 2 3 4",
                     "Vector3 43 5 6 7", "Float 40 2.5"}),
              effect.calls);
    m_drawDevice->calls.clear();
    EXPECT_EQ(nullptr, material.Apply(0));  // the plain variant has no effect
    EXPECT_EQ("Material 0", m_drawDevice->calls.front());
}

TEST_F(AnimatedModelDraw, DefaultEffectValuesOnlyForParametersTheEffectHas)
{
    RecordingEffect effect;
    // The parameters this effect claims to have. The defaults are sent for these alone, so the log
    // shows three calls and no others.
    effect.params = {20, 26, 14};
    tkx::g_FakeLightmap = 12;
    tkx::AnimatedModel::SetDefaultEffectParams(&effect);
    // The lightmap is a global shared with other tests, so it is put back before the expectation.
    tkx::g_FakeLightmap = -1;
    EXPECT_EQ((CallList{"Vector3 20 0.5 0.5 0.5", "Vector4 26 1 0 0 10000", "Texture 14 12"}), effect.calls);
    // A null effect has to be accepted; there is no result to compare, so returning is the whole
    // check.
    tkx::AnimatedModel::SetDefaultEffectParams(nullptr);
}

// A rigid mesh on node 1, a skinned, a static and a rigid mesh on node -1, with two skin rows of
// two fixed-function materials (diffuse red 0.1, 0.2 in row 0; 0.3, 0.4 in row 1); the static
// mesh names no material.
std::unique_ptr<tkx::AnimatedModel> DrawModel(tkx::IDevice& device)
{
    auto model = NewModel();
    AddNode(*model, "root", -1);
    AddNode(*model, "tip", 0, CVector(10.0f, 0.0f, 0.0f));
    AddAnimation(*model, "STAND1", 2, 100);
    AddMesh(*model, tkx::ModelMesh::RIGID, 1).material = 1;
    AddMesh(*model, tkx::ModelMesh::SKINNED, 0, 6);
    AddMesh(*model, tkx::ModelMesh::STATIC, 0).material = -1;
    AddMesh(*model, tkx::ModelMesh::RIGID, -1);
    for (tkx::ModelMesh& mesh : model->m_Meshes) {
        mesh.indexBuffer = device.AddIbPoolField(mesh.indexCount);
        // A skinned mesh gets no vertex buffer of its own, because its vertices are streamed at
        // draw time. It does need the index buffer.
        if (mesh.kind != tkx::ModelMesh::SKINNED)
            mesh.vertexBuffer = device.AddVbPoolField(tkx::VertexType(mesh.vertexFormat), mesh.vertexCount);
    }
    // The red values serve as labels: the device logs them as "Material 0.2" and so on, which
    // tells row and material apart.
    for (float red : {0.1f, 0.3f}) {
        model->m_Skins.emplace_back(2);
        model->m_Skins.back()[0].colours.Diffuse.r = red;
        model->m_Skins.back()[1].colours.Diffuse.r = red + 0.1f;
    }
    // The group lists mesh 3 as well, so its absence from the draws comes from its node of -1 and
    // not from the render list.
    model->m_ConfigurationGroups.push_back({"all", {0, 1, 2, 3}, 4, 4, {}});
    model->GenerateConfigurationVariants();
    model->CountConfigurations();
    model->BindAnimationsToActions(false);
    return model;
}

TEST_F(AnimatedModelDraw, RenderMeshesDrawsTheRenderListWithTheRowsMaterials)
{
    auto model = DrawModel(*m_device);
    tkx::AnimatedModelInstance instance;
    instance.SetModel(model.get());
    tkx::ModelConfiguration selector;
    selector.SetModel(model.get());
    selector.SyncRenderList();
    CMatrix place = CMatrix::Identity();
    // The placement has to show up in the pushed view and the node in the world matrix. Mesh 0
    // therefore logs "World 10 0", not 17.
    place.m41 = 7.0f;
    const tkx::ModelMesh* meshes = model->m_Meshes.data();
    // Handles and offsets are handed out by the pool, so the expected lines are built from the
    // buffers instead of being written as constants.
    const std::string rigidVertices = Text({double(meshes[0].vertexBuffer.handle)}, "PoolVertices");
    const std::string staticVertices = Text({double(meshes[2].vertexBuffer.handle)}, "PoolVertices");
    const auto indices = [&](int mesh, int base) { return Text({double(meshes[mesh].indexBuffer.handle), double(base)}, "Indices"); };
    const auto draw = [&](int mesh) {
        const tkx::ModelMesh& m = meshes[mesh];
        return Text({3.0, 0.0, double(m.vertexCount), double(m.indexBuffer.offset), double(m.indexCount / 3)}, "Draw");
    };

    m_drawDevice->calls.clear();
    model->RenderMeshes(place, instance, selector, 7);  // no row 7: row 0
    // A reference, not a copy: after the clear further down it shows the calls of the second
    // render.
    const CallList& calls = m_drawDevice->calls;
    // Must be an ASSERT, since the iterators and indices below would run past the end of a shorter
    // list.
    ASSERT_GE(calls.size(), 15u);
    // The skinned mesh that follows has no PushWorld, because its vertices have already been
    // placed by the nodes.
    EXPECT_EQ((CallList{"PushView 7", "Material 0.2", "PushWorld", "World 10 0", rigidVertices,
                     indices(0, meshes[0].vertexBuffer.offset), draw(0), "PopWorld", "Material 0.1", "LockStreaming 6"}),
              CallList(calls.begin(), calls.begin() + 10));
    EXPECT_EQ("StreamVertices", calls[10]);
    EXPECT_EQ(draw(1), calls[12]);
    // The static mesh names no material and falls back to entry 0 of the row, red 0.1. PopView
    // comes straight after its draw, which shows that mesh 3 drew nothing.
    EXPECT_EQ((CallList{"Material 0.1", staticVertices, indices(2, meshes[2].vertexBuffer.offset), draw(2), "PopView"}),
              CallList(calls.begin() + 13, calls.end()));
    EXPECT_EQ(0, m_drawDevice->worldDepth);
    EXPECT_EQ(0, m_drawDevice->viewDepth);

    m_drawDevice->calls.clear();
    model->RenderAllMeshes(place, instance, 1, false);
    // This call takes no render list. Row 1 exists, so mesh 0 with material 1 gets 0.4.
    EXPECT_EQ("Material 0.4", calls[1]);
    // rfind from position 0 tests for a prefix. Of the four meshes the one on node -1 is left out.
    EXPECT_EQ(3, int(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("Draw", 0) == 0; })));
    EXPECT_EQ(0, m_drawDevice->worldDepth);
    EXPECT_EQ(0, m_drawDevice->viewDepth);
}

TEST_F(AnimatedModelDraw, EffectMaterialsDrawPerPassWithTheDefaults)
{
    auto model = DrawModel(*m_device);
    auto* effect = new RecordingEffect;
    effect->AddRef();  // released with the model's skins
    effect->params = {21};
    // Mesh 0 is the one drawn mesh that uses material 1, so a render makes a single effect draw.
    model->m_Skins[0][1].passes[0].effect = effect;
    tkx::AnimatedModelInstance instance;
    instance.SetModel(model.get());

    model->RenderAllMeshes(CMatrix::Identity(), instance, 0, true);
    // ResetStages takes the place of the Material call, so the first draw is again the seventh
    // call, as in the fixed-function test.
    EXPECT_EQ(Text({3.0, 0.0, 3.0, double(model->m_Meshes[0].indexBuffer.offset), 1.0}, "DrawEffect"), m_drawDevice->calls[6]);
    EXPECT_EQ((CallList{"Vector3 21 0.7 0.7 0.7"}), effect->calls);
    // Cleared so that the next render shows the effect of its last argument alone: with false the
    // defaults are not sent, and this material has no parameters of its own to log.
    effect->calls.clear();
    model->RenderAllMeshes(CMatrix::Identity(), instance, 0, false);
    EXPECT_TRUE(effect->calls.empty());
}

}  // namespace
}  // namespace animatedmodeldrawtest
