// Message boxes by id: the messages of the global and the level's strings files, the level's
// shadowing the global ones, the fields read from a "string" element, and the box shown through
// the interface manager (a recording double that answers as the test says).
#include "Game/UiMisc/MsgManager.h"
#include "Game/GameFixture.h"
#include "Core/cvar/EngineConfig.h"
#include "support/CVarOverride.h"

namespace msgmanagertest {

// Gives a test a MsgManager of its own, string files to load into it and the list of boxes it
// asked the interface to show. The manager is counted by reference: the constructor takes one
// reference and the destructor gives it back, which ends the object's life without a delete.
class MsgManagerTest : public gametest::GameTest {
protected:
    MsgManagerTest()
    {
        EXPECT_TRUE(StartMedia());
        // Drops the calls recorded while the media started, so that the first Boxes sees only what
        // the test caused.
        ui->Take();
        messages->AddRef();
    }
    ~MsgManagerTest() override { messages->Release(); }

    std::string Strings(const std::string& name, const std::string& strings)
    {
        return folder.Write(name, "<resource>" + strings + "</resource>");
    }
    // The boxes asked of the interface since the last call.
    std::vector<std::string> Boxes()
    {
        std::vector<std::string> boxes;
        // Take empties the record, so other calls made in the meantime are dropped as well. The
        // rfind from position 0 tests whether the call begins with the name.
        for (const std::string& call : ui->Take())
            if (call.rfind("ShowMsgBox", 0) == 0)
                boxes.push_back(call);
        return boxes;
    }

    MsgManager* messages = new MsgManager;
};

TEST_F(MsgManagerTest, TheLevelsMessageShadowsTheGlobalOneUntilTheNextLevel)
{
    const std::string global = Strings("global.xml", R"(<string id="1" value="global one" numButtons="2"/>)"
                                                     R"(<string id="2" value="global two"/>)");
    // Load takes the path of the global file from this variable, so it has to be set first. The
    // level's file is passed by its path instead.
    const test::CVarOverride path(CVAR(ui_pathToStrings), global.c_str());
    ASSERT_TRUE(messages->Load(MsgManager::Source::kGlobal));
    ASSERT_TRUE(messages->LoadFromXml(Strings("level.xml", R"(<string id="1" value="level one" numButtons="3"/>)").c_str(),
                                      MsgManager::Source::kLevel));
    ui->msgBoxAnswer = 2;
    // Id 1 exists in both sources and the level's text and 3 buttons win. Id 2 exists only
    // globally and is still found, with 1 button because its element gives no number.
    EXPECT_EQ(messages->ShowMsgBox(1, true), 2) << "the box's answer";
    EXPECT_EQ(messages->ShowMsgBox(2, false), 2);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{R"(ShowMsgBox "" "level one" 3 1)", R"(ShowMsgBox "" "global two" 1 0)"}));
    // False clears the level's messages alone, so id 1 falls back to the global text with its 2
    // buttons. True, further down, removes the global ones too.
    messages->Clear(false);
    EXPECT_EQ(messages->ShowMsgBox(1, false), 2);
    EXPECT_EQ(Boxes(), std::vector<std::string>{R"(ShowMsgBox "" "global one" 2 0)"});
    // The interface would answer 2, so this value shows that the manager returned before asking
    // it.
    EXPECT_EQ(messages->ShowMsgBox(7, false), MsgManager::kUnknownMessage);
    EXPECT_TRUE(Boxes().empty()) << "nothing shown for an unknown id";
    EXPECT_EQ(log.LetterOf("MsgManager::ShowMsgBox error - MsgInfo for msg with id 7 not found"), 'I');
    messages->Clear(true);
    EXPECT_EQ(messages->GetMsgInfo(2), nullptr);
}

TEST_F(MsgManagerTest, TheFieldsOfAMessage)
{
    const std::string path =
        Strings("fields.xml", R"(<string id="4" value="v" sound="click" time="30" modelName="hauler" modelSkin="2")"
                              R"( modelCfg="5" modelSlot="1" modelAutosized="true" msgType="SCROLL" fontSize="1.5")"
                              R"( scrollSpeed="2"/>)"
                              R"(<string id="5" numButtons="0" msgType="scroll"/><string id="6" numButtons="4" msgType="NORMAL"/>)");
    // True in spite of messages 5 and 6: a wrong number of buttons is logged and corrected, it
    // does not count as a load error.
    EXPECT_TRUE(messages->LoadFromXml(path.c_str(), MsgManager::Source::kGlobal));
    const MsgInfo* full = messages->GetMsgInfo(4);
    ASSERT_NE(full, nullptr);
    EXPECT_STREQ(full->sound.c_str(), "click");
    EXPECT_EQ(full->time, 30);
    EXPECT_EQ(full->numButtons, 1) << "the default";
    EXPECT_STREQ(full->modelName.c_str(), "hauler");
    EXPECT_EQ(full->modelSkin, 2u);
    EXPECT_EQ(full->modelCfg, 5u);
    EXPECT_EQ(full->modelSlot, 1);
    EXPECT_TRUE(full->modelAutosized);
    EXPECT_EQ(full->msgType, MsgInfo::kScroll);
    EXPECT_FLOAT_EQ(full->fontSize, 1.5f);
    EXPECT_FLOAT_EQ(full->scrollSpeed, 2.0f);
    // The element names no image, and -1 stands for no texture.
    EXPECT_EQ(full->imageTexture, -1);
    // 0 and 4 lie just outside the accepted range of 1 to 3, and both fall back to 1.
    for (const int id : {5, 6})
        EXPECT_EQ(messages->GetMsgInfo(id)->numButtons, 1) << id;
    EXPECT_EQ(messages->GetMsgInfo(5)->msgType, MsgInfo::kScroll) << "any other text than NORMAL";
    EXPECT_EQ(messages->GetMsgInfo(6)->msgType, MsgInfo::kNormal);
    EXPECT_EQ(log.LetterOf("Invalid number of buttons message 5"), 'I');
    EXPECT_EQ(log.LetterOf("Invalid number of buttons message 6"), 'I');
}

TEST_F(MsgManagerTest, TextIdsReadAsZeroAndBrokenFilesAreRefused)
{
    EXPECT_TRUE(messages->LoadFromXml(
        Strings("texts.xml", R"(<string id="QuickSave" value="a"/><string id="AutoSave" value="b"/>)").c_str(),
        MsgManager::Source::kGlobal));
    // Both texts read as id 0, so the second element replaces the first and "b" remains. Zero is a
    // valid id and the replacement only a warning, hence the successful load above.
    EXPECT_STREQ(messages->GetMsgInfo(0)->value.c_str(), "b");
    EXPECT_EQ(log.LetterOf("MsgManager::AddMsg warning - msg with id 0 already exists and wiil be replaced"), 'I');

    // A missing id and a negative one are errors, unlike the text ids above. They make the result
    // false, but reading goes on to the third element.
    EXPECT_FALSE(messages->LoadFromXml(Strings("bad.xml", R"(<string value="no id"/><string id="-1"/><string id="8"/>)").c_str(),
                                       MsgManager::Source::kLevel));
    EXPECT_NE(messages->GetMsgInfo(8), nullptr) << "the good ones stay";
    EXPECT_EQ(log.LetterOf("MsgInfo::LoadFromXml error - invalid id"), 'I');
    EXPECT_EQ(log.LetterOf("MsgManager inited with errors"), 'I');
    // The remaining refusals fail at different points: text that is not well-formed, a good file
    // with another root element, and a file that does not exist.
    EXPECT_FALSE(messages->LoadFromXml(folder.Write("broken.xml", "<resource><string").c_str(), MsgManager::Source::kLevel));
    EXPECT_FALSE(messages->LoadFromXml(folder.Write("other.xml", "<other/>").c_str(), MsgManager::Source::kLevel));
    EXPECT_EQ(log.LetterOf("MsgManager::LoadFromXml error - cannot find root node resource"), 'I');
    EXPECT_FALSE(messages->LoadFromXml((folder / "missing.xml").c_str(), MsgManager::Source::kLevel));
}

}  // namespace msgmanagertest
