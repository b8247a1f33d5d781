// The animated models server as the application's, with a current world for its nodes and the
// effect prefabs "flash", "smoke" and "dust". The model "truck.sam" has the nodes root, LP_gun
// (rest position (0, 1, 0)) and LP_top, and two animations: ATTACK1 (5 frames of 40 ms, LP_gun
// at (2, 4, 0) in every frame) and MOVE1 (3 frames of 50 ms); "crate.sam" has no animation.
#pragma once
#include "Engine/scene/servers/ModelNodeDouble.h"
#include "Engine/scene/servers/ModelServerFixture.h"
#include "Engine/skelModel/ModelBuilder.h"
#include "support/SceneWorldDouble.h"

#include <memory>
#include <string>
#include <vector>

namespace modelnodetest {

constexpr int kStand1 = 0;
constexpr int kMove1 = 2;
constexpr int kMove2 = 3;
constexpr int kAttack1 = 4;
constexpr int kAttack2 = 5;

inline void BuildTruck(tkx::AnimatedModel& model)
{
    model.m_Nodes[1].parent = 0;
    model.m_Nodes[1].position = CVector(0.0f, 1.0f, 0.0f);
    tkx::ModelAnimation& attack = modelbuilder::AddAnimation(model, "ATTACK1", 5, 40);
    for (int frame = 0; frame < 5; ++frame)
        modelbuilder::Key(attack, frame, 1).position = CVector(2.0f, 4.0f, 0.0f);
    modelbuilder::AddAnimation(model, "MOVE1", 3, 50);
    modelbuilder::AddMesh(model, tkx::ModelMesh::RIGID, 0);
    model.BindAnimationsToActions(false);
}

class ModelNodeTest : public modelservertest::ModelServerTest {
protected:
    void SetUp() override
    {
        ModelServerTest::SetUp();
        MakeServer();
        m_app->SetServer(tkx::tkxApplication::kAnimatedModelsServer, m_server.get());
        for (const char* effect : {"flash", "smoke", "dust"})
            m_prefabs.Add(effect);
        m_app->SetPrefabList(&m_prefabs);
        m_world = std::make_unique<testsupport::SceneWorldDouble>();
        m_truck = AddModel("truck.sam", {{-1, 0, -2}, {1, 2, 2}, {"root", "LP_gun", "LP_top"}, true, BuildTruck});
        m_crate = AddModel("crate.sam", {{0, 0, 0}, {1, 1, 1}, {"root"}});
    }
    void TearDown() override
    {
        m_nodes.clear();
        m_world.reset();
        m_app->SetPrefabList(nullptr);
        ModelServerTest::TearDown();
    }

    // Reads the models of the elements and resolves their effects.
    void ReadModels(const std::vector<const char*>& ids, const std::string& models)
    {
        Read(ids, WriteDescriptor("models.xml", models));
        m_server->RebuildNameIndex();
        m_server->Refresh();
    }
    // A node of the item under the scene root.
    ModelNodeDouble& AddNode(int item, bool answersImpostors = true)
    {
        auto* node = new ModelNodeDouble(*m_server, item, answersImpostors);
        m_world->graph.GetRoot()->AddChild(node);
        m_nodes.push_back(node);
        return *node;
    }
    SceneGraph& Graph() { return m_world->graph; }

    std::vector<std::string> m_log;
    EffectPrefabs m_prefabs{m_log};
    std::unique_ptr<testsupport::SceneWorldDouble> m_world;
    std::vector<ModelNodeDouble*> m_nodes;  // owned by the scene
    std::string m_truck, m_crate;
};

}  // namespace modelnodetest
