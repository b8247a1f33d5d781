/*
 * Drives a fake data server through the work shared by item servers: finding items by name,
 * splitting file references, reading descriptor lists, loading, writing to XML, and item
 * parameters. Items come in through AddRuntimeItem, or through LoadItem and LoadItems with a file
 * reference, and the fake turns down ids placed in its refused list. Indexed lookup depends on
 * order: after AddRuntimeItem it needs RebuildNameIndex, while LoadItems leaves the index ready.
 * Every test builds its own servers, so no items pass from one to another.
 */
#include "FakeServers.h"

#include "Core/ref_ptr.h"
#include "Core/xml/XmlNode.h"
#include "support/LogCapture.h"
#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>

using servertest::FakeDataServer;
using tkx::cmn::XmlNode;

namespace {

using test::Logged;

TEST(DataServer, ItemsAreFoundByNameWhateverTheCaseWithAndWithoutTheIndex)
{
    FakeDataServer server;
    server.AddRuntimeItem("Crate");
    // The lookup below swaps the case of each letter. In windows-1251 these pairs lie 0x20 apart,
    // as 0xC1 and 0xE1 do, so folding only the ASCII letters would miss this item.
    server.AddRuntimeItem("\xC1\xEE\xEA\xF1");  // windows-1251 capital and small letters
    server.AddRuntimeItem("lamp_01");
    server.RebuildNameIndex();
    // "Lamp_0" is the start of a stored name and must not match it; an empty name finds nothing.
    const struct {
        const char* name;
        int index;
    } cases[] = {
        {"Crate", 0}, {"cRATE", 0}, {"CRATE", 0}, {"\xE1\xCE\xCA\xD1", 1}, {"LAMP_01", 2}, {"Lamp_0", -1}, {"", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.index, server.GetItemByName(c.name, false)) << c.name;
        // The second argument chooses the index; false searches without it. Both ways must agree.
        EXPECT_EQ(c.index, server.GetItemByName(c.name, true)) << c.name;
    }
}

TEST(DataServer, TheIndexKeepsTheLaterOfTwoIdsThatDifferOnlyInCase)
{
    FakeDataServer server;
    server.AddRuntimeItem("Box");
    server.AddRuntimeItem("BOX");
    EXPECT_EQ(-1, server.GetItemByName("box", true));  // not built yet
    server.RebuildNameIndex();
    // The two ids share one key in the index, and the later one, item 1, holds it. The search
    // without the index stops at the first match, item 0.
    EXPECT_EQ(1, server.GetItemByName("box", true));
    EXPECT_EQ(0, server.GetItemByName("box", false));
}

TEST(DataServer, ParseProtocol)
{
    // The offset is the position just after the colon, so "file:" gives 5 and "new:" gives 4. An
    // unknown prefix still counts as parsed, but with kNoProtocol.
    const struct {
        const char* reference;
        bool parsed;
        int protocol;
        int offset;
    } cases[] = {
        {"file:models/crate.xml", true, DataServer::kFileProtocol, 5},
        {"new:crate", true, DataServer::kNewProtocol, 4},
        {"ab:", true, DataServer::kNoProtocol, 3},
        {"http:crate", true, DataServer::kNoProtocol, 5},
        {"file:", true, DataServer::kFileProtocol, 5},
    };
    for (const auto& c : cases) {
        FakeDataServer server;
        // The preset of -7 is neither a result nor an offset used here, so it shows whether the
        // call wrote to the variable.
        int protocol = -7, offset = -7;
        EXPECT_EQ(c.parsed, server.ParseProtocol(c.reference, protocol, offset)) << c.reference;
        EXPECT_EQ(c.protocol, protocol) << c.reference;
        EXPECT_EQ(c.offset, offset) << c.reference;
        EXPECT_TRUE(server.GetErrorText().IsEmpty()) << c.reference;
    }
    // A single letter before the colon is not taken as a protocol, though two letters are. On
    // failure the protocol is still set, to kNoProtocol, while the offset is left untouched.
    for (const char* reference : {"crate.xml", "a:", ""}) {
        FakeDataServer server;
        int protocol = -7, offset = -7;
        EXPECT_FALSE(server.ParseProtocol(reference, protocol, offset)) << reference;
        EXPECT_EQ(DataServer::kNoProtocol, protocol) << reference;
        EXPECT_EQ(-7, offset) << reference;
        EXPECT_STREQ("No protocol found", server.GetErrorText().c_str()) << reference;
    }
}

TEST(DataServer, DescriptorsComeFromTheItemElementsInOrder)
{
    // The Note element must be passed over. An Item without a file or without an id still gets a
    // descriptor, with the missing parts empty.
    auto document = test::ParseDocument(
        "<LightsServer>"
        "<Item id=\"a\" file=\"data\\a.xml\" params=\"x=1\"/>"
        "<Note id=\"skipped\"/>"
        "<Item id=\"b\"/>"
        "<Item file=\"c.xml\"/>"
        "</LightsServer>");
    ref_ptr<XmlNode> element(document->CreateNode(tkx::cmn::XML_EMPTY));
    ASSERT_TRUE(document->FirstChild(element.get(), "LightsServer"));
    FakeDataServer server;
    server.ReadDescriptorList(document.get(), element.get());
    const DataServer::DescriptorList& list = server.GetDescriptors();
    ASSERT_EQ(3u, list.size());
    EXPECT_STREQ("a", list[0].id.c_str());
    EXPECT_STREQ("file:data\\a.xml", list[0].fileSpec.c_str());
    EXPECT_STREQ("x=1", list[0].params.c_str());
    // The "file:" prefix is put in front even when the attribute is missing, so the spec is never
    // quite empty.
    EXPECT_STREQ("file:", list[1].fileSpec.c_str());
    EXPECT_STREQ("", list[1].params.c_str());
    EXPECT_STREQ("", list[2].id.c_str());
    for (const auto& descriptor : list)
        EXPECT_FALSE(descriptor.found);

    ref_ptr<XmlNode> empty(document->CreateNode(tkx::cmn::XML_EMPTY));
    server.ReadDescriptorList(document.get(), empty.get());
    // Neither a node that points at no element nor a null one adds anything, and the three
    // descriptors read before remain.
    server.ReadDescriptorList(document.get(), nullptr);
    EXPECT_EQ(3u, server.GetDescriptors().size());
}

TEST(DataServer, LoadItemsReadsTheLevelFirstAndGoesOnPastAFailure)
{
    auto level = test::ParseDocument("<S><Item id=\"one\" file=\"1.xml\"/><Item id=\"bad\" file=\"2.xml\"/></S>");
    // "ONE" repeats the level's "one" in another case. The level is read first, so its 1.xml wins
    // over 9.xml.
    auto common = test::ParseDocument("<S><Item id=\"ONE\" file=\"9.xml\"/><Item id=\"three\" file=\"3.xml\"/></S>");
    ref_ptr<XmlNode> levelElement(level->CreateNode(tkx::cmn::XML_EMPTY));
    ref_ptr<XmlNode> commonElement(common->CreateNode(tkx::cmn::XML_EMPTY));
    ASSERT_TRUE(level->FirstChild(levelElement.get(), "S"));
    ASSERT_TRUE(common->FirstChild(commonElement.get(), "S"));
    FakeDataServer server;
    server.refused = {"bad"};
    test::LogCapture log;
    // The refused item is logged and passed over; the call still returns true and goes on to
    // "three".
    EXPECT_TRUE(server.LoadItems(level.get(), levelElement.get(), common.get(), commonElement.get()));
    EXPECT_EQ((std::vector<std::string>{"one", "three"}), server.Ids());
    EXPECT_STREQ("1.xml", server.GetItemPath(0).c_str());
    EXPECT_TRUE(Logged(log, "DataServer: cannot read file:2.xml id = bad"));
    EXPECT_TRUE(server.GetDescriptors().empty());
    // The refused item takes no slot, so "three" is at index 1, and the index finds it without a
    // call to RebuildNameIndex.
    EXPECT_EQ(1, server.GetItemByName("THREE", true));
}

TEST(DataServer, ItemsAreWrittenWithTheirIdAndTheFileReferenceWhenThereIsOne)
{
    auto document = test::NewDocument();
    ref_ptr<XmlNode> element(document->CreateNode(tkx::cmn::XML_ELEMENT, "SpritesServer"));
    FakeDataServer server;
    server.LoadItem("file:data\\textures\\flag00.dds", "flag");
    server.AddRuntimeItem("made_at_run_time");
    ASSERT_TRUE(server.WriteItemsToXmlNode(document.get(), element.get()));
    // The element has to be in the document before saving, or its items would be absent from the
    // text.
    document->AppendChild(element.get());
    const std::string text = test::SaveToString(*document);
    EXPECT_NE(std::string::npos, text.find("id=\"flag\"")) << text;
    EXPECT_NE(std::string::npos, text.find("file=\"data\\textures\\flag00.dds\"")) << text;
    ref_ptr<XmlNode> item(document->CreateNode(tkx::cmn::XML_EMPTY));
    ASSERT_TRUE(element->LastChild(item.get(), "Item"));
    EXPECT_STREQ("made_at_run_time", item->GetAttribute("id"));
    EXPECT_EQ(nullptr, item->GetAttribute("file"));

    ref_ptr<XmlNode> other(document->CreateNode(tkx::cmn::XML_ELEMENT, "Item"));
    // There are two items, so index 2 is one past the end. The call fails before it puts an id on
    // the element.
    EXPECT_FALSE(server.WriteItemToXmlNode(2, document.get(), other.get()));
    EXPECT_EQ(nullptr, other->GetAttribute("id"));
}

TEST(DataServer, ItemParameters)
{
    FakeDataServer server;
    server.LoadItem("file:models\\crate.xml", "crate");
    for (int id = 0; id < DataServer::kUserIntCount; ++id) {
        const int32_t value = 100 + id;
        EXPECT_TRUE(server.SetItemParam(0, id, &value));
    }
    // Reading starts only after all the writes, so a write that landed in a neighbour's slot would
    // be seen.
    for (int id = 0; id < DataServer::kUserIntCount; ++id) {
        int32_t value = 0;
        EXPECT_TRUE(server.GetItemParam(0, id, &value));
        EXPECT_EQ(100 + id, value);
    }
    CStr text;
    EXPECT_TRUE(server.GetItemParam(0, DataServer::kIdParam, &text));
    EXPECT_STREQ("crate", text.c_str());
    EXPECT_TRUE(server.GetItemParam(0, DataServer::kPathParam, &text));
    EXPECT_STREQ("models\\crate.xml", text.c_str());

    const int32_t value = 5;
    int32_t out = -1;
    // The first three pairs have an id that is not a parameter, and the last two an item that does
    // not exist.
    for (const auto& [item, id] : std::vector<std::pair<int, int>>{{0, 8}, {0, -1}, {0, 258}, {1, 0}, {-1, 0}}) {
        EXPECT_FALSE(server.SetItemParam(item, id, &value)) << item << " " << id;
        EXPECT_FALSE(server.GetItemParam(item, id, &out)) << item << " " << id;
    }
    // The id can be read as a parameter but not set.
    EXPECT_FALSE(server.SetItemParam(0, DataServer::kIdParam, &text));
    // None of the refused reads may touch the output, and the check after this one shows that the
    // refused writes of 5 left slot 0 at 100.
    EXPECT_EQ(-1, out);
    EXPECT_TRUE(server.GetItemParam(0, 0, &out));
    EXPECT_EQ(100, out);
}

}  // namespace
