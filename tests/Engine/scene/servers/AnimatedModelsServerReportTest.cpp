// The loaded-models report of the animated models server.
#include "Engine/scene/servers/ModelNodeFixture.h"

#include "Core/cvar/EngineConfig.h"
#include "support/CVarOverride.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace modelsreporttest {

using modelnodetest::ModelNodeDouble;
using modelservertest::Model;

// A scene node of some other server.
class OtherServer final : public INodeServer {
public:
    // Knows no parameters. The report test needs this server only as one that is not the models
    // server.
    bool GetItemParam(int, int, void*) override { return false; }
    bool SetItemParam(int, int, const void*) override { return false; }
};

class OtherServerNode final : public SgNode {
public:
    // Item 0 is a valid number in the models server too, where it is the truck. Only the
    // difference of servers can keep this node out of the truck's count.
    explicit OtherServerNode(OtherServer& server) : m_server(server) { SetServerItem(0); }
    INodeServer* GetServer() override { return &m_server; }

private:
    OtherServer& m_server;
};

// The report gives this model 2 meshes and 3 polygons: 6 / 3 + 3 / 3 = 2 + 1.
void BuildTank(tkx::AnimatedModel& model)
{
    modelbuilder::AddMesh(model, tkx::ModelMesh::RIGID, 0, 6);
    modelbuilder::AddMesh(model, tkx::ModelMesh::STATIC, 0, 3);
}

class ModelsReport : public modelnodetest::ModelNodeTest {
protected:
    void SetUp() override
    {
        // The base has to be set up first, as the models are added through it.
        ModelNodeTest::SetUp();
        m_tank = AddModel("tank.sam", {{0, 0, 0}, {1, 1, 1}, {"root"}, true, BuildTank});
        m_wreck = AddModel("wreck.sam", {{0, 0, 0}, {1, 1, 1}, {"root"}, true, BuildTank});
        // The order of the names gives the item numbers used by AddNode: 0 truck, 1 crate, 2 tank,
        // 3 the carrier, 4 wreck. Tank and carrier share one file, which still makes two rows.
        ReadModels({"truck", "crate", "tank", "an_armoured_personnel_carrier", "wreck"},
                   Model("truck", m_truck) + Model("crate", m_crate) + Model("tank", m_tank) +
                       Model("an_armoured_personnel_carrier", m_tank) + Model("wreck", m_wreck));
        ASSERT_EQ(m_server->GetItemCount(), 5);
    }
    std::string Report()
    {
        const std::string path = m_folder / "models.txt";
        EXPECT_TRUE(m_server->WriteModelsInfo(path.c_str()));
        return test::ReadWholeFile(path);
    }

    std::string m_tank, m_wreck;
    OtherServer m_otherServer;
};

TEST_F(ModelsReport, RowsByUseWithTotals)
{
    // The report drops the folders and the last extension and lowers the case, which leaves
    // town.v2.
    test::CVarOverride level(CVAR(levFileName), "Data\\Maps\\Town.V2.lev");
    ModelNodeDouble& truck = AddNode(0);
    AddNode(0);
    // Nodes below a node are counted, nodes of other servers and of no item are not.
    ModelNodeDouble* below = new ModelNodeDouble(*m_server, 0);
    truck.AddChild(below);
    m_nodes.push_back(below);
    AddNode(2);
    // There are only five items, so this number belongs to none.
    AddNode(99);
    Graph().GetRoot()->AddChild(new OtherServerNode(m_otherServer));
    // An item without a model is left out of the rows and the totals, its nodes too.
    const_cast<ModelEntry*>(m_server->GetEntry(4))->models[0].reset();
    AddNode(4);
    const std::string rule = std::string(98, '-') + "\n";
    // Rows go from most to fewest instances, here 3, 1, 0, 0. The instances add up to 3 + 1 = 4.
    // One of each model has 1 + 2 + 0 + 2 = 5 meshes, and all instances together have 3 * 1 + 1 *
    // 2 = 5, so the equal totals are a coincidence. The carrier's name overruns its column and is
    // not cut, so its count follows without a space.
    EXPECT_EQ(Report(), "-==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==-\n"
                        "-==\n"
                        "-== Log category  : Loaded models info\n"
                        "-== Build         : Dustrover: Skirmish  v1.0\n"
                        "-==\n"
                        "-==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==-\n"
                        "\n"
                        "** General stats **\n"
                        "Level name: town.v2\n"
                        "Total models count: 5\n"
                        "\n"
                        "** Models **\n"
                        "   Id                          InstanceCount   MeshCount   PolyCount   FileName\n" +
                            rule +
                            "   truck                       3               1           1            " + m_truck + "\n" +
                            "   tank                        1               2           3            " + m_tank + "\n" +
                            "   crate                       0               0           0            " + m_crate + "\n" +
                            "   an_armoured_personnel_carrier0              2           3            " + m_tank + "\n" +
                            rule +
                            "\n"
                            "Total instance count: 4\n"
                            "Total mesh count (for 1 instance of every model): 5\n"
                            "Total mesh count (for each instance of every model): 5\n");
}

TEST_F(ModelsReport, FailsWhenTheFileCannotBeWritten)
{
    // The folder does not exist, so the file cannot be opened, and the report must not create the
    // folder either.
    const std::string unopenable = m_folder / "missing/models.txt";
    EXPECT_FALSE(m_server->WriteModelsInfo(unopenable.c_str()));
    EXPECT_FALSE(std::filesystem::exists(m_folder.path() / "missing"));
    // On Linux this device opens normally but refuses written data for lack of space, so the
    // result has to reflect the writing and not just the opening.
    EXPECT_FALSE(m_server->WriteModelsInfo("/dev/full"));
}

}  // namespace modelsreporttest
