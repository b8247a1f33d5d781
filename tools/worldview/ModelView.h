// The single-model view of worldview: one node of an animated model of the loaded level's models
// server, placed in the level's scene graph and playing an action, drawn on its own by the
// models server's lit pass over a plain background. The level gives the light: the sun and the
// model colours of its current weather. The camera frames the model's box from the front, a
// little to its left and above it. The model may wear a custom skin.
#pragma once
#include "Core/math/CMatrix.h"
#include "GameLogic/CustomSkinInfo.h"

#include <string>

class SceneGraph;
class SgNode;
class AnimatedModelsServer;

namespace tkx {
class AnimatedModel;
class IDevice;
}

namespace worldview {

class ModelView {
public:
    // Makes the node of the server's item loaded from modelPath (compared without case and
    // slash kind) under the graph's root, playing the named action; false with a message in
    // error when the server has no such item or the action is unknown.
    bool Create(AnimatedModelsServer& server, SceneGraph& graph, const std::string& modelPath,
                const std::string& action, std::string& error);
    // The model's mask materials painted with the skin and its row shown; false with a message in
    // error when the model has no mask materials or the skin can't be painted.
    bool WearCustomSkin(const ai::CustomSkinInfo& skin, std::string& error);
    // Advances the pose by one frame step.
    void Advance();
    // Clears the target to the background and draws the node with the view's camera, whose
    // picture has the viewport's shape.
    void Draw(tkx::IDevice& device);

private:
    AnimatedModelsServer* m_server = nullptr;
    SgNode* m_node = nullptr;  // owned by the scene graph
    tkx::AnimatedModel* m_model = nullptr;  // the server's
    CVector m_centre{0.0f, 0.0f, 0.0f};
    float m_radius = 1.0f;
};

}  // namespace worldview
