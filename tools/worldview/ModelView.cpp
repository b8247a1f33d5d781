/*
 * Shows one model of the level's models server on its own, posed by an action and seen by a camera
 * fitted to its bounds. Create finds the model and adds a node for it to the scene graph;
 * WearCustomSkin may then repaint it, and it needs a Create that succeeded. For each picture
 * Advance steps the pose and Draw clears the target and renders the node, two separate steps that
 * do nothing until there is a node.
 */
#include "tools/worldview/ModelView.h"

#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/scene/servers/AnimatedModelsServer.h"
#include "Engine/skelModel/ModelActions.h"
#include "GameLogic/SkinColorer.h"
#include "dxrender9/IDevice.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace worldview {

namespace {

// Each frame steps the pose by 40 ms, so that a run of N frames shows the same pose every time.
constexpr int kFrameMilliseconds = 40;
constexpr uint32_t kBackground = 0xff8098b0u;
constexpr float kHalfFieldOfView = 0.5235988f;  // 30 degrees

// Makes paths comparable whatever their case and slashes: "Data\Models\A" becomes "data/models/a".
// The cast to unsigned char is needed because tolower is undefined for negative values.
std::string ComparablePath(const char* path)
{
    std::string text(path ? path : "");
    for (char& c : text)
        c = c == '\\' ? '/' : char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

int FindItemByPath(const AnimatedModelsServer& server, const std::string& modelPath)
{
    const std::string wanted = ComparablePath(modelPath.c_str());
    for (int item = 0; item < server.GetItemCount(); ++item) {
        const DataServer::Item* record = server.GetItem(item);
        const ModelEntry* entry = server.GetEntry(item);
        // An entry without models is passed over, which lets Create take models[0] without a
        // further test.
        if (record && entry && entry->modelCount > 0 && ComparablePath(record->path.c_str()) == wanted)
            return item;
    }
    return -1;
}

}  // namespace

bool ModelView::Create(AnimatedModelsServer& server, SceneGraph& graph, const std::string& modelPath,
                       const std::string& action, std::string& error)
{
    const int item = FindItemByPath(server, modelPath);
    if (item < 0) {
        error = "the level's models server has no item of the model " + modelPath;
        return false;
    }
    // Both lookups come before the node is made, so a failure leaves the graph and the members as
    // they were.
    const int32_t actionId = tkx::FindModelAction(action.c_str());
    if (actionId < 0) {
        error = "no model action " + action;
        return false;
    }
    tkx::AnimatedModel& model = *server.GetEntry(item)->models[0];
    m_centre = (model.m_BoundsMin + model.m_BoundsMax) * 0.5f;
    // Half the box's diagonal: a box of 2 x 1 x 2 gives 1.5. The lower limit keeps an empty box
    // from putting the eye on the centre and the near and far planes both at 0.
    m_radius = std::max((model.m_BoundsMax - model.m_BoundsMin).Length() * 0.5f, 0.01f);
    auto* node = new SgAnimatedModelNode;
    graph.GetRoot()->AddChild(node);
    node->SetParam(SgNode::kServerItemParam, &item);
    node->SetParam(model_node::kAction, &actionId);
    // Set together at the end, so a node in m_node means that the server and the model are set
    // too; Advance and Draw test the node alone.
    m_server = &server;
    m_node = node;
    m_model = &model;
    return true;
}

bool ModelView::WearCustomSkin(const ai::CustomSkinInfo& skin, std::string& error)
{
    ai::SkinMasks masks;
    ai::SkinColorer::CollectModelSkinMasks(*m_model, masks);
    int row = -1;
    // Empty masks end the test before any painting. On success row holds the skin row, and the
    // node is switched to it below.
    if (masks.empty() || !ai::SkinColorer::ApplyCustomSkin(*m_model, skin, masks, row)) {
        error = masks.empty() ? "the model has no mask materials" : "the custom skin can't be painted on the model";
        return false;
    }
    m_node->SetParam(model_node::kSkin, &row);
    return true;
}

void ModelView::Advance()
{
    if (m_node)
        m_server->AnimateNode(m_node->GetServerItem(), {m_node, kFrameMilliseconds}, 1);
}

void ModelView::Draw(tkx::IDevice& device)
{
    if (!m_node)
        return;
    D3DVIEWPORT9 viewport{};
    device.GetViewport(&viewport);
    const float aspect = viewport.Height > 0 ? float(viewport.Width) / float(viewport.Height) : 1.0f;
    device.Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBackground);
    // The box's sphere fits the vertical half angle with some room (pictures are wider than high).
    const float distance = 1.3f * m_radius / std::sin(kHalfFieldOfView);
    // The direction has a length of almost exactly 1, so distance is the true distance of the eye;
    // a changed direction should keep that length.
    const CVector eye = m_centre + CVector(-0.5f, 0.45f, -0.74f) * distance;
    const CMatrix view = CMatrix::LookAt(eye, m_centre, CVector(0.0f, 1.0f, 0.0f));
    const float scale = 1.0f / std::tan(kHalfFieldOfView);
    // For a radius of 1.5 the distance is 3.9 and the planes lie at 0.195 and 15.6, well around
    // the model's sphere from 2.4 to 5.4.
    const CMatrix projection = CMatrix::Perspective(scale / aspect, scale, 0.05f * distance, 4.0f * distance);
    device.SetCameraMatrix(&view);
    device.SetViewMatrix(&view);
    device.SetProjectionMatrix(&projection);
    SgNode* nodes[] = {m_node};
    m_server->Render(nodes, 1, ModelRenderParams{});
}

}  // namespace worldview
