// The frame-wide effect values of the model renderer: uploaded once per refresh to the first
// effect that declares each, neutral without world lighting, the fog plane reset once between
// nodes without a plane and set in the mesh's space for a node with one.
#include "Engine/scene/servers/ModelRenderFixture.h"

#include "Engine/scene/servers/ModelLightingCache.h"
#include "Engine/world/World.h"
#include "dxrender9/shaders/EffectParams.h"
#include "support/world/WorldDoubles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace modellightingtest {

using modeldrawdoubles::RecordingEffect;
using modelrendertest::ModelRenderTest;

// Red is bits 16 to 23, green bits 8 to 15 and blue bits 0 to 7, each divided by 255: 0x80 is 128
// / 255 = 0.50196, 0x40 gives 0.25098 and 0xC0 gives 0.75294. The two inputs differ in the top
// byte only, so equal results show that alpha neither scales nor shifts the colour.
TEST(ModelLightingColor, ThreeBytesOfThePackedColourWhateverItsAlpha)
{
    for (const uint32_t color : {0xFF8040C0u, 0x008040C0u}) {
        const CVector v = ColorToVector(color);
        EXPECT_FLOAT_EQ(v.x, 0.5019608f);
        EXPECT_FLOAT_EQ(v.y, 0.2509804f);
        EXPECT_FLOAT_EQ(v.z, 0.7529412f);
    }
}

class ModelLighting : public ModelRenderTest {
protected:
    static void Declare(RecordingEffect& effect, std::initializer_list<int> params)
    {
        effect.params.insert(params.begin(), params.end());
    }
};

TEST_F(ModelLighting, AValueGoesToTheFirstEffectThatDeclaresItOncePerRefresh)
{
    // Values are handed out one by one, not per effect. The first effect takes diffuse (21), so
    // the second gets only ambient (20) although it declares both, and nothing is left for the
    // third. The result depends on the order of the uploads in the loop.
    RecordingEffect withoutAmbient, withAmbient, later;
    Declare(withoutAmbient, {tkx::LIGHT_DIFFUSE});
    Declare(withAmbient, {tkx::LIGHT_AMBIENT, tkx::LIGHT_DIFFUSE});
    Declare(later, {tkx::LIGHT_AMBIENT, tkx::LIGHT_DIFFUSE});
    m_server->UpdateRenderParams(false);
    for (RecordingEffect* effect : {&withoutAmbient, &withAmbient, &later})
        m_server->UploadEffectParams(effect);
    EXPECT_EQ(withoutAmbient.calls, std::vector<std::string>{"Vector3 21 0 0 0"});
    EXPECT_EQ(withAmbient.calls, std::vector<std::string>{"Vector3 20 1 1 1"});
    EXPECT_TRUE(later.calls.empty());

    // A new refresh makes both values pending again. The effect that got nothing before is now the
    // first one offered them, so its log holds exactly these two calls.
    m_server->UpdateRenderParams(false);
    m_server->UploadEffectParams(&later);
    EXPECT_EQ(later.calls, (std::vector<std::string>{"Vector3 20 1 1 1", "Vector3 21 0 0 0"}));
}

TEST_F(ModelLighting, WithoutWorldLightingModelsAreLitWhiteWithNeutralFogAndNoLightMap)
{
    RecordingEffect effect;
    Declare(effect, {tkx::LIGHT_AMBIENT, tkx::LIGHT_DIFFUSE, tkx::LIGHT_SPECULAR, tkx::LIGHT_PLANT,
                     tkx::LIGHT_PLANT_DIFFUSE, tkx::FOG_TERM, tkx::GLOBAL_LIGHTMAP_PARAMS, tkx::GLOBAL_LIGHTMAP});
    m_server->UpdateRenderParams(false);
    m_server->UploadEffectParams(&effect);
    // The calls are compared in the order the server uploads, which is neither the order of
    // declaration nor that of the ids: 24 comes before 22, and the texture comes last. Changing
    // the upload order breaks this test even when the values stay the same.
    const std::vector<std::string> expected = {
        "Vector3 20 1 1 1", "Vector3 21 0 0 0", "Vector3 24 0 0 0", "Vector3 22 1 1 1", "Vector3 23 0 0 0",
        modeldrawdoubles::Text({25, 1.2173914f, 0.00084918481f, 0.0083333338f}, "Vector3"),
        "Vector4 30 0 0 0 0", "Texture 14 -1"};
    EXPECT_EQ(effect.calls, expected);
}

TEST_F(ModelLighting, WorldLightingTakesTheWeathersColoursAndTheLandscapesFogUntilARefreshWithout)
{
    test::WorldDoubles doubles;
    // The same three colour bytes as in the colour test, with alpha 0x20, so the ambient expected
    // below is again 0.50196, 0.25098, 0.75294.
    doubles.weather.colors[IWorldWeather::kModelAmbient] = 0x208040C0u;
    World world(doubles.Services());
    Graph().SetWorld(&world);
    RecordingEffect lit, neutral;
    for (RecordingEffect* effect : {&lit, &neutral})
        Declare(*effect, {tkx::LIGHT_AMBIENT, tkx::LIGHT_DIFFUSE, tkx::LIGHT_PLANT, tkx::FOG_TERM});
    m_server->UpdateRenderParams(true);
    m_server->UploadEffectParams(&lit);
    CVector fog;
    // The expected fog is read from the landscape itself, so the test requires that its values are
    // passed on unchanged, whatever they are.
    world.GetLandscape().GetFogParams(fog);
    // The factor 0.003921569 is 1 / 255: diffuse is expected as a blue byte of 9 (about 0.0353)
    // and plant light as one of 5 (about 0.0196), with red and green zero.
    const std::vector<std::string> expected = {
        modeldrawdoubles::Text({20, 0.5019608f, 0.2509804f, 0.7529412f}, "Vector3"),
        modeldrawdoubles::Text({21, 0.0f, 0.0f, 9 * 0.003921569f}, "Vector3"),
        modeldrawdoubles::Text({22, 0.0f, 0.0f, 5 * 0.003921569f}, "Vector3"),
        modeldrawdoubles::Text({25, fog.x, fog.y, fog.z}, "Vector3")};
    EXPECT_EQ(lit.calls, expected);
    // The world is still set here; the argument alone brings the neutral values back. Checking the
    // first call is enough to see it, as ambient is uploaded first.
    m_server->UpdateRenderParams(false);
    m_server->UploadEffectParams(&neutral);
    EXPECT_EQ(neutral.calls.front(), "Vector3 20 1 1 1");
    // The world is a local, so the graph has to let go of it before it is destroyed. The checks
    // above are all EXPECTs, which keeps this line reached when one of them fails.
    Graph().SetWorld(nullptr);
}

TEST_F(ModelLighting, TheShadowGroupWaitsForAnEffectWithTheShadowMap)
{
    test::CVarOverride fade(CVAR(g_shadowMapFadeLength), "20");
    test::CVarOverride strength(CVAR(g_shadowMapStrength), "0.25");
    RecordingEffect withoutMap, withMap;
    // This effect declares a shadow value but no shadow map. By the rule for single values it
    // would take SHADOWMAP_PARAMS and leave the next effect without it; as a group, the values
    // stay pending until the map and its parameters can go to one effect.
    Declare(withoutMap, {tkx::SHADOWMAP_PARAMS});
    Declare(withMap, {tkx::SHADOWMAP0, tkx::SHADOWMAP_PARAMS, tkx::SHADOWMAP_PARAMS2});
    m_server->UpdateRenderParams(false);
    m_server->UploadEffectParams(&withoutMap);
    m_server->UploadEffectParams(&withMap);
    EXPECT_TRUE(withoutMap.calls.empty());
    ASSERT_EQ(withMap.calls.size(), 3u);
    // A prefix match, since the texture handle is not fixed by the test. The size is asserted
    // first because the log is indexed from here on.
    EXPECT_EQ(withMap.calls[0].rfind("Texture 15 ", 0), 0u) << withMap.calls[0];
    // The overridden fade length 20 comes back as the first component here. The overridden
    // strength shows in the next call as 0.25 and 0.75, which add up to 1.
    EXPECT_EQ(withMap.calls[1], "Vector3 34 20 80 30");
    EXPECT_EQ(withMap.calls[2], modeldrawdoubles::Text({37, 0.25f, 0.75f, 0.6f * 0.001f}, "Vector3"));
}

TEST_F(ModelLighting, TheNeutralFogPlaneIsSetOnceBetweenNodesWithoutAPlane)
{
    RecordingEffect effect;
    Declare(effect, {tkx::FOG_PLANE});
    SgNode& plain1 = Place(kBox, CVector(1.0f, 0.0f, 0.0f));
    SgNode& plain2 = Place(kBox, CVector(2.0f, 0.0f, 0.0f));
    SgNode& fogged = Place(kBox, CVector(5.0f, 0.0f, 0.0f));
    // The border band is what gives this node a fog plane; the two plain nodes keep the default
    // and have none.
    fogged.SetBorderBand(0);
    const tkx::ModelMesh* mesh = &Level(kBox, 0)->m_Meshes[0];
    m_server->UpdateRenderParams(false);
    // Five requests make three calls. The first plain node sets the neutral plane and the second
    // finds it in place. The node at x = 5 sets its own: world x is local x + 5, so x + 10000
    // becomes x + 10005. That replaces the neutral plane, so the next plain node has to set it
    // again, and the last one does not.
    for (SgNode* node : {&plain1, &plain2, &fogged, &plain1, &plain2})
        m_server->SetFogPlaneParam(&effect, node, mesh);
    // Without a landscape the border plane is the neutral one, moved into the node's space.
    EXPECT_EQ(effect.calls, (std::vector<std::string>{"Vector4 26 1 0 0 10000", "Vector4 26 1 0 0 10005",
                                                      "Vector4 26 1 0 0 10000"}));
}

TEST_F(ModelLighting, TheFogPlaneIsInTheSpaceOfTheMeshsNode)
{
    const int item = ReadGun();
    modelnodetest::ModelNodeDouble& node = AddNode(item);
    node.SetOrigin(CVector(10.0f, 0.0f, 0.0f));
    Quaternion halfTurn;
    halfTurn.FromAxisAngle(CVector(0.0f, 1.0f, 0.0f), 3.14159265f);
    node.SetRotation(halfTurn);
    node.Update(true, true);
    // The plane is worked out from the node's render copy, so the origin and rotation must be
    // updated and copied first.
    node.CopyToRenderState();
    node.Set(model_item::kAction, modelnodetest::kAttack1);
    // A step of 0 ms poses the model without moving the animation on. That is enough, since
    // ATTACK1 holds LP_gun at (2, 4, 0) in every frame.
    node.Animate(0);
    node.SetBorderBand(0);
    const tkx::AnimatedModel& model = *Level(item, 0);
    // The neutral plane x + 10000 = 0 seen from the node at x = 10 turned half about y: the
    // root's mesh at the node, LP_gun's at (2, 4, 0) of the model, (8, 4, 0) in the world.
    const std::pair<int, float> cases[] = {{0, 10010.0f}, {1, 10008.0f}};
    for (const auto& [mesh, d] : cases) {
        SCOPED_TRACE(mesh);
        const std::array<float, 4> plane = m_server->ComputeObjectFogPlane(&node, &model.m_Meshes[size_t(mesh)]);
        // After the half turn, world x is 10 - x for the root's mesh and 8 - x for the gun's, x
        // being local. Put into x + 10000 = 0 this gives -x + 10010 and -x + 10008: the normal
        // flips and the distance depends on the mesh's own node.
        EXPECT_NEAR(plane[0], -1.0f, 1e-5f);
        EXPECT_NEAR(plane[1], 0.0f, 1e-5f);
        EXPECT_NEAR(plane[2], 0.0f, 1e-5f);
        // Floats near 10000 are about 0.001 apart, so the distance needs a wider tolerance than
        // the normal.
        EXPECT_NEAR(plane[3], d, 1e-3f);
    }
}

}  // namespace modellightingtest
