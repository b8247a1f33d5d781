// Town ambience over the recording sound manager.
#include "Core/cvar/EngineConfig.h"
#include "Game/music/TownMusicManager.h"
#include "support/CVarOverride.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/sound/FakeSoundManager.h"
#include "support/sound/SoundApplication.h"

#include <gtest/gtest.h>

namespace townmusictest {
namespace {

// Checks the shop and workshop loops of the town by what the fake sound manager records. Load
// writes an XML text to the temporary folder, points the path variable at it and runs Init, which
// has to come before any play call. The tests then compare the returned ids with the lists of
// created, played and stopped sounds.
class TownAmbience : public ::testing::Test {
protected:
    void Load(const char* text)
    {
        // The override is local to Load, so Init must read the file within this call.
        test::CVarOverride path(CVAR(snd_pathToTownAmbient), m_folder.Write("town.xml", text).c_str());
        town.Init();
    }

    test::TempFolder m_folder;
    test::CVarOverride m_enabled {CVAR(mus_Enable), "yes"};
    test::FakeSoundManager sounds;
    test::SoundApplication application {&sounds, nullptr};
    TownMusicManager town;
};

TEST_F(TownAmbience, PlayingTheShopLoopAgainStopsTheFirst)
{
    Load(R"(<TownAmbience><Sound path="shop.ogg" type="shop"/><Sound path="forge.ogg" type="workshop"/></TownAmbience>)");
    ASSERT_EQ(sounds.created.size(), 2u);
    EXPECT_EQ((std::vector<int> {sounds.created[0].type, sounds.created[0].group, sounds.created[0].maxPlaybacks,
                                 sounds.created[0].priority}),
              (std::vector<int> {0, 1, 1, 128}));
    const int first = town.PlayShopAmbience();
    // The fake's playing ids are 100 above the sound's own: 101 for sound 1, 102 for sound 2.
    EXPECT_EQ(first, 101);
    EXPECT_TRUE(sounds.stopped.empty());
    EXPECT_EQ(town.PlayShopAmbience(), 101);
    EXPECT_EQ(sounds.stopped, std::vector<int> {first});
    EXPECT_EQ(town.PlayWorkshopAmbience(), 102);
    EXPECT_EQ(sounds.played, (std::vector<std::pair<int, bool>> {{1, true}, {1, true}, {2, true}}));
    town.Stop();
    // The first 101 is from the replay; Stop adds one entry for each loop, so starting the
    // workshop had not stopped the shop.
    EXPECT_EQ(sounds.stopped, (std::vector<int> {101, 101, 102}));
}

TEST_F(TownAmbience, SoundsOfOtherTypesAndUnreadableFilesLeaveBothListsEmpty)
{
    // Types are matched with their case, so "Shop" is as unknown as "bar". Both sounds are still
    // created but join neither list.
    Load(R"(<TownAmbience><Sound path="bar.ogg" type="bar"/><Sound path="shop.ogg" type="Shop"/></TownAmbience>)");
    EXPECT_EQ(sounds.created.size(), 2u);
    EXPECT_EQ(town.GetShopSoundCount() + town.GetWorkshopSoundCount(), 0u);
    EXPECT_EQ(town.PlayShopAmbience(), -1);
    EXPECT_EQ(town.PlayWorkshopAmbience(), -1);
    EXPECT_TRUE(sounds.played.empty());

    test::CVarOverride gone(CVAR(snd_pathToTownAmbient), (m_folder / "none.xml").c_str());
    test::LogCapture log;
    town.Init();
    EXPECT_EQ(log.texts(), std::vector<std::string> {"Error: reading file: " + m_folder / "none.xml" +
                                                     "ReadXmlFile: Cannot open file " + m_folder / "none.xml"});
}

}  // namespace
}  // namespace townmusictest
