// SgAnimatedModelNode shows one item of the animated models server: an animated, skinned model
// with its current action and action list, skin, mesh configuration and flags (frozen, casts
// shadow, passable, impostor allowed). SgGameUnitNode is the same node under a class of its own
// for the models of game objects. Prefab and world files make both by class name.
//
// The node is attached to the application's animated models server from construction to
// destruction; the server gives it its playback instance and the list of its link-point effects
// (user words 1 and 2, pointer-sized here) and applies what the node forwards: actions and
// action lists go to the server's item parameters with the node's address
// (AnimatedModelParams.h), which also name the node parameters answered here.
//
// Once a frame the scene graph ticks the node (main thread): a node drawn in the previous frame
// advances its model through the server, every 1, 2, 4 or 10 frames by its projected size, with
// the time since its last step. A blocking node (passable off) holds a collision shape that
// the live world makes for it (INodeShapeMaker.h). Render sets the sun up in the node's space
// and has the server draw the item with the render matrix and the node's opacity.
#pragma once
#include "Core/KernelAllocator.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/skelModel/ModelConfiguration.h"

#include <cstdint>

class DataServer;
class ICellShape;
class NodeEffectList;

namespace tkx {
class AnimatedModel;
class AnimatedModelInstance;
}

class SgAnimatedModelNode : public SgNode {
public:
    // Projected sizes above which the model steps every frame, every 2 and every 4 frames;
    // smaller ones step every 10.
    static constexpr float kEveryFrameSize = 16.0f;
    static constexpr float kEverySecondFrameSize = 8.0f;
    static constexpr float kEveryFourthFrameSize = 4.0f;

    // Without an item, attached to the application's animated models server.
    SgAnimatedModelNode();
    // Copies the node, its item, actions, link-point filter, skin, configuration, frozen, cast
    // shadow and passable; the copy starts with fresh step stamps, no shape and impostors
    // allowed, and attaches like a new node.
    SgAnimatedModelNode(const SgAnimatedModelNode& other);
    // Gives the shape back (it forgets its owner), leaves the server and the scene graph.
    ~SgAnimatedModelNode() override;

    Object* Clone() const override;
    // The node's attributes, then "skin", "cfg" and "CastShadow" (SgAnimatedModelNodeXml.cpp).
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The item by "id", then the action "ndmAction" and "passable" (by default the model's
    // m_NoPhysicsData).
    bool PostReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // "passable" only where it differs from the model's default, "skin" and "cfg" when not 0,
    // "CastShadow" only when off.
    bool WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The user words 1 and 2 (pointers), the base ids, then 4360 and the ids of
    // AnimatedModelParams.h; false for an id the node does not know and for an animation rate
    // that changed nothing.
    bool SetParam(int id, const void* value) override;
    bool GetParam(int id, void* value) override;
    bool GetParamIds(tkx::Set<int>& ids) override;
    tkx::Class* GetClass() const override { return &s_class; }
    // The application's animated models server.
    INodeServer* GetServer() override;
    // The base update; impostors are disallowed for good once the world rotation tilts.
    bool Update(bool recurse, bool force) override;
    // The animation step (main thread): false without an item or when the node was not drawn
    // in the previous frame, true otherwise.
    bool Tick(int step, int now, bool onMainThread) override;
    // Unless flags has bit 4: the sun in node space as light 0 and counter-clockwise culling;
    // then the server draws the item. False without an item.
    bool Render(int flags, const CMatrix* matrix, int reserved1, int reserved2) override;
    // The server's box of the item for this node; zeros without an item.
    void ComputeLocalBounds(CVector& min, CVector& max) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Frames between two animation steps for a projected size.
    static int AnimationInterval(float projectedSize);

    int GetAction() const { return m_action; }
    const tkx::Vector<int32_t>& GetActions() const { return m_actions; }
    int GetSkin() const { return m_skin; }
    tkx::ModelConfiguration& GetConfiguration() { return m_configuration; }
    bool IsFrozen() const { return m_frozen; }
    bool CastsShadow() const { return m_castShadow; }
    bool IsPassable() const { return m_passable; }
    bool IsImpostorAllowed() const { return m_impostorAllowed; }
    ICellShape* GetIntersectionShape() const { return m_shape; }
    int GetLastAnimatedFrame() const { return m_lastAnimatedFrame; }
    int GetLastAnimatedTime() const { return m_lastAnimatedTime; }
    int GetAnimationInterval() const { return m_animationInterval; }
    tkx::AnimatedModelInstance* GetInstance() const { return m_instance; }

private:
    DataServer* ModelsServer() const;
    // The item's model as the server answers it; null without one.
    const tkx::AnimatedModel* ItemModel();
    void Attach();
    // The item set (4360): one the server does not have becomes -1, logged.
    void SetItem(int item);
    bool SetModelParam(int id, const void* value);
    bool SetFlagParam(int id, const void* value);
    // The item's model's skins bound the skin.
    void SetSkin(int32_t skin);
    void SetPassable(bool passable);
    void ReleaseShape();
    bool SetAnimationRate(float rate);
    // The playing animation at the time from its start; false without one.
    bool SetAnimationTime(int milliseconds);
    // The server's item parameter id with {this node, action}.
    void ForwardAction(int id, int32_t action);
    // The server's action list parameter with {this node, the list}.
    void ForwardActions();

    int32_t m_action = 0;
    tkx::Vector<int32_t> m_actions{0};
    const tkx::Set<int32_t>* m_linkPointFilter = nullptr;
    int32_t m_skin = 0;
    tkx::ModelConfiguration m_configuration;
    bool m_frozen = false;
    bool m_castShadow = true;
    int32_t m_lastAnimatedFrame = -100;
    int32_t m_lastAnimatedTime = -1000;
    int32_t m_animationInterval = -1;
    bool m_passable = false;
    ICellShape* m_shape = nullptr;
    bool m_impostorAllowed = true;
    tkx::AnimatedModelInstance* m_instance = nullptr;
    NodeEffectList* m_effects = nullptr;
};
