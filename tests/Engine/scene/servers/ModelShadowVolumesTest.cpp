// The models as stencil shadow casters: which meshes a node queues, the light and the darkening
// by the time of day, and the calls that draw nothing.
#include "Engine/scene/servers/ModelRenderFixture.h"

#include "Engine/scene/shadows/ShadowFaces.h"
#include "Engine/scene/shadows/ShadowManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace modelshadowvolumestest {

using modelrendertest::ModelRenderTest;

// Static meshes of 9 and 10 triangles, then rigid and skinned ones of 10, all shown.
void BuildCasters(tkx::AnimatedModel& model)
{
    for (const auto& [kind, vertices] : {std::pair{tkx::ModelMesh::STATIC, 27}, std::pair{tkx::ModelMesh::STATIC, 30},
                                         std::pair{tkx::ModelMesh::RIGID, 30}, std::pair{tkx::ModelMesh::SKINNED, 30}})
        modelbuilder::AddMesh(model, kind, 0, vertices);
    modelbuilder::ShowAllMeshes(model);
}

class ModelShadowVolumes : public ModelRenderTest {
protected:
    void SetUp() override
    {
        ModelRenderTest::SetUp();
        const std::string file = AddModel("casters.sam", {{0, 0, 0}, {1, 1, 1}, {"root"}, true, BuildCasters});
        ReadModels({"rover", "box", "truck", "casters"}, modelservertest::Model("casters", file));
        m_casters = m_server->GetItemByName("casters", true);
        // Mesh i's face table holds i + 1 triangles facing up, so its volume tells it apart.
        tkx::AnimatedModel& model = *Level(m_casters, 0);
        for (size_t i = 0; i < model.m_Meshes.size(); ++i)
            shadowfaces::LooseTriangles(model.m_Meshes[i].faces, int(i) + 1, CVector(0.0f, -1.0f, 0.0f));
        auto manager = std::make_unique<ShadowManager>();
        m_manager = manager.get();
        m_server->SetShadowManager(std::move(manager));
        m_world->sun.direction = CVector(0.0f, 1.0f, 0.0f);
    }
    bool RenderVolumes()
    {
        SgNode* nodes[] = {&Place(m_casters, CVector(0.0f, 0.0f, 5.0f))};
        return m_server->RenderShadowVolumes(nodes, 1);
    }
    // The alpha byte of the overlay's vertices.
    int OverlayAlpha() const
    {
        const modelservertest::Buffer* overlay = m_serverDevice->VertexBuffer(ShadowManager::kOverlayName);
        if (!overlay || overlay->bytes.size() < 20)
            return -1;
        uint32_t color = 0;
        std::memcpy(&color, &overlay->bytes[16], sizeof color);
        return int(color >> 24);
    }

    int m_casters = -1;
    ShadowManager* m_manager = nullptr;
};

TEST_F(ModelShadowVolumes, OnlyStaticMeshesOfTenTrianglesOrMoreCastAtAnyTimeOfDay)
{
    const std::pair<float, int> cases[] = {{0.25f, 19}, {1.0f, 76}, {0.75f, 57}, {0.0f, 0}};
    for (const auto& [intensity, alpha] : cases) {
        SCOPED_TRACE(intensity);
        m_world->shadowIntensity = intensity;
        EXPECT_TRUE(RenderVolumes());
        EXPECT_TRUE(m_manager->IsEnabled());
        // The second mesh alone: two triangles facing away from the light, 36 positions.
        EXPECT_EQ(36, m_manager->GetVolumeVertexCount());
        EXPECT_EQ(36, m_manager->GetVolume(0).GetVertexCount());
        EXPECT_EQ(alpha, OverlayAlpha());
        EXPECT_EQ(0, m_manager->GetCasterCount());
    }
}

TEST_F(ModelShadowVolumes, SwitchedOffOrWithoutAManagerNothingIsDrawn)
{
    const int first = m_app->GetFrameTextLines().GetCount();
    {
        const test::CVarOverride off(CVAR(g_stencilShadows), "no");
        EXPECT_TRUE(RenderVolumes());
        EXPECT_FALSE(m_manager->IsEnabled());
        EXPECT_EQ(nullptr, m_serverDevice->VertexBuffer(ShadowManager::kOverlayName));
    }
    m_server->SetShadowManager(nullptr);
    EXPECT_TRUE(RenderVolumes());
    EXPECT_EQ(first, m_app->GetFrameTextLines().GetCount());
}

}  // namespace modelshadowvolumestest
