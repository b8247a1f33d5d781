// The servers whose items come from small descriptor files: what a descriptor gives, the one
// log line of each failure, the same id answered from the list, and a list read on past its
// failures.
#include "Engine/scene/servers/DecalsServer.h"

#include "Engine/scene/ShaderFolder.h"
#include "dxrender9/RecordingDeviceFixture.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace descriptoritemstest {

class DescriptorItems : public RecordingDeviceTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Bring());
        m_shaders = std::make_unique<scenetest::ShaderFolder>();
    }
    void TearDown() override { m_shaders.reset(); }

    std::string Spec(const std::string& name, const std::string& body) const
    {
        return "file:" + m_folder.Write(name, body);
    }

    test::TempFolder m_folder;
    std::unique_ptr<scenetest::ShaderFolder> m_shaders;
};

TEST_F(DescriptorItems, ADecalDescriptorGivesItsSizesAndTenthsWhereTheyAreMissing)
{
    const struct {
        const char* body;
        float width, height, depth;
    } cases[] = {
        {"<Decal width=\"0.5\" height=\"0.25\" depth=\"0.05\"/>", 0.5f, 0.25f, 0.05f},
        {"<Decal height=\"2\"/>", 0.1f, 2.0f, 0.1f},
        {"<Decal/>", 0.1f, 0.1f, 0.1f},
    };
    for (const auto& c : cases) {
        DecalsServer server(m_device);
        const int item = server.LoadItem(Spec("hole.xml", c.body).c_str(), CStr("hole"));
        ASSERT_EQ(0, item) << c.body;
        const DecalItemData* decal = server.GetDecal(item);
        EXPECT_EQ(c.width, decal->width) << c.body;
        EXPECT_EQ(c.height, decal->height) << c.body;
        EXPECT_EQ(c.depth, decal->depth) << c.body;
        EXPECT_EQ(-1, decal->texture) << c.body;
        EXPECT_STREQ((m_folder / "hole.xml").c_str(), server.GetItemPath(item).c_str()) << c.body;
    }
}

TEST_F(DescriptorItems, EachFailureLogsOneInformationLineAndGivesNoItem)
{
    const std::string broken = Spec("broken.xml", "<Decal width=\"1\"");
    const std::string other = Spec("other.xml", "<Projector/>");
    const struct {
        std::string spec;
        std::string line;  // the line's start
    } cases[] = {
        {"http:" + m_folder / "other.xml", "protocol is not supported 0"},
        {broken, "DecalsServer:: cannot load " + m_folder / "broken.xml" + " err: "},
        {"file:" + m_folder / "absent.xml", "DecalsServer:: cannot load " + m_folder / "absent.xml" + " err: "},
        {other, "DecalsServer:: decal descriptor missing in " + m_folder / "other.xml"},
    };
    for (const auto& c : cases) {
        DecalsServer server(m_device);
        test::LogCapture log;
        EXPECT_EQ(-1, server.LoadItem(c.spec.c_str(), CStr("hole"))) << c.spec;
        EXPECT_EQ(0, server.GetItemCount()) << c.spec;
        const std::vector<std::string> lines = log.texts();
        ASSERT_EQ(1u, lines.size()) << c.spec;
        EXPECT_EQ(0u, lines[0].rfind(c.line, 0)) << lines[0];
        EXPECT_EQ('I', log.LetterOf(lines[0])) << c.spec;
    }
}

TEST_F(DescriptorItems, TheSameIdAgainIsTheFirstItemAndReadsNoFile)
{
    DecalsServer server(m_device);
    ASSERT_EQ(0, server.LoadItem(Spec("hole.xml", "<Decal width=\"3\"/>").c_str(), CStr("hole")));
    test::LogCapture log;
    EXPECT_EQ(0, server.LoadItem(("file:" + m_folder / "absent.xml").c_str(), CStr("HOLE")));
    EXPECT_EQ(1, server.GetItemCount());
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(DescriptorItems, AListReadsOnPastAnEntryThatFails)
{
    DecalsServer server(m_device);
    DataServer::DescriptorList list(2);
    list[0].id = "bad";
    list[0].fileSpec = ("file:" + m_folder / "absent.xml").c_str();
    list[1].id = "scorch";
    list[1].fileSpec = Spec("scorch.xml", "<Decal/>").c_str();
    test::LogCapture log;
    server.ReadItems(list);
    EXPECT_EQ(1, server.GetItemCount());
    EXPECT_EQ(CStr("scorch"), server.GetItemName(0));
    EXPECT_TRUE(test::Logged(log, "DecalsServer: cannot read file:" + m_folder / "absent.xml" + " id = bad"));
}

}  // namespace descriptoritemstest
