// The servers whose items come from small descriptor files: what a descriptor gives, the one
// log line of each failure, the same id answered from the list, and a list read on past its
// failures.
#include "Engine/scene/servers/DecalsServer.h"
#include "Engine/scene/servers/LightsServer.h"
#include "Engine/scene/servers/ProjectorsServer.h"

#include "Engine/scene/ShaderFolder.h"
#include "dxrender9/RecordingDeviceFixture.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace descriptoritemstest {

// Fixture for the descriptor tests. The device is brought up first, and a failure there returns
// from SetUp before the shader folder is made, so m_shaders is then null. The temporary folder
// holds the descriptors and lives as long as the fixture, so a path written early in a test still
// names its file at the end.
class DescriptorItems : public RecordingDeviceTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Bring());
        m_shaders = std::make_unique<scenetest::ShaderFolder>();
    }
    void TearDown() override { m_shaders.reset(); }

    // Writes the body under the given name and returns the "file:" reference that LoadItem takes.
    // The string is a temporary at most call sites, and its c_str() is valid only until the end of
    // that full expression.
    std::string Spec(const std::string& name, const std::string& body) const
    {
        return "file:" + m_folder.Write(name, body);
    }

    test::TempFolder m_folder;
    std::unique_ptr<scenetest::ShaderFolder> m_shaders;
};

// Each attribute falls back to 0.1 on its own: with only height="2" the item is 0.1 wide, 2 high
// and 0.1 deep.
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
        // A new server for each case, because the id "hole" is the same in all of them and a known
        // id would be answered with the earlier item's sizes.
        DecalsServer server(m_device);
        const int item = server.LoadItem(Spec("hole.xml", c.body).c_str(), CStr("hole"));
        ASSERT_EQ(0, item) << c.body;
        const DecalItemData* decal = server.GetDecal(item);
        EXPECT_EQ(c.width, decal->width) << c.body;
        EXPECT_EQ(c.height, decal->height) << c.body;
        EXPECT_EQ(c.depth, decal->depth) << c.body;
        // The descriptors name no texture, which leaves the index at -1.
        EXPECT_EQ(-1, decal->texture) << c.body;
        // The stored path is the reference without its "file:" prefix.
        EXPECT_STREQ((m_folder / "hole.xml").c_str(), server.GetItemPath(item).c_str()) << c.body;
    }
}

// The three servers of descriptor files with the texts of their failures.
struct Kind {
    // The root element of a valid descriptor, used to build the test files and to name the server
    // in a failure message.
    const char* element;
    // Start of the line for a file that can't be parsed and also for one that doesn't exist; the
    // path and " err: " follow it.
    const char* unreadable;
    const char* missing;
    // Start of the line that ReadItems writes for an entry that fails; the entry's reference and
    // its id follow.
    const char* readFailure;
    // Returns the base type, so that one test body runs against all three servers.
    std::function<std::unique_ptr<DataServer>(tkx::IDevice*)> make;
};

// The texts are compared literally and their prefixes follow no common pattern: the light server
// uses both "LightServer" and "LightsServer", and the projectors' list failure begins with
// "DataServer". One can't be derived from another.
std::vector<Kind> Kinds()
{
    return {{"Decal", "DecalsServer:: cannot load ", "DecalsServer:: decal descriptor missing in ",
             "DecalsServer: cannot read ", [](tkx::IDevice* d) { return std::make_unique<DecalsServer>(d); }},
            {"Projector", "ProjectorsServer:: cannot load ", "ProjectorsServer:: projector descriptor missing in ",
             "DataServer: cannot read ", [](tkx::IDevice* d) { return std::make_unique<ProjectorsServer>(d); }},
            {"Light", "LightServer:: cannot load ", "LightsServer:: light descriptor missing in ",
             "LightServer: cannot read ", [](tkx::IDevice* d) { return std::make_unique<LightsServer>(d); }}};
}

TEST_F(DescriptorItems, AProjectorWithoutARadiusReachesNothingAndALightWithoutAttributesIsTenUnitsOfWhite)
{
    ProjectorsServer projectors(m_device);
    const int bare = projectors.LoadItem(Spec("bare.xml", "<Projector/>").c_str(), CStr("bare"));
    const int headlight = projectors.LoadItem(Spec("headlight.xml", "<Projector Radius=\"40\"/>").c_str(), CStr("headlight"));
    // Starts at a value that neither projector has, so that the 0 expected below must have been
    // written by GetItemParam.
    float radius = -1.0f;
    ASSERT_TRUE(projectors.GetItemParam(bare, ProjectorsServer::kRadiusParam, &radius));
    EXPECT_EQ(0.0f, radius);
    ASSERT_TRUE(projectors.GetItemParam(headlight, ProjectorsServer::kRadiusParam, &radius));
    EXPECT_EQ(40.0f, radius);
    EXPECT_EQ(-1, projectors.GetProjector(bare)->texture);

    LightsServer lights(m_device);
    const int plain = lights.LoadItem(Spec("plain.xml", "<Light/>").c_str(), CStr("plain"));
    const int lamp =
        lights.LoadItem(Spec("lamp.xml", "<Light Radius=\"14\" Color=\"1 0.5 0.25\" Ttl=\"3\"/>").c_str(), CStr("lamp"));
    // Without attributes a light has radius 10, the colour (1, 1, 1) and a time to live of -1; the
    // lamp gives all three itself.
    const struct {
        int item;
        float radius;
        CVector colour;
        float timeToLive;
    } cases[] = {{plain, 10.0f, {1.0f, 1.0f, 1.0f}, -1.0f}, {lamp, 14.0f, {1.0f, 0.5f, 0.25f}, 3.0f}};
    for (const auto& c : cases) {
        ASSERT_TRUE(lights.GetItemParam(c.item, LightsServer::kRadiusParam, &radius));
        EXPECT_EQ(c.radius, radius);
        const LightItemData* light = lights.GetLight(c.item);
        // Comparing the four values as one vector makes a failure print the whole colour and the
        // time to live together.
        EXPECT_EQ((std::vector<float>{c.colour.x, c.colour.y, c.colour.z, c.timeToLive}),
                  (std::vector<float>{light->colour.x, light->colour.y, light->colour.z, light->timeToLive}));
    }
}

TEST_F(DescriptorItems, EachFailureLogsOneInformationLineAndGivesNoItem)
{
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.element);
        // The element is never closed, as in <Decal width="1", so the file exists but isn't
        // well-formed XML.
        const std::string broken = Spec("broken.xml", std::string("<") + kind.element + " width=\"1\"");
        const std::string other = Spec("other.xml", "<Other/>");
        // The operator / binds tighter than +, so each path is joined to the folder before a
        // prefix or suffix is added. The file other.xml exists, which leaves the protocol as the
        // only reason for the "http:" case to fail.
        const struct {
            std::string spec;
            std::string line;  // the line's start
        } cases[] = {
            {"http:" + m_folder / "other.xml", "protocol is not supported 0"},
            {broken, kind.unreadable + m_folder / "broken.xml" + " err: "},
            {"file:" + m_folder / "absent.xml", kind.unreadable + m_folder / "absent.xml" + " err: "},
            {other, kind.missing + m_folder / "other.xml"},
        };
        for (const auto& c : cases) {
            // The server is made before the capture starts, so that lines logged by its
            // construction don't count towards the single line expected.
            const std::unique_ptr<DataServer> server = kind.make(m_device);
            test::LogCapture log;
            EXPECT_EQ(-1, server->LoadItem(c.spec.c_str(), CStr("hole"))) << c.spec;
            EXPECT_EQ(0, server->GetItemCount()) << c.spec;
            const std::vector<std::string> lines = log.texts();
            ASSERT_EQ(1u, lines.size()) << c.spec;
            // With a start position of 0, rfind can only match at the beginning, which makes this
            // a prefix test. The error text after " err: " is left open.
            EXPECT_EQ(0u, lines[0].rfind(c.line, 0)) << lines[0];
            EXPECT_EQ('I', log.LetterOf(lines[0])) << c.spec;
        }
    }
}

// The second reference names a file that doesn't exist. Getting 0 back with an empty log shows
// that the id is looked up before any file is opened, and "HOLE" finding "hole" shows that the
// lookup ignores case.
TEST_F(DescriptorItems, TheSameIdAgainIsTheFirstItemAndReadsNoFile)
{
    for (const Kind& kind : Kinds()) {
        const std::unique_ptr<DataServer> server = kind.make(m_device);
        ASSERT_EQ(0, server->LoadItem(Spec("hole.xml", std::string("<") + kind.element + "/>").c_str(), CStr("hole")));
        test::LogCapture log;
        EXPECT_EQ(0, server->LoadItem(("file:" + m_folder / "absent.xml").c_str(), CStr("HOLE"))) << kind.element;
        EXPECT_EQ(1, server->GetItemCount()) << kind.element;
        EXPECT_TRUE(log.texts().empty()) << kind.element;
    }
}

TEST_F(DescriptorItems, AListReadsOnPastAnEntryThatFails)
{
    for (const Kind& kind : Kinds()) {
        const std::unique_ptr<DataServer> server = kind.make(m_device);
        // The failing entry comes first, so a list that stopped at a failure would end up with no
        // items.
        DataServer::DescriptorList list(2);
        list[0].id = "bad";
        list[0].fileSpec = ("file:" + m_folder / "absent.xml").c_str();
        list[1].id = "good";
        list[1].fileSpec = Spec("good.xml", std::string("<") + kind.element + "/>").c_str();
        test::LogCapture log;
        server->ReadItems(list);
        EXPECT_EQ(1, server->GetItemCount()) << kind.element;
        // The failed entry takes no place in the list: "good" is second in the descriptors but
        // gets index 0.
        EXPECT_EQ(CStr("good"), server->GetItemName(0)) << kind.element;
        EXPECT_TRUE(test::Logged(log, kind.readFailure + ("file:" + m_folder / "absent.xml") + " id = bad"))
            << kind.element;
    }
}

}  // namespace descriptoritemstest
