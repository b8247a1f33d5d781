// Reading AnimatedModels descriptors: the attributes and children of a model, the items kept,
// dropped and added across level loads, the level-of-detail models, the failures and their
// lines, and the single item loaded on request.
#include "Engine/scene/servers/ModelServerFixture.h"

#include "Engine/DraftModel/ModelTextures.h"
#include "Engine/scene/SceneDoubles.h"
#include "support/AssertRecorder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <regex>

namespace animatedmodelsservertest {

using modelservertest::FakeModelFile;
using modelservertest::Model;
using servertest::ItemIds;

// Joins the three components into one string, so a bounds check is a single comparison and a
// failure prints the whole vector. Whole values print without a fraction, so (-5, -6, -7) gives
// "-5 -6 -7".
std::string Text(const CVector& v)
{
    return testing::PrintToString(v.x) + " " + testing::PrintToString(v.y) + " " + testing::PrintToString(v.z);
}

// Gives each test a server made after the base fixture is set up. Tests that loop over cases call
// MakeServer again at the top of each pass, because their checks count on item 0 being the new
// item and on a load list that starts empty.
class AnimatedModels : public modelservertest::ModelServerTest {
protected:
    void SetUp() override
    {
        ModelServerTest::SetUp();
        MakeServer();
    }
    int UserInt(int item, int flag)
    {
        // The start value is one that no test expects, so a parameter the server failed to write
        // shows up in the caller's comparison as well.
        int32_t value = -100;
        EXPECT_TRUE(m_server->GetItemParam(item, flag, &value));
        return value;
    }
    const ModelEntry& Entry(int item)
    {
        const ModelEntry* entry = m_server->GetEntry(item);
        EXPECT_NE(entry, nullptr);
        // A missing entry is recorded as a failure, and the caller then gets this empty entry
        // instead of a null dereference. It is static because the method returns a reference,
        // which must outlive the call.
        static const ModelEntry none;
        return entry ? *entry : none;
    }
};

TEST_F(AnimatedModels, AModelElementFillsTheItemItsFlagsSoundsAndActions)
{
    // The node order matters further down: root is node 0 and LP_gun is node 1, and the link
    // points are checked against these indices.
    const std::string truck = AddModel("truck.sam", {{-1, 0, -1}, {1, 2, 1}, {"root", "LP_gun"}});
    // Several elements collide on purpose. The second sound repeats the first one's action in
    // lower case, ATTACK1 comes twice, and Attack1 differs from it only in case. Had Attack1 been
    // taken as ATTACK1, its skin of 7 would show up in the checks on attack.
    const std::string file = WriteDescriptor(
        "models.xml",
        Model("truck", truck,
              "shadow=\"1\" windwavy=\"2\" trans=\"3\" tessellate=\"4\" trackland=\"5\" shadowVolume=\"6\" "
              "shadowReceiver=\"0\" composite=\"yes\" passable=\"no\" bBoxMin=\"-5 -6 -7\" bBoxMax=\"5 6 7\"",
              "<sound action=\"MOVE1\" id=\"engine\" looped=\"1\"/><sound action=\"move1\" id=\"ignored\"/>"
              "<sound action=\"ALLFRAMES\" id=\"horn\"/>"
              "<action name=\"ATTACK1\" startAttackFrame=\"3\" endAttackFrame=\"9\" skin=\"2\">"
              "<lp id=\"LP_gun\" effect_id=\"flash\" restartOnAnimationChange=\"1\"/>"
              "<lp id=\"LP_none\" effect_id=\"smoke\" ImmediateRemove=\"0\"/></action>"
              "<action name=\"ATTACK1\" cfg=\"4\"><lp id=\"root\" effect_id=\"dust\"/></action>"
              "<action name=\"Attack1\" skin=\"7\"/>"));
    Read({"truck"}, file);

    ASSERT_EQ(ItemIds(*m_server), std::vector<std::string>{"truck"});
    EXPECT_EQ(m_reader->loads, std::vector<std::string>{truck + " composite"});
    // The slots do not follow the order of the attributes: tessellate="4" lands in slot 4, while
    // slot 3 stays 0. Slot 7 is 1 when the descriptor says nothing, so the 0 there comes from
    // shadowReceiver="0".
    const int expectedFlags[8] = {1, 2, 3, 0, 4, 5, 6, 0};
    for (int flag = 0; flag < 8; ++flag)
        EXPECT_EQ(UserInt(0, flag), expectedFlags[flag]) << flag;
    EXPECT_STREQ(m_server->GetItemPath(0).c_str(), truck.c_str());
    EXPECT_STREQ(m_server->GetItem(0)->fileReference.c_str(), file.c_str());

    const ModelEntry& entry = Entry(0);
    EXPECT_EQ(entry.modelCount, 1);
    const tkx::AnimatedModel& model = *entry.models[0];
    EXPECT_FALSE(model.m_NoPhysicsData);
    // The descriptor's box replaces the one the reader supplied, which ran from -1 0 -1 to 1 2 1.
    EXPECT_EQ(Text(model.m_BoundsMin), "-5 -6 -7");
    EXPECT_EQ(Text(model.m_BoundsMax), "5 6 7");
    // MOVE1 goes to sound slot 2 and ALLFRAMES to slot 31. Slot 2 still holds "engine", so the
    // later move1 element did not overwrite it. The horn has no looped attribute and reads as 0.
    EXPECT_STREQ(entry.soundIds[2].c_str(), "engine");
    EXPECT_EQ(entry.soundLooped[2], 1);
    EXPECT_STREQ(entry.soundIds[31].c_str(), "horn");
    EXPECT_EQ(entry.soundLooped[31], 0);

    const ModelActionInfo& attack = entry.actions[4];
    // The second ATTACK1 element sets the four values again; its link points add to the first's.
    EXPECT_EQ(attack.startAttackFrame, -1);
    // The first element had set 9 here. An attribute the second element leaves out goes back to -1
    // rather than keeping the earlier value.
    EXPECT_EQ(attack.endAttackFrame, -1);
    EXPECT_EQ(attack.skin, -1);
    EXPECT_EQ(attack.cfg, 4);
    EXPECT_EQ(entry.actions[5].cfg, -1);
    // Two links come from the first ATTACK1 and one from the second. This has to be an ASSERT,
    // since the loop below indexes three effects.
    ASSERT_EQ(attack.effects.size(), 3u);
    // A link to a node the model lacks is kept, with index -1. Without their attributes, restart
    // is false and immediateRemove is true, which is why only the LP_none link, with
    // ImmediateRemove="0", has the latter off.
    const struct {
        const char* node;
        const char* effect;
        int index;
        bool restart, immediate;
    } effects[] = {{"LP_gun", "flash", 1, true, true}, {"LP_none", "smoke", -1, false, false},
                   {"root", "dust", 0, false, true}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_STREQ(attack.effects[i].nodeId.c_str(), effects[i].node);
        EXPECT_STREQ(attack.effects[i].effectId.c_str(), effects[i].effect);
        EXPECT_EQ(attack.effects[i].nodeIndex, effects[i].index);
        EXPECT_EQ(attack.effects[i].effectHandle, -1);
        EXPECT_EQ(attack.effects[i].restart, effects[i].restart);
        EXPECT_EQ(attack.effects[i].immediateRemove, effects[i].immediate);
    }
    EXPECT_EQ(entry.actions[0].skin, -1);
    EXPECT_TRUE(entry.actions[0].effects.empty());
}

TEST_F(AnimatedModels, DefaultsAndFlagWords)
{
    // "nope" switches the flag off just as "no" does in the test above, while "maybe" and an empty
    // value leave the reader's setting alone. The last case gives bBoxMin without bBoxMax, and the
    // reader's maximum of 2 2 2 has to survive it.
    const struct {
        const char* attributes;
        bool passable;  // the reader leaves it true
    } cases[] = {
        {"", true}, {"passable=\"nope\"", false}, {"passable=\"maybe\"", true}, {"passable=\"\"", true},
        {"bBoxMin=\"0 0 0\"", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        MakeServer();
        const std::string tree = AddModel("tree.sam", {{-1, -1, -1}, {2, 2, 2}});
        Read({"tree"}, WriteDescriptor("trees.xml", Model("tree", tree, c.attributes)));
        ASSERT_EQ(m_server->GetItemCount(), 1);
        for (int flag = 0; flag < 7; ++flag)
            EXPECT_EQ(UserInt(0, flag), 0) << flag;
        // Slot 7 is the one flag whose default is 1, so it is left out of the loop over the zero
        // defaults.
        EXPECT_EQ(UserInt(0, 7), 1);
        const ModelEntry& entry = Entry(0);
        EXPECT_EQ(entry.models[0]->m_NoPhysicsData, c.passable);
        EXPECT_EQ(Text(entry.models[0]->m_BoundsMax), "2 2 2");
        EXPECT_FALSE(entry.useImpostors);
        EXPECT_EQ(m_reader->loads, std::vector<std::string>{tree});
    }
}

TEST_F(AnimatedModels, AModelNamedTwiceLoadsOnceAndTheSecondRequestIsReported)
{
    const std::string truck = AddModel("truck.sam");
    // Only the first of the two "truck" elements may be used. The second carries shadow="1", so a
    // 1 in slot 0 would show that it had been read instead.
    const std::string file =
        WriteDescriptor("models.xml", Model("truck", truck) + Model("truck", truck, "shadow=\"1\"") + Model("Truck", truck));
    test::LogCapture log;
    // The first request creates the item. The second finds nothing more to load and ends in the
    // "cannot read file" line, which must appear exactly once.
    Read({"truck", "truck"}, file);
    EXPECT_EQ(ItemIds(*m_server), std::vector<std::string>{"truck"});
    EXPECT_EQ(UserInt(0, 0), 0);
    EXPECT_EQ(m_reader->loads.size(), 1u);
    const std::vector<std::string> lines = log.texts();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ServerAnimatedModels: cannot read file: file:" + file + " id = truck"),
              1);
}

TEST_F(AnimatedModels, DetailLevelsStopAtTheFirstMissingOrBrokenLevel)
{
    // The count includes the base model. With levels 1 to 3 present and 2 broken, the reader is
    // asked for 1 and 2, level 2 fails, and base plus level 1 give 2. With only 2 and 3 present,
    // the missing level 1 ends the search before the reader is asked for anything.
    const struct {
        std::vector<int> present;
        int broken;  // 0: none
        bool gam;
        int count;
        std::vector<int> loaded;  // levels the reader was asked for
    } cases[] = {
        {{}, 0, false, 1, {}},
        {{1, 2, 3, 4}, 0, false, 5, {1, 2, 3, 4}},
        {{1, 2, 3}, 2, false, 2, {1, 2}},
        {{2, 3}, 0, false, 1, {}},
        {{1, 2}, 0, true, 3, {1, 2}},
    };
    int house = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.present) + (c.gam ? " gam" : " sam"));
        MakeServer();
        test::CVarOverride gam(CVAR(loadFromGAM), c.gam ? "yes" : "no");
        // Each case gets its own file names, so level files written by an earlier case cannot be
        // found by a later one. Under a shared name, the case without level 1 would pick up the
        // level 1 file of the case before it.
        const std::string name = "house" + std::to_string(++house);
        const std::string extension = c.gam ? ".gam" : ".sam";
        // The base has an extension of its own, which shows that the extension of the level files
        // follows loadFromGAM and not the base model's name.
        const std::string base = AddModel(name + ".xyz");
        std::vector<std::string> expected = {base};
        for (const int level : c.present) {
            FakeModelFile file;
            file.readable = level != c.broken;
            AddModel(name + "_lod" + std::to_string(level) + extension, file);
        }
        for (const int level : c.loaded)
            expected.push_back(m_folder / (name + "_lod" + std::to_string(level) + extension));
        Read({"house"}, WriteDescriptor(name + ".xml", Model("house", base)));
        EXPECT_EQ(m_reader->loads, expected);
        const ModelEntry& entry = Entry(0);
        EXPECT_EQ(entry.modelCount, c.count);
        // Slots fill from the front without gaps: those below the count hold a model and the rest
        // are null.
        for (int slot = 0; slot < ModelEntry::kModelSlots; ++slot)
            EXPECT_EQ(entry.models[size_t(slot)] != nullptr, slot < c.count) << slot;
    }
}

TEST_F(AnimatedModels, AListThatDropsAnItemErasesItShiftsTheLaterOnesAndRefreshesTheKeptOnes)
{
    const std::string file = WriteDescriptor("models.xml", Model("a", AddModel("a.sam")) + Model("b", AddModel("b.sam")) +
                                                                Model("c", AddModel("c.sam"), "shadow=\"3\"") +
                                                                Model("d", AddModel("d.sam")));
    Read({"a", "b", "c"}, file);
    ASSERT_EQ(ItemIds(*m_server), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(UserInt(2, 0), 3);

    // Item a's cube-map binding follows the global cube map once it is named again.
    tkx::AnimatedModel& kept = *m_server->GetEntry(0)->models[0];
    // The reference is used again after the second Read. That relies on item a keeping the same
    // model object when it is named again, instead of being loaded anew.
    kept.m_UsesGlobalCubeMap = true;
    tkx::TextureBinding cube;
    cube.kind = tkx::TextureBinding::CUBE_MAP;
    cube.textureName = "old_sky";
    kept.m_Skins.push_back({tkx::MeshMaterial()});
    kept.m_Skins[0][0].bindings.push_back(cube);
    tkx::g_GlobalCubeMapName = "new_sky";
    const size_t loads = m_reader->loads.size();

    // b is dropped, so c moves from index 2 to 1, and d is appended at 2. The kept items stay in
    // their old order although the request names them the other way round.
    Read({"d", "c", "a"}, file);
    EXPECT_EQ(ItemIds(*m_server), (std::vector<std::string>{"a", "c", "d"}));
    // The shadow value of 3 was at index 2 before; the parameters move along with their item.
    EXPECT_EQ(UserInt(1, 0), 3);
    // Looking up through the name index shows that it was rebuilt after the shift. The one extra
    // load below is d's.
    EXPECT_EQ(m_server->GetItemByName("d", true), 2);
    EXPECT_EQ(m_reader->loads.size(), loads + 1);
    EXPECT_STREQ(kept.m_Skins[0][0].bindings[0].textureName.c_str(), "new_sky");
    // The name is a global, so it is cleared here to keep it from reaching later tests.
    tkx::g_GlobalCubeMapName = CStr();
}

TEST_F(AnimatedModels, ANodeLeftOnAMovedOrDeletedItemIsAsserted)
{
    const std::string file = WriteDescriptor("models.xml", Model("a", AddModel("a.sam")) + Model("b", AddModel("b.sam")));
    Read({"a", "b"}, file);
    testsupport::SceneWorldDouble world;
    auto* group = new scenetest::ScriptedNode;
    auto* node = new scenetest::ScriptedNode;
    node->server = m_server.get();
    node->SetServerItem(0);
    world.graph.GetRoot()->AddChild(group);
    // The node hangs below a group, so finding it takes a walk through the graph and not just a
    // look at the root's own children.
    group->AddChild(node);
    test::AssertRecorder asserts;
    // This drops b, but the node uses item 0, which stays where it is, so nothing is asserted.
    Read({"a"}, file);
    EXPECT_TRUE(asserts.texts().empty());

    Read({"a", "b"}, file);
    // Now the node points at b, the item the next list drops, and that gives exactly one
    // assertion.
    node->SetServerItem(1);
    Read({"a"}, file);
    EXPECT_EQ(asserts.texts().size(), 1u);
}

TEST_F(AnimatedModels, FailuresLogTheirLinesAndKeepTheLoadedItems)
{
    const std::string good = AddModel("good.sam");
    // The descriptor has an element for "bad", but its model was never added, so that request
    // fails at the model and not at the descriptor.
    const std::string file = WriteDescriptor("models.xml", Model("good", good) + Model("bad", m_folder / "bad.sam"));
    Read({"good"}, file);
    // A "new:" reference is reported as protocol 2 and a bare path as 0. The last two cases get
    // past the protocol and fail at the descriptor and at the model.
    const struct {
        std::vector<const char*> ids;
        std::string spec;
        std::string line;
    } cases[] = {
        {{"good", "other"}, "new:" + file, "Error: protocol is not supported 2"},
        {{"good", "other"}, file, "Error: protocol is not supported 0"},
        {{"good", "other"}, "file:" + m_folder / "missing.xml",
         "ServerAnimatedModel: ReadXmlFile: Cannot open file " + m_folder / "missing.xml"},
        {{"good", "bad"}, "file:" + file, "ServerAnimatedModels: cannot read file: file:" + file + " id = bad"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spec);
        test::LogCapture log;
        servertest::ReadRequests(*m_server, c.ids, c.spec.c_str());
        const std::vector<std::string> lines = log.texts();
        // The line is searched for among all those logged, so other lines in the same pass do not
        // matter.
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << testing::PrintToString(lines);
        EXPECT_EQ(ItemIds(*m_server), std::vector<std::string>{"good"});
    }
}

TEST_F(AnimatedModels, BulkReadingReportsProgressAndItsTimes)
{
    const std::string file = WriteDescriptor("models.xml", Model("a", AddModel("a.sam")) + Model("b", AddModel("b.sam")) +
                                                                Model("c", AddModel("c.sam")));
    Read({"a"}, file);
    std::vector<int> progress;
    m_server->SetProgressCallback([&](int percent, const CStr*) { progress.push_back(percent); });
    test::LogCapture log;
    Read({"a", "b", "c"}, file);
    // Progress covers only the items that need loading. With a already there, b and c remain, and
    // the values come before each one: 0 of 2 is 0, 1 of 2 is 50. No 100 is sent at the end.
    EXPECT_EQ(progress, (std::vector<int>{0, 50}));
    const std::vector<std::string> lines = log.texts();
    ASSERT_FALSE(lines.empty());
    // The times differ from run to run, so only the form of the last line is checked.
    EXPECT_TRUE(std::regex_match(lines.back(), std::regex("### Total time: [0-9]+, GAM time: [0-9]+")))
        << lines.back();
}

TEST_F(AnimatedModels, ASingleItemLoadsWithoutDetailLevelsOrImpostor)
{
    const std::string tank = AddModel("tank.sam");
    // The level file exists, so the load list below, with the base alone, shows that LoadItem does
    // not look for levels.
    AddModel("tank_lod1.sam");
    const std::string file = WriteDescriptor(
        "units.xml", Model("other", tank) + Model("tank", tank, "trans=\"2\" shadowVolume=\"1\" useImpostors=\"1\" shadow=\"1\""));
    EXPECT_EQ(m_server->LoadItem(("file:" + file).c_str(), CStr("tank")), 0);
    // The second call differs only in case and must return the loaded item's index without another
    // load.
    EXPECT_EQ(m_server->LoadItem(("file:" + file).c_str(), CStr("TANK")), 0);
    EXPECT_EQ(m_reader->loads, std::vector<std::string>{tank});
    const ModelEntry& entry = Entry(0);
    EXPECT_EQ(entry.modelCount, 1);
    EXPECT_FALSE(entry.useImpostors);
    EXPECT_EQ(entry.impostorVertexBuffer, -1);
    EXPECT_EQ(UserInt(0, 0), 1);
    // The descriptor gives trans="2" and shadowVolume="1", yet their slots stay 0 for an item
    // loaded this way, whereas shadow is stored.
    EXPECT_EQ(UserInt(0, 2), 0);
    EXPECT_EQ(UserInt(0, 6), 0);
    EXPECT_EQ(UserInt(0, 7), 1);
    EXPECT_STREQ(m_server->GetItem(0)->fileReference.c_str(), file.c_str());

    const std::string broken = WriteDescriptor("broken.xml", Model("broken", m_folder / "none.sam"));
    test::LogCapture log;
    EXPECT_EQ(m_server->LoadItem(("file:" + file).c_str(), CStr("absent")), -1);
    EXPECT_EQ(m_server->LoadItem(("file:" + broken).c_str(), CStr("broken")), -1);
    EXPECT_EQ(m_server->LoadItem(("new:" + file).c_str(), CStr("x")), -1);
    EXPECT_EQ(m_server->LoadItem(file.c_str(), CStr("y")), -1);
    // The whole log is compared: an absent id and an unreadable model return -1 without a line,
    // and only the two protocol failures write one. These lines lack the "Error: " prefix that the
    // list reading puts in front.
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"protocol is not supported 2", "protocol is not supported 0"}));
    EXPECT_EQ(m_server->GetItemCount(), 1);
}

TEST_F(AnimatedModels, DeactivationDeletesTheItemsAndTheLogosModel)
{
    Read({"a"}, WriteDescriptor("models.xml", Model("a", AddModel("a.sam"))));
    ASSERT_EQ(m_server->GetItemCount(), 1);
    EXPECT_TRUE(m_server->Deactivate());
    EXPECT_EQ(m_server->GetItemCount(), 0);
    EXPECT_EQ(m_server->GetItemByName("a", true), -1);
    EXPECT_EQ(m_logoCalls, std::vector<std::string>{"release model"});
    m_server.reset();
    // Destroying the server releases the logo's model a second time, even after Deactivate, and
    // then clears, so the release has to bear being repeated.
    EXPECT_EQ(m_logoCalls, (std::vector<std::string>{"release model", "release model", "clear"}));
}

}  // namespace animatedmodelsservertest
