/*
 * Checks how stencil mask levels are handed out, by comparing the recorded device calls with the
 * exact texts expected. A begin moves to the next reference value, and clears the buffer first
 * when there is no level to continue from. The call log is emptied between steps, so that a
 * comparison sees one step's calls alone.
 */
#include "RecordingDeviceFixture.h"

#include <string>
#include <vector>

namespace {

using CallTexts = std::vector<std::string>;

// The arguments follow IDirect3DDevice9::Clear: no rectangles, the flag D3DCLEAR_STENCIL (4)
// alone, and stencil value 0 at the end.
const std::string kStencilClear = "Clear(0,4,4294967295,1065353216,0)";


class StencilLevelsTest : public RecordingDeviceTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Bring());
        Calls().Clear();
    }
};

TEST_F(StencilLevelsTest, FirstBeginAfterAResetClearsAndLaterBeginsTakeTheNextLevel)
{
    ASSERT_EQ(-1, m_device->GetStencilMaskLevel(0));
    m_device->BeginStencilMask();
    // Pass REPLACE and function GREATER; KEEP and the full masks are already set.
    EXPECT_EQ((CallTexts {kStencilClear, State(D3DRS_STENCILPASS, D3DSTENCILOP_REPLACE),
                          State(D3DRS_STENCILFUNC, D3DCMP_GREATER), State(D3DRS_STENCILREF, 1),
                          State(D3DRS_STENCILENABLE, 1)}),
              Calls().Texts());
    Calls().Clear();
    m_device->BeginStencilMask();
    EXPECT_EQ((CallTexts {State(D3DRS_STENCILREF, 2)}), Calls().Texts());
    EXPECT_EQ(2, m_device->GetStencilMaskLevel(0));

    // Ending only switches stenciling off; using the level again switches it back on.
    Calls().Clear();
    m_device->EndStencilMask();
    m_device->UseStencilMask();
    EXPECT_EQ((CallTexts {State(D3DRS_STENCILENABLE, 0), State(D3DRS_STENCILENABLE, 1)}), Calls().Texts());
    EXPECT_EQ(2, m_device->GetStencilMaskLevel(0));
}

TEST_F(StencilLevelsTest, AStencilClearStartsAtOneAndAStencilEnableSetForcesAClear)
{
    // A clear that includes stencil leaves nothing to wipe, so the next begin takes level 1
    // without a clear of its own.
    m_device->Clear(D3DCLEAR_TARGET | D3DCLEAR_STENCIL, 0);
    Calls().Clear();
    m_device->BeginStencilMask();
    EXPECT_EQ(0u, Calls().Count("Clear"));
    EXPECT_EQ(1, m_device->GetStencilMaskLevel(0));

    // The pop does not undo the effect of the set: the level counts as lost, and the next begin
    // clears and restarts at 1.
    m_device->PushAndSetStencilEnable(true);
    m_device->PopStencilEnable();
    Calls().Clear();
    m_device->BeginStencilMask();
    EXPECT_EQ(kStencilClear, Calls().Texts().front());
    EXPECT_EQ(1, m_device->GetStencilMaskLevel(0));
}

TEST_F(StencilLevelsTest, UseWithoutALevelAssertsAndStillSetsTheStates)
{
    test::AssertRecorder asserts;
    // The level is still -1 here and reaches the device as the unsigned reference 0xFFFFFFFF.
    m_device->UseStencilMask();
    EXPECT_EQ((std::vector<std::string>{"level > 0"}), asserts.texts());
    EXPECT_EQ((CallTexts {State(D3DRS_STENCILPASS, D3DSTENCILOP_REPLACE), State(D3DRS_STENCILFUNC, D3DCMP_GREATER),
                          State(D3DRS_STENCILREF, 0xFFFFFFFF), State(D3DRS_STENCILENABLE, 1)}),
              Calls().Texts());
    EXPECT_EQ(-1, m_device->GetStencilMaskLevel(0));
}

TEST_F(StencilLevelsTest, LevelsPastTheEightStencilBitsStartAgainOnAClearedBuffer)
{
    // These begins use references 1 to 255 after a single clear. The next would need 256, which
    // eight bits cannot hold, so it clears and takes 1.
    for (int begin = 0; begin < 255; ++begin)
        m_device->BeginStencilMask();
    EXPECT_EQ(255, m_device->GetStencilMaskLevel(0));
    EXPECT_EQ(1u, Calls().Count("Clear"));
    EXPECT_EQ(State(D3DRS_STENCILREF, 255), Calls().Texts().back());
    m_device->BeginStencilMask();
    EXPECT_EQ(2u, Calls().Count("Clear"));
    EXPECT_EQ(1, m_device->GetStencilMaskLevel(0));
    EXPECT_EQ(State(D3DRS_STENCILREF, 1), Calls().Texts().back());
}

}  // namespace
