// Doubles for the tests of the collection and the drawing: a render device that answers with a
// scripted eye and camera and records the state calls of the highlight and the model views, a
// data server that records its drawing calls into a shared list, and a scene that puts them
// together with an application over them (APP0) and a current world.
#pragma once
#include "Engine/scene/SceneDoubles.h"
#include "Engine/scene/servers/DataServer.h"
#include "dxrender9/CDevice.h"
#include "support/HeadlessApplication.h"
#include "support/PlaneFrustum.h"

#include <set>
#include <string>
#include <vector>

namespace scenetest {

// The frame's scene update (Purge and Update), then a reset of the rings around the eye.
inline void PrepareFrame(SceneGraph& graph)
{
    graph.Purge();
    graph.Update(false);
    graph.UpdateVisibilityGrid(true, nullptr, false);
}

// A frame's view test that sees the whole level: PrepareFrame, then the grid culled by a frustum
// without planes and the visible nodes collected with it.
inline void SeeWholeLevel(SceneGraph& graph, bool nearTest)
{
    PrepareFrame(graph);
    testsupport::PlaneFrustum everything({});
    graph.CullGridByFrustum(&everything, 1);
    graph.UpdateVisibilityGrid(false, &everything, nearTest);
}

class SceneDevice final : public tkx::CDevice {
public:
    const CVector* GetEyePosition() override { return &eye; }
    const CVector* GetCameraPosition() override { return &camera; }
    bool GetFeature(int feature) override { return features.count(feature) != 0; }
    HRESULT PushAndSetDepthMode(int32_t mode) override { return Record("PushDepth " + std::to_string(mode)); }
    HRESULT PopDepthMode() override { return Record("PopDepth"); }
    HRESULT PushAndSetCullMode(int32_t mode) override { return Record("PushCull " + std::to_string(mode)); }
    HRESULT PopCullMode() override { return Record("PopCull"); }
    HRESULT SetAlphaTest(int32_t value, bool) override { return Record("AlphaTest " + std::to_string(value)); }
    HRESULT PushAndSetLighting(bool on) override { return Record("PushLighting " + std::to_string(on)); }
    HRESULT PopLighting() override { return Record("PopLighting"); }
    HRESULT PushAndSetBlendMode(int32_t mode) override { return Record("PushBlend " + std::to_string(mode)); }
    HRESULT PopBlendMode() override { return Record("PopBlend"); }
    HRESULT PushAndSetFogEnable(bool on) override { return Record("PushFog " + std::to_string(on)); }
    HRESULT PopFogEnable() override { return Record("PopFog"); }
    void SetTextureOp(int stage, int channel, int mode) override
    {
        Record("TextureOp " + std::to_string(stage) + " " + std::to_string(channel) + " " + std::to_string(mode));
    }
    void BeginStencilMask() override { Record("BeginStencil"); }
    void EndStencilMask() override { Record("EndStencil"); }
    void PushMultiplyViewMatrix(const CMatrix* matrix) override
    {
        pushedView = *matrix;
        Record("PushView");
    }
    void PopViewMatrix() override { Record("PopView"); }

    CVector eye{0.0f, 0.0f, 0.0f};
    CVector camera{0.0f, 0.0f, 0.0f};
    CMatrix pushedView = CMatrix::Identity();
    std::set<int> features;
    std::vector<std::string>* events = nullptr;

private:
    HRESULT Record(const std::string& call)
    {
        if (events)
            events->push_back(call);
        return D3D_OK;
    }
};

// Records "<name>: Render <count> mode <mode> reflected <0|1> second <0|1> [<node names>]",
// "<name>: RenderItem <item>", "<name>: RenderTransparent <count>" and
// "<name>: RenderShadowVolumes <count> [<node names>]".
class DrawServer final : public DataServer {
public:
    DrawServer(std::vector<std::string>* events, std::string name) : m_events(events), m_name(std::move(name)) {}
    int LoadItem(const char*, const CStr&) override { return -1; }
    void ReadItems(DescriptorList&) override {}
    int RenderItem(int item, const void*) override
    {
        Record("RenderItem " + std::to_string(item));
        return 0;
    }
    int Render(SgNode** nodes, int count, ModelRenderParams params) override
    {
        std::string names;
        for (int i = 0; i < count; ++i)
            names += std::string(" ") + nodes[i]->GetName().c_str();
        Record("Render " + std::to_string(count) + " mode " + std::to_string(params.mode) + " reflected " +
               std::to_string(params.reflectedPass) + " impostors " + std::to_string(params.impostors) + names);
        if (onRender)
            onRender(nodes, count, params);
        return 1;
    }
    void RenderTransparent(SgNode**, int count) override { Record("RenderTransparent " + std::to_string(count)); }
    bool RenderShadowVolumes(SgNode** nodes, int count) override
    {
        std::string names;
        for (int i = 0; i < count; ++i)
            names += std::string(" ") + nodes[i]->GetName().c_str();
        Record("RenderShadowVolumes " + std::to_string(count) + names);
        return true;
    }

    std::function<void(SgNode**, int, const ModelRenderParams&)> onRender;

private:
    void Record(const std::string& what) { m_events->push_back(m_name + ": " + what); }

    std::vector<std::string>* m_events;
    std::string m_name;
};

// A current world (made before the application, so its scene graph loads no resources), the
// device double and an application over it with the model and particle servers.
struct DrawScene {
    DrawScene()
    {
        device.events = &events;
        app.SetServer(tkx::tkxApplication::kAnimatedModelsServer, &models);
        app.SetServer(tkx::tkxApplication::kParticlesServer, &particles);
    }

    // A top-level node of the kind, named, at the position with a box of the half-size given,
    // drawn by the server; updated and linked into the grid.
    ScriptedNode* AddNode(const char* kind, const char* name, const CVector& position, float halfSize,
                          INodeServer* server)
    {
        auto* node = new ScriptedNode(&NodeKind(kind));
        node->SetName(name);
        node->boxMin.Set(-halfSize, -halfSize, -halfSize);
        node->boxMax.Set(halfSize, halfSize, halfSize);
        node->server = server;
        node->events = &events;
        world.graph.GetRoot()->AddChild(node);
        node->SetOrigin(position);
        world.graph.LinkToGrid(node);
        return node;
    }
    // The frame's scene update (Purge and Update), then a reset of the rings around the eye.
    void Prepare() { PrepareFrame(world.graph); }

    NodeKindScope kinds;
    std::vector<std::string> events;
    FakeWorld world;
    SceneDevice device;
    testsupport::DeviceApplication app{&device, "scene_tests.log"};
    DrawServer models{&events, "models"};
    DrawServer particles{&events, "particles"};
    DrawServer other{&events, "other"};
};

}  // namespace scenetest
