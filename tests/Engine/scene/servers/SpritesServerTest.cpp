// The sprites server on a render device over the recording backend: one texture per id, and
// every sprite's blending starts from the pass's begin states.
#include "Engine/scene/servers/SpritesServer.h"

#include "Engine/scene/ShaderFolder.h"
#include "Engine/scene/nodes/NodeRenderRecords.h"
#include "dxrender9/RecordingDeviceFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace spritesservertest {

// Draws single sprites through SpritesServer and reads the blend and alpha-test states the device
// has cached afterwards. SetUp loads one texture as item 0, and DrawSprite wraps that item in the
// begin and end calls of a pass. A test that needs the states a sprite was drawn with leaves the
// pass open, because kEndBatch turns the alpha test off.
constexpr uint32_t kAlphaTestWorld = 32;

class SpritesServerTest : public RecordingDeviceTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Bring());
        m_server = std::make_unique<SpritesServer>(m_device);
        ASSERT_EQ(0, m_server->LoadItem(TextureSpec().c_str(), "mark"));
    }
    // The server is released while the base fixture still holds the device it was built on.
    void TearDown() override { m_server.reset(); }

    static std::string TextureSpec()
    {
        return "file:" + (scenetest::SourceFolder() / "data/if/fonts/DejaVu_Sans_0_1251_12.000_00.tga").string();
    }
    // One sprite node of the mode, between the pass's begin and end.
    void DrawSprite(int mode, bool end = true)
    {
        SpriteRenderRecord record{};
        record.mode = mode;
        // Sets the states a sprite starts from: source DESTCOLOR, destination ZERO and alpha
        // reference 32.
        m_server->RenderItem(DataServer::kBeginBatch, nullptr);
        m_server->RenderItem(0, &record);
        if (end)
            m_server->RenderItem(DataServer::kEndBatch, nullptr);
    }
    uint32_t State(D3DRENDERSTATETYPE state) const { return m_device->GetCachedRenderState(state); }

    std::unique_ptr<SpritesServer> m_server;
};

TEST_F(SpritesServerTest, AnUnknownModeBindsTheTextureUnderTheBeginStates)
{
    Calls().Clear();
    // Mode 3 is none of the server's modes, so nothing replaces the begin states, yet the texture
    // is still bound.
    DrawSprite(3, false);
    EXPECT_EQ(kAlphaTestWorld, State(D3DRS_ALPHAREF));
    EXPECT_EQ(uint32_t(D3DBLEND_DESTCOLOR), State(D3DRS_SRCBLEND));
    EXPECT_EQ(uint32_t(D3DBLEND_ZERO), State(D3DRS_DESTBLEND));
    EXPECT_EQ(1u, Calls().Count("SetTexture"));
}

TEST_F(SpritesServerTest, EachSpriteStartsFromTheBeginStates)
{
    DrawSprite(SpritesServer::kAlphaBlended);
    // The first sprite left alpha reference 1 and source SRCALPHA behind; the new pass must bring
    // back 32 and DESTCOLOR.
    DrawSprite(SpritesServer::kMultiplying, false);
    EXPECT_EQ(kAlphaTestWorld, State(D3DRS_ALPHAREF));
    EXPECT_EQ(uint32_t(D3DBLEND_DESTCOLOR), State(D3DRS_SRCBLEND));
    m_server->RenderItem(DataServer::kEndBatch, nullptr);
    EXPECT_EQ(0u, State(D3DRS_ALPHATESTENABLE));
}

TEST_F(SpritesServerTest, TheBlendOfEachMode)
{
    const struct {
        int mode;
        uint32_t source;
        uint32_t destination;
        uint32_t alphaReference;
    } cases[] = {
        {SpritesServer::kMultiplying, D3DBLEND_DESTCOLOR, D3DBLEND_ZERO, kAlphaTestWorld},
        {SpritesServer::kAdditive, D3DBLEND_ONE, D3DBLEND_ONE, kAlphaTestWorld},
        {SpritesServer::kAlphaBlended, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 1},
    };
    // kMultiplying expects just the begin states, while the other two modes replace the blend
    // factors and only kAlphaBlended also changes the alpha reference.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        DrawSprite(c.mode, false);
        EXPECT_EQ(uint32_t(c.source), State(D3DRS_SRCBLEND));
        EXPECT_EQ(uint32_t(c.destination), State(D3DRS_DESTBLEND));
        EXPECT_EQ(c.alphaReference, State(D3DRS_ALPHAREF));
        // Closes the pass only after the states have been compared.
        m_server->RenderItem(DataServer::kEndBatch, nullptr);
    }
}

TEST_F(SpritesServerTest, AnIdIsLoadedOnce)
{
    Calls().Clear();
    // Ids match without regard to case: MARK finds mark, returns its index 0 and creates no
    // texture.
    EXPECT_EQ(0, m_server->LoadItem(TextureSpec().c_str(), "MARK"));
    EXPECT_EQ(0u, Calls().Count("CreateTexture"));
    EXPECT_EQ(1, m_server->GetItemCount());
}

}  // namespace spritesservertest
