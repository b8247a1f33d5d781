// The particle render classes on a render device over the recording backend: the draws that
// reach the layer, the states set for them and the vertices left in the streaming buffer.
#include "Core/math/CMatrix.h"
#include "Engine/ITraceLine.h"
#include "Engine/particles/ParticleClasses.h"
#include "Engine/particles/ParticleDrawing.h"
#include "Engine/particles/ParticleIndexRanges.h"
#include "Engine/particles/ParticleSystemInstance.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/world/WorldHolder.h"
#include "dxrender9/CDevice.h"
#include "dxrender9/VertexTypes.h"
#include "support/PlaneFrustum.h"
#include "support/world/LevelFixture.h"
#include "support/world/WorldDoubles.h"
#include "support/world/WorldEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace particlerendertest {

using tkx::Particle;
using tkx::ParticleSystem;
using tkx::WorldVertex;

// Direct3D's primitive types and render states as the layer records them.
constexpr uint64_t kTriangleList = 4, kTriangleStrip = 5, kLineList = 2;
// The depth-test render state, used with State() to find the calls that switch it.
constexpr uint32_t kZEnable = 7;
// Direct3D's blend factors, compared with the cached source and destination blend states.
constexpr uint32_t kZero = 1, kOne = 2, kSrcColor = 3, kInvSrcColor = 4, kSrcAlpha = 5, kInvSrcAlpha = 6;

// The camera 10 units out on x, looking at the origin: right is +z, up is +y.
const CVector kEye{10.0f, 0.0f, 0.0f};

// The arguments of one DrawIndexedPrimitive call that the tests look at. They are 64 bits wide
// because the call log stores its arguments that way.
struct RecordedDraw {
    uint64_t type, baseVertex, vertexCount, startIndex, primitives;
};

// Stands in for the world's line test. It notes the segment before answering, so a test can check
// what was asked as well as steer the answer through blocked.
class RecordingTraceLine final : public tkx::ITraceLine {
public:
    bool Post(const CVector& start, const CVector& end) override
    {
        posts.push_back({start, end});
        return blocked;
    }
    bool blocked = false;
    std::vector<std::pair<CVector, CVector>> posts;
};

// Gives each test a recording device, the shared index ranges and one instance whose particle list
// is linked by hand. A test adds particles, renders a system with the instance, then reads the
// draws from the call log and the vertices from the streaming buffer. Particles, log and device
// states carry over between renders in one test, so loops over cases reset what they depend on.
class ParticleRenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        device = environment.Device();
        ASSERT_NE(nullptr, device);
        // The ranges have to exist before a render, as the draws take their start index from them.
        ASSERT_TRUE(tkx::CreateParticleIndexRanges(*device));
        LookFrom(kEye);
        instance.Init();
        environment.Calls()->SetKeeping(true);
        // Cleared last, so that the calls made by the setup do not count as draws or states of the
        // test.
        environment.Calls()->Clear();
    }
    void TearDown() override
    {
        // The list points into the particles deque, which is declared after the instance and
        // therefore destroyed before it. Emptying the list here keeps the instance from being
        // destroyed with dangling pointers.
        instance.head = nullptr;
        instance.count = 0;
        // The world goes while the device and the test doubles it was built on still exist.
        holder.reset();
        tkx::ReleaseParticleIndexRanges(*device);
    }

    // Sets the camera and the view from one matrix, so the two agree for whatever a render class
    // reads. The eye must not lie straight above or below the origin, where the view direction
    // would be parallel to the up vector.
    void LookFrom(const CVector& eye)
    {
        const CMatrix view = CMatrix::LookAt(eye, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
        device->SetCameraMatrix(&view);
        device->SetViewMatrix(&view);
    }

    // A new particle at the head of the instance's list (the newest).
    Particle& Add(const CVector& position, float size = 1.0f, uint32_t colour = 0xFF102030u)
    {
        // A deque keeps references to its elements valid when it grows at the end, which both the
        // linked list and the returned reference depend on; a vector would move the particles.
        Particle& particle = particles.emplace_back();
        particle.position = position;
        // Start and current position coincide unless the test changes the returned particle, so by
        // default a streak between them has no length.
        particle.startPosition = position;
        particle.size = size;
        particle.color = colour;
        particle.next = instance.head;
        instance.head = &particle;
        // The count is kept by hand and must match the list; tests that empty the list reset both.
        ++instance.count;
        return particle;
    }
    std::unique_ptr<ParticleSystem> System(const char* className)
    {
        return std::unique_ptr<ParticleSystem>(ParticleSystem::New(className));
    }

    // Collects the draws logged since the last Clear, in call order. The values are copied, so the
    // result stays usable after the log is cleared.
    std::vector<RecordedDraw> Draws()
    {
        std::vector<RecordedDraw> draws;
        testsupport::CallLog& log = *environment.Calls();
        for (size_t i = 0; i < log.Size(); ++i)
            if (std::strcmp(log.At(i).name, "DrawIndexedPrimitive") == 0) {
                const uint64_t* a = log.At(i).arguments;
                // Argument 2, the minimum vertex index, is skipped; 3 is the vertex count, 4 the
                // start index and 5 the primitive count.
                draws.push_back({a[0], a[1], a[3], a[4], a[5]});
            }
        return draws;
    }
    // The vertices the draw read from the particles' streaming buffer.
    std::vector<WorldVertex> Vertices(const RecordedDraw& draw)
    {
        // Has to name the same vertex format the particles are streamed in, or the lock would read
        // another buffer.
        const int handle = device->GetVbStreaming(tkx::VERTEX_XYZCT1);
        const auto* data =
            static_cast<const WorldVertex*>(device->LockVertexBuffer(handle, int(draw.vertexCount), int(draw.baseVertex), 0));
        // Copied before the unlock, since the locked pointer is not valid afterwards. Element 0 is
        // the vertex at the draw's base vertex.
        std::vector<WorldVertex> vertices(data, data + draw.vertexCount);
        device->UnlockVertexBuffer(handle);
        return vertices;
    }
    // Looks for an exact match of the whole call text, arguments included, anywhere in the log.
    bool Recorded(const std::string& call)
    {
        const std::vector<std::string> calls = environment.Calls()->Texts();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    // Spells a render state change the way the log prints it: State(kZEnable, 0) gives
    // "SetRenderState(7,0)".
    static std::string State(uint32_t state, uint32_t value)
    {
        return "SetRenderState(" + std::to_string(state) + "," + std::to_string(value) + ")";
    }

    // A level of two by two cells with a water map whose height rises with the column, loaded
    // into a world that is the scene's current one.
    World& LoadWorld()
    {
        holder = std::make_unique<WorldHolder>(doubles.Services());
        holder->CreateWorld();
        test::LevelFixtureSpec spec;
        spec.levelSize = 2;
        spec.waterForm = test::LevelFixtureSpec::WaterForm::Map;
        // Column 0 gets 10 steps, column 1 gets 20 and column 3 gets 40, so a height read from the
        // wrong column is noticed.
        spec.water = [](int col, int) { return 10 * (col + 1); };
        CameraParams camera;
        EXPECT_TRUE(holder->GetWorld()->Load(
            test::WriteLevelFixture(environment.Files().path().string(), spec).c_str(), camera, true));
        // The fixture's holder owns the world; the reference is good until TearDown or another
        // LoadWorld.
        return *holder->GetWorld();
    }

    test::WorldEnvironment environment;
    test::WorldDoubles doubles;
    // Declared after the doubles whose services it is given, so it is also destroyed before them.
    std::unique_ptr<WorldHolder> holder;
    // Borrowed from the environment, which owns it.
    tkx::CDevice* device = nullptr;
    tkx::ParticleSystemInstance instance;
    std::deque<Particle> particles;
    const CMatrix identity = CMatrix::Identity();
};

// Compares with a tolerance, as the corners come from camera axes computed in floating point.
void ExpectPosition(const CVector& expected, const WorldVertex& v)
{
    EXPECT_NEAR(expected.x, v.x, 1e-4f);
    EXPECT_NEAR(expected.y, v.y, 1e-4f);
    EXPECT_NEAR(expected.z, v.z, 1e-4f);
}

TEST_F(ParticleRenderTest, TheSharedRangesHoldTheQuadStripAndLinePatterns)
{
    // The expected start of a range, and the expected values from position lastAt on.
    struct Case {
        tkx::ParticleIndexRange range;
        std::vector<uint16_t> first;
        size_t lastAt;
        std::vector<uint16_t> last;
    };
    // Quad n uses vertices 4n to 4n + 3 as two triangles. The last one, n = 199, starts at index
    // 199 * 6 = 1194 with vertex 796. The strip and line ranges simply count up, to 799 and 399.
    const Case cases[] = {
        {tkx::ParticleIndexRange::kQuad, {0, 1, 2, 2, 3, 0, 4, 5}, 1194, {796, 797, 798, 798, 799, 796}},
        {tkx::ParticleIndexRange::kGlowQuad, {0, 1, 2, 2, 3, 0}, 1194, {796, 797, 798, 798, 799, 796}},
        {tkx::ParticleIndexRange::kSprite, {0, 1, 2, 2, 3, 0}, 1194, {796, 797, 798, 798, 799, 796}},
        {tkx::ParticleIndexRange::kPoly, {0, 1, 2, 3}, 797, {797, 798, 799}},
        {tkx::ParticleIndexRange::kPoly1, {0, 1, 2, 3}, 797, {797, 798, 799}},
        {tkx::ParticleIndexRange::kRain, {0, 1, 2, 3}, 397, {397, 398, 399}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.range));
        const tkx::IbPoolField* field = tkx::GetParticleIndexRange(c.range);
        ASSERT_NE(nullptr, field);
        // The ranges share one size, whatever the length of their pattern.
        EXPECT_EQ(uint32_t(tkx::kParticleRangeIndices), field->count);
        const uint16_t* indices = device->LockIbPoolField(*field);
        ASSERT_NE(nullptr, indices);
        EXPECT_EQ(c.first, std::vector<uint16_t>(indices, indices + c.first.size()));
        EXPECT_EQ(c.last, std::vector<uint16_t>(indices + c.lastAt, indices + c.lastAt + c.last.size()));
        device->UnlockIbPoolField(*field);
    }
    // Releases before TearDown does so again, so a second release must do nothing harmful.
    tkx::ReleaseParticleIndexRanges(*device);
    EXPECT_EQ(nullptr, tkx::GetParticleIndexRange(tkx::ParticleIndexRange::kRain));
}

TEST_F(ParticleRenderTest, QuadCornersAndCoordinatesComeFromTheCameraAxes)
{
    auto system = System("Quad");
    // The particle is drawn at its origin plus its position, here (11, 2, 3).
    Add({1.0f, 2.0f, 3.0f}, 0.5f, 0xFF0000FFu).origin = {10.0f, 0.0f, 0.0f};
    Add({0.0f, 0.0f, 0.0f}, 2.0f, 0x80FFFFFFu).origin = {0.0f, 5.0f, 0.0f};
    EXPECT_EQ(1, system->Render(identity, instance));
    EXPECT_EQ(1, instance.rendered);

    const std::vector<RecordedDraw> draws = Draws();
    ASSERT_EQ(1u, draws.size());
    EXPECT_EQ(kTriangleList, draws[0].type);
    EXPECT_EQ(8u, draws[0].vertexCount);
    EXPECT_EQ(4u, draws[0].primitives);
    // Start indices are absolute in the shared index buffer, so the draw has to begin at the
    // offset of its own range.
    EXPECT_EQ(tkx::GetParticleIndexRange(tkx::ParticleIndexRange::kQuad)->offset, draws[0].startIndex);
    const std::vector<WorldVertex> v = Vertices(draws[0]);
    // Right is +z and up +y: c0 = -U - R, c1 = -U + R, c2 = U + R, c3 = U - R; newest first.
    const CVector corners[4] = {{0, -1, -1}, {0, -1, 1}, {0, 1, 1}, {0, 1, -1}};
    // u grows along the camera's up axis and v along its right axis, so the texture lies turned by
    // a quarter compared with the usual layout.
    const float u[4] = {0, 0, 1, 1}, vv[4] = {0, 1, 1, 0};
    const struct {
        CVector base;
        float size;
        uint32_t colour;
    } expected[2] = {{{0, 5, 0}, 2.0f, 0x80FFFFFFu}, {{11, 2, 3}, 0.5f, 0xFF0000FFu}};
    // The second particle added is the head of the list and so fills the first quad. For the older
    // one, corner 0 is (11, 2, 3) + (0, -1, -1) * 0.5 = (11, 1.5, 2.5).
    for (int q = 0; q < 2; ++q)
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(4 * q + i);
            const WorldVertex& vertex = v[size_t(4 * q + i)];
            ExpectPosition(expected[q].base + corners[i] * expected[q].size, vertex);
            EXPECT_EQ(expected[q].colour, vertex.colour);
            EXPECT_EQ(u[i], vertex.u);
            EXPECT_EQ(vv[i], vertex.v);
        }
}

TEST_F(ParticleRenderTest, BlendModesSetTheirTableRowAndOtherValuesNothing)
{
    // Before each draw: the alpha test at 8 and the device's blend 4 (ZERO/ONE).
    constexpr int kAlphaBefore = 8, kBlendBefore = 4;
    struct Case {
        int32_t blendMode;
        int alphaTest;
        int deviceBlend;
        uint32_t source, destination;
    };
    // Modes 0 to 3 replace both states. The values on either side of them, 4 and -1, must leave
    // the states of the previous draw in force.
    const Case cases[] = {
        {0, 0, 1, kOne, kOne},
        {1, 1, 2, kSrcAlpha, kInvSrcAlpha},
        {2, 0, 17, kOne, kInvSrcColor},
        {3, 0, 26, kSrcColor, kOne},
        {4, kAlphaBefore, kBlendBefore, kZero, kOne},
        {-1, kAlphaBefore, kBlendBefore, kZero, kOne},
    };
    Add({0.0f, 0.0f, 0.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blendMode);
        // Set again for each case; otherwise a mode that sets nothing would be compared with the
        // leftovers of the case before.
        device->SetAlphaTest(kAlphaBefore, true);
        device->SetBlendMode(kBlendBefore, true);
        auto system = System("Quad");
        system->blendMode = c.blendMode;
        system->Render(identity, instance);
        EXPECT_EQ(c.alphaTest, device->GetStateGroups().alphaTest.Top());
        EXPECT_EQ(c.deviceBlend, device->GetStateGroups().blendMode.Top());
        // The enable state follows from the reference: 0 switches the alpha test off, a value
        // above 0 switches it on.
        EXPECT_EQ(c.alphaTest > 0 ? 1u : 0u, device->GetCachedRenderState(D3DRS_ALPHATESTENABLE));
        if (c.alphaTest > 0) {
            EXPECT_EQ(uint32_t(c.alphaTest), device->GetCachedRenderState(D3DRS_ALPHAREF));
        }
        EXPECT_EQ(1u, device->GetCachedRenderState(D3DRS_ALPHABLENDENABLE));
        EXPECT_EQ(c.source, device->GetCachedRenderState(D3DRS_SRCBLEND));
        EXPECT_EQ(c.destination, device->GetCachedRenderState(D3DRS_DESTBLEND));
    }
    // One draw per case: a mode outside the table still draws, it just does not touch the
    // blending.
    EXPECT_EQ(6u, Draws().size());
}

TEST_F(ParticleRenderTest, NoClassDrawsWhileTheStartDelayRuns)
{
    // Every cell of the level in view.
    testsupport::PlaneFrustum everything({{{1.0f, 0.0f, 0.0f}, 1e6f}});
    // The ground splats draw visible cells, so they need a loaded world that has been culled; the
    // other classes do not mind it.
    LoadWorld().GetSceneGraph().CullGridByFrustum(&everything, 1);
    // Above the horizon, where glows show.
    LookFrom({10.0f, 5.0f, 0.0f});
    for (const char* className :
         {"Quad", "GlowQuad", "Sprite", "Poly", "StripAll", "Poly1", "StripOne", "LandSprite", "Rain", "Model"}) {
        SCOPED_TRACE(className);
        auto system = System(className);
        // At this length the strip trails are drawn from start to current position, so StripAll
        // needs no recorded trail points here.
        system->trailLen = 10;
        instance.head = nullptr;
        instance.count = 0;
        Add({64.0f, 0.0f, 64.0f}).startPosition = {64.0f, 5.0f, 64.0f};
        // Two particles, because a StripOne ribbon needs at least one pair to form a segment.
        Add({60.0f, 0.0f, 60.0f}).startPosition = {60.0f, 5.0f, 60.0f};
        instance.startDelay = 1.0f;
        instance.delayElapsed = 0.5f;
        instance.rendered = 0;
        environment.Calls()->Clear();
        system->Render(identity, instance);
        // The instance is marked as rendered even while the delay suppresses its draws.
        EXPECT_EQ(1, instance.rendered);
        EXPECT_TRUE(Draws().empty());
        // Equal to the delay, not beyond it: the boundary itself already counts as elapsed.
        instance.delayElapsed = 1.0f;
        system->Render(identity, instance);
        // Past the delay every class but the one without a model draws.
        EXPECT_EQ(std::string(className) != "Model", !Draws().empty());
    }
}

TEST_F(ParticleRenderTest, OnlyTheNewestTwoHundredParticlesAreDrawn)
{
    auto system = System("Quad");
    for (int i = 0; i < 250; ++i)
        Add({float(i), 0.0f, 0.0f}, 1.0f);
    system->Render(identity, instance);
    const std::vector<RecordedDraw> draws = Draws();
    ASSERT_EQ(1u, draws.size());
    // 200 particles with four vertices and two triangles each.
    EXPECT_EQ(800u, draws[0].vertexCount);
    EXPECT_EQ(400u, draws[0].primitives);
    const std::vector<WorldVertex> v = Vertices(draws[0]);
    // The camera looks along x, so a quad's corners keep their particle's x. The newest particle
    // has 249 and the two hundredth has 50; those from 49 down are left out.
    EXPECT_NEAR(249.0f, v.front().x, 1e-4f);
    EXPECT_NEAR(50.0f, v.back().x, 1e-4f);
}

TEST_F(ParticleRenderTest, GlowsHideBelowTheHorizonAndBehindATraceHitAndDrawWithoutDepthTest)
{
    auto system = System("GlowQuad");
    RecordingTraceLine trace;
    instance.traceLine = &trace;
    CMatrix world = identity;
    // Moves the node to (1, 2, 3), so a trace that started at the particle's own position would be
    // noticed.
    world.m41 = 1.0f, world.m42 = 2.0f, world.m43 = 3.0f;
    Add({0.0f, 0.0f, 0.0f}, 1.0f);
    // Along the path the size follows the y of the unit vector from the node to the camera.
    struct Case {
        CVector eye;
        bool pathForward;
        bool blocked;
        float factor;  // 0: nothing drawn
    };
    // From the node to the first eye is (0, 4, -3), of length 5, so the factor is 4 / 5 = 0.8. The
    // second eye gives -0.8, which is below the horizon and hides the glow, unless the path
    // direction is off: then the size stays at 1.
    const Case cases[] = {
        {{1.0f, 6.0f, 0.0f}, true, false, 0.8f},
        {{1.0f, -2.0f, 0.0f}, true, false, 0.0f},
        {{1.0f, -2.0f, 0.0f}, false, false, 1.0f},
        {{1.0f, 6.0f, 0.0f}, true, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eye.y + (c.pathForward ? 10.0f : 0.0f) + (c.blocked ? 100.0f : 0.0f));
        LookFrom(c.eye);
        // Starts each case with the depth test on, so that switching it off and back on shows up
        // as calls in the log.
        device->SetDepthMode(1, true);
        system->pathForward = c.pathForward;
        trace.blocked = c.blocked;
        trace.posts.clear();
        environment.Calls()->Clear();
        system->Render(world, instance);
        // Every draw asks about the segment from the node to the render camera.
        ASSERT_EQ(1u, trace.posts.size());
        EXPECT_EQ(2.0f, trace.posts[0].first.y);
        const std::vector<RecordedDraw> draws = Draws();
        // Exactly one draw when the glow shows and none when it is hidden.
        ASSERT_EQ(c.factor > 0.0f, draws.size() == 1u);
        if (draws.empty())
            continue;
        const std::vector<WorldVertex> v = Vertices(draws[0]);
        CVector right, up, forward;
        device->GetViewAxes(&right, &up, &forward);
        // The vertices stay in the node's space: the translation of the world matrix does not
        // appear in them.
        ExpectPosition((-up - right) * c.factor, v[0]);
        const std::vector<std::string> calls = environment.Calls()->Texts();
        const auto off = std::find(calls.begin(), calls.end(), State(kZEnable, 0));
        const auto draw = std::find_if(calls.begin(), calls.end(),
                                       [](const std::string& call) { return call.rfind("DrawIndexedPrimitive", 0) == 0; });
        // A missing call gives the end of the log, which cannot lie before the draw, so absence
        // fails here as well.
        EXPECT_TRUE(off < draw) << "the depth test goes off before the draw";
        EXPECT_NE(calls.end(), std::find(draw, calls.end(), State(kZEnable, 1))) << "and comes back after it";
    }
}

TEST_F(ParticleRenderTest, SpecificSpritesSitOnTheGroundSampleWhateverTheirHeight)
{
    World& world = LoadWorld();
    auto system = System("Sprite");
    // With this flag the sprite's height comes from the ground below it, not from the particle.
    system->specific = 1;
    // Water cells of 32 units: columns 1 and 3 hold 20 and 40 steps of 0.12.
    Add({40.0f, 500.0f, 10.0f}, 1.0f);
    // At 32 units per cell, (100, 70) falls into column 3, row 2, and (40, 10) into column 1, row
    // 0. Heights of -30 and 500 are far from either sample, so using them would be obvious.
    Add({100.0f, -30.0f, 70.0f}, 1.0f);
    system->Render(identity, instance);
    std::vector<RecordedDraw> draws = Draws();
    ASSERT_EQ(1u, draws.size());
    std::vector<WorldVertex> v = Vertices(draws[0]);
    const Landscape& ground = world.GetLandscape();
    for (int corner = 0; corner < 4; ++corner) {
        // The newest particle, in column 3, fills the first four vertices. All four corners share
        // one sample, so the sprite lies flat.
        EXPECT_NEAR(ground.GetHeightSample(3, 2), v[size_t(corner)].y, 1e-4f);
        EXPECT_NEAR(ground.GetHeightSample(1, 0), v[size_t(4 + corner)].y, 1e-4f);
    }
    EXPECT_NEAR(40.0f * 0.12f, v[0].y, 1e-3f);
    // The flat corner (1, 0, -1), unturned at a sprite angle of 0.
    ExpectPosition({101.0f, v[0].y, 69.0f}, v[0]);

    system->specific = 0;
    // Without this, Draws() would return the first render's draw too.
    environment.Calls()->Clear();
    system->Render(identity, instance);
    draws = Draws();
    ASSERT_EQ(1u, draws.size());
    // Without the flag the particle's own height is kept.
    EXPECT_NEAR(-30.0f, Vertices(draws[0])[0].y, 1e-4f);
}

TEST_F(ParticleRenderTest, RibbonsTileOrStretchTheirTextureAndHangToTheEmitter)
{
    struct Case {
        const char* className;
        int32_t texTiling;
        std::vector<float> u;  // per pair
        float lowerY;          // of the first pair's second vertex
    };
    // Untiled, the third pair repeats 1/3 and does not go on to 2/3; tiled, u alternates between 0
    // and 1. The lower edge of Poly hangs at start plus origin, 5 + 4 = 9, while Poly1 pulls it to
    // the origin itself, at 4.
    const Case cases[] = {
        {"Poly", 0, {0.0f, 1.0f / 3.0f, 1.0f / 3.0f}, 9.0f},
        {"Poly", 1, {0.0f, 1.0f, 0.0f}, 9.0f},
        {"Poly1", 0, {0.0f, 1.0f / 3.0f, 1.0f / 3.0f}, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + std::to_string(c.texTiling));
        auto system = System(c.className);
        system->texTiling = c.texTiling;
        instance.head = nullptr;
        instance.count = 0;
        for (int i = 0; i < 3; ++i) {
            Particle& p = Add({float(i), 1.0f, 0.0f});
            p.startPosition = {float(i), 5.0f, 0.0f};
            p.origin = {0.0f, 4.0f, 0.0f};
        }
        environment.Calls()->Clear();
        system->Render(identity, instance);
        const std::vector<RecordedDraw> draws = Draws();
        ASSERT_EQ(1u, draws.size());
        EXPECT_EQ(kTriangleStrip, draws[0].type);
        // Two vertices per particle; a strip of 6 vertices makes 6 - 2 = 4 triangles.
        EXPECT_EQ(6u, draws[0].vertexCount);
        EXPECT_EQ(4u, draws[0].primitives);
        const std::vector<WorldVertex> v = Vertices(draws[0]);
        for (size_t pair = 0; pair < 3; ++pair) {
            EXPECT_FLOAT_EQ(c.u[pair], v[2 * pair].u) << pair;
            EXPECT_FLOAT_EQ(c.u[pair], v[2 * pair + 1].u) << pair;
            EXPECT_EQ(1.0f, v[2 * pair].v);
            EXPECT_EQ(0.0f, v[2 * pair + 1].v);
        }
        // The newest particle comes first: position (2, 1, 0) plus origin (0, 4, 0).
        ExpectPosition({2.0f, 5.0f, 0.0f}, v[0]);
        EXPECT_NEAR(c.lowerY, v[1].y, 1e-4f);
    }
}

TEST_F(ParticleRenderTest, RainIsUntexturedAndFadesAtItsUpperEnd)
{
    auto system = System("Rain");
    tkx::TexHandle texture = -1;
    ASSERT_GE(device->CreateTexture(&texture, "$RainTest", 4, 4, 4), 0);
    system->texture = texture;
    // Bound beforehand, so that drawing without a texture has to unbind it, which leaves a call
    // for the last check to find.
    device->SetTexture(0, texture, -1.0);
    environment.Calls()->Clear();
    Add({1.0f, 2.0f, 3.0f}, 4.0f, 0xC0A0B0C0u);
    Add({5.0f, 0.0f, 0.0f}, 1.0f, 0xFFFFFFFFu);
    system->Render(identity, instance);
    const std::vector<RecordedDraw> draws = Draws();
    ASSERT_EQ(1u, draws.size());
    EXPECT_EQ(kLineList, draws[0].type);
    EXPECT_EQ(2u, draws[0].primitives);
    EXPECT_EQ(tkx::GetParticleIndexRange(tkx::ParticleIndexRange::kRain)->offset, draws[0].startIndex);
    const std::vector<WorldVertex> v = Vertices(draws[0]);
    // Vertices 2 and 3 belong to the older particle, as the newest fills the first line. The line
    // runs upwards by the particle's size: 2 + 4 = 6.
    ExpectPosition({1.0f, 2.0f, 3.0f}, v[2]);
    ExpectPosition({1.0f, 6.0f, 3.0f}, v[3]);
    EXPECT_EQ(0xC0A0B0C0u, v[2].colour);
    // The whole colour goes to zero, not just the alpha.
    EXPECT_EQ(0u, v[3].colour);
    EXPECT_EQ(0.0f, v[2].v);
    EXPECT_EQ(1.0f, v[3].v);
    EXPECT_TRUE(Recorded("SetTexture(0,0)")) << "the system's texture is not bound";
}

TEST_F(ParticleRenderTest, StripTrailsAreStreaksAtLengthTenAndRecordedTrailsOtherwise)
{
    struct Case {
        int32_t trailLen;
        uint64_t quads;
    };
    // Two particles: one with three trail points, one without.
    const Case cases[] = {{10, 2}, {9, 3}, {11, 3}};
    tkx::TrailBuffer trail;
    for (int i = 0; i < 3; ++i) {
        // Point 2 is the most recent one, so the trail is walked from the highest index down.
        trail.points[i].position = {0.0f, float(i), 0.0f};
        trail.points[i].size = 1.0f;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trailLen);
        auto system = System("StripAll");
        system->trailLen = c.trailLen;
        instance.head = nullptr;
        instance.count = 0;
        Add({0.0f, 10.0f, 0.0f}).startPosition = {0.0f, 0.0f, 0.0f};
        Particle& traced = Add({0.0f, 5.0f, 0.0f});
        traced.startPosition = {0.0f, 1.0f, 0.0f};
        traced.trail = &trail;
        traced.trailCount = 3;
        environment.Calls()->Clear();
        system->Render(identity, instance);
        const std::vector<RecordedDraw> draws = Draws();
        ASSERT_EQ(1u, draws.size());
        EXPECT_EQ(4 * c.quads, draws[0].vertexCount);
        const std::vector<WorldVertex> v = Vertices(draws[0]);
        // The segments lie along y and face the eye on x: their sides run along z.
        if (c.trailLen == 10) {
            // The streak runs from the particle at y = 5 to its start at y = 1. Corner 0 lies at
            // the particle's end and corner 2 at the far end, on the opposite side.
            ExpectPosition({0.0f, 5.0f, 1.0f}, v[0]);
            ExpectPosition({0.0f, 1.0f, -1.0f}, v[2]);
            EXPECT_EQ(0.0f, v[0].v);
            EXPECT_EQ(1.0f, v[2].v);
        } else {
            // From the particle to point 2, then to 1 and 0; v = 1 - (i - 1) / 4 ... 1 - i / 4.
            ExpectPosition({0.0f, 5.0f, 1.0f}, v[0]);
            ExpectPosition({0.0f, 2.0f, -1.0f}, v[2]);
            ExpectPosition({0.0f, 0.0f, 1.0f}, v[11]);
            // The divisor is the number of points plus one, 3 + 1 = 4. The first quad runs from
            // 1.25 to 1, and the third, whose last corner is vertex 11, ends at 1 - 2 / 4 = 0.5.
            EXPECT_FLOAT_EQ(1.25f, v[0].v);
            EXPECT_FLOAT_EQ(1.0f, v[2].v);
            EXPECT_FLOAT_EQ(0.5f, v[11].v);
        }
    }
}

TEST_F(ParticleRenderTest, OneParticleMakesNoRibbonSegment)
{
    auto system = System("StripOne");
    Add({0.0f, 0.0f, 0.0f});
    system->Render(identity, instance);
    // A ribbon joins neighbouring particles, so n particles make n - 1 segments and a single one
    // makes no draw at all.
    EXPECT_TRUE(Draws().empty());

    Add({0.0f, 2.0f, 0.0f});
    Add({0.0f, 4.0f, 0.0f});
    CMatrix scaled = identity;
    scaled.m11 = scaled.m22 = scaled.m33 = 2.0f;
    system->texTiling = 0;
    system->Render(scaled, instance);
    const std::vector<RecordedDraw> draws = Draws();
    ASSERT_EQ(1u, draws.size());
    // Three particles now give two segments of four vertices. The first render logged no draw, so
    // the log needs no clearing.
    EXPECT_EQ(8u, draws[0].vertexCount);
    const std::vector<WorldVertex> v = Vertices(draws[0]);
    // Width times the node's scale; v from i / count to (i + 1) / count.
    ExpectPosition({0.0f, 4.0f, 2.0f}, v[0]);
    // Vertex 4 opens segment 1 of 3 particles: v starts at 1 / 3 and ends at 2 / 3.
    EXPECT_FLOAT_EQ(1.0f / 3.0f, v[4].v);
    EXPECT_FLOAT_EQ(2.0f / 3.0f, v[6].v);
}

TEST_F(ParticleRenderTest, GroundSplatsNeedAWorldAndDrawTheCoveredVisibleCellsWithTheirRoads)
{
    auto system = System("LandSprite");
    Add({128.0f, 0.0f, 60.0f}, 100.0f);
    system->Render(identity, instance);
    // Without a world there is no ground to draw on, and the render has to cope with that.
    EXPECT_TRUE(Draws().empty()) << "no world";

    World& world = LoadWorld();
    // The splats are drawn with this shader, so its absence should stop the test here and not show
    // up as a missing draw.
    ASSERT_NE(nullptr, world.GetSceneGraph().GetShadowResources().landscapeSpriteShader);
    // Only the cells of the first column are in view.
    testsupport::PlaneFrustum frustum({{{1.0f, 0.0f, 0.0f}, 64.0f}});
    world.GetSceneGraph().CullGridByFrustum(&frustum, 1);
    // Both logs are emptied after loading, so that they hold just what the render itself causes.
    doubles.calls.clear();
    environment.Calls()->Clear();
    system->Render(identity, instance);
    // The square of side 80 around (128, 60) covers cells (0, 0) and (1, 0); (0, 0) is visible.
    const std::vector<RecordedDraw> draws = Draws();
    // The square reaches from x = 88 to 168, across the cell border at 128, but the culled
    // neighbour adds no draw.
    ASSERT_EQ(1u, draws.size());
    EXPECT_EQ(0u, draws[0].baseVertex);
    // The roads are asked for once, for the one visible cell.
    EXPECT_EQ((std::vector<std::string>{"RoadsRender 5: 0"}), doubles.calls);
}

TEST_F(ParticleRenderTest, AModelSystemWithoutItsModelDrawsNothing)
{
    auto system = System("Model");
    Add({0.0f, 0.0f, 0.0f});
    system->Render(identity, instance);
    EXPECT_TRUE(Draws().empty());
    // A system that has nothing to draw still marks its instance as rendered, as it does during
    // the start delay.
    EXPECT_EQ(1, instance.rendered);
}

}  // namespace particlerendertest
