// The sound-source node over the sounds server and a fake sound manager: its parameters and
// what they do to the channel, playing, the free check, the end of a sound whose parent goes,
// the "looped" attribute and the silence with snd_Enable off.
#include "Engine/scene/nodes/SgSoundSourceNode.h"

#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Engine/scene/nodes/SoundSourceParams.h"
#include "Engine/scene/servers/SoundsServer.h"
#include "support/CVarOverride.h"
#include "support/SceneWorldDouble.h"
#include "support/XmlTestUtil.h"
#include "support/sound/FakeSoundManager.h"
#include "support/sound/SoundApplication.h"

#include <gtest/gtest.h>

#include <memory>

namespace sgsoundsourcenodetest {

using namespace sound_source;

// Real server and node code runs against a fake manager that records each request, so the tests
// compare what a node stores with what reached its channel. The server is given the manager, and
// the application both, so the members must be declared in this order. Nodes are locals of the
// tests and therefore go before the server they are attached to.
class SoundSourceNode : public testing::Test {
protected:
    SoundSourceNode()
    {
        // Sounds are numbered in the order they are added: 1 for the beep, 2 and 3 for the door, 4
        // to 6 for the engine. Tests rely on these numbers, so a new item belongs at the end.
        m_single = m_sounds.AddSingleSound("beep.wav", CStr("beep"), "SOUND3D");
        m_double = m_sounds.AddDoubleSound("open.wav", "shut.wav", CStr("door"), "SOUND3D");
        m_triple = m_sounds.AddTripleSound("start.wav", "run.wav", "stop.wav", CStr("engine"), "SOUND3D");
    }
    // A node of the item, moved to (5, 0, 0) on both sides.
    std::unique_ptr<SgSoundSourceNode> Node(int item)
    {
        auto node = std::make_unique<SgSoundSourceNode>();
        node->SetParam(SgNode::kServerItemParam, &item);
        node->SetOrigin(CVector(5.0f, 0.0f, 0.0f));
        // Render takes its position from the render state, so the origin set above has to be
        // carried over before a sound can be expected at x = 5.
        node->Update(false, true);
        node->CopyToRenderState();
        return node;
    }
    static int32_t Value(SgNode& node, int id)
    {
        // A value that no test expects, so a parameter that is not written shows up even beside
        // the check of the result.
        int32_t value = -100;
        EXPECT_TRUE(node.GetParam(id, &value));
        return value;
    }
    // For integer parameters only. The pitch is a float and goes through SetParam directly.
    static void Set(SgNode& node, int id, int32_t value) { EXPECT_TRUE(node.SetParam(id, &value)); }

    test::FakeSoundManager m_sound;
    // Sound is on for the whole test, whatever the configuration says. A test that needs it off
    // puts a second override on top.
    test::CVarOverride m_enabled{CVAR(snd_Enable), "1"};
    SoundsServer m_sounds{&m_sound};
    test::SoundApplication m_app{&m_sound, nullptr, &m_sounds};
    testsupport::SceneWorldDouble m_world;
    int m_single = -1, m_double = -1, m_triple = -1;
};

TEST_F(SoundSourceNode, StartsLoopedPlayingWithoutChannelAndAtVolumeZero)
{
    auto node = Node(m_single);
    // Pairs up with ids by position. A new node counts as playing although it has no channel yet:
    // kPlaying is 1 while kChannel is -1.
    const int32_t expected[] = {1, -1, 0, 0, 1, 0};
    const int ids[] = {kLooped, kChannel, kFlat, kFrequency, kPlaying, kVolume};
    for (size_t i = 0; i < std::size(ids); ++i)
        EXPECT_EQ(Value(*node, ids[i]), expected[i]) << ids[i];
    EXPECT_EQ(Value(*node, SgNode::kServerItemParam), m_single);
    tkx::Set<int> ids4360;
    node->GetParamIds(ids4360);
    EXPECT_EQ(ids4360.count(SgNode::kServerItemParam), 1u);
    SgNode* hit = nullptr;
    EXPECT_EQ(node->IntersectRay(CVector(0, 0, -500), CVector(0, 0, 1), &hit), -1.0f);
}

TEST_F(SoundSourceNode, RenderPlaysAtTheRenderPositionAndWritesTheChannelBack)
{
    auto node = Node(m_single);
    ASSERT_TRUE(node->Render(0, nullptr, 0, 0));
    ASSERT_EQ(m_sound.played3D.size(), 1u);
    EXPECT_EQ(m_sound.played3D[0].position.x, 5.0f);
    EXPECT_TRUE(m_sound.played3D[0].loop);
    // The first sound is played on channel 101 in the fake. Channel, frequency and volume were -1,
    // 0 and 0 before Render and now hold what the manager reports.
    EXPECT_EQ(Value(*node, kChannel), 100 + 1);
    EXPECT_EQ(Value(*node, kFrequency), test::FakeSoundManager::kFrequency);
    EXPECT_EQ(Value(*node, kVolume), m_sound.channelVolume);
    // Without a server item nothing plays.
    SgSoundSourceNode silent;
    EXPECT_FALSE(silent.Render(0, nullptr, 0, 0));
    EXPECT_FALSE(silent.Play(true));
}

TEST_F(SoundSourceNode, PlayingZeroStopsTheChannelAndRestartStartsItAgain)
{
    auto node = Node(m_single);
    // The parameter already reads as 1, yet setting it starts the sound without a Render. The two
    // plays counted at the end are this one and the one from Restart.
    Set(*node, kPlaying, 1);
    const int32_t channel = Value(*node, kChannel);
    Set(*node, kPlaying, 0);
    EXPECT_EQ(m_sound.stopped, std::vector<int>{channel});
    EXPECT_EQ(Value(*node, kChannel), -1);
    node->Restart();
    EXPECT_EQ(m_sound.played3D.size(), 2u);
    EXPECT_EQ(Value(*node, kChannel), channel);
}

TEST_F(SoundSourceNode, AnotherItemLeavesTheServerAndJoinsItAgain)
{
    auto node = Node(m_single);
    node->Render(0, nullptr, 0, 0);
    const int32_t channel = Value(*node, kChannel);
    Set(*node, SgNode::kServerItemParam, m_triple);
    // Changing the item stops the old sound's channel at once, without waiting for another Render.
    EXPECT_EQ(m_sound.stopped, std::vector<int>{channel});
    EXPECT_EQ(Value(*node, SgNode::kServerItemParam), m_triple);
}

TEST_F(SoundSourceNode, PitchAndVolumeGoToTheChannel)
{
    auto node = Node(m_single);
    node->Render(0, nullptr, 0, 0);
    // The server's write-back of the channel's volume goes to the channel like any other.
    EXPECT_EQ(m_sound.volumes, (std::vector<std::pair<int, int>>{{101, m_sound.channelVolume}}));
    // Drops the write-back, so that the comparison below sees only the volumes set by this test.
    m_sound.volumes.clear();
    const int32_t channel = Value(*node, kChannel);
    const float pitch = 2.0f;
    ASSERT_TRUE(node->SetParam(kPitch, &pitch));
    EXPECT_EQ(m_sound.frequencies, (std::vector<std::pair<int, int>>{{channel, 44100}}));
    // Volumes are limited to 255 on their way to the channel, so 300 arrives as 255, while 40
    // passes unchanged.
    Set(*node, kVolume, 300);
    Set(*node, kVolume, 40);
    EXPECT_EQ(m_sound.volumes, (std::vector<std::pair<int, int>>{{channel, 255}, {channel, 40}}));
    EXPECT_EQ(Value(*node, kVolume), 40);
}

TEST_F(SoundSourceNode, IsFreeOnlyFromTheSecondCallAndOnceTheChannelIsSilent)
{
    auto quiet = Node(m_single);
    // The first check says no even though nothing was ever played. Only the second may report the
    // node as free.
    EXPECT_FALSE(quiet->IsFree());
    EXPECT_TRUE(quiet->IsFree());

    auto playing = Node(m_single);
    playing->Render(0, nullptr, 0, 0);  // counts as the first check
    EXPECT_FALSE(playing->IsFree());
    // Makes the fake report the channel as silent. Until then the node was kept busy by its sound,
    // not by the first-check rule.
    m_sound.playing.clear();
    EXPECT_TRUE(playing->IsFree());
}

TEST_F(SoundSourceNode, AParentDeletedEndsTheLoopAndRestartsOnceWithTheEndingSound)
{
    // The ending sound is the item's last one: stage 2 of three, stage 1 of two. A single sound
    // has no ending, so it stays at stage 0 and is not played again, but its loop is still
    // switched off.
    const struct {
        int item;
        int stage;
        size_t plays;  // 3D plays after the first
    } cases[] = {{m_triple, 2, 1}, {m_double, 1, 1}, {m_single, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // The manager is shared by all rows, so the records of the previous row have to go first.
        m_sound.played3D.clear();
        m_sound.loops.clear();
        auto node = Node(c.item);
        node->Render(0, nullptr, 0, 0);
        node->OnParentDeleted();
        EXPECT_EQ(node->GetStage(), c.stage);
        ASSERT_EQ(m_sound.played3D.size(), 1 + c.plays);
        EXPECT_EQ(Value(*node, kLooped), 0);
        EXPECT_EQ(m_sound.loops, (std::vector<std::pair<int, bool>>{{Value(*node, kChannel), false}}));
        // A second notice changes nothing, so the ending is not started twice.
        node->OnParentDeleted();
        EXPECT_EQ(m_sound.played3D.size(), 1 + c.plays);
    }
    // Stage 2 plays the third sound of the item (sounds 4 to 6 are the engine's).
    auto engine = Node(m_triple);
    // This node was never rendered, yet the notice alone plays the ending.
    engine->OnParentDeleted();
    EXPECT_EQ(m_sound.played3D.back().sound, 6);
}

TEST_F(SoundSourceNode, WithSoundOffValuesAreOnlyStoredAndTheNodeIsFree)
{
    auto node = Node(m_single);
    // Gives the node a channel while sound is still on. Without one, the empty records below would
    // prove nothing.
    node->Render(0, nullptr, 0, 0);
    m_sound.volumes.clear();
    const test::CVarOverride off(CVAR(snd_Enable), "0");
    const float pitch = 2.0f;
    node->SetParam(kPitch, &pitch);
    Set(*node, kVolume, 12);
    node->OnParentDeleted();
    EXPECT_TRUE(m_sound.frequencies.empty());
    EXPECT_TRUE(m_sound.volumes.empty());
    EXPECT_TRUE(m_sound.loops.empty());
    EXPECT_EQ(Value(*node, kVolume), 12);
    // The notice is ignored as well: the loop flag stays at 1, where it would drop to 0 with sound
    // on.
    EXPECT_EQ(Value(*node, kLooped), 1);
    auto fresh = Node(m_single);
    // With sound off the very first check succeeds, unlike in the test of IsFree above.
    EXPECT_TRUE(fresh->IsFree());
}

TEST_F(SoundSourceNode, TheLoopedAttribute)
{
    // Without the attribute the node keeps its default of 1.
    const struct {
        const char* attribute;
        int32_t looped;
    } reads[] = {{"", 1}, {" looped=\"0\"", 0}, {" looped=\"1\"", 1}};
    for (const auto& c : reads) {
        SCOPED_TRACE(c.attribute);
        auto document = test::ParseDocument(std::string("<Node name=\"hum\"") + c.attribute + "/>");
        auto element = test::NewHandle(*document);
        ASSERT_TRUE(document->FirstChild(element.get(), "Node"));
        SgSoundSourceNode node;
        node.ReadFromXmlNode(document.get(), element.get());
        EXPECT_EQ(Value(node, kLooped), c.looped);
    }
    // Only the value that differs from the default is written, so a missing attribute reads back
    // as looped.
    for (const int32_t looped : {1, 0}) {
        SgSoundSourceNode node;
        node.SetName(CStr("hum"));
        Set(node, kLooped, looped);
        ref_ptr<tkx::cmn::XmlFile> document = tkx::g_Kernel->CreateXmlFile();
        ref_ptr<tkx::cmn::XmlNode> element = document->CreateNode(tkx::cmn::XML_ELEMENT, "Node");
        ASSERT_TRUE(node.WriteToXmlNode(document.get(), element.get()));
        const auto attributes = test::AttributesOf(element.get());
        EXPECT_EQ(attributes.count("looped"), looped ? 0u : 1u);
        if (!looped) {
            EXPECT_EQ(attributes.at("looped"), "0");
        }
    }
}

TEST_F(SoundSourceNode, ACopyTakesTheParametersAndLeavingStopsTheChannel)
{
    auto node = Node(m_triple);
    node->Render(0, nullptr, 0, 0);
    // Brings the node to stage 2 with its loop off, so that the copy can be seen to take the loop
    // flag but start again at stage 0.
    node->OnParentDeleted();
    std::unique_ptr<SgSoundSourceNode> copy(static_cast<SgSoundSourceNode*>(node->Clone()));
    EXPECT_EQ(Value(*copy, kChannel), Value(*node, kChannel));
    EXPECT_EQ(Value(*copy, kLooped), 0);
    EXPECT_EQ(copy->GetStage(), 0);
    EXPECT_EQ(copy->GetRegistration() & SgNode::kAttachedToServer, SgNode::kAttachedToServer);
    const int32_t channel = Value(*node, kChannel);
    m_sound.stopped.clear();
    // Deleting the original stops the channel even though the copy still holds the same number.
    // The record was cleared just before, so this stop can only come from here.
    node.reset();
    EXPECT_EQ(m_sound.stopped, std::vector<int>{channel});
}

}  // namespace sgsoundsourcenodetest
