// The animated-model renderer over the server of ModelNodeFixture.h: the item "rover" with three
// levels of detail beside its model and "box" with none, both with impostors, one rigid mesh on
// the root each; "truck" from the fixture with its mesh (on the root) shown; "gun" (BuildGun)
// for the tests that read it. Nodes are placed with their render copies made and their mesh
// lists handed over; the camera is at the origin.
#pragma once
#include "Engine/scene/servers/ModelNodeFixture.h"
#include "Engine/skelModel/ModelDrawDoubles.h"
#include "Engine/tkxapp.h"

#include <string>
#include <vector>

namespace modelrendertest {

inline void BuildOneMesh(tkx::AnimatedModel& model)
{
    modelbuilder::AddMesh(model, tkx::ModelMesh::RIGID, 0);
    modelbuilder::ShowAllMeshes(model);
}

// The truck of ModelNodeFixture.h with a second rigid mesh on LP_gun, both shown.
inline void BuildGun(tkx::AnimatedModel& model)
{
    modelnodetest::BuildTruck(model);
    modelbuilder::AddMesh(model, tkx::ModelMesh::RIGID, 1);
    modelbuilder::ShowAllMeshes(model);
}

class ModelRenderTest : public modelnodetest::ModelNodeTest {
protected:
    static constexpr int kRover = 0, kBox = 1, kTruck = 2;

    void SetUp() override
    {
        ModelNodeTest::SetUp();
        const modelservertest::FakeModelFile file{{-1, 0, -1}, {1, 2, 1}, {"root"}, true, BuildOneMesh};
        const std::string rover = AddModel("rover.sam", file);
        for (const char* level : {"rover_lod1.sam", "rover_lod2.sam", "rover_lod3.sam"})
            AddModel(level, file);
        const std::string box = AddModel("box.sam", file);
        m_reader->files[m_truck].build = [](tkx::AnimatedModel& model) {
            modelnodetest::BuildTruck(model);
            modelbuilder::ShowAllMeshes(model);
        };
        ReadModels({"rover", "box", "truck"},
                   modelservertest::Model("rover", rover, "useImpostors=\"true\"") +
                       modelservertest::Model("box", box, "useImpostors=\"true\"") +
                       modelservertest::Model("truck", m_truck));
        const CMatrix camera = CMatrix::Identity();
        m_device->SetCameraMatrix(&camera);
    }

    // A node of the item at the position, ready to draw.
    modelnodetest::ModelNodeDouble& Place(int item, const CVector& position)
    {
        modelnodetest::ModelNodeDouble& node = AddNode(item);
        node.SetOrigin(position);
        node.Update(true, true);
        node.CopyToRenderState();
        node.configuration.SyncRenderList();
        return node;
    }
    // The item "gun" (BuildGun), read beside the others.
    int ReadGun()
    {
        const std::string gun = AddModel("gun.sam", {{0, 0, 0}, {1, 1, 1}, {"root", "LP_gun", "LP_top"}, true, BuildGun});
        ReadModels({"rover", "box", "truck", "gun"}, modelservertest::Model("gun", gun));
        return m_server->GetItemByName("gun", true);
    }
    tkx::AnimatedModel* Level(int item, int level) { return m_server->GetEntry(item)->models[size_t(level)].get(); }
    // The frame's statistics lines from the first one given on.
    std::vector<std::string> StatLines(size_t first = 0)
    {
        const tkx::FrameTextLines& lines = m_app->GetFrameTextLines();
        std::vector<std::string> texts;
        for (int i = int(first); i < lines.GetCount(); ++i)
            texts.emplace_back(lines.GetLine(i).c_str());
        return texts;
    }

    ModelDrawLists m_lists;
};

}  // namespace modelrendertest
