// The device resources of the animated models server: impostor cards, indices and texture per
// model, the "InstancesInfo" buffer, the impostor shaders that decide activation, the logos
// model path and the global-lightmap macro, and what a buffer that can't be made leaves.
#include "Engine/scene/servers/ModelServerFixture.h"

#include "Engine/scene/servers/ImpostorResources.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace impostorresourcestest {

using modelservertest::FakeModelFile;
using modelservertest::Model;

// Copies a buffer's raw bytes into typed records, so Record must be trivially copyable and laid
// out as the server writes it. The division rounds down: bytes left over after the last whole
// record are ignored, and the size checks in the tests count whole records only.
template <class Record> std::vector<Record> Records(const modelservertest::Buffer& buffer)
{
    std::vector<Record> records(buffer.bytes.size() / sizeof(Record));
    std::memcpy(records.data(), buffer.bytes.data(), records.size() * sizeof(Record));
    return records;
}

// Fixture with a server ready for every test. The base SetUp has to run before MakeServer. A test
// that changes console variables read at construction or activation calls MakeServer again after
// setting them.
class Impostors : public modelservertest::ModelServerTest {
protected:
    void SetUp() override
    {
        ModelServerTest::SetUp();
        MakeServer();
    }
    // One model "truck" with impostors whose box is the one given.
    const ModelEntry& ReadTruck(const CVector& low, const CVector& high)
    {
        // The box given here is what the server derives the card size and base height from.
        const std::string truck = AddModel("models/Truck.sam", {low, high});
        Read({"truck"}, WriteDescriptor("models.xml", Model("truck", truck, "useImpostors=\"true\"")));
        return *m_server->GetEntry(0);
    }
};

// The box runs from (-1, -2, -3) to (3, 4, 0). Its horizontal sides are 4 and 3, so the diagonal
// is 5 and half of it 2.5; its height is 4 - (-2) = 6, and its lowest y, -2, becomes the base
// height.
TEST_F(Impostors, CardsIndicesAndTextureOfAModel)
{
    const ModelEntry& entry = ReadTruck({-1, -2, -3}, {3, 4, 0});
    EXPECT_TRUE(entry.useImpostors);
    EXPECT_FLOAT_EQ(entry.impostorBaseHeight, -2.0f);

    const modelservertest::Buffer& cards = m_serverDevice->vertexBuffers.at(entry.impostorVertexBuffer);
    EXPECT_EQ(cards.name, "Impostors");
    EXPECT_EQ(cards.type, tkx::VERTEX_IMPOSTORTEST);
    const std::vector<ImpostorVertex> vertices = Records<ImpostorVertex>(cards);
    // 60 cards of 4 vertices each. The z of a vertex isn't a position but the number of its card,
    // from 0 to 59, so the last card starts at vertex 59 * 4 = 236.
    ASSERT_EQ(vertices.size(), 240u);
    // r is half the horizontal diagonal, 2.5; h the height, 6.
    const struct {
        size_t index;
        ImpostorVertex vertex;
    } expected[] = {
        {0, {-2.5f, 0, 0, 0, 1}},    {1, {-2.5f, 6, 0, 0, 0}},    {2, {2.5f, 0, 0, 1, 1}},    {3, {2.5f, 6, 0, 1, 0}},
        {236, {-2.5f, 0, 59, 0, 1}}, {237, {-2.5f, 6, 59, 0, 0}}, {238, {2.5f, 0, 59, 1, 1}}, {239, {2.5f, 6, 59, 1, 0}},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.index);
        const ImpostorVertex& v = vertices[e.index];
        EXPECT_FLOAT_EQ(v.x, e.vertex.x);
        EXPECT_FLOAT_EQ(v.y, e.vertex.y);
        EXPECT_FLOAT_EQ(v.z, e.vertex.z);
        EXPECT_FLOAT_EQ(v.u, e.vertex.u);
        EXPECT_FLOAT_EQ(v.v, e.vertex.v);
    }
    const std::vector<uint16_t> indices = Records<uint16_t>(m_serverDevice->indexBuffers.at(entry.impostorIndexBuffer));
    // 60 cards of 6 indices each, two triangles per card that share the edge between vertices 1
    // and 2. The last card has the first one's pattern with 236 added.
    ASSERT_EQ(indices.size(), 360u);
    EXPECT_EQ(std::vector<uint16_t>(indices.begin(), indices.begin() + 6), (std::vector<uint16_t>{0, 1, 2, 2, 1, 3}));
    EXPECT_EQ(std::vector<uint16_t>(indices.end() - 6, indices.end()),
              (std::vector<uint16_t>{236, 237, 238, 238, 237, 239}));

    EXPECT_GE(entry.impostorTexture, 0);
    // The name is built from the model's file name alone, in lower case and without its folder:
    // models/Truck.sam gives truck.sam.
    EXPECT_EQ(m_serverDevice->textures, std::vector<std::string>{"$ImpostorTex.truck.sam 256x256 kind 7"});
    EXPECT_EQ(m_serverDevice->textureParams, (std::vector<std::pair<int, int>>{{3, 3}, {4, 3}, {0, 1}}));
}

// The box has no extent in x or z, so its half diagonal is 0 and both the left and the right edge
// fall on x = 0. The float comparison takes -0 and 0 as equal, so the sign of the left edge
// doesn't matter.
TEST_F(Impostors, AFlatBoxGivesDegenerateCards)
{
    const ModelEntry& entry = ReadTruck({2, 1, 5}, {2, 3, 5});
    for (const ImpostorVertex& v : Records<ImpostorVertex>(m_serverDevice->vertexBuffers.at(entry.impostorVertexBuffer)))
        EXPECT_FLOAT_EQ(v.x, 0.0f);
}

TEST_F(Impostors, ADroppedItemGivesItsImpostorBack)
{
    ReadTruck({0, 0, 0}, {1, 1, 1});
    // The same descriptor file is read again with a list that no longer asks for the truck. It has
    // no model called "other", so nothing takes the truck's place.
    Read({"other"}, m_folder / "models.xml");
    EXPECT_EQ(m_server->GetItemCount(), 0);
    // The order is compared too: vertex buffer, index buffer, texture.
    EXPECT_EQ(m_serverDevice->released, (std::vector<std::string>{"Impostors", "indices", "texture"}));
}

// A vertex buffer that fails leaves its index at -1 and one line in the log, while the index
// buffer and the texture of the same model are still made.
TEST_F(Impostors, ABufferThatCannotBeMadeOrLockedIsLeftOut)
{
    for (const bool lock : {false, true}) {
        SCOPED_TRACE(lock ? "lock" : "create");
        MakeServer();
        (lock ? m_serverDevice->failLock : m_serverDevice->failCreate) = "Impostors";
        test::LogCapture log;
        const ModelEntry& entry = ReadTruck({0, 0, 0}, {1, 1, 1});
        EXPECT_EQ(entry.impostorVertexBuffer, -1);
        EXPECT_GE(entry.impostorIndexBuffer, 0);
        EXPECT_GE(entry.impostorTexture, 0);
        const std::vector<std::string> lines = log.texts();
        const std::string line = std::string("AnimatedModelsServer: cannot ") + (lock ? "lock" : "create") +
                                 " the buffer Impostors";
        // Only the presence of the line is checked, since reading the model may log others.
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << testing::PrintToString(lines);
        // Both switches are cleared, because the next pass sets only one of them and must not
        // inherit the other.
        m_serverDevice->failLock = m_serverDevice->failCreate = "";
    }
    // The one that could not be locked was given back at once.
    EXPECT_EQ(std::count(m_serverDevice->released.begin(), m_serverDevice->released.end(), "Impostors"), 1);
}

// Runs the activation once for each value of loadFromGAM, which decides whether the logos model is
// loaded from the .sam or the .gam file.
TEST_F(Impostors, ActivationMakesTheInstanceNumbersLoadsTheLogosAndBothShaders)
{
    const struct {
        const char* gam;
        const char* logos;
    } cases[] = {{"no", "data\\models\\Logos\\Logos.sam"}, {"yes", "data\\models\\Logos\\Logos.gam"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gam);
        // Both overrides are in place before the server is made and last until the end of the
        // case.
        test::CVarOverride gam(CVAR(loadFromGAM), c.gam);
        test::CVarOverride table(CVAR(pathToBelongsToLogos), "data\\logos.xml");
        MakeServer();
        // Drops what was recorded in the previous case and while the server was made, so that the
        // exact lists below hold the calls of Activate alone.
        m_logoCalls.clear();
        m_serverDevice->shaders.clear();
        EXPECT_TRUE(m_server->Activate());
        EXPECT_TRUE(m_server->IsActive());
        EXPECT_EQ(m_logoCalls, std::vector<std::string>{std::string("load ") + c.logos + " data\\logos.xml"});
        EXPECT_EQ(m_serverDevice->shaders,
                  (std::vector<std::string>{"data/shaders/impostorTest_vs11.vs ImpostorVS 0",
                                            "data/shaders/impostorTest_ps11.ps ImpostorPS 3"}));
        EXPECT_NE(m_server->GetImpostorVertexShader(), nullptr);
        EXPECT_NE(m_server->GetImpostorPixelShader(), nullptr);

        const modelservertest::Buffer& numbers = m_serverDevice->vertexBuffers.at(m_server->GetInstanceIndexBuffer());
        EXPECT_EQ(numbers.name, "InstancesInfo");
        EXPECT_EQ(numbers.type, tkx::VERTEX_INSTANCE_ID);
        const std::vector<InstanceNumber> instances = Records<InstanceNumber>(numbers);
        // One record per instance, and each holds its own position: 0 to 99.
        ASSERT_EQ(instances.size(), 100u);
        for (int i = 0; i < 100; ++i)
            EXPECT_EQ(instances[size_t(i)].number, i);

        m_server->Deactivate();
        EXPECT_EQ(m_server->GetImpostorVertexShader(), nullptr);
        EXPECT_EQ(m_server->GetImpostorPixelShader(), nullptr);
        // Deactivate lets go of the two shaders, but the buffer of instance numbers stays on the
        // device.
        EXPECT_NE(m_serverDevice->VertexBuffer("InstancesInfo"), nullptr);
    }
}

// The variable must be set before MakeServer, since the macro is chosen in construction. A "no"
// removes the macro instead of setting it to false.
TEST_F(Impostors, TheGlobalLightmapMacroFollowsTheVariableAtConstruction)
{
    for (const char* value : {"yes", "no"}) {
        m_serverDevice->macros.clear();
        test::CVarOverride lightmap(CVAR(g_globalModelsLightmap), value);
        MakeServer();
        EXPECT_EQ(m_serverDevice->macros, std::vector<std::string>{std::string(value) == "yes"
                                                                       ? "set SUPPORT_GLOBAL_LIGHTMAP=true"
                                                                       : "remove SUPPORT_GLOBAL_LIGHTMAP"});
    }
}

// The test parameter is the name of the one shader file that the base fixture is told to leave
// out.
class MissingShader : public modelservertest::ModelServerTest, public testing::WithParamInterface<const char*> {
protected:
    std::set<std::string> LeftOutShaders() const override { return {GetParam()}; }
};

// The pixel shader is null in both runs, also when its own file is there and only the vertex
// shader is missing, so a half-loaded pair isn't kept.
TEST_P(MissingShader, LeavesTheServerInactive)
{
    MakeServer();
    EXPECT_FALSE(m_server->Activate());
    EXPECT_FALSE(m_server->IsActive());
    EXPECT_EQ(m_server->GetImpostorPixelShader(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(EitherShader, MissingShader, testing::Values("impostorTest_vs11.vs", "impostorTest_ps11.ps"));

}  // namespace impostorresourcestest
