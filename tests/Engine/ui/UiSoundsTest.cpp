// The UI server's named sounds over a sound manager double: loading from the schema's "Sounds"
// element, duplicates and unloadable files, playing by name and replacing the set.
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/ui/UiServerFixture.h"
#include "support/LogCapture.h"
#include "support/sound/FakeSoundManager.h"

namespace {

// Puts a recording sound manager under the server's application. The base TearDown destroys the
// server and the application before this fixture's members go, so neither outlives the double.
class UiSoundsTest : public UiServerTest {
protected:
    void SetUp() override
    {
        // The base must run first, as it creates the application that takes the manager.
        UiServerTest::SetUp();
        app->SetSoundManager(&sounds);
    }
    // False when the file cannot be read, when it has no "Sounds" element or when the server
    // refuses the load; the error text is dropped.
    bool LoadSounds(const std::string& items)
    {
        CStr error;
        const std::string path = m_folder.Write("sounds.xml", "<Sounds>" + items + "</Sounds>");
        ref_ptr<tkx::cmn::XmlFile> document(tkx::cmn::ReadXmlFile(path.c_str(), &error));
        if (!document)
            return false;
        // An empty node for FirstChild to point at the "Sounds" element; the && keeps the loader
        // from running when there is none.
        ref_ptr<tkx::cmn::XmlNode> node(document->CreateNode(tkx::cmn::XML_EMPTY));
        return document->FirstChild(node.get(), "Sounds") && server->LoadSoundsFromXml(document.get(), node.get());
    }
    // The values go into the XML unescaped, so they must not hold quotes, ampersands or angle
    // brackets.
    static std::string Item(const char* name, const char* file, const char* looped = "false")
    {
        return std::string("<SoundInfo Name=\"") + name + "\" File=\"" + file + "\" Looped=\"" + looped + "\"/>";
    }

    test::FakeSoundManager sounds;
};

TEST_F(UiSoundsTest, TheSchemaLoadsItsSoundsAndTheFirstOfANameStays)
{
    test::LogCapture log;
    const std::string schema = "<resource><schema><Sounds>" + Item("CLICK", "ui/click.wav") +
                               Item("CLICK", "ui/other.wav") + Item("BROKEN", "ui/missing.wav") +
                               Item("", "ui/unnamed.wav") + Item("NOFILE", "") + "</Sounds></schema></resource>";
    // SetUp has already created the server once, so this is a second Create on the same object.
    ASSERT_TRUE(server->Create(CStr(m_folder.Write("schema.xml", schema).c_str())));
    ASSERT_EQ(2u, sounds.created.size());  // the second "CLICK" is never loaded
    EXPECT_EQ("ui/click.wav", sounds.created[0].file);
    EXPECT_EQ((std::vector<int>{0, 1, 4, 255}),
              (std::vector<int>{sounds.created[0].type, sounds.created[0].group, sounds.created[0].maxPlaybacks,
                                sounds.created[0].priority}));
    EXPECT_TRUE(Logged(log, "GfxServer::LoadSoundsFromXml error - sound with name CLICK already exists. Second "
                            "sound would be ignored"));
    EXPECT_TRUE(Logged(log, "GfxServer::LoadSoundsFromXml error - cannot load sound from file ui/missing.wav"));
    EXPECT_TRUE(Logged(log, "GfxServer::LoadSoundsFromXml error - empty sound mame"));
    EXPECT_TRUE(Logged(log, "GfxServer::LoadSoundsFromXml error - sound file name is empty for sound NOFILE"));
    // Of the five items one is kept; a sound that failed to load leaves no record, so its name
    // plays as -1 just like an unknown one.
    EXPECT_EQ(1u, server->GetSounds().size());
    EXPECT_EQ(-1, server->PlaySound("BROKEN", nullptr));
    EXPECT_EQ(-1, server->PlaySound("UNKNOWN", nullptr));
    EXPECT_TRUE(sounds.played.empty());
}

TEST_F(UiSoundsTest, PlayingTakesTheRecordsLoopFlagUnlessOneIsGiven)
{
    ASSERT_TRUE(LoadSounds(Item("MOVE", "move.wav", "true")));
    // The double's playback handle is 100 plus the sound's id, here 1, so playing the same sound
    // again returns 101 too.
    EXPECT_EQ(101, server->PlaySound("MOVE", nullptr));
    // The flag goes by pointer because null means "use the record's own", which is true for MOVE;
    // the pairs below show true, then false.
    const bool once = false;
    EXPECT_EQ(101, server->PlaySound("MOVE", &once));
    EXPECT_EQ((std::vector<std::pair<int, bool>>{{1, true}, {1, false}}), sounds.played);
    {
        // The override has to be held in a variable to last until the closing brace, where the
        // setting is restored.
        const auto off = Set(CVAR(snd_Enable), "0");
        EXPECT_EQ(-1, server->PlaySound("MOVE", nullptr));
    }
    // Still two: the call made with sounds disabled returned -1 without reaching the manager.
    EXPECT_EQ(2u, sounds.played.size());
    app->SetSoundManager(nullptr);
    EXPECT_EQ(-1, server->PlaySound("MOVE", nullptr));
    // Put back so that TearDown destroys the server with a manager in place.
    app->SetSoundManager(&sounds);
}

TEST_F(UiSoundsTest, ASecondLoadDeletesTheFirstSet)
{
    ASSERT_TRUE(LoadSounds(Item("A", "a.wav") + Item("B", "b.wav")));
    ASSERT_TRUE(LoadSounds(Item("C", "c.wav")));
    // A and B had ids 1 and 2 and go in load order; C then gets id 3, hence the handle 103.
    EXPECT_EQ((std::vector<int>{1, 2}), sounds.deleted);
    EXPECT_EQ(-1, server->PlaySound("A", nullptr));
    EXPECT_EQ(103, server->PlaySound("C", nullptr));
    // Releasing the themes drops the sounds as well, adding 3 to the deleted ids.
    server->ReleaseThemes();
    EXPECT_EQ((std::vector<int>{1, 2, 3}), sounds.deleted);
    EXPECT_FALSE(server->LoadSoundsFromXml(nullptr, nullptr));
}

}  // namespace
