// The shadow pass of the scene's drawing: it draws the shadow casters into the shadow maps or
// the projected shadow textures and onto the receivers. The shadow renderer installs itself on
// the scene graph (SceneGraph::SetShadowPass); without one, pass 2 draws nothing.
#pragma once

class ISceneShadowPass {
public:
    virtual void RenderShadowMaps() = 0;

protected:
    virtual ~ISceneShadowPass() = default;
};
