// The manager's sequences and requests: starts, restarts, kills, the request queue, parameter
// names, reloading and a missing effects file.
#include "PostEffectFixture.h"

#include "support/LogCapture.h"

namespace posteffectmanagertest {

using posteffectstest::PostEffectFixture;

// "Rise" drives Sepia up from 0 at one per second and never ends on its own; "Pair" is a
// static step followed by "Rise"'s model.
const char* const kEffects = R"(
    <Model Name="Rise">
        <Unit VarName="Sepia" InitVal="0" Param1="1" Param2="1" Param3="0" Param4="0" />
    </Model>
    <Model Name="Still" ExitConditionsUnite="And">
        <Unit VarName="Mask" InitVal="1" Param1="0" Param2="0" Param3="0" Param4="0" />
    </Model>
    <Sequence Name="Rise" Loop="false"><Unit Name="Rise" /></Sequence>
    <Sequence Name="RiseLoop" Loop="true"><Unit Name="Rise" /></Sequence>
    <Sequence Name="Pair" Loop="false"><Unit Name="Still" /><Unit Name="Rise" /></Sequence>
)";

class PostEffectManagerTest : public PostEffectFixture {
protected:
    void SetUp() override { ASSERT_TRUE(Load(kEffects)); }
};

TEST_F(PostEffectManagerTest, StartingARunningSequenceAtStepZeroRestartsIt)
{
    ASSERT_TRUE(Start("Rise"));
    Frame();
    Frame();
    EXPECT_NEAR(Value("Sepia"), 0.2f, 1e-4f);
    const tkx::PostEffect* first = manager->GetActiveEffects().front();

    ASSERT_TRUE(Start("Rise"));
    // The old step stays listed until the next frame removes it; the new one starts at 0.
    EXPECT_EQ(Steps(), (std::vector<int>{0, 0}));
    EXPECT_EQ(Value("Sepia"), 0.0f);
    Frame();
    ASSERT_EQ(manager->GetActiveEffects().size(), 1u);
    EXPECT_NE(manager->GetActiveEffects().front(), first);
    // The new step ran in the frame that removed the old one, and only it did.
    EXPECT_NEAR(Value("Sepia"), 0.1f, 1e-4f);
    EXPECT_TRUE(Running("Rise"));
}

TEST_F(PostEffectManagerTest, AStartStepPastTheEndPlaysStepZeroOnlyWhenLooping)
{
    const struct {
        const char* sequence;
        bool started;
    } cases[] = {{"RiseLoop", true}, {"Rise", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sequence);
        EXPECT_EQ(Start(c.sequence, 0.0f, 5), c.started);
        EXPECT_EQ(Running(c.sequence), c.started);
        EXPECT_EQ(Steps(), c.started ? std::vector<int>{0} : std::vector<int>{});
        manager->KillEffect(CStr(c.sequence));
        Frame();
    }
}

TEST_F(PostEffectManagerTest, StartAndKillQueuedInOneFrameStartThenKill)
{
    manager->RequestEffect(CStr("Rise"), 0.0f, 0);
    manager->RequestKill(CStr("Rise"));
    EXPECT_EQ(manager->GetRequestCount(), 2u);
    EXPECT_TRUE(manager->GetActiveEffects().empty());
    manager->ProcessRequests();
    EXPECT_EQ(manager->GetRequestCount(), 0u);
    // Started, then killed: listed until the next frame, the sequence no longer running.
    EXPECT_EQ(Steps(), std::vector<int>{0});
    EXPECT_FALSE(Running("Rise"));
    manager->Render(false);
    EXPECT_TRUE(manager->GetActiveEffects().empty());
}

TEST_F(PostEffectManagerTest, NamesThatMatchNothingChangeNothing)
{
    ASSERT_TRUE(Start("Rise"));
    EXPECT_FALSE(manager->KillEffect(CStr("Pair")));
    EXPECT_FALSE(manager->KillEffect(CStr("Unknown")));
    EXPECT_FALSE(Start("rise"));
    EXPECT_EQ(Steps(), std::vector<int>{0});
    EXPECT_TRUE(Running("Rise"));

    float value = 7.0f;
    EXPECT_FALSE(manager->GetParam(CStr("bloom"), value));
    EXPECT_FALSE(manager->SetParam(CStr("bloom"), 1.0f));
    EXPECT_EQ(value, 7.0f);
    EXPECT_EQ(Value("Bloom"), 0.0f);
    EXPECT_TRUE(manager->SetParam(CStr("Bloom"), 1.0f));
    EXPECT_EQ(Value("Bloom"), 1.0f);
}

TEST_F(PostEffectManagerTest, ParametersStartAtTheirDefaults)
{
    const struct {
        const char* name;
        float value;
    } defaults[] = {{"MotionBlur", 1.0f},    {"BloomOrigTerm", 1.0f}, {"BloomIntensity", 0.4f},
                    {"BloomWidth", 3.0f},    {"BloomThreshold", 0.8f}, {"MaskColorR", 1.0f},
                    {"MaskColorG", 0.5f},    {"MaskColorB", 0.8f},     {"FilmFrameVis", 1.0f},
                    {"Sepia", 0.0f},         {"Noise1", 0.0f},         {"ScreenWidth", float(CVAR(r_width).GetI())},
                    {"ScreenHeight", float(CVAR(r_height).GetI())}};
    for (const auto& d : defaults)
        EXPECT_EQ(Value(d.name), d.value) << d.name;
}

TEST_F(PostEffectManagerTest, ReloadRestoresTheDefaultsAndKeepsQueuedRequests)
{
    ASSERT_TRUE(Start("Rise"));
    Frame();
    Set("Bloom", 1.0f);
    Set("MaskColorG", 0.1f);
    manager->RequestEffect(CStr("Pair"), 0.0f, 0);
    ASSERT_TRUE(manager->Reload());
    EXPECT_EQ(Value("Bloom"), 0.0f);
    EXPECT_EQ(Value("MaskColorG"), 0.5f);
    EXPECT_TRUE(manager->GetActiveEffects().empty());
    EXPECT_FALSE(Running("Rise"));
    EXPECT_EQ(manager->GetRequestCount(), 1u);
    manager->ProcessRequests();
    EXPECT_TRUE(Running("Pair"));
}

TEST_F(PostEffectManagerTest, AStaticStepLastsOneUpdateAndHandsOverInTheSameFrame)
{
    ASSERT_TRUE(Start("Pair"));
    Frame();
    // The static step finished; the next one started and ran in the same frame.
    EXPECT_EQ(Value("Mask"), 1.0f);
    EXPECT_EQ(Steps(), (std::vector<int>{0, 1}));
    Frame();
    EXPECT_EQ(Steps(), std::vector<int>{1});
    EXPECT_NEAR(Value("Sepia"), 0.1f, 1e-4f);
}

TEST(PostEffectManagerMissingFile, InitializeFailsWithALogLineAndRenderDoesNothing)
{
    test::TempFolder empty;
    test::WorkingFolder working(empty.path());
    test::LogCapture log;
    tkx::PostEffectManager manager(nullptr);
    EXPECT_FALSE(manager.Initialize());
    const std::vector<std::string> lines = log.texts();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("PostEffectManager:: cannot load  data\\PostEffects.xml, err: ReadXmlFile: Cannot "
                                 "open file ",
                                 0),
              0u)
        << lines.back();
    // The parameters are there; nothing else.
    float value = 0.0f;
    EXPECT_TRUE(manager.GetParam(CStr("MotionBlur"), value));
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(manager.StartEffect(CStr("NoEffect"), 0.0f, 0));
    manager.Render(false);
    EXPECT_TRUE(manager.GetActiveEffects().empty());
}

}  // namespace posteffectmanagertest
