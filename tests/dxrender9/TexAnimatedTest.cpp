/*
 * Loads textures described by .anim files and checks which images become their frames and which
 * frame shows at a given time. Frame files and descriptions are written to the fixture's folder,
 * and the texture manager turns them into one entry with a list of frames. Time comes from a
 * variable of the fixture instead of a real clock, so frame changes are exact to the millisecond.
 * Descriptions that cannot be used must fail the load and leave a log line that tells at which
 * stage.
 */
#include "TextureFixture.h"

#include "tools/texgen/DemoTextures.h"

namespace {

using tkx::TexHandle;

class AnimatedTextureTest : public TextureTest {
protected:
    void SetUp() override
    {
        TextureTest::SetUp();
        // The lambda reads m_now at each query, so a test moves time by assigning the member and
        // never has to wait.
        Manager().SetFrameClock([this] { return m_now; });
    }

    // The frame colours of an entry in play order.
    std::vector<uint32_t> Sequence(TexHandle handle)
    {
        std::vector<uint32_t> colours;
        // An image that plays twice is listed twice, so the result follows the frame list and not
        // the set of distinct images. The mask drops alpha, which leaves the frame number that the
        // tests expect as colour.
        for (tkx::TexMap* frame : Manager().Entry(handle)->frames) {
            D3DLOCKED_RECT locked;
            auto* texture = static_cast<IDirect3DTexture9*>(frame->texture);
            texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY);
            colours.push_back(*static_cast<const uint32_t*>(locked.pBits) & 0xFFFFFF);
            texture->UnlockRect(0);
        }
        return colours;
    }
    // Asks for the frame at each time in turn. The order of the times matters for animations that
    // play once, because their first query sets the start. A phase of -1.0 leaves the choice to
    // the clock.
    std::vector<int> FramesAt(TexHandle handle, std::initializer_list<uint32_t> times)
    {
        std::vector<int> frames;
        for (uint32_t time : times) {
            m_now = time;
            frames.push_back(Manager().GetHandleFrameIndex(handle, -1.0));
        }
        return frames;
    }

    uint32_t m_now = 0;
};

TEST_F(AnimatedTextureTest, NumberedFramesLoadUpToTheFirstGap)
{
    WriteFrames("a0", {0, 1, 2, 3, 4});
    WriteFrames("g0", {0, 1, 3});
    WriteFrames("w00", {0, 1}, "%.dds");
    // The g files lack number 2, so the search ends there and frame 3 is not loaded. A name
    // without a pattern gives an animation of one frame.
    struct Case {
        std::string frame;
        std::vector<uint32_t> colours;
    } const cases[] = {
        {m_folder / "a%%.dds", {0, 1, 2, 3, 4}},
        {m_folder / "g%%.dds", {0, 1}},
        {m_folder / "w%%%%.dds", {0, 1}},
        {m_folder / "a00.dds", {0}},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        const std::string name = WriteDescription("d" + std::to_string(index++) + ".anim", c.frame, 10, 1);
        const TexHandle handle = Load(name, 4);
        ASSERT_GE(handle, 0);
        EXPECT_EQ(c.colours, Sequence(handle));
        CStr loadedName;
        m_device->GetTextureName(handle, loadedName);
        EXPECT_EQ(name, loadedName.c_str());
        // Flags 4 give a plain image D3DTEXF_NONE, but an animated entry gets point mip filtering
        // with the same flags.
        EXPECT_EQ(D3DTEXF_POINT, Manager().Entry(handle)->mipFilter);
    }
    // Frames share the image cache with plain loads.
    EXPECT_EQ(Manager().Entry(Load(m_folder / "a01.dds", 4))->frames[0],
              Manager().Entry(Load(WriteDescription("x.anim", m_folder / "a%%.dds", 10, 1), 4))->frames[1]);
}

TEST_F(AnimatedTextureTest, PingPongPlaysForwardThenBackAndItsCycleCountsEveryFrame)
{
    WriteFrames("p0", {0, 1, 2, 3});
    TexHandle handle = Load(WriteDescription("p.anim", m_folder / "p%%.dds", 8, 2), 4);
    ASSERT_GE(handle, 0);
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 2, 3, 3, 2, 1, 0}), Sequence(handle));
    // Eight frames at 8 FPS: one second per cycle, 125 ms per frame.
    EXPECT_EQ((std::vector<int>{0, 1, 3, 4, 7, 0, 1}), FramesAt(handle, {0, 125, 499, 500, 999, 1000, 1125}));

    // The count is taken before the release, as it bounds the slots to look at. The backward half
    // refers to the same images again, and one release must let go of all of them.
    const int previous = Manager().ImageCount();
    EXPECT_EQ(0, m_device->ReleaseTexture(handle));
    for (int i = 0; i < previous; ++i)
        EXPECT_EQ(nullptr, Manager().Image(i));
}

TEST_F(AnimatedTextureTest, PhaseSelectsTheFrameAndPlayOnceStopsOnTheLast)
{
    WriteFrames("s0", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    // At 0 FPS time has no effect, and only an explicit phase moves the frame. Phase 0.5 of ten
    // frames gives 5, and 1.0 is held at the last index, 9.
    const TexHandle still = Load(WriteDescription("still.anim", m_folder / "s%%.dds", 0, 1), 4);
    EXPECT_EQ((std::vector<int>{0, 0}), FramesAt(still, {0, 12345}));
    EXPECT_EQ(5, Manager().GetHandleFrameIndex(still, 0.5));
    EXPECT_EQ(9, Manager().GetHandleFrameIndex(still, 1.0));

    const TexHandle once = Load(WriteDescription("once.anim", m_folder / "s%%.dds", 10, 0), 4);
    // The first query, at 5000, starts the animation. At 10 FPS a frame lasts 100 ms, so 5099 is
    // still frame 0, 5400 is frame 4, and from 5900 on frame 9 stays.
    EXPECT_EQ((std::vector<int>{0, 0, 1, 4, 8, 9, 9}), FramesAt(once, {5000, 5099, 5100, 5400, 5899, 5900, 9000}));
    // A restart forgets the old start time; the next query, at 20000, sets a new one, so 20300
    // shows frame 3.
    m_device->RestartTextureAnimation(once);
    EXPECT_EQ((std::vector<int>{0, 3}), FramesAt(once, {20000, 20300}));

    EXPECT_EQ(-1, Manager().GetHandleFrameIndex(-1, -1.0));
    EXPECT_EQ(-1, Manager().GetHandleFrameIndex(500, -1.0));
}

TEST_F(AnimatedTextureTest, BindingShowsTheFrameOfTheClock)
{
    WriteFrames("b0", {0, 1});
    const TexHandle handle = Load(WriteDescription("b.anim", m_folder / "b%%.dds", 2, 1), 4);
    // At 2 FPS a frame lasts 500 ms, so 600 falls into frame 1. A looping animation counts from
    // clock zero, not from its first use, or this first bind would show frame 0.
    m_now = 600;
    Calls().Clear();
    m_device->SetTexture(0, handle, -1.0);
    EXPECT_EQ("SetTexture(0," + std::to_string(reinterpret_cast<uintptr_t>(Manager().Entry(handle)->frames[1]->texture)) +
                  ")",
              Calls().Text(0));
}

TEST_F(AnimatedTextureTest, DescriptionsThatAreNotRecognisedFallBackToTheImageLoader)
{
    WriteFrames("n0", {0});
    const std::string twoSpaces =
        WriteDescription("spaces.anim", m_folder / "n%%.dds", 10, 1, "<!--  TKX_SHADER -->");
    const std::string broken = m_folder.Write("broken.anim", "<!-- TKX_SHADER -->\n<Ini><Section name=\"MAPS\">");
    const std::string noFrames = WriteDescription("empty.anim", "", 10, 1);
    const std::string noImages = WriteDescription("none.anim", m_folder / "missing%%.dds", 10, 1);
    const std::string shortFile = m_folder.Write("short.anim", "<!-- TKX");
    // The first log line names the stage that gave up: the description parser, the check for
    // frames, or the image loader that was handed the description as if it were a picture.
    struct Case {
        std::string name;
        std::string first;
    } const cases[] = {
        {twoSpaces, "CreateTextureFromFileInMemoryEx error: D3DXERR_INVALIDDATA file: " + twoSpaces},
        {broken, "parse error: file: " + broken + " err: "},
        {noFrames, "shader: " + noFrames + " tex frames are not specified"},
        {noImages, "CreateTextureFromFileInMemoryEx error: D3DXERR_INVALIDDATA file: " + noImages},
        {shortFile, "CreateTextureFromFileInMemoryEx error: D3DXERR_INVALIDDATA file: " + shortFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::LogCapture log;
        EXPECT_EQ(-1, Load(c.name, 4));
        ASSERT_FALSE(log.texts().empty());
        // rfind with position 0 can match only at the start, so this is a prefix test; the
        // parser's own error text may follow.
        EXPECT_EQ(0u, log.texts()[0].rfind(c.first, 0)) << log.texts()[0];
        EXPECT_EQ("Error: texmap failed to load: " + c.name, log.texts().back());
    }
}

TEST_F(AnimatedTextureTest, TheDemoAnimationLoadsItsFourFrames)
{
    const std::string description = texgen::MakeAnimationDescription();
    std::vector<gdppack::ArchiveEntry> entries = {{"data/textures/flag.anim", {description.begin(), description.end()}}};
    for (int frame = 0; frame < 4; ++frame)
        entries.push_back({"data/textures/flag0" + std::to_string(frame) + ".dds", texgen::MakeFrameDds(frame)});
    ArchivedData data(m_folder, entries);
    const TexHandle handle = Load("data/textures/flag.anim", 4);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(4u, Manager().Entry(handle)->frames.size());
    EXPECT_EQ(10u, Manager().Entry(handle)->fps);
    EXPECT_EQ(1, Manager().Entry(handle)->loopMode);
    // Four frames of 100 ms make a cycle of 400 ms: 399 is still frame 3, and 400 wraps to frame
    // 0.
    EXPECT_EQ((std::vector<int>{0, 1, 3, 0}), FramesAt(handle, {0, 100, 399, 400}));
}

}  // namespace
