// The shadow manager over a recording device: which casters a frame builds, how the volumes are
// counted into the stencil buffer with and without two-sided stencil, the darkening quad and
// the frame's statistics lines.
#include "Engine/scene/shadows/ShadowManager.h"

#include "Engine/scene/shadows/ShadowFaces.h"
#include "Engine/tkxapp.h"
#include "dxrender9/RecordingDeviceFixture.h"
#include "dxrender9/VertexTypes.h"
#include "support/HeadlessApplication.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace shadowmanagertest {

// Records the stencil-volume states and the draws.
class VolumeDevice final : public tkx::CDevice {
public:
    // Only the answer for two-sided stencil is replaced, so one device can play both kinds of
    // hardware; other features are answered by CDevice.
    bool GetFeature(int feature) override
    {
        return feature == tkx::FEATURE_TWO_SIDED_STENCIL ? twoSided : CDevice::GetFeature(feature);
    }
    // The entry holds the kind and the number of primitives but not the start, so a volume of 18
    // positions reads "Draw 3 6".
    bool DrawPrimitive(int kind, int start, int count) override
    {
        calls.push_back("Draw " + std::to_string(kind) + " " + std::to_string(count));
        return CDevice::DrawPrimitive(kind, start, count);
    }
    // The changed flag is passed on but not recorded, so the log shows a call whether or not it
    // alters the state.
    HRESULT SetCullMode(int32_t value, bool changed) override
    {
        return Record("Cull", value, CDevice::SetCullMode(value, changed));
    }
    HRESULT SetStencilPass(int32_t value, bool changed) override
    {
        return Record("Pass", value, CDevice::SetStencilPass(value, changed));
    }
    HRESULT SetCcwStencilPass(int32_t value, bool changed) override
    {
        return Record("CcwPass", value, CDevice::SetCcwStencilPass(value, changed));
    }
    HRESULT SetTwoSidedStencil(bool value, bool changed) override
    {
        return Record("TwoSided", value, CDevice::SetTwoSidedStencil(value, changed));
    }
    HRESULT SetStencilFunc(int32_t value, bool changed) override
    {
        return Record("Func", value, CDevice::SetStencilFunc(value, changed));
    }

    bool twoSided = true;
    // Grows over the whole test. Clear it just before the calls to be compared, or the states set
    // during device creation and earlier passes stay in front.
    std::vector<std::string> calls;

private:
    // The base class call is an argument, so it has already run when the entry is added; its
    // result goes back to the caller unchanged.
    HRESULT Record(const char* name, int value, HRESULT result)
    {
        calls.push_back(std::string(name) + " " + std::to_string(value));
        return result;
    }
};

// Builds the device, then the application on it, then the manager, and takes the last two down in
// reverse. The light points straight down, the same way as the normals of the loose meshes, so
// their triangles face away from it and cast volumes.
class ShadowManagerTest : public RecordingDeviceTest {
protected:
    void SetUp() override
    {
        SetAdapterProfileOverride(&m_profile);
        m_volumeDevice = new VolumeDevice;
        m_device = m_volumeDevice;
        // Counts the reference held in m_device. m_volumeDevice is the same object under its test
        // type and has no count of its own.
        m_device->AddRef();
        m_device->EnableThreadSafeGuard(false);
        ASSERT_TRUE(m_device->Create() && m_device->Init3D());
        m_app = std::make_unique<testsupport::DeviceApplication>(m_device, "Skidrail.log");
        m_manager = std::make_unique<ShadowManager>();
        m_manager->SetEnabled(true);
        m_manager->SetLightDirection(CVector(0.0f, -1.0f, 0.0f));
    }
    void TearDown() override
    {
        m_manager.reset();
        m_app.reset();
    }
    // A caster of count loose triangles facing away from the light (18 positions each).
    void AddLooseCaster(int count)
    {
        // No two loose triangles share a corner, so each has three open edges. Two side triangles
        // per edge make 3 * 2 * 3 = 18 positions.
        tkx::ModelMesh& mesh = m_meshes.emplace_back();
        shadowfaces::LooseMesh(mesh, count);
        m_manager->AddCaster(CMatrix::Identity(), mesh);
    }
    // The frame's statistics lines from the first one given on.
    std::vector<std::string> StatLines(int first)
    {
        // Pass the line count taken before Render as first, so that lines already there are left
        // out.
        const tkx::FrameTextLines& lines = m_app->GetFrameTextLines();
        std::vector<std::string> texts;
        for (int i = first; i < lines.GetCount(); ++i)
            texts.emplace_back(lines.GetLine(i).c_str());
        return texts;
    }
    std::vector<std::string> Draws() const
    {
        std::vector<std::string> draws;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        for (const std::string& call : m_volumeDevice->calls)
            if (call.rfind("Draw", 0) == 0)
                draws.push_back(call);
        return draws;
    }

    VolumeDevice* m_volumeDevice = nullptr;
    std::unique_ptr<testsupport::DeviceApplication> m_app;
    std::unique_ptr<ShadowManager> m_manager;
    // A deque keeps its elements in place as it grows, so references given to AddCaster stay valid
    // while more casters are added.
    std::deque<tkx::ModelMesh> m_meshes;
};

TEST_F(ShadowManagerTest, TwoSidedStencilCountsOncePlainStencilTwice)
{
    // With two-sided stencil, Pass 6 and CcwPass 7 are set together and one draw under Cull 0
    // covers both windings. Otherwise the volume is drawn under Cull 2 with Pass 6 and again under
    // Cull 1 with Pass 7, so the 6 triangles are counted as 12. Either the device or the variable
    // can force the second way, and both ways end with Cull 2.
    const struct {
        bool deviceTwoSided;
        const char* variable;
        std::vector<std::string> calls;
        const char* triangles;
    } cases[] = {
        {true, "yes", {"Func 7", "Pass 6", "TwoSided 1", "CcwPass 7", "Cull 0", "Draw 3 6", "TwoSided 0", "Cull 2"},
         "tris in svs = 6"},
        {false, "yes", {"Func 7", "Pass 6", "Cull 2", "Draw 3 6", "Cull 1", "Pass 7", "Draw 3 6", "Cull 2"},
         "tris in svs = 12"},
        {true, "no", {"Func 7", "Pass 6", "Cull 2", "Draw 3 6", "Cull 1", "Pass 7", "Draw 3 6", "Cull 2"},
         "tris in svs = 12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.deviceTwoSided ? "device two-sided, " : "device one-sided, ") + c.variable);
        // Lasts for one round of the loop, so the next case starts from the variable's former
        // value.
        const test::CVarOverride twoSided(CVAR(g_twoSidedStencil), c.variable);
        m_volumeDevice->twoSided = c.deviceTwoSided;
        AddLooseCaster(1);
        m_volumeDevice->calls.clear();
        const int first = m_app->GetFrameTextLines().GetCount();
        m_manager->Render();
        std::vector<std::string> calls = m_volumeDevice->calls;
        std::erase(calls, "CcwFunc 7");
        EXPECT_EQ(c.calls, calls);
        EXPECT_EQ((std::vector<std::string>{"# of sv = 1", c.triangles}), StatLines(first));
        // Empties the caster list. Without it the next case would report two volumes instead of
        // one.
        m_manager->Darken();
    }
}

TEST_F(ShadowManagerTest, BuildingStopsAfterTheCasterThatPassesTheLimit)
{
    // A loose triangle is 18 positions: the fifth caster ends at 86,400 and is still built,
    // the sixth, which would fit the buffer, is not.
    for (const int triangles : {1000, 1000, 1000, 1000, 800, 100})
        AddLooseCaster(triangles);
    const int first = m_app->GetFrameTextLines().GetCount();
    m_manager->Render();
    // Four casters of 18,000 make 72,000, still under the limit, so the fifth adds 800 * 18 =
    // 14,400. The sixth would end at 88,200 but is never begun.
    EXPECT_EQ(86400, m_manager->GetVolumeVertexCount());
    EXPECT_EQ(14400, m_manager->GetVolume(4).GetVertexCount());
    EXPECT_EQ(0, m_manager->GetVolume(5).GetVertexCount());
    EXPECT_EQ((std::vector<std::string>{"# of sv = 5", "tris in svs = 28800"}), StatLines(first));
    // Every triangle is drawn, in turns that fit the streaming buffer of positions.
    int drawn = 0;
    for (const std::string& draw : Draws()) {
        const int triangles = std::stoi(draw.substr(std::string("Draw 3 ").size()));
        // A triangle takes three positions of 12 bytes, 36 bytes in all, and one draw may not need
        // more than the streaming buffer holds.
        EXPECT_LE(triangles * 3 * 12, int(tkx::kStreamingBufferBytes)) << draw;
        drawn += triangles;
    }
    // 86,400 positions are 28,800 triangles, so splitting the draws loses none and repeats none.
    EXPECT_EQ(28800, drawn);
}

TEST_F(ShadowManagerTest, ACasterThatDoesNotFitIsSkippedAndTheNextOneBuilt)
{
    // After 72,000 positions: 1600 triangles would end past the 100,000 of the buffer, 1700
    // need more edges than the scratch holds; the 1000 after them fit.
    for (const int triangles : {1000, 1000, 1000, 1000, 1600, 1700, 1000})
        AddLooseCaster(triangles);
    const int first = m_app->GetFrameTextLines().GetCount();
    m_manager->Render();
    // 1600 triangles would end at 72,000 + 28,800 = 100,800, and 1700 have 5100 edges. A skipped
    // caster leaves the total at 72,000, so the last one brings it to 90,000.
    EXPECT_EQ(90000, m_manager->GetVolumeVertexCount());
    EXPECT_EQ(0, m_manager->GetVolume(4).GetVertexCount());
    EXPECT_EQ(0, m_manager->GetVolume(5).GetVertexCount());
    EXPECT_EQ(18000, m_manager->GetVolume(6).GetVertexCount());
    // Skipped casters aren't counted: five of the seven have a volume, and 90,000 / 3 = 30,000
    // triangles.
    EXPECT_EQ((std::vector<std::string>{"# of sv = 5", "tris in svs = 30000"}), StatLines(first));
}

TEST_F(ShadowManagerTest, TheHundredAndFirstCasterIsIgnored)
{
    for (int i = 0; i < ShadowManager::kMaxCasters + 1; ++i)
        AddLooseCaster(1);
    EXPECT_EQ(ShadowManager::kMaxCasters, m_manager->GetCasterCount());
}

TEST_F(ShadowManagerTest, TheCasterSeesTheLightInItsOwnSpace)
{
    // A quarter turn about y takes the mesh's +x to the world's -z: the light travelling along
    // world -z travels along the mesh's +x, and the volume is pushed out along it.
    CMatrix turn = CMatrix::Identity();
    // The rows are the images of the mesh axes: +x goes to (0, 0, -1) and +z to (1, 0, 0). The
    // shift in m41 must have no effect on the light, which is a direction.
    turn.m11 = 0.0f, turn.m13 = -1.0f, turn.m31 = 1.0f, turn.m33 = 0.0f;
    turn.m41 = 50.0f;
    tkx::ModelMesh mesh;
    shadowfaces::LooseTriangles(mesh.faces, 1, CVector(1.0f, 0.0f, 0.0f));
    // In mesh space this becomes (2, 0, 0). The offset of 25 expected below doesn't double with
    // it, so the light's length has no influence.
    m_manager->SetLightDirection(CVector(0.0f, 0.0f, -2.0f));
    m_manager->AddCaster(turn, mesh);
    m_manager->Render();
    const ShadowVolume& volume = m_manager->GetVolume(0);
    ASSERT_EQ(18, volume.GetVertexCount());
    // Position 1 is the pushed-out copy of the corner at position 2, so their difference is the
    // push alone.
    const CVector offset = volume.GetPositions()[1] - volume.GetPositions()[2];
    EXPECT_NEAR(25.0f, offset.x, 1e-4f);
    EXPECT_NEAR(0.0f, offset.y, 1e-4f);
    EXPECT_NEAR(0.0f, offset.z, 1e-4f);
}

TEST_F(ShadowManagerTest, DarkeningDrawsTheQuadAndEmptiesTheList)
{
    // The colour is set first because RecreateOverlay writes it into the vertices. Only the top
    // byte survives: 0x4C123456 becomes 0x4C000000.
    m_manager->SetShadowColor(0x4C123456);
    m_manager->RecreateOverlay();
    int overlay = m_manager->GetOverlay();
    ASSERT_GE(overlay, 0);
    // Black with the colour's alpha, a strip over the whole 256 x 256 screen.
    struct Vertex {
        float x, y, z, rhw;
        uint32_t color;
    };
    const auto* vertices = static_cast<const Vertex*>(m_device->LockVertexBuffer(overlay, 4, 0, 0));
    ASSERT_NE(nullptr, vertices);
    // The order left bottom, left top, right bottom, right top makes a strip of two triangles,
    // which is the "Draw 4 2" below.
    const float corners[4][2] = {{0, 256}, {0, 0}, {256, 256}, {256, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(corners[i][0], vertices[i].x) << i;
        EXPECT_EQ(corners[i][1], vertices[i].y) << i;
        EXPECT_EQ(0.1f, vertices[i].rhw) << i;
        EXPECT_EQ(0x4C000000u, vertices[i].color) << i;
    }
    m_device->UnlockVertexBuffer(overlay);
    AddLooseCaster(1);
    m_manager->Render();
    m_volumeDevice->calls.clear();
    m_manager->Darken();
    EXPECT_EQ((std::vector<std::string>{"Func 5", "Draw 4 2"}), m_volumeDevice->calls);
    EXPECT_EQ(0, m_manager->GetCasterCount());
}

TEST_F(ShadowManagerTest, DebugModeBuildsDrawsNothingAndStillEmptiesTheList)
{
    const test::CVarOverride debug(CVAR(g_stencilShadowsDebug), "1");
    // With the quad in place, the absence of draws comes from the debug setting and not from a
    // missing overlay.
    m_manager->RecreateOverlay();
    AddLooseCaster(2);
    const int first = m_app->GetFrameTextLines().GetCount();
    m_manager->Render();
    m_manager->Darken();
    EXPECT_EQ(36, m_manager->GetVolumeVertexCount());
    EXPECT_TRUE(Draws().empty());
    // The first line counts volumes built, the second triangles drawn, so 36 positions still give
    // 0.
    EXPECT_EQ((std::vector<std::string>{"# of sv = 1", "tris in svs = 0"}), StatLines(first));
    EXPECT_EQ(0, m_manager->GetCasterCount());
}

TEST_F(ShadowManagerTest, ADisabledManagerKeepsItsCasters)
{
    m_manager->RecreateOverlay();
    AddLooseCaster(1);
    // Switched off only after the caster is in the list, so the test shows what happens to one
    // that is already waiting.
    m_manager->SetEnabled(false);
    const int first = m_app->GetFrameTextLines().GetCount();
    m_volumeDevice->calls.clear();
    m_manager->Render();
    m_manager->Darken();
    EXPECT_TRUE(m_volumeDevice->calls.empty());
    EXPECT_TRUE(StatLines(first).empty());
    // Unlike in debug mode, Darken leaves the list alone here, so the caster is still there after
    // the frame.
    EXPECT_EQ(1, m_manager->GetCasterCount());
}

}  // namespace shadowmanagertest
