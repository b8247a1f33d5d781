// Impostors: the view and the shader constant of one card, the cards of a model drawn 60 to a
// call in groups of model and fog plane with their shader values, and the atlas each item gets
// once after it loads.
#include "Engine/scene/servers/ModelRenderFixture.h"

#include "Engine/scene/servers/ImpostorTransition.h"
#include "Engine/world/World.h"
#include "dxrender9/shaders/IHlslShader.h"
#include "support/world/WorldDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace modelimpostortest {

using modelrendertest::ModelRenderTest;

// Nine views lie 40 degrees apart, so each covers 20 degrees to either side of its heading: view =
// floor((degrees + 20) / 40) modulo 9. For 339 that is 359 / 40, view 8; for 341 it is 361 / 40 =
// 9, which wraps to view 0.
TEST(ImpostorCard, TheViewIsTheNearestOfNineAndWrapsPastTheLast)
{
    // Seen from -z the relative heading is the node's own turn about y.
    const std::pair<float, int> cases[] = {{0.0f, 0},   {19.0f, 0},  {21.0f, 1},  {40.0f, 1},
                                           {280.0f, 7}, {339.0f, 8}, {341.0f, 0}, {355.0f, 0}};
    for (const auto& [degrees, view] : cases) {
        Quaternion q;
        // The factor turns degrees into radians.
        q.FromAxisAngle(CVector(0.0f, 1.0f, 0.0f), degrees * 0.017453292f);
        // The two points share x and differ in z, which keeps the line of sight along z. They also
        // differ by 3 in height, and the expected views show that this does not change the
        // heading.
        EXPECT_EQ(view, ImpostorView(q, CVector(5.0f, 0.0f, 20.0f), CVector(5.0f, 3.0f, 10.0f))) << degrees;
    }
}

// Position, scale and view packed into one four-float constant. The foot is the node's height plus
// the scaled offset, 2 + (-2 * 1.25) = -0.5. The last float is the scale in hundredths times 100
// plus the view, 125 * 100 + 7 = 12507, so the view has to stay below 100 to be told apart from
// the scale.
TEST(ImpostorCard, TheConstantCarriesTheFootTheViewAndTheScaleInHundredths)
{
    const std::array<float, 4> constant = ImpostorConstant(CVector(1.0f, 2.0f, 3.0f), -2.0f, 1.25f, 7);
    EXPECT_EQ(constant, (std::array<float, 4>{1.0f, -0.5f, 3.0f, 12507.0f}));
    EXPECT_EQ(ImpostorConstant(CVector(0.0f, 0.0f, 0.0f), 0.0f, 1.0f, 0)[3], 10000.0f);
}

// A stand-in for an impostor shader: every constant set by name, and each Apply.
class RecordingShader final : public tkx::IHlslShader {
public:
    bool IsValid() override { return true; }
    int GetNumConstants() override { return 0; }
    // The handle returned is the pointer to the name itself. That is why the setters below can put
    // the constant's name into the log straight from the handle.
    tkx::ShaderConstantHandle GetConstantByName(const char* name) override
    {
        return *std::find_if(kNames.begin(), kNames.end(), [&](const char* known) { return std::string(known) == name; });
    }
    int32_t SetInt(tkx::ShaderConstantHandle, int) override { return 0; }
    int32_t SetFloat(tkx::ShaderConstantHandle, float) override { return 0; }
    int32_t SetVector(tkx::ShaderConstantHandle constant, float x, float y, float z, float w) override
    {
        calls.push_back(modeldrawdoubles::Text({x, y, z, w}, constant));
        return 0;
    }
    // Logged in the same form as a four-float constant, with 1 as the last value.
    int32_t SetVector3(tkx::ShaderConstantHandle constant, float x, float y, float z) override
    {
        return SetVector(constant, x, y, z, 1.0f);
    }
    int32_t SetVectorDirect(tkx::ShaderConstantHandle, float, float, float, float) override { return 0; }
    // Only the name is logged, so the tests see that a matrix was set and when, but not its
    // values.
    int32_t SetMatrix(tkx::ShaderConstantHandle constant, const D3DMATRIX*) override
    {
        calls.emplace_back(constant);
        return 0;
    }
    int32_t SetIntArray(tkx::ShaderConstantHandle, const int*, int) override { return 0; }
    int32_t SetFloatArray(tkx::ShaderConstantHandle, const float*, int) override { return 0; }
    int32_t SetVectorArray(tkx::ShaderConstantHandle, const float*, int) override { return 0; }
    int32_t SetVectorArray2(tkx::ShaderConstantHandle, const float*, int) override { return 0; }
    int32_t SetMatrixArray(tkx::ShaderConstantHandle, const D3DMATRIX*, int) override { return 0; }
    int32_t SetMatrixPointerArray(tkx::ShaderConstantHandle, const D3DMATRIX* const*, int) override { return 0; }
    // Logged among the constants, which lets a test tell those set before Apply from those set
    // after it.
    void Apply() override { calls.emplace_back("Apply"); }

    std::vector<std::string> calls;

private:
    static constexpr std::array<const char*, 8> kNames = {"mViewProj", "g_FogTerm",  "mBillboard",
                                                          "globalLightmapParams", "g_fogPlane", "g_Ambient",
                                                          "g_Diffuse", nullptr};
};

// Runs the impostor path of the model server with recording shaders in place of the real ones.
// Constants land in the shaders' own logs and stream and draw calls in the server device's log, so
// a test reads both to follow one Render.
class ModelImpostors : public ModelRenderTest {
protected:
    void SetUp() override
    {
        ModelRenderTest::SetUp();
        // The shaders are members of the fixture rather than heap objects. The fixture takes a
        // reference of its own to each and does not give it back.
        m_vertexShader.AddRef();
        m_pixelShader.AddRef();
        // Has to be in place before Activate, so that the server gets these shaders. The entry
        // name ImpostorVS selects the vertex shader and any other name the pixel shader.
        m_serverDevice->shaderFor = [this](const char* entry) -> tkx::IHlslShader* {
            return std::string(entry) == "ImpostorVS" ? &m_vertexShader : &m_pixelShader;
        };
        ASSERT_TRUE(m_server->Activate());
    }
    void TearDown() override
    {
        // The server is shut down while the shaders, members of this class, still exist, and
        // before the base fixture takes down what it set up.
        m_server->Deactivate();
        ModelRenderTest::TearDown();
    }
    // count boxes far beyond the impostor threshold, each with the fog plane of its band.
    std::vector<SgNode*> PlaceFar(const std::vector<int>& bands)
    {
        std::vector<SgNode*> nodes;
        for (size_t i = 0; i < bands.size(); ++i) {
            // The index becomes the x position, so a test can tell from a card's constant which
            // box it belongs to.
            modelnodetest::ModelNodeDouble& node = Place(kBox, CVector(float(i), 0.0f, 1000.0f));
            node.SetBorderBand(bands[i]);
            nodes.push_back(&node);
        }
        return nodes;
    }
    // The recorded stream calls that begin with prefix, in the order they were made.
    std::vector<std::string> Calls(const char* prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& call : m_serverDevice->streamCalls)
            if (call.rfind(prefix, 0) == 0)
                found.push_back(call);
        return found;
    }
    // The fog planes set on the vertex shader in order, one entry for each group of cards drawn.
    std::vector<std::string> FogPlanes() const
    {
        std::vector<std::string> found;
        for (const std::string& call : m_vertexShader.calls)
            if (call.rfind("g_fogPlane", 0) == 0)
                found.push_back(call);
        return found;
    }

    RecordingShader m_vertexShader, m_pixelShader;
};

// 130 cards split into 60 + 60 + 10. A card is four vertices and two triangles, so a full call
// draws 240 vertices and 120 triangles, the last one 40 and 20, and the statistics add up to 260
// triangles in 3 draws.
TEST_F(ModelImpostors, CardsOfOneModelAreDrawnSixtyToACall)
{
    std::vector<SgNode*> nodes = PlaceFar(std::vector<int>(130, -1));
    // Activate has already drawn the atlases in SetUp, so older calls are dropped before the cards
    // are drawn.
    m_serverDevice->streamCalls.clear();
    const size_t first = StatLines().size();
    m_server->Render(nodes.data(), int(nodes.size()), ModelRenderParams{});
    EXPECT_EQ(Calls("Constants"), (std::vector<std::string>{"Constants 20 60", "Constants 20 60", "Constants 20 10"}));
    EXPECT_EQ(Calls("DrawInPass"),
              (std::vector<std::string>{"DrawInPass 240 120", "DrawInPass 240 120", "DrawInPass 40 20"}));
    EXPECT_EQ(StatLines(first), (std::vector<std::string>{"wholeModelMeshes = 0", "impostors = 130",
                                                          "impostors tris = 260", "impostors dips = 3"}));
    // The last call's cards: boxes 120 to 129 standing on their feet, seen head-on (view 0) at scale 1.
    const std::vector<float>& constants = m_serverDevice->constants;
    // Ten cards of four floats. The device keeps the constants of the latest call only, so the
    // first entry is box 120.
    ASSERT_EQ(constants.size(), 40u);
    EXPECT_EQ(std::vector<float>(constants.begin(), constants.begin() + 4),
              (std::vector<float>{120.0f, 0.0f, 1000.0f, 10000.0f}));
    const CVector fog(ModelLightingCache::kNeutralFog[0], ModelLightingCache::kNeutralFog[1],
                      ModelLightingCache::kNeutralFog[2]);
    // The view, fog term and billboard matrix are set once before Apply, and the fog plane once
    // after it, although three calls follow: all boxes share one model and one plane. The plane 1
    // 0 0 10000 is the one used for nodes of band -1.
    EXPECT_EQ(m_vertexShader.calls,
              (std::vector<std::string>{"mViewProj", modeldrawdoubles::Text({fog.x, fog.y, fog.z, 0.0}, "g_FogTerm"),
                                        "mBillboard", "Apply", "g_fogPlane 1 0 0 10000"}));
    EXPECT_EQ(m_pixelShader.calls, (std::vector<std::string>{"Apply", "g_Ambient 1 1 1 1", "g_Diffuse 0 0 0 1"}));
}

// The bands alternate in the node list, yet the cards come out as one group of three and one of
// two. Cards are therefore gathered by plane before drawing, with the unfogged group first, and
// each group binds the card buffer again.
TEST_F(ModelImpostors, EachFogPlaneIsAGroupOfItsOwn)
{
    test::WorldDoubles doubles;
    World world(doubles.Services());
    Graph().SetWorld(&world);
    std::vector<SgNode*> nodes = PlaceFar({-1, 0, -1, 0, -1});
    m_serverDevice->streamCalls.clear();
    m_server->Render(nodes.data(), int(nodes.size()), ModelRenderParams{});
    const ModelEntry* entry = m_server->GetEntry(kBox);
    const std::string cards = "Stream 0 " + std::to_string(entry->impostorVertexBuffer);
    EXPECT_EQ(Calls("Stream 0"), (std::vector<std::string>{cards, cards}));
    EXPECT_EQ(Calls("Constants"), (std::vector<std::string>{"Constants 20 3", "Constants 20 2"}));
    // Elements 0, 4, 8 and 12 are one column of the 4 x 4 matrix, which serves as the plane of
    // band 0.
    const float* fog = world.GetLandscape().GetBorderFogMatrix();
    EXPECT_EQ(FogPlanes(), (std::vector<std::string>{"g_fogPlane 1 0 0 10000",
                                                     modeldrawdoubles::Text({fog[0], fog[4], fog[8], fog[12]},
                                                                            "g_fogPlane")}));
    // The world is a local that dies with this test body, before TearDown, so the graph must let
    // go of it here.
    Graph().SetWorld(nullptr);
}

TEST_F(ModelImpostors, EveryItemWithImpostorsGetsItsAtlasOnceAfterItLoads)
{
    // The fixture's items loaded before the server was active: Activate drew their atlases.
    const std::vector<std::string> atlases = {"$ImpostorTmpTex > $ImpostorTex.rover.sam",
                                              "$ImpostorTmpTex > $ImpostorTex.box.sam"};
    // Rover and box each have one copy. The truck has none because it does not use impostors.
    EXPECT_EQ(m_serverDevice->copies, atlases);
    EXPECT_TRUE(m_server->GetEntry(kRover)->impostorFilled);
    EXPECT_FALSE(m_server->GetEntry(kTruck)->useImpostors);
    m_serverDevice->copies.clear();
    // From here on requests for the temporary render target fail, after the first atlases were
    // made with it.
    m_serverDevice->failTarget = "$ImpostorTmpTex";
    const std::string tree = AddModel("tree.sam", {{-1, 0, -1}, {1, 4, 1}, {"root"}, true, modelrendertest::BuildOneMesh});
    // Rover and box are in the list again, but only the tree may add a copy: an atlas already
    // filled is not drawn a second time.
    ReadModels({"rover", "box", "truck", "tree"}, modelservertest::Model("tree", tree, "useImpostors=\"true\""));
    // Without its render target the tree's views are skipped, but the copy still runs.
    EXPECT_EQ(m_serverDevice->copies, std::vector<std::string>{"$ImpostorTmpTex > $ImpostorTex.tree.sam"});
    EXPECT_EQ(m_serverDevice->targets.back(), "$ImpostorTmpTex");
}

}  // namespace modelimpostortest
