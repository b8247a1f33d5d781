// The tyre-track pool of a World over the recording device: the wheels' contact points are
// faked, frames advance through the kernel timer, and the strips' vertices are read back from
// the shared buffer.
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/timer/Timer.h"
#include "Engine/renderHelpers.h"
#include "Engine/wheelTraces/WheelTraces.h"
#include "dxrender9/CDevice.h"
#include "support/CVarOverride.h"
#include "support/world/WorldTest.h"
#include "tools/texgen/ImageFiles.h"

#include <cstring>
#include <fstream>

namespace wheeltracestest {

// The top byte of a vertex colour. The tests take a nonzero value here as a pair that has not been
// faded out.
constexpr uint32_t kAlphaMask = 0xFF000000;
constexpr float kWidth = 3.0f;  // edges one unit either side of the contact point
const Quaternion kUpright{0.0f, 0.0f, 0.0f, 1.0f};

// Drives the pool as a game frame would: Skid queues a point, ProcessPendingPoints moves the queue
// into the strips, and a timer tick separates one frame from the next. The checks then read the
// strip's bookkeeping or its vertices.
class WheelTracesTest : public test::WorldTest {
protected:
    WheelTraces& Traces() { return world->GetWheelTraces(); }
    static void NextFrame() { tkx::g_Kernel->GetTimer()->Tick(); }
    // What a skidding wheel does: a strip when it has none, then a point at (0, 0, z).
    void Skid(const void* wheel, float z, int texture = 0, bool startFaded = false)
    {
        // The strip has to be there before the point is added: a point of a wheel that holds no
        // strip is dropped.
        if (!Traces().HasTrace(wheel))
            Traces().AcquireTrace(wheel, texture);
        Traces().AddPoint(CVector(0.0f, 0.0f, z), kUpright, kWidth, wheel, texture, startFaded);
    }
    // Points at z = 0, 3, 6 ... in consecutive frames, processed frame by frame.
    void SkidFrames(const void* wheel, int frames, float step = 3.0f, int texture = 0)
    {
        for (int i = 0; i < frames; ++i) {
            Skid(wheel, float(i) * step, texture);
            // Processing comes before the tick, so a point is handled in the frame that queued it.
            // The last tick leaves the timer one frame past the last point, and a Skid straight
            // after this helper still counts as consecutive.
            Traces().ProcessPendingPoints();
            NextFrame();
        }
    }
    // The first active strip, -1 when the wheel has none (tests with one skidding wheel).
    int TraceOf(const void* wheel)
    {
        for (int i = 0; Traces().HasTrace(wheel) && i < WheelTraces::kTraceCount; ++i)
            if (Traces().GetTrace(i).active)
                return i;
        return -1;
    }
    // Reads one vertex back from the shared buffer. Strips lie one after another with two vertices
    // to a pair, side 0 left and side 1 right: strip 1, pair 3, side 1 is vertex kVerticesPerTrace
    // + 7.
    tkx::WorldVertex Vertex(int trace, int pair, int side)
    {
        tkx::CDevice* device = environment.Device();
        const int vb = Traces().GetVertexBuffer();
        tkx::WorldVertex vertex;
        const auto* locked = static_cast<const tkx::WorldVertex*>(
            device->LockVertexBuffer(vb, 1, trace * WheelTraces::kVerticesPerTrace + 2 * pair + side, 0));
        // Copied out before the unlock, since the locked pointer is not valid afterwards.
        std::memcpy(&vertex, locked, sizeof vertex);
        device->UnlockVertexBuffer(vb);
        return vertex;
    }
    size_t Draws() const { return environment.Calls()->Count("DrawIndexedPrimitive"); }
    // The texture bound to stage 0 for each draw, in draw order.
    std::vector<uint64_t> DrawTextures() const
    {
        // Walks the individual log entries, so the test has to switch on SetKeeping before the
        // draws are made.
        const testsupport::CallLog& log = *environment.Calls();
        std::vector<uint64_t> textures;
        // Stands for no SetTexture on stage 0 so far, which keeps it apart from 0, an explicitly
        // bound null texture.
        uint64_t bound = ~0ull;
        for (size_t i = 0; i < log.Size(); ++i) {
            if (std::strcmp(log.At(i).name, "SetTexture") == 0 && log.At(i).arguments[0] == 0)
                bound = log.At(i).arguments[1];
            if (std::strcmp(log.At(i).name, "DrawIndexedPrimitive") == 0)
                textures.push_back(bound);
        }
        return textures;
    }

    // A wheel is known by its address alone. The values do not matter, but the two must be
    // separate objects.
    const int wheelA = 0, wheelB = 0;
};

TEST_F(WheelTracesTest, ConsecutiveFramesExtendTheStripAndAMissedFrameEndsIt)
{
    SkidFrames(&wheelA, 4);
    const int trace = TraceOf(&wheelA);
    ASSERT_EQ(0, trace);
    EXPECT_EQ(4, Traces().GetTrace(trace).count);
    EXPECT_NE(0u, Vertex(trace, 3, 0).colour & kAlphaMask);

    // SkidFrames has already ticked past its last point, so this second tick leaves one whole
    // frame without a point.
    NextFrame();
    Skid(&wheelA, 12.0f);
    Traces().ProcessPendingPoints();
    // The late point ends the strip instead of extending it, and both vertices of the last pair,
    // pair 3, take the faded colour.
    EXPECT_FALSE(Traces().HasTrace(&wheelA));
    EXPECT_FALSE(Traces().GetTrace(trace).active);
    EXPECT_EQ(4, Traces().GetTrace(trace).count) << "the late point is dropped";
    EXPECT_EQ(WheelTraces::kFadedColour, Vertex(trace, 3, 0).colour);
    EXPECT_EQ(WheelTraces::kFadedColour, Vertex(trace, 3, 1).colour);

    // The wheel has no strip now, so Skid acquires one. That is strip 1, because unused strips are
    // taken before the ended strip 0.
    Skid(&wheelA, 15.0f);
    Traces().ProcessPendingPoints();
    EXPECT_EQ(1, TraceOf(&wheelA)) << "the next point starts a new strip";
    EXPECT_EQ(1, Traces().GetTrace(1).count);
}

TEST_F(WheelTracesTest, QueuedPointsWaitForTheWorldsRenderPreparation)
{
    Skid(&wheelA, 0.0f);
    // AddPoint has only queued the point; the strip stays empty until the world prepares the
    // frame.
    EXPECT_EQ(0, Traces().GetTrace(0).count);
    world->PrepareDataForRender();
    EXPECT_EQ(1, Traces().GetTrace(0).count);
    // Unloading takes the strip from its wheel and also resets its pair count.
    world->Unload();
    EXPECT_FALSE(Traces().HasTrace(&wheelA));
    EXPECT_EQ(0, Traces().GetTrace(0).count);
}

TEST_F(WheelTracesTest, AWorldThatNeverPreparesAFrameHoldsABoundedQueue)
{
    // A headless server's wheels skid frame after frame and nothing takes their points.
    for (int frame = 0; frame < 20 * int(WheelTraces::kMostPendingPoints); ++frame) {
        Skid(&wheelA, float(frame));
        NextFrame();
    }
    // One point was queued per frame, twenty times the limit in all, yet the queue holds exactly
    // the limit. A single preparation then empties it.
    EXPECT_EQ(Traces().GetPendingPointCount(), WheelTraces::kMostPendingPoints);
    world->PrepareDataForRender();
    EXPECT_EQ(Traces().GetPendingPointCount(), 0u);
}

TEST_F(WheelTracesTest, FirstPairsFadeInOnlyWhenAsked)
{
    // 127 is 0x7F, the value expected in all four bytes of a pair that starts unfaded.
    const test::CVarOverride opaque(CVAR(skidOpaque), "127");
    for (const bool startFaded : {true, false}) {
        const int wheel = 0;
        Skid(&wheel, 0.0f, 0, startFaded);
        Traces().ProcessPendingPoints();
        const int trace = TraceOf(&wheel);
        EXPECT_EQ(startFaded ? WheelTraces::kFadedColour : 0x7F7F7F7Fu, Vertex(trace, 0, 0).colour) << startFaded;
        const tkx::WorldVertex left = Vertex(trace, 0, 0), right = Vertex(trace, 0, 1);
        // The left edge lies at +x and the right edge at -x for the upright rotation, with u
        // running from 0 to 1 across the strip.
        EXPECT_FLOAT_EQ(1.0f, left.x);
        EXPECT_FLOAT_EQ(-1.0f, right.x);
        EXPECT_EQ(0.0f, left.u);
        EXPECT_EQ(1.0f, right.u);
        // The next round's wheel may get the same address, and TraceOf returns the first active
        // strip. Ending this one makes the next round start with a strip of its own.
        Traces().EndTrace(&wheel, false);
    }
}

TEST_F(WheelTracesTest, AFullStripContinuesInANewStripFromItsLastPair)
{
    // Fills the strip to its last pair without overflowing it; the change of strip comes with the
    // next point.
    SkidFrames(&wheelA, WheelTraces::kMaxPairs);
    ASSERT_EQ(WheelTraces::kMaxPairs, Traces().GetTrace(0).count);
    const tkx::WorldVertex lastLeft = Vertex(0, WheelTraces::kMaxPairs - 1, 0);

    // Keeps the step of 3 and falls in the very next frame, so neither a jump nor a missed frame
    // can be what ends strip 0.
    Skid(&wheelA, 3.0f * WheelTraces::kMaxPairs);
    Traces().ProcessPendingPoints();
    EXPECT_FALSE(Traces().GetTrace(0).active);
    const int next = TraceOf(&wheelA);
    ASSERT_EQ(1, next);
    EXPECT_EQ(2, Traces().GetTrace(next).count) << "the carried pair, then the point queued again";
    const tkx::WorldVertex carried = Vertex(next, 0, 0);
    EXPECT_EQ(lastLeft.z, carried.z);
    // The texture coordinate along the track starts again from 0 in the new strip, although the
    // position is carried over unchanged.
    EXPECT_EQ(0.0f, carried.v);
    EXPECT_NE(0u, carried.colour & kAlphaMask);
    EXPECT_NE(0u, Vertex(0, WheelTraces::kMaxPairs - 1, 0).colour & kAlphaMask) << "no fade at the seam";
}

TEST_F(WheelTracesTest, PointsWithinTheMinimumDistanceMoveTheNewestPair)
{
    const test::CVarOverride minDist(CVAR(skidMinDist), "2.0");
    // The point at 1 becomes the second pair, and the point at 2 moves that pair from 1 to 2
    // instead of adding a third.
    SkidFrames(&wheelA, 3, 1.0f);  // z = 0, 1, 2
    EXPECT_EQ(2, Traces().GetTrace(0).count) << "2 units from the pair before the newest";
    EXPECT_FLOAT_EQ(2.0f, Vertex(0, 1, 0).z);
    EXPECT_FLOAT_EQ(2.0f, Traces().GetTrace(0).lastLeft.z);
    // Moving the newest pair leaves the remembered pair before it alone, still at 0.
    EXPECT_FLOAT_EQ(0.0f, Traces().GetTrace(0).previousLeft.z);
    // Half a unit from the newest pair and still a pair of its own, so the gap to the newest pair
    // is not what decides.
    Skid(&wheelA, 2.5f);
    Traces().ProcessPendingPoints();
    EXPECT_EQ(3, Traces().GetTrace(0).count);
    EXPECT_FLOAT_EQ(2.5f, Vertex(0, 2, 0).z);
}

TEST_F(WheelTracesTest, AWheelTurningBackLaysANewStripFromTheNewestPair)
{
    const test::CVarOverride minDist(CVAR(skidMinDist), "2.0");
    SkidFrames(&wheelA, 4);  // z = 0, 3, 6, 9
    const auto skidAt = [&](float z) {
        Skid(&wheelA, z);
        Traces().ProcessPendingPoints();
        NextFrame();
    };
    // Only 0.1 behind the newest pair, less than the minimum distance of 2, so the point leaves no
    // mark. It still counts as this frame's point: otherwise the next one would find a missed
    // frame and fade the strip.
    skidAt(8.9f);
    EXPECT_EQ(0, TraceOf(&wheelA)) << "a spinning wheel's jitter keeps its strip";
    EXPECT_FLOAT_EQ(9.0f, Vertex(0, 3, 0).z);

    // Now 2 units behind the pair at 9, which counts as turning back. Strip 0 ends as it stands,
    // and strip 1 begins with the carried pair at 9 followed by the point at 7.
    skidAt(7.0f);
    EXPECT_FALSE(Traces().GetTrace(0).active);
    EXPECT_EQ(4, Traces().GetTrace(0).count);
    for (int pair = 0; pair < 4; ++pair)
        EXPECT_FLOAT_EQ(3.0f * float(pair), Vertex(0, pair, 0).z) << "the strip does not fold back, pair " << pair;
    EXPECT_NE(0u, Vertex(0, 3, 0).colour & kAlphaMask) << "no fade where the track turns";
    const int back = TraceOf(&wheelA);
    ASSERT_EQ(1, back);
    EXPECT_EQ(2, Traces().GetTrace(back).count);
    EXPECT_FLOAT_EQ(9.0f, Vertex(back, 0, 0).z);
    EXPECT_FLOAT_EQ(7.0f, Vertex(back, 1, 0).z);

    // The direction is now judged within the new strip, whose pairs end up at 9, 7, 4 and 1.
    skidAt(4.0f);
    skidAt(1.0f);
    EXPECT_EQ(back, TraceOf(&wheelA)) << "driving on backwards extends the new strip";
    EXPECT_EQ(4, Traces().GetTrace(back).count);
    EXPECT_FLOAT_EQ(1.0f, Vertex(back, 3, 0).z);
}

TEST_F(WheelTracesTest, AWheelMovedFarBetweenTwoFramesEndsItsStripAndStartsAFadedOne)
{
    SkidFrames(&wheelA, 3);  // z = 0, 3, 6
    // A move of 34 units in one frame. Unlike a late point after a missed frame, this one is kept
    // and opens the next strip at once.
    Skid(&wheelA, 40.0f);
    Traces().ProcessPendingPoints();
    EXPECT_FALSE(Traces().GetTrace(0).active);
    EXPECT_EQ(3, Traces().GetTrace(0).count) << "no strip across the jump";
    EXPECT_EQ(WheelTraces::kFadedColour, Vertex(0, 2, 0).colour);
    const int next = TraceOf(&wheelA);
    ASSERT_EQ(1, next);
    // One pair only: nothing is carried over from the old strip, as it would be at a full strip or
    // a turn.
    EXPECT_EQ(1, Traces().GetTrace(next).count);
    EXPECT_FLOAT_EQ(40.0f, Vertex(next, 0, 0).z);
    // Faded even though Skid did not ask for it, so the track does not begin with a hard edge
    // after the jump.
    EXPECT_EQ(WheelTraces::kFadedColour, Vertex(next, 0, 0).colour);
}

TEST_F(WheelTracesTest, StripsAreReusedEndedLongestAgoFirstAndTheLastIsTakenFromItsWheel)
{
    SkidFrames(&wheelA, 2);
    Traces().EndTrace(&wheelA, false);
    // Strip 0 is free as well, but it has been used, so strip 1 goes first.
    EXPECT_EQ(1, Traces().AcquireTrace(&wheelB, 0)) << "never used strips (end time 0) come first";
    Traces().EndTrace(&wheelB, false);

    // Strips 2..511 (never used) go to the first 510 wheels, then 0 and 1 (ended) to the last two.
    std::vector<int> wheels(WheelTraces::kTraceCount);
    // The addresses of the elements serve as wheels, so the vector must keep its size from here
    // on.
    for (int& wheel : wheels)
        Traces().AcquireTrace(&wheel, 0);
    // Wheel i received strip i + 2, so the last strip, 511, belongs to wheel 509, which is
    // kTraceCount - 3.
    const int* lastStripWheel = &wheels[WheelTraces::kTraceCount - 3];
    ASSERT_TRUE(Traces().HasTrace(lastStripWheel));
    const int extra = 0;
    // No strip is free any more, so the last one is taken from the wheel that holds it.
    EXPECT_EQ(WheelTraces::kTraceCount - 1, Traces().AcquireTrace(&extra, 0));
    EXPECT_FALSE(Traces().HasTrace(lastStripWheel)) << "the wheel that extended the last strip lost it";
    EXPECT_TRUE(Traces().HasTrace(&wheels.back()));
    // A point from the wheel that lost the strip must not land in it now that another wheel owns
    // it.
    Traces().AddPoint(CVector(0.0f, 0.0f, 0.0f), kUpright, kWidth, lastStripWheel, 0, false);
    Traces().ProcessPendingPoints();
    EXPECT_EQ(0, Traces().GetTrace(WheelTraces::kTraceCount - 1).count);
}

TEST_F(WheelTracesTest, ZeroWidthPointsAreDroppedAndATextureCountEmptiesTheStrips)
{
    // The strip is acquired by hand, so the missing pair is due to the zero width and not to a
    // missing strip.
    Traces().AcquireTrace(&wheelA, 0);
    Traces().AddPoint(CVector(0.0f, 0.0f, 0.0f), kUpright, 0.0f, &wheelA, 0, false);
    Traces().ProcessPendingPoints();
    EXPECT_EQ(0, Traces().GetTrace(0).count);

    SkidFrames(&wheelA, 3);
    Traces().SetTextureCount(2);
    EXPECT_EQ(0, Traces().GetTrace(0).count);
    // Each slot of the new table starts at -1 until a texture is loaded into it.
    EXPECT_EQ(std::vector<int32_t>({-1, -1}), Traces().GetTextures());
}

TEST_F(WheelTracesTest, OnlyStripsOfTwoPairsOrMoreAreDrawnAfterTheRoads)
{
    environment.Calls()->SetKeeping(true);
    // Strip 0 gets a single pair, which spans no area, and strip 1 gets two.
    SkidFrames(&wheelA, 1);
    SkidFrames(&wheelB, 2);
    // Forgets the calls made while the strips were laid, so the count covers Render alone.
    environment.Calls()->Clear();
    Traces().Render();
    EXPECT_EQ(1u, Draws());
    const testsupport::CallLog& log = *environment.Calls();
    for (size_t i = 0; i < log.Size(); ++i)
        if (std::strcmp(log.At(i).name, "DrawIndexedPrimitive") == 0) {
            // The arguments follow Direct3D 9's order: 1 is the base vertex, 3 the number of
            // vertices and 5 the number of primitives. Two pairs make four vertices and two
            // triangles.
            EXPECT_EQ(uint64_t(WheelTraces::kVerticesPerTrace), log.At(i).arguments[1]) << "base vertex of strip 1";
            EXPECT_EQ(4u, log.At(i).arguments[3]);
            EXPECT_EQ(2u, log.At(i).arguments[5]);
        }
}

TEST_F(WheelTracesTest, TexturesOutsideTheTableDrawWithTheLastOneOrNone)
{
    environment.Calls()->SetKeeping(true);
    const int wheels[3] = {};
    // Index 5 lies outside any table used here and goes to the third wheel.
    for (int texture : {0, 1, 5})
        SkidFrames(&wheels[texture == 5 ? 2 : texture], 2, 3.0f, texture);
    environment.Calls()->Clear();
    Traces().Render();
    const std::vector<uint64_t> unbound = DrawTextures();
    ASSERT_EQ(3u, unbound.size());
    for (uint64_t texture : unbound)
        EXPECT_TRUE(texture == 0 || texture == ~0ull) << "no table: no texture is bound";
    // Frees the wheels, so the second round lays new strips instead of going on with these.
    for (const int& wheel : wheels)
        Traces().EndTrace(&wheel, false);

    const std::string folder = environment.Files().path().string();
    const std::string first = folder + "/first.tga", second = folder + "/second.tga";
    // Two separate files, so that the two slots can be told apart by the textures bound for them.
    for (const auto& [path, argb] : {std::pair{first, 0x80FF0000u}, std::pair{second, 0x8000FF00u}}) {
        const std::vector<uint8_t> bytes = texgen::MakeTga(4, 4, [argb](int, int) { return argb; });
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // This also empties the strips of the first round, so the three draws counted below belong to
    // the second.
    Traces().SetTextureCount(2);
    Traces().LoadTexture(0, first.c_str());
    Traces().LoadTexture(1, second.c_str());
    ASSERT_GE(Traces().GetTextures()[1], 0);
    for (int texture : {0, 1, 5})
        SkidFrames(&wheels[texture == 5 ? 2 : texture], 2, 3.0f, texture);
    environment.Calls()->Clear();
    Traces().Render();
    const std::vector<uint64_t> textures = DrawTextures();
    ASSERT_EQ(3u, textures.size());
    EXPECT_NE(0u, textures[0]);
    EXPECT_NE(textures[0], textures[1]);
    EXPECT_EQ(textures[1], textures[2]) << "index 5 draws with the last texture";
}

}  // namespace wheeltracestest
