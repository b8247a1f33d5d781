/*
 * Checks that object trees are built from XML and written back with the same names, classes and
 * order. The fixture registers four classes, creates a root, and lets each test read a text into
 * it; a Node element becomes a child either through its class or through an extern reference to a
 * named node in a prefab file. Failures are judged by the logged messages and by what is left
 * under the root. Since parents do not delete their children, the fixture takes each tree down
 * itself and compares the number of live objects with the count at the start.
 */
#include "Core/clazz/ObjectTree.h"

#include "Core/Kernel.h"
#include "Core/Object.h"
#include "Core/ref_ptr.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/TestObjects.h"
#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace tkx::cmn;
using tkx::g_Kernel;

namespace {

// A scene-node-like class: answers parameter 4360 with its server item.
class Lamp : public test::Vehicle {
public:
    bool GetParam(int id, void* value) override
    {
        // False means the parameter is unknown to this class; for 4360 the caller must pass the
        // address of an int.
        if (id != 4360)
            return false;
        *static_cast<int*>(value) = m_item;
        return true;
    }
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class* StaticClass() { return &s_class; }
    static tkx::Class s_class;
    // A lamp with -1 here is left out when its parent is written; 0 and 3 are both written.
    int m_item = 0;
};
// The base class is given as a function, not as an object, so this entry does not depend on the
// order in which static objects are set up.
tkx::Class Lamp::s_class = {"Lamp", sizeof(Lamp), tkx::CreateInstanceOf<Lamp>, &test::Vehicle::StaticClass};

// A leaf class: holds no children.
class Bulb : public test::Vehicle {
public:
    // Refusing each child makes the reader deal with an object that was created but found no
    // parent.
    bool AddChild(Object*) override { return false; }
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class* StaticClass() { return &s_class; }
    static tkx::Class s_class;
};
tkx::Class Bulb::s_class = {"Bulb", sizeof(Bulb), tkx::CreateInstanceOf<Bulb>, &test::Vehicle::StaticClass};

// "name:class" of each object below root, depth first, children indented by blanks.
void Describe(const Object* object, const std::string& indent, std::vector<std::string>& lines)
{
    for (const Object* child = object->GetFirstChild(); child; child = child->GetNextSibling()) {
        lines.push_back(indent + child->GetName().c_str() + ":" + child->GetClassName());
        // One more blank per level, so the flat list still shows the depth: a child of "a:Truck"
        // appears as " a1:Lamp".
        Describe(child, indent + " ", lines);
    }
}

std::vector<std::string> Describe(const Object* root)
{
    std::vector<std::string> lines;
    Describe(root, "", lines);
    return lines;
}

// Objects are not deleted with their parent; a test's tree goes down whole.
void DeleteWithChildren(Object* object)
{
    // The child must be detached before it is deleted: that brings the next sibling to the front
    // and ends the loop, and it keeps the parent from pointing at a deleted object.
    while (Object* child = object->GetFirstChild()) {
        object->RemoveChild(child);
        DeleteWithChildren(child);
    }
    delete object;
}

// Looks for a whole line, not a part of one, and lets other messages stand beside it.
bool Contains(const std::vector<std::string>& texts, const std::string& text)
{
    for (const std::string& line : texts)
        if (line == text)
            return true;
    return false;
}

class ObjectTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registration comes first because New finds a class by its name.
        for (tkx::Class* cl : kClasses)
            g_Kernel->RegisterClass(cl);
        // Counted before the root exists, so the number must be reached again once the root is
        // deleted.
        m_alive = test::Alive();
        root = g_Kernel->New("Vehicle");
    }
    void TearDown() override
    {
        // The objects go before their classes are unregistered, and before the count is compared.
        DeleteWithChildren(root);
        EXPECT_EQ(test::Alive(), m_alive) << "objects left behind";
        for (tkx::Class* cl : kClasses)
            g_Kernel->UnregisterClass(cl);
    }

    // Reads the text's root element into root; the result of ReadFromXmlNode.
    bool Read(const std::string& text)
    {
        bool loaded = false;
        // Kept in the fixture, so the document outlives this call; a second Read replaces it.
        document = test::ParseDocument(text, &loaded);
        EXPECT_TRUE(loaded) << document->GetErrorText();
        auto element = test::NewHandle(*document);
        EXPECT_TRUE(document->FirstChild(element.get(), "Node"));
        return root->ReadFromXmlNode(document.get(), element.get());
    }

    // Writes a file into the test's folder and returns its path for use in an extern attribute.
    // The stream is a temporary, so the file is closed and complete before the path is returned.
    std::string Prefab(const std::string& name, const std::string& text)
    {
        const std::string path = folder / name;
        std::ofstream(path) << text;
        return path;
    }

    inline static tkx::Class* const kClasses[] = {test::Vehicle::StaticClass(), test::Truck::StaticClass(),
                                                  Lamp::StaticClass(), Bulb::StaticClass()};
    test::TempFolder folder;
    test::LogCapture log;
    test::XmlHeld<XmlFile> document;
    Object* root = nullptr;
    int m_alive = 0;
};

}  // namespace

TEST_F(ObjectTreeTest, ReadsNamesClassesAndOrder)
{
    // The Other element and the loose text "Node" stand between the children, and neither may
    // become an object or stop the read.
    ASSERT_TRUE(Read("<Node name=\"root\" class=\"Vehicle\">"
                     "<Node name=\"a\" class=\"Truck\"><Node name=\"a1\" class=\"Lamp\"/></Node>"
                     "<Other name=\"ignored\" class=\"Truck\"/>Node"
                     "<Node name=\"b\" class=\"Vehicle\"/></Node>"));
    EXPECT_STREQ(root->GetName().c_str(), "root");
    EXPECT_EQ(Describe(root), (std::vector<std::string> {"a:Truck", " a1:Lamp", "b:Vehicle"}));
}

TEST_F(ObjectTreeTest, NodeWithoutClassOrExternFails)
{
    EXPECT_FALSE(Read("<Node name=\"root\"><Node name=\"x\"/></Node>"));
    const auto texts = log.texts();
    // The class name is empty, hence the two blanks in a row in the expected message.
    EXPECT_TRUE(Contains(texts, "Kernel::New -- class  is not registered ")) << ::testing::PrintToString(texts);
    EXPECT_TRUE(Contains(texts, "ChildNodeFromXmlNode: Cannot load node: name = x")) << ::testing::PrintToString(texts);
    EXPECT_EQ(root->GetChildCount(), 0);
}

TEST_F(ObjectTreeTest, SiblingsWithOneNameFailTheParent)
{
    EXPECT_FALSE(Read("<Node name=\"root\"><Node name=\"x\" class=\"Truck\"/><Node name=\"x\" class=\"Boat\"/></Node>"));
    const auto texts = log.texts();
    // A single message shows that the name clash is found before the class is looked up: the
    // second node asks for Boat, which the fixture does not register.
    ASSERT_EQ(texts.size(), 1u) << ::testing::PrintToString(texts);
    EXPECT_TRUE(texts[0].starts_with("ChildNodeFromXmlNode: node w/ same name already exists as a child: 'x', address = "));
    // The message ends with the address of the child already present, as a decimal number after
    // the last blank.
    const std::string address = texts[0].substr(texts[0].rfind(' ') + 1);
    EXPECT_EQ(address, std::to_string(reinterpret_cast<uintptr_t>(root->GetFirstChild())));
    EXPECT_EQ(Describe(root), (std::vector<std::string> {"x:Truck"}));
}

TEST_F(ObjectTreeTest, FailedReadDeletesWhatTheObjectBuilt)
{
    // "kept" is finished before the failure and stays. "broken" fails through its child "bad",
    // whose class is unknown, and takes the finished "made" and "deep" with it.
    EXPECT_FALSE(Read("<Node name=\"root\"><Node name=\"kept\" class=\"Truck\"/>"
                      "<Node name=\"broken\" class=\"Truck\"><Node name=\"made\" class=\"Truck\">"
                      "<Node name=\"deep\" class=\"Lamp\"/></Node><Node name=\"bad\" class=\"Nothing\"/></Node></Node>"));
    EXPECT_EQ(Describe(root), (std::vector<std::string> {"kept:Truck"}));
    // TearDown checks that "broken", "made" and "deep" are gone.
}

TEST_F(ObjectTreeTest, NodeTheParentCannotHoldIsDeleted)
{
    // Bulb refuses the child, so "x" has no parent that could lead to it later; the reader must
    // delete it along with its own child.
    EXPECT_FALSE(Read("<Node name=\"root\"><Node name=\"b\" class=\"Bulb\">"
                      "<Node name=\"x\" class=\"Truck\"><Node name=\"y\" class=\"Lamp\"/></Node></Node></Node>"));
    EXPECT_TRUE(Contains(log.texts(), "ChildNodeFromXmlNode: Bulb cannot hold node: name = x, class = Truck"))
        << ::testing::PrintToString(log.texts());
    // TearDown checks that "x" and "y" are gone.
}

TEST_F(ObjectTreeTest, ManySiblingsKeepTheFirstOfEachName)
{
    std::string text = "<Node name=\"root\">";
    // Comparing each name with all earlier siblings would take about 200 million comparisons for
    // this many nodes.
    for (int i = 0; i < 20000; ++i)
        text += "<Node name=\"n" + std::to_string(i) + "\" class=\"Lamp\"/>";
    // The last node repeats the very first name, so the clash must be found across the whole list;
    // the count stays at 20000.
    EXPECT_FALSE(Read(text + "<Node name=\"n0\" class=\"Truck\"/></Node>"));
    ASSERT_EQ(root->GetChildCount(), 20000);
    const auto texts = log.texts();
    ASSERT_EQ(texts.size(), 1u) << ::testing::PrintToString(texts);
    EXPECT_EQ(texts[0].substr(texts[0].rfind(' ') + 1), std::to_string(reinterpret_cast<uintptr_t>(root->GetFirstChild())));
}

TEST_F(ObjectTreeTest, ExternReferences)
{
    // "lamp" is the second entry, so it must be found by name and not by position.
    const std::string lamps = Prefab("lamps.xml", "<Prefabs><Node name=\"other\" class=\"Truck\"/>"
                                                  "<Node name=\"lamp\" class=\"Lamp\"><Node name=\"bulb\" class=\"Vehicle\"/></Node>"
                                                  "</Prefabs>");
    const std::string notPrefabs = Prefab("plain.xml", "<Node name=\"lamp\" class=\"Lamp\"/>");
    ASSERT_TRUE(Read("<Node name=\"root\"><Node name=\"street lamp\" extern=\"" + lamps + ":lamp\">"
                     "<Node name=\"shade\" class=\"Truck\"/></Node></Node>"));
    // The referring node gives the name, the prefab gives the class. Children from the prefab come
    // first, then those written inside the referring node.
    EXPECT_EQ(Describe(root), (std::vector<std::string> {"street lamp:Lamp", " bulb:Vehicle", " shade:Truck"}));

    // A reference has the form file:node. The cases lack the node, lack the file, name an absent
    // node, use a file with another root element, and name an absent file.
    const struct {
        std::string reference;
        std::string message;
    } failures[] = {
        {lamps, "ChildNodeFromXmlFile: invalid 'extern' format :" + lamps},
        {":lamp", "ChildNodeFromXmlFile: invalid 'extern' format ::lamp"},
        {lamps + ":missing", "ChildNodeFromXmlFile: cannot find missing in " + lamps},
        {notPrefabs + ":lamp", "ChildNodeFromXmlFile: Prefabs node should be root node in " + notPrefabs + ":lamp"},
        {folder / "absent.xml:lamp", "ChildNodeFromXmlFile: ReadXmlFile: Cannot open file " + folder / "absent.xml"},
    };
    for (const auto& failure : failures) {
        // A capture for each case, so a message from an earlier one cannot satisfy the check.
        test::LogCapture capture;
        ref_ptr<Object> parent = g_Kernel->New("Vehicle");
        EXPECT_EQ(ChildNodeFromXmlFile(parent.get(), failure.reference.c_str()), nullptr);
        EXPECT_TRUE(Contains(capture.texts(), failure.message)) << ::testing::PrintToString(capture.texts());
        EXPECT_EQ(parent->GetChildCount(), 0);
    }
}

TEST_F(ObjectTreeTest, ExternCycleStops)
{
    const std::string path = folder / "loop.xml";
    // The prefab refers to itself, so each load asks for the same node again until the nesting
    // limit ends it.
    Prefab("loop.xml", "<Prefabs><Node name=\"loop\" extern=\"" + path + ":loop\"/></Prefabs>");
    EXPECT_FALSE(Read("<Node name=\"root\"><Node name=\"start\" extern=\"" + path + ":loop\"/></Node>"));
    EXPECT_TRUE(Contains(log.texts(), "ChildNodeFromXmlFile: 'extern' references nested deeper than 32: " + path + ":loop"));
    // No level of the broken chain may leave an object under the root.
    EXPECT_EQ(root->GetChildCount(), 0);
}

TEST_F(ObjectTreeTest, ExternFanOutStopsAtTheBudgetOfOneRead)
{
    // Each level's node names two nodes of the next level: 2^29 subtrees within the depth limit.
    constexpr int kLevels = 30;
    for (int level = 0; level < kLevels; ++level) {
        const std::string next = folder / ("level" + std::to_string(level + 1) + ".xml") + ":n";
        // The last level has no children, so the chain is 30 files deep and stays below the
        // nesting limit of 32; only the total can stop it.
        const std::string children = level + 1 < kLevels ? "<Node name=\"a\" extern=\"" + next + "\"/><Node name=\"b\" extern=\""
                                                               + next + "\"/>"
                                                         : "";
        Prefab("level" + std::to_string(level) + ".xml",
               "<Prefabs><Node name=\"n\" class=\"Truck\">" + children + "</Node></Prefabs>");
    }
    const std::string first = folder / "level0.xml";
    EXPECT_FALSE(Read("<Node name=\"root\"><Node name=\"start\" extern=\"" + first + ":n\"/></Node>"));
    // Each reference accounts for two nodes, the one naming it and the one found in the file. At
    // the 10001st reference that is 10001 naming nodes and 10000 found ones, 20001 in all.
    EXPECT_TRUE(Contains(log.texts(), "ChildNodeFromXmlNode: tree read stopped after 20001 nodes and 10001 extern files"))
        << ::testing::PrintToString(log.texts());

    // The next read has a budget of its own.
    Prefab("small.xml", "<Prefabs><Node name=\"lamp\" class=\"Lamp\"/></Prefabs>");
    DeleteWithChildren(root);
    root = g_Kernel->New("Vehicle");
    EXPECT_TRUE(Read("<Node name=\"root\"><Node name=\"one\" extern=\"" + folder / "small.xml" + ":lamp\"/></Node>"));
}

TEST_F(ObjectTreeTest, WritingSkipsUnsavedChildren)
{
    // "unsaved" is left out because of its flag and "no item" because of its -1; the item number
    // has no effect on a Truck.
    const struct {
        const char* name;
        bool save;
        int item;
        bool lamp;
    } children[] = {
        {"plain", true, 0, false}, {"unsaved", false, 0, false}, {"no item", true, -1, true}, {"item", true, 3, true},
    };
    for (const auto& c : children) {
        Object* child = g_Kernel->New(c.lamp ? "Lamp" : "Truck");
        child->SetName(c.name);
        child->SetSaveWithParent(c.save);
        // The cast holds because New("Lamp") creates a Lamp; a Truck has no such field.
        if (c.lamp)
            static_cast<Lamp*>(child)->m_item = c.item;
        root->AddChild(child);
    }
    root->SetName("root");
    auto saved = test::NewDocument();
    auto element = test::NewHandle(*saved, XML_ELEMENT, "Node");
    ASSERT_TRUE(root->WriteToXmlNode(saved.get(), element.get()));
    // The element has to be attached to the document to appear in the saved text.
    saved->AppendChild(element.get());
    const std::string text = test::SaveToString(*saved);
    // Skips the XML declaration by cutting just behind its two closing characters.
    EXPECT_EQ(text.substr(text.find("?>") + 2), "\n<Node\n\tname=\"root\"\n\tclass=\"Vehicle\">"
                                                     "\n\t<Node\n\t\tname=\"plain\"\n\t\tclass=\"Truck\" />\n"
                                                     "\n\t<Node\n\t\tname=\"item\"\n\t\tclass=\"Lamp\" />\n</Node>\n");
}

TEST_F(ObjectTreeTest, EmptyNameGetsADefaultOnce)
{
    root->SetName("");
    auto saved = test::NewDocument();
    auto first = test::NewHandle(*saved, XML_ELEMENT, "Node");
    auto second = test::NewHandle(*saved, XML_ELEMENT, "Node");
    root->WriteToXmlNode(saved.get(), first.get());
    const std::string name = first->GetAttribute("name");
    // The first write stores the made-up name in the object, so the second finds a name, repeats
    // it and logs no further warning.
    root->WriteToXmlNode(saved.get(), second.get());
    EXPECT_TRUE(name.starts_with("Node") && name.size() > 4) << name;
    EXPECT_EQ(second->GetAttribute("name"), name);
    EXPECT_EQ(log.texts(), (std::vector<std::string> {"Warning: node have no name, added default"}));
}

TEST_F(ObjectTreeTest, WriteThenReadGivesTheSameTree)
{
    const std::string lamps = Prefab("lamps.xml", "<Prefabs><Node name=\"lamp\" class=\"Lamp\">"
                                                  "<Node name=\"bulb\" class=\"Vehicle\"/></Node></Prefabs>");
    ASSERT_TRUE(Read("<Node name=\"root\"><Node name=\"a\" class=\"Truck\"><Node name=\"a1\" class=\"Vehicle\"/></Node>"
                     "<Node name=\"l\" extern=\"" + lamps + ":lamp\"/><Node name=\"b\" class=\"Truck\"/></Node>"));
    // Holds copies of the names, so the list stays valid after the tree is deleted below.
    const std::vector<std::string> before = Describe(root);

    auto saved = test::NewDocument();
    auto element = test::NewHandle(*saved, XML_ELEMENT, "Node");
    root->WriteToXmlNode(saved.get(), element.get());
    saved->AppendChild(element.get());
    const std::string text = test::SaveToString(*saved);
    // The prefab's content is written out in full, so the saved text no longer needs the prefab
    // file.
    EXPECT_EQ(text.find("extern"), std::string::npos);

    DeleteWithChildren(root);
    root = g_Kernel->New("Vehicle");
    ASSERT_TRUE(Read(text)) << text;
    EXPECT_EQ(Describe(root), before);
    // Fixes the actual content too; otherwise two equally wrong trees would pass.
    EXPECT_EQ(before, (std::vector<std::string> {"a:Truck", " a1:Vehicle", "l:Lamp", " bulb:Vehicle", "b:Truck"}));
}
