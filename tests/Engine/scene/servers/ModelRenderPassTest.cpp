// The renderer's passes: the lit pass's states and statistics lines, the effect each mode draws
// with and the values it gives it, and the turn of a model toward its impostor view.
#include "Engine/scene/servers/ModelRenderFixture.h"

#include "Engine/scene/servers/ImpostorTransition.h"
#include "Engine/skelModel/MeshMaterial.h"
#include "dxrender9/effects/EffectImpl.h"
#include "dxrender9/shaders/EffectParams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace modelrenderpasstest {

using modeldrawdoubles::RecordingEffect;
using modelrendertest::ModelRenderTest;

// Shadow maps for the process while it lives (the shadow-map effect loads only with them), then
// projected shadows again.
class ShadowMapTechnique {
public:
    explicit ShadowMapTechnique(modelservertest::ServerTestDevice& device) : m_device(device)
    {
        // The feature has to be present before the detection asks the device. The member m_on is
        // set before this body runs, so the setting already reads "yes".
        m_device.features.insert(tkx::FEATURE_PS20);
        SceneGraph::DetectShadowSupport(&m_device);
    }
    ~ShadowMapTechnique()
    {
        m_device.features.erase(tkx::FEATURE_PS20);
        // m_on is destroyed only after this body, so it is still in force here. The nested
        // override makes the detection see "no".
        test::CVarOverride off(CVAR(g_shadowMap), "no");
        SceneGraph::DetectShadowSupport(&m_device);
    }

private:
    test::CVarOverride m_on{CVAR(g_shadowMap), "yes"};
    modelservertest::ServerTestDevice& m_device;
};

class ModelRenderPass : public ModelRenderTest {
protected:
    // Asks the graph anew at each call, so a test that has rebuilt its world gets the new world's
    // effects.
    ShadowResources Resources() { return Graph().GetShadowResources(); }
    void Render(SgNode* node, const ModelRenderParams& params)
    {
        SgNode* nodes[] = {node};
        // A null node means an empty pass: the count is 0 and the array's null element is not part
        // of the list.
        m_server->Render(nodes, node ? 1 : 0, params);
    }
    // A material of one texture binding whose plain effect is the given one.
    static tkx::MeshMaterial Material(tkx::IEffect* effect, tkx::TexHandle texture)
    {
        tkx::MeshMaterial material;
        material.passes[0].effect = effect;
        // One binding is the least that can carry a texture; tests that need a material without
        // any clear the vector afterwards.
        material.bindings.resize(1);
        material.bindings[0].texture = texture;
        return material;
    }
};

TEST_F(ModelRenderPass, AnEmptyLitPassStillSetsItsStatesAndAddsItsLines)
{
    const struct {
        bool instancing;
        bool reflection;
        const char* wireframe;
        std::vector<std::string> lines;
    } cases[] = {
        {false, false, "no", {"wholeModelMeshes = 0"}},
        {true, true, "yes", {"instancingDips = 0", "instancingMeshes = 0", "wholeModelMeshes = 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.instancing);
        test::CVarOverride wireframe(CVAR(lsWireframe), c.wireframe);
        // The feature stays on the device once inserted, so the case with instancing has to come
        // last.
        if (c.instancing)
            m_serverDevice->features.insert(tkx::FEATURE_INSTANCING);
        // Drops the states recorded so far, so that the list compared below holds this pass alone.
        m_serverDevice->states.clear();
        // Remembers how many statistics lines exist, so that only the lines added after this point
        // are compared.
        const size_t first = StatLines().size();
        ModelRenderParams params;
        params.reflectedPass = c.reflection;
        Render(nullptr, params);
        std::vector<std::string> states = {"AlphaTest 32", "BlendMode 0", c.reflection ? "CullMode 1" : "CullMode 2",
                                           "DepthMode 1", "FogEnable 1"};
        for (int stage = 0; stage < 8; ++stage)
            states.push_back("ResetTexCoords " + std::to_string(stage));
        // The second case turns on the wireframe setting and the reflected pass together, so
        // c.reflection can stand for both here. The fill mode is expected after all other states.
        if (c.reflection)
            states.push_back("FillMode 1");
        // Compares the whole list, so the order of the states counts as well as their values.
        EXPECT_EQ(m_serverDevice->states, states);
        EXPECT_EQ(StatLines(first), c.lines);
        EXPECT_TRUE(m_serverDevice->drawnEffects.empty());
    }
}

// This holds for a pass without nodes. Mode 5 does set an alpha test once it has a mesh to draw,
// as the shadow caster test shows.
TEST_F(ModelRenderPass, OtherModesSetNoLitStatesAndAddNoLines)
{
    const size_t first = StatLines().size();
    for (const int mode : {1, 2, 3, 4, 5}) {
        m_serverDevice->states.clear();
        ModelRenderParams params;
        params.mode = mode;
        Render(nullptr, params);
        EXPECT_TRUE(m_serverDevice->states.empty()) << mode;
    }
    EXPECT_TRUE(StatLines(first).empty());
}

TEST_F(ModelRenderPass, LightPassesPickTheTreeEffectForATreeTechnique)
{
    RecordingEffect tree, other;
    tree.technique.name = "TreeTech";
    other.technique.name = "Tech1";
    const ShadowResources r = Resources();
    // The device records a null for a draw without an effect, so a missing shader could match such
    // a draw by accident. All four must exist before they serve as expected values.
    ASSERT_TRUE(r.treeProjectorShader && r.objProjectorShader && r.treeLightShader && r.objectLightShader);
    // The choice goes by the technique name of the material's plain effect. A material without an
    // effect falls back to the object shader.
    const struct {
        tkx::IEffect* materialEffect;
        int mode;
        tkx::IEffect* drawn;
    } cases[] = {
        {&tree, 2, r.treeProjectorShader}, {&other, 2, r.objProjectorShader}, {nullptr, 2, r.objProjectorShader},
        {&tree, 3, r.treeLightShader},     {&other, 3, r.objectLightShader},
    };
    SgNode& node = Place(kBox, CVector(1.0f, 0.0f, 0.0f));
    for (const auto& c : cases) {
        const tkx::MeshMaterial material = Material(c.materialEffect, -1);
        // The callback returns the address of this round's material, so it is replaced before each
        // Render.
        m_logos->materialOf = [&](const tkx::ModelMesh&) { return &material; };
        ModelRenderParams params;
        params.mode = c.mode;
        m_serverDevice->drawnEffects.clear();
        Render(&node, params);
        EXPECT_EQ(m_serverDevice->drawnEffects, std::vector<tkx::IEffect*>{c.drawn});
    }
}

TEST_F(ModelRenderPass, AProjectorReachesARigidMeshInTheFrameOfItsModelNode)
{
    modelnodetest::ModelNodeDouble& node = Place(ReadGun(), CVector(10.0f, 0.0f, 0.0f));
    node.SetScale(CVector(1.0f, 2.0f, 1.0f));
    node.Update(true, true);
    node.CopyToRenderState();
    node.Set(model_item::kAction, modelnodetest::kAttack1);
    node.Animate(0);
    std::vector<CVector> positions;
    std::vector<float> radii;
    // Both meshes are drawn with values held in the effect's cache, where a later mesh replaces
    // those of an earlier one. They are therefore copied at the moment of each draw.
    m_serverDevice->onDraw = [&](tkx::IEffect* effect) {
        const auto* values = static_cast<tkx::EffectImpl*>(effect);
        const float* p = values->CachedValue(tkx::USER_FLOAT4_PARAM).data.f;
        positions.emplace_back(p[0], p[1], p[2]);
        radii.push_back(values->CachedValue(tkx::USER_FLOAT_PARAM).data.f[0]);
    };
    ModelRenderParams params;
    params.mode = 2;
    // In the node's frame this is x = 12 - 10 = 2 and y = 13 / 2 = 6.5. Less LP_gun's offset (2,
    // 4, 0) it becomes (0, 2.5, 0).
    params.position = CVector(12.0f, 13.0f, 0.0f);
    // The radius is scaled too: 8 over the scale of 2 gives the 4 expected for both meshes.
    params.value = 8.0f;
    Render(&node, params);
    // The root's mesh in the node's frame (scaled 2 in y); LP_gun's at (2, 4, 0) of the model.
    const CVector expected[] = {{2.0f, 6.5f, 0.0f}, {0.0f, 2.5f, 0.0f}};
    ASSERT_EQ(positions.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(positions[i].x, expected[i].x, 1e-4f) << i;
        EXPECT_NEAR(positions[i].y, expected[i].y, 1e-4f) << i;
        EXPECT_NEAR(positions[i].z, expected[i].z, 1e-4f) << i;
        EXPECT_FLOAT_EQ(radii[i], 4.0f) << i;
    }
}

TEST_F(ModelRenderPass, ShadowCastersTestAlphaOnlyWithAUsableTexture)
{
    // Comes before the new world, because the shadow-map effect is loaded only while shadow maps
    // are the chosen technique.
    const ShadowMapTechnique technique(*m_serverDevice);
    // Destroys the old world before the next is built; assigning alone would construct the new one
    // while the old still lives.
    m_world.reset();
    m_world = std::make_unique<testsupport::SceneWorldDouble>();
    tkx::IEffect* caster = Resources().shadowmapShader;
    ASSERT_NE(caster, nullptr);
    RecordingEffect alphaOff, alphaOn;
    alphaOff.technique.useAlpha = false;
    // Alpha is tested only with a binding, a texture other than -1 and an effect that doesn't turn
    // alpha off. A null effect counts as one that allows it.
    const struct {
        tkx::IEffect* materialEffect;
        tkx::TexHandle texture;
        bool withBinding;
        const char* alphaTest;
        // The value given to the caster effect: 1 when the mesh casts as a solid, 0 when its alpha
        // is tested.
        float solid;
    } cases[] = {
        {&alphaOn, -1, true, "AlphaTest 0", 1.0f},  {&alphaOn, 3, false, "AlphaTest 0", 1.0f},
        {&alphaOff, 3, true, "AlphaTest 0", 1.0f},  {&alphaOn, 3, true, "AlphaTest 32", 0.0f},
        {nullptr, 3, true, "AlphaTest 32", 0.0f},
    };
    SgNode& node = Place(kBox, CVector(1.0f, 0.0f, 0.0f));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.texture) + (c.withBinding ? " bound" : ""));
        tkx::MeshMaterial material = Material(c.materialEffect, c.texture);
        // Without bindings the texture of the case never reaches the renderer, so handle 3 must
        // have no effect.
        if (!c.withBinding)
            material.bindings.clear();
        m_logos->materialOf = [&](const tkx::ModelMesh&) { return &material; };
        m_serverDevice->states.clear();
        m_serverDevice->drawnEffects.clear();
        ModelRenderParams params;
        params.mode = 5;
        Render(&node, params);
        EXPECT_EQ(m_serverDevice->drawnEffects, std::vector<tkx::IEffect*>{caster});
        // The alpha test must be the one state this mode sets for the mesh.
        EXPECT_EQ(m_serverDevice->states, std::vector<std::string>{c.alphaTest});
        EXPECT_EQ(static_cast<tkx::EffectImpl*>(caster)->CachedValue(tkx::USER_FLOAT_PARAM).data.f[0], c.solid);
    }
}

TEST(ImpostorTurn, TheWeightRunsFromTheFeatureDistanceToTheThreshold)
{
    // The weight is linear between the two distances and held to 0..1 outside them: (262.5 - 250)
    // / (300 - 250) = 0.25.
    const std::pair<float, float> cases[] = {{100.0f, 0.0f}, {250.0f, 0.0f}, {262.5f, 0.25f},
                                             {300.0f, 1.0f}, {1000.0f, 1.0f}};
    for (const auto& [distance, weight] : cases)
        EXPECT_FLOAT_EQ(weight, ImpostorTurnWeight(distance, 250.0f, 300.0f)) << distance;
}

// The rotation about y by the angle in degrees.
Quaternion Heading(float degrees)
{
    // A quaternion holds half the angle, hence 360 and not 180: 90 degrees gives pi / 4.
    const float half = degrees * std::numbers::pi_v<float> / 360.0f;
    return Quaternion(0.0f, std::sin(half), 0.0f, std::cos(half));
}

// The same rotation, whatever the sign of the quaternion.
void ExpectSameRotation(const Quaternion& expected, const Quaternion& actual)
{
    // q and -q are the same rotation, so the dot product may be 1 or -1. Heading(360) is the
    // negative of Heading(0), which the case of 345 degrees relies on.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(expected, actual)), 1.0f, 1e-5f);
}

TEST(ImpostorTurn, AtTheThresholdTheModelShowsTheHeadingOfItsImpostorView)
{
    // A centre away from the origin makes the result depend on the direction from the eye to the
    // model, not on the eye's position alone.
    const CVector centre(100.0f, 0.0f, 50.0f);
    // Seen from straight down -z the nearest impostor view is the nearest multiple of 40 degrees.
    const CVector eye = centre + CVector(0.0f, 0.0f, -300.0f);
    // 190 / 40 = 4.75 rounds to 5 and shows 200; 345 / 40 = 8.625 rounds to 9 and shows 360, a
    // full turn.
    const std::pair<float, float> cases[] = {{0.0f, 0.0f},     {40.0f, 40.0f},   {120.0f, 120.0f}, {320.0f, 320.0f},
                                             {30.0f, 40.0f},   {10.0f, 0.0f},    {190.0f, 200.0f}, {345.0f, 360.0f}};
    for (const auto& [heading, shown] : cases) {
        SCOPED_TRACE(heading);
        // The eye is 300 units away, the threshold itself, so the weight is 1 and the turn is
        // complete.
        ExpectSameRotation(Heading(shown), ImpostorTurnRotation(Heading(heading), centre, eye, 250.0f, 300.0f));
    }
    // An exact multiple of 40 degrees is left as it is at any weight; others turn part of the way.
    const CVector halfway = centre + CVector(0.0f, 0.0f, -275.0f);
    ExpectSameRotation(Heading(80.0f), ImpostorTurnRotation(Heading(80.0f), centre, halfway, 250.0f, 300.0f));
    // At 275 units the weight is 25 / 50 = 0.5, so a heading of 30 goes half of the way to 40.
    ExpectSameRotation(Heading(35.0f), ImpostorTurnRotation(Heading(30.0f), centre, halfway, 250.0f, 300.0f));
    // At 250 units the weight is 0 and the heading stays as it was, so the turn starts without a
    // jump.
    ExpectSameRotation(Heading(30.0f), ImpostorTurnRotation(Heading(30.0f), centre, centre + CVector(0, 0, -250.0f),
                                                            250.0f, 300.0f));
}

}  // namespace modelrenderpasstest
