// The projected shadow pass of a frame on the recording backend: which targets it draws, the
// channel each cell's casters are drawn in, the casters it takes, the receivers it draws over
// and the values handed to the receivers' effects, and its counters.
#include "Engine/scene/SceneGraph.h"

#include "Engine/FrameDrawingDoubles.h"
#include "Engine/scene/ISceneShadowReceivers.h"
#include "Engine/scene/SceneDrawDoubles.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/skelModel/ModelDrawDoubles.h"
#include "dxrender9/RecordingDeviceFixture.h"
#include "dxrender9/shaders/EffectParams.h"
#include "support/SilentShader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace projectedshadowpasstest {

using modeldrawdoubles::RecordingEffect;

// The device of the recording backend that hands out recording effects by file, and logs the
// targets bound ("target <name>"), the ambient colours its callers set ("ambient <hex>"; the
// pops of the ambient stack pass changed = false and are not logged) and the full-target passes.
class ShadowPassDevice final : public tkx::CDevice {
public:
    // Keeps one recording effect per file name, made at the first load and returned again later.
    // One reference is added for the map at creation and one for the caller at each load, so
    // callers that release theirs leave the map's own.
    tkx::IEffect* LoadEffect(const char* fileName, bool, const tkx::Vector<int>&) override
    {
        std::unique_ptr<RecordingEffect>& effect = effects[fileName];
        if (!effect) {
            effect = std::make_unique<RecordingEffect>();
            effect->AddRef();
        }
        effect->AddRef();
        return effect.get();
    }
    tkx::IHlslShader* LoadHlslShader(const char*, const char*, int, const tkx::Vector<int>&) override
    {
        return programs.Make();
    }
    bool RenderToTexStart(tkx::TexHandle* texture, bool withDepth, tkx::TexHandle* depthTexture) override
    {
        // The name is logged before the base call, so the bind comes ahead of whatever is drawn
        // into the target. The tests cut the event list at these entries.
        CStr name;
        GetTextureName(*texture, name);
        Record(std::string("target ") + name.c_str());
        return CDevice::RenderToTexStart(texture, withDepth, depthTexture);
    }
    HRESULT SetAmbient(int32_t value, bool changed) override
    {
        char text[32];
        // Pads to six digits, so blue, 0xff, is logged as "0000ff". The call goes on to the base
        // class whether or not it is logged.
        std::snprintf(text, sizeof text, "ambient %06x", unsigned(value));
        if (changed)
            Record(text);
        return CDevice::SetAmbient(value, changed);
    }

    // The recording effects have no passes to run.
    bool DrawFullScreenQuadEffect(tkx::IEffect*) override
    {
        // Reports success without calling the base class. The blur test counts these entries.
        Record("full target pass");
        return true;
    }

    // at() throws for a file that was not loaded, where operator[] would add an empty pointer and
    // dereference it.
    RecordingEffect& Effect(const char* file) { return *effects.at(file); }

    std::map<std::string, std::unique_ptr<RecordingEffect>> effects;
    test::SilentShaderStore programs;
    // Null except while RunPass runs the pass, which keeps set-up and the drawing of the level out
    // of the log.
    std::vector<std::string>* events = nullptr;

private:
    void Record(const std::string& call)
    {
        if (events)
            events->push_back(call);
    }
};

// Logs "cell x z <effect>", "roads <kind> <keys>" and "grass x z".
class RecordingReceivers final : public ISceneShadowReceivers {
public:
    void GetFogRange(float& start, float& end) const override
    {
        start = 100.0f;
        end = 1000.0f;
    }
    void RenderCell(int x, int z, tkx::IEffect* effect) override
    {
        // names must be set before the first cell is drawn, since calling an empty std::function
        // throws; SetUp does it.
        Record("cell " + std::to_string(x) + " " + std::to_string(z) + " " + names(effect));
    }
    // Writes the kind and then the cell keys: "roads 3 0" is kind 3 with key 0. The keys expected
    // by the tests are x + 65536 * z, so cell (1, 1) is 65537, (1, 0) is 1 and (0, 1) is 65536.
    void RenderCellRoads(const tkx::Vector<int32_t>& cells, int kind) override
    {
        std::string keys;
        for (const int32_t key : cells)
            keys += " " + std::to_string(key);
        Record("roads " + std::to_string(kind) + keys);
    }
    void RenderCellGrass(int x, int z, tkx::IHlslShader*) override
    {
        Record("grass " + std::to_string(x) + " " + std::to_string(z));
    }

    std::function<std::string(tkx::IEffect*)> names;
    std::vector<std::string>* events = nullptr;

private:
    // Unlike the device's Record, this has no null check: events has to be set before a receiver
    // is drawn.
    void Record(const std::string& call) { events->push_back(call); }
};

// The device, the receivers and the models server write to one event list, so a test can check the
// order of target binds, colours, casters and receivers against each other. SetUp wires them
// together, AddModel places casters, RunPass draws a frame and returns the pass's events, and Only
// and Factors pick out the part a test compares.
class ProjectedShadowPass : public RecordingDeviceTest {
protected:
    void SetUp() override
    {
        SetAdapterProfileOverride(&m_profile);
        // m_passDevice keeps the derived type of the same object, to reach its effects and its
        // event pointer.
        m_passDevice = new ShadowPassDevice;
        m_device = m_passDevice;
        m_device->AddRef();
        m_device->EnableThreadSafeGuard(false);
        ASSERT_TRUE(m_device->Create() && m_device->Init3D());
        SceneGraph::DetectShadowSupport(m_device);
        // Stops the test if the device offers shadow maps, as the projected pass is the one to be
        // exercised here.
        ASSERT_FALSE(SceneGraph::AreShadowMapsAvailable());
        m_app = std::make_unique<testsupport::DeviceApplication>(m_device, "scene_tests.log");
        m_app->SetServer(tkx::tkxApplication::kAnimatedModelsServer, &m_models);
        m_app->SetUiDrawing(&m_ui);
        m_world = std::make_unique<scenetest::FakeWorld>();
        // Two cells a side, (0, 0) to (1, 1). Of the positions used by the tests, 30 to 80 fall in
        // index 0 and 180 to 200 in index 1.
        m_world->levelSize = 2;
        m_world->receivers = &m_receivers;
        m_receivers.events = &m_events;
        m_receivers.names = [this](tkx::IEffect* effect) { return NameOf(effect); };
        // Eye above cell (0, 0), looking along +x: the detail area lies in that cell; (1, 0) is
        // farther from the eye than (0, 1).
        const CMatrix view = CMatrix::LookAt({50.0f, 50.0f, 64.0f}, {200.0f, 0.0f, 64.0f}, {0, 1, 0});
        m_device->SetViewMatrix(&view);
    }
    void TearDown() override
    {
        // The world goes first, while the application and the models server its nodes point to
        // still exist. The drawing pointer is withdrawn before the application goes.
        m_world.reset();
        m_app->SetUiDrawing(nullptr);
        m_app.reset();
    }

    std::string NameOf(tkx::IEffect* effect)
    {
        // Finds the file by the effect's address and cuts the folders off:
        // "data/shaders/lsShadows.fx" becomes "lsShadows.fx". A name without a slash stays whole,
        // because npos + 1 is 0.
        for (const auto& [file, recorded] : m_passDevice->effects)
            if (recorded.get() == effect)
                return file.substr(file.rfind('/') + 1);
        // "?" marks an effect this device did not hand out, "none" a null one.
        return effect ? "?" : "none";
    }
    // A model of the class standing at (x, z), drawn by the models server.
    void AddModel(tkx::Class* kind, const char* name, float x, float z)
    {
        auto* node = new scenetest::ScriptedNode(kind);
        node->SetName(name);
        // A box 4 units on a side standing on the node's origin, so a caster reaches 2 units to
        // either side of (x, z).
        node->boxMin.Set(-2.0f, 0.0f, -2.0f);
        node->boxMax.Set(2.0f, 4.0f, 2.0f);
        node->server = &m_models;
        m_world->graph.GetRoot()->AddChild(node);
        node->SetOrigin({x, 0.0f, z});
        node->SetServerItem(0);
        m_world->graph.LinkToGrid(node);
    }
    // One frame that sees the whole level, then the pass; the events of the pass.
    std::vector<std::string> RunPass()
    {
        m_clock.Advance(40);
        scenetest::SeeWholeLevel(m_world->graph, false);
        // Cleared after the level has been seen, so that nothing logged by that step is taken for
        // the pass's own work.
        m_events.clear();
        m_passDevice->events = &m_events;
        m_world->graph.RenderProjectedShadows();
        m_passDevice->events = nullptr;
        // Returned as a copy: a later run can clear m_events without changing the list a test
        // already holds.
        return m_events;
    }
    std::vector<std::string> Only(const std::vector<std::string>& events, const std::string& prefix)
    {
        std::vector<std::string> kept;
        // Matches at the start of the event alone, so the prefix "target" does not pick up "full
        // target pass".
        std::copy_if(events.begin(), events.end(), std::back_inserter(kept),
                     [&](const std::string& event) { return event.rfind(prefix, 0) == 0; });
        return kept;
    }
    // The channel colours handed to an effect (USER_FLOAT4_PARAM), in order.
    std::vector<std::string> Factors(const char* file)
    {
        std::vector<std::string> factors;
        // "Vector4 " is 8 characters long, so the search from index 8 finds the space after the
        // parameter number and the text kept starts with that space. The effect's calls pile up
        // over several passes unless a test clears them.
        for (const std::string& call : m_passDevice->Effect(file).calls)
            if (call.rfind("Vector4 " + std::to_string(tkx::USER_FLOAT4_PARAM) + " ", 0) == 0)
                factors.push_back(call.substr(call.find(' ', 8)));
        return factors;
    }

    test::CVarOverride m_mainThread{CVAR(mt_render_in_separate_thread), "no"};
    test::CVarOverride m_projected{CVAR(g_shadowMap), "no"};
    scenetest::NodeKindScope m_kinds;
    scenetest::TestClock m_clock;
    // Declared ahead of the server and the receivers that hold its address, so it is destroyed
    // after them.
    std::vector<std::string> m_events;
    ShadowPassDevice* m_passDevice = nullptr;
    scenetest::DrawServer m_models{&m_events, "models"};
    frametest::RecordingUi m_ui;
    RecordingReceivers m_receivers;
    std::unique_ptr<testsupport::DeviceApplication> m_app;
    std::unique_ptr<scenetest::FakeWorld> m_world;
};

tkx::Class& ModelClass()
{
    return scenetest::NodeKind("SgAnimatedModelNode");
}

TEST_F(ProjectedShadowPass, WithoutVisibleCellsOnlyTheDetailAreaIsDrawnAndTheCountersPrintZero)
{
    AddModel(&ModelClass(), "near", 80.0f, 64.0f);
    // With a far distance of 0 no cell is drawn, so what remains in the log comes from the detail
    // area.
    const test::CVarOverride rings(CVAR(g_shadowFarDist), "0");
    const test::CVarOverride statistics(CVAR(g_showShadowsStats), "yes");
    const std::vector<std::string> events = RunPass();
    EXPECT_EQ(Only(events, "target"), std::vector<std::string>{"target $DetTexShadow"});
    EXPECT_EQ(Only(events, "models"), std::vector<std::string>{"models: Render 1 mode 1 reflected 0 impostors 1 near"});
    // The detail area lies in cell (0, 0), so the landscape is drawn once, with the detail effect,
    // and the roads get that cell's key, 0.
    EXPECT_EQ(Only(events, "cell"), std::vector<std::string>{"cell 0 0 lsDetailedShadows.fx"});
    EXPECT_EQ(Only(events, "roads"), std::vector<std::string>{"roads 3 0"});
    EXPECT_TRUE(Only(events, "grass").empty());
    const char* names[] = {"shadowPutDIPS", "shadowPutPolys", "shadowToTexDIPs", "shadowToTexPolys", "shadowCells"};
    // Must stop the test on a mismatch, as the loops below index five texts.
    ASSERT_EQ(m_ui.texts.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        char line[64];
        // The width of 12 is a minimum: "shadowCells" gets one space of padding, while the longer
        // names print in full and push their number to the right. A count of 0 for shadowCells
        // also shows that the detail area is not counted as a cell.
        std::snprintf(line, sizeof line, "%-12s %8d", names[i], 0);
        EXPECT_EQ(m_ui.texts[i].text, line);
        EXPECT_EQ(m_ui.texts[i].colour, 0xFF888888u);
    }
    // One column: the same x for all five lines, and y growing from each to the next.
    for (size_t i = 1; i < 5; ++i) {
        EXPECT_FLOAT_EQ(m_ui.texts[i].x, m_ui.texts[0].x);
        EXPECT_GT(m_ui.texts[i].y, m_ui.texts[i - 1].y);
    }
}

TEST_F(ProjectedShadowPass, FourCellsMakeTwoGroupsTheSecondInBlueOnly)
{
    // Farthest first: (1, 1), (1, 0), (0, 1) share the first texture, (0, 0) is alone in the second.
    AddModel(&ModelClass(), "a", 40.0f, 30.0f);
    // One caster per cell: a stands in (0, 0), b in (1, 0), c in (0, 1) and d in (1, 1), so a name
    // in the log tells which cell was being drawn.
    AddModel(&ModelClass(), "b", 180.0f, 40.0f);
    AddModel(&ModelClass(), "c", 30.0f, 200.0f);
    AddModel(&ModelClass(), "d", 200.0f, 200.0f);
    const std::vector<std::string> events = RunPass();
    EXPECT_EQ(Only(events, "target"),
              (std::vector<std::string>{"target $DetTexShadow", "target $TexShadow", "target $TexShadow"}));
    // The reverse search finds the last bind of the texture, and base() gives the forward position
    // just after it, so the range from second to the end holds the events of the second group
    // without the bind itself.
    const auto second = std::find(events.rbegin(), events.rend(), "target $TexShadow").base();
    std::vector<std::string> drawn;
    // Begins at the first group's bind, which leaves the detail texture out. A models entry is cut
    // to its last word, the caster's name, so the list reads as a colour followed by what was
    // drawn in it.
    for (auto event = std::find(events.begin(), events.end(), "target $TexShadow"); event != events.end(); ++event)
        if (event->rfind("ambient", 0) == 0 || event->rfind("models", 0) == 0)
            drawn.push_back(event->rfind("models", 0) == 0 ? event->substr(event->rfind(' ') + 1) : *event);
    // Channels go blue, green, red within a group: (1, 1) with d, (1, 0) with b, (0, 1) with c.
    // The second group starts again at blue with a.
    const std::vector<std::string> expected = {"ambient 0000ff", "d", "ambient 00ff00", "b", "ambient ff0000", "c",
                                               "ambient 0000ff", "a"};
    EXPECT_EQ(drawn, expected);
    // A group of one cell sets one colour; its two unused channels get no drawing.
    EXPECT_EQ(std::count_if(second, events.end(), [](const std::string& e) { return e.rfind("ambient", 0) == 0; }), 1);
    EXPECT_EQ(Only(std::vector<std::string>(second, events.end()), "cell"),
              std::vector<std::string>{"cell 0 0 lsShadows.fx"});
    // The factor stands in the component of the cell's channel: blue is the third, green the
    // second, red the first. The order is that of the cells, with the second group's blue last.
    EXPECT_EQ(Factors("data/shaders/lsShadows.fx"),
              (std::vector<std::string>{modeldrawdoubles::Text({0, 0, 0.5 / 128, 0}, ""),
                                        modeldrawdoubles::Text({0, 0.5 / 128, 0, 0}, ""),
                                        modeldrawdoubles::Text({0.5 / 128, 0, 0, 0}, ""),
                                        modeldrawdoubles::Text({0, 0, 0.5 / 128, 0}, "")}));
    EXPECT_TRUE(Factors("data/shaders/lsDetailedShadows.fx").empty()) << "no caster stands in the detail area";
    EXPECT_EQ(m_world->graph.GetProjectedShadowStatistics().cells, 4);
    EXPECT_EQ(Only(events, "grass"), (std::vector<std::string>{"grass 1 1", "grass 1 0", "grass 0 1", "grass 0 0"}));
    EXPECT_EQ(m_world->graph.GetShadowedGrassCells().size(), 4u);
}

TEST_F(ProjectedShadowPass, OnlyTheTwoCasterClassesThemselvesCast)
{
    // Its base is the model node's class, so a test by inheritance would let it cast. Expecting no
    // drawing pins the choice to the exact class.
    tkx::Class derived = {"SgDerivedModelNode", sizeof(SgNode), nullptr, &SgAnimatedModelNode::StaticClass};
    const scenetest::RegisteredKind registered(&derived);
    AddModel(&derived, "derived", 40.0f, 40.0f);
    AddModel(&scenetest::NodeKind("SgGameUnitNode"), "unit", 50.0f, 40.0f);
    AddModel(&ModelClass(), "model", 60.0f, 40.0f);
    const std::vector<std::string> events = RunPass();
    const std::vector<std::string> renders = Only(events, "models");
    // The space in front makes the name match at the start of a word: "model" is not found in the
    // "models:" that opens each of these entries.
    const auto drawing = [&](const std::string& name) {
        return std::count_if(renders.begin(), renders.end(),
                             [&](const std::string& event) { return event.find(" " + name) != std::string::npos; });
    };
    EXPECT_EQ(drawing("derived"), 0);
    // At least one, not exactly one, because a caster may be drawn into both the detail texture
    // and its cell's texture.
    EXPECT_GE(drawing("unit"), 1);
    EXPECT_GE(drawing("model"), 1);
    // The derived class leaves with this test: its node goes first.
    m_world->graph.Clear();
}

TEST_F(ProjectedShadowPass, AShortGrassDistanceLeavesOutOnlyTheGrass)
{
    // One caster in the detail area and cell (0, 0), one in (1, 1): none of the three targets is
    // clear, so the landscape and road counts below are complete.
    AddModel(&ModelClass(), "near", 80.0f, 64.0f);
    AddModel(&ModelClass(), "d", 200.0f, 200.0f);
    const test::CVarOverride grass(CVAR(g_grassDrawDist), "9.5");
    const std::vector<std::string> events = RunPass();
    EXPECT_TRUE(Only(events, "grass").empty());
    EXPECT_TRUE(m_world->graph.GetShadowedGrassCells().empty());
    // One drawing for the detail area and four for the cells. The short grass distance must not
    // lower these.
    EXPECT_EQ(Only(events, "cell").size(), 1u + 4u);
    EXPECT_EQ(Only(events, "roads").size(), 1u + 4u);
    EXPECT_EQ(Only(events, "target").size(), 3u);
}

// A target no caster was drawn into stays clear and shades by 1: neither the detail texture's
// blur nor laying a clear target over the landscape and the roads would change a pixel.
TEST_F(ProjectedShadowPass, AClearTargetIsNeitherBlurredNorLaidOverTheLandscape)
{
    const struct {
        const char* name;
        float x, z;
        std::vector<std::string> cells;
        std::vector<std::string> roads;
        std::vector<std::string> detailFactors;
        size_t blurs;
    } cases[] = {
        // In cell (0, 0) and the detail area: the first texture, of (1, 1), (1, 0) and (0, 1), is clear.
        {"near", 80.0f, 64.0f, {"cell 0 0 lsDetailedShadows.fx", "cell 0 0 lsShadows.fx"}, {"roads 3 0", "roads 1 0"},
         {modeldrawdoubles::Text({0, 0, 0.5 / 128, 0}, "")}, 1},
        // In cell (1, 1), outside the detail area: the detail texture and the second are clear.
        {"far", 200.0f, 200.0f, {"cell 1 1 lsShadows.fx", "cell 1 0 lsShadows.fx", "cell 0 1 lsShadows.fx"},
         {"roads 1 65537", "roads 1 1", "roads 1 65536"}, {}, 0},
    };
    // Blur is switched on, so the count of 0 in the second case comes from the clear target and
    // not from the setting.
    const test::CVarOverride blurred(CVAR(g_shadowBlur), "yes");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The effects outlive a turn of the loop. Without this the second case would still find
        // the detail factor recorded by the first.
        for (const auto& [file, effect] : m_passDevice->effects)
            effect->calls.clear();
        AddModel(&ModelClass(), c.name, c.x, c.z);
        const std::vector<std::string> events = RunPass();
        // All three targets are bound in both cases, including those that get no caster.
        EXPECT_EQ(Only(events, "target"),
                  (std::vector<std::string>{"target $DetTexShadow", "target $TexShadow", "target $TexShadow"}));
        EXPECT_EQ(Only(events, "full target pass").size(), c.blurs);
        EXPECT_EQ(Only(events, "cell"), c.cells);
        EXPECT_EQ(Only(events, "roads"), c.roads);
        EXPECT_EQ(Factors("data/shaders/lsDetailedShadows.fx"), c.detailFactors);
        // Grass is drawn over all four cells, even those whose texture stayed clear.
        EXPECT_EQ(Only(events, "grass"), (std::vector<std::string>{"grass 1 1", "grass 1 0", "grass 0 1", "grass 0 0"}));
        // Takes the caster away, or "near" would still cast in the "far" case.
        m_world->graph.Clear();
    }
}

TEST_F(ProjectedShadowPass, NoTransparencyStillDrawsEveryTextureWithZeroChannels)
{
    AddModel(&ModelClass(), "near", 80.0f, 64.0f);
    AddModel(&ModelClass(), "d", 200.0f, 200.0f);
    // Zero changes the factors and nothing else: the targets, cells and roads are drawn as usual.
    m_world->shadowTransparency = 0.0f;
    const std::vector<std::string> events = RunPass();
    EXPECT_EQ(Only(events, "target").size(), 3u);
    EXPECT_EQ(Only(events, "cell").size(), 1u + 4u);
    const std::string zero = modeldrawdoubles::Text({0, 0, 0, 0}, "");
    for (const char* file : {"data/shaders/lsShadows.fx", "data/shaders/roadShadows.fx",
                             "data/shaders/lsDetailedShadows.fx", "data/shaders/roadDetailedShadows.fx"}) {
        const std::vector<std::string> factors = Factors(file);
        // Checked first, since the loop below would pass without comparing anything if the effect
        // had received no factor.
        EXPECT_FALSE(factors.empty()) << file;
        for (const std::string& factor : factors)
            EXPECT_EQ(factor, zero) << file;
    }
}

}  // namespace projectedshadowpasstest
