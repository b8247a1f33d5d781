// A PhysicBody is one rigid piece of a game object: a model shown as a scene node, the collision
// shapes built from the model, a mass record and the physical object that owns it. A simple
// object owns one body; a complex object one per part. The owner has the rigid body: every shape
// of a body sits in a GeomCollider that stands on the owner's rigid body, so a vehicle is one
// rigid body of many parts.
//
// The model origin. Description i gives shape i's pose relative to the model origin. The
// colliders share the owner's pose P (position p, rotation q), read from the first collider;
// shape i's local pose in its collider is O x D_i, where O (relPos, relRot) is the model
// origin's pose in the collider's frame, derived from shape 0:
//     relRot = (local rotation of shape 0) x conjugate(rotation of description 0)
//     relPos = (local position of shape 0) - relRot (position of description 0)
// The model origin stands at p + q relPos turned by q x relRot, its forward direction that
// rotation applied to +Z. Writing O re-places every shape; this is how a part is placed on its
// vehicle. A body without geoms has relPos 0 and relRot the identity.
//
// The node side (PhysicBodyNode.cpp): the node is created from the model name through the
// application's server items and follows the model origin; it carries the actions, skin,
// configuration, light states and transparency fade the body keeps, and its belong and logo.
// Without a node every node operation does nothing and the getters answer -1, 0 or null. The
// node's body word (parameter 4356) is the object id the body stands for (its own, else its
// owner's); the parent of a hidden node is kept by the body.
//
// As data (PhysicBodyData.cpp): the runtime attributes of saved games and the physics dump.
#pragma once
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/PhysicBodies/GeomDescription.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/Geom.h"

#include <ode/common.h>
#include <ode/mass.h>

class SgAnimatedModelNode;

namespace tkx {
class AnimatedModel;
}

namespace ai {

class GeomCollider;
class PhysicBodyPrototypeInfo;
class PhysicObj;

class PhysicBody : public Obj {
public:
    // The node parameter of the object id a node stands for; 0 for none.
    static constexpr int kBodyWordParam = 4356;

    // A body of the prototype's model and descriptions, with one empty collider in the main
    // space; its shapes come from RebuildGeoms or from the kind.
    explicit PhysicBody(const PhysicBodyPrototypeInfo* prototype);
    // Model "BOX" (no item), one default description, one empty collider in no space.
    PhysicBody();
    ~PhysicBody() override;

    tkx::Class* GetBaseClass() const override;
    // Logs whether the body is shown, then Obj's; the node goes (PostBuild on the new map makes it
    // again).
    void PassToAnotherMap() override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SetBelong(int belong) override;
    void SetLogo(int logo) override;
    // Show: the colliders enabled, the node back under its kept parent and into the scene grid.
    void AddToUpdateList() override;
    // Hide: the colliders disabled and static in contacts, the node out of the grid and off its
    // parent (the first parent kept).
    void RemoveFromUpdateList() override;
    // The node at the model origin's world pose.
    void UpdateNodeTransform() override;
    // The node relinked in the scene grid once after it moved.
    void RelinkNode() override;
    // The enabled colliders, unless the node was not drawn in this frame.
    void DrawDebugGeoms(IDebugPrimitives& draw) const override;
    void CollectNodes(tkx::Vector<SgNode*>& nodes) const override;
    // The node; its animation time restored; hidden unless the object updates; the saved skin.
    void PostBuild() override;

    // Every collider leaves its space and joins the given one.
    virtual void SetSpace(dSpaceID space);
    virtual void DisableGeoms();
    virtual void EnableGeoms();
    // The mass record's total.
    virtual float GetMass() const;
    // The colliders' cell links under the owner's id (-1 without owner).
    virtual void LinkToCells();
    virtual void UnlinkFromCells();
    virtual void UpdateCells();
    // Not supported: asserts "0" and gives the empty rectangle.
    virtual CellRect GetCellRect() const;
    // Unless noClamp, the skin is kept within [0, max(skin count - 2, 0)]: the model's last skin
    // is reached by SetLastSkin only.
    virtual void SetSkin(int skin, bool noClamp);
    virtual void SetLastSkin();
    // Both actions; unless forced, the node is left alone when it plays the action already.
    virtual void SetNodeAction(int action, bool force);
    // In the model shared by every node of its item, the action that follows the action (next
    // -1: none); only 0 <= action < 32 and -1 <= next < 32.
    virtual void SetNextForAnimation(int action, int nextAction);
    // Values outside 0..31 are only stored; unless forced, nothing when the node plays it.
    virtual void SetAnimAction(int action, bool force);
    virtual void SetEffectAction(int action);
    virtual void SetCfg(int cfg);
    // Attaches the colliders to the owner's rigid body when the owner changes.
    virtual void SetOwner(PhysicObj* owner);
    // "Name", "Id", the first collider's "Position" and "Rotation", "ModelName", "Owner" and a
    // "Geom" child per collider.
    virtual void WritePhysicInfo(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) const;
    // The model of the node's item; null without node or model.
    virtual tkx::AnimatedModel* GetModelData() const;
    // Appends every collider's shape.
    virtual void CollectShapes(tkx::Vector<Geom*>& shapes) const;
    virtual int GetNumGeoms() const;
    // The collider at the index; an index outside the colliders asserts and gives null.
    virtual Geom* GetGeom(int index) const;
    // Descriptions from the node's item (else the model name) and the geoms built anew.
    virtual void RebuildGeoms();

    // Takes the collider (a shape already in it or none) as the body's next geom.
    void AddCollider(GeomCollider* collider);
    GeomCollider* GetCollider(int index) const { return m_geoms[size_t(index)]; }

    PhysicObj* GetOwner() const { return m_owner; }
    ObjId GetOwnerId() const;
    // The first collider's pose; zero and the identity without colliders.
    CVector GetGeomPosition() const;
    Quaternion GetGeomRotation() const;
    CVector GetGeomDirection() const;
    CVector GetRelativePosition() const;
    Quaternion GetRelativeRotation() const;
    CVector GetRelativeDirection() const;
    // The model origin's world pose and forward direction.
    CVector GetPosition() const;
    Quaternion GetRotation() const;
    CVector GetDirection() const;
    // Re-place every shape for a new relPos or relRot, or both at once; nothing without geoms.
    void SetRelativePosition(const CVector& position);
    void SetRelativeRotation(const Quaternion& rotation);
    void SetRelativePose(const CVector& position, const Quaternion& rotation);
    // The model origin to a world pose without moving the rigid body.
    void SetPosition(const CVector& position);
    void SetRotation(const Quaternion& rotation);
    // Forward along the direction, without roll.
    void SetDirection(const CVector& direction);
    // The name and the animated-models server's item of it.
    void SetModelName(const CStr& name);
    // The name, the node and the geoms.
    void SetModel(const CStr& name);
    // Every collider gets the body as user data and the owner's rigid body; those of an inactive
    // owner whose body does not auto-disable are made static in contacts.
    void AttachGeomsToOwner();
    void SetGeomsContactsStatic();
    void DestroyGeoms();
    // The geoms built from the descriptions, which the body keeps.
    void RebuildGeomsFrom(const GeomDescriptions& descriptions);
    // The shapes re-sized and re-placed from the descriptions (meshes scaled when the factor
    // differs from 1 by more than 0.001); the relative position stays, the rotation becomes the
    // identity.
    void ScaleGeoms(const GeomDescriptions& descriptions, float scale);

    // The node side (PhysicBodyNode.cpp).
    // The node made again from the model name, unless no node is wanted.
    void ReloadNode();
    // Releases the node and takes the given one with its item's name; null leaves the body
    // without node and model name. Another kind of node is asserted and changes nothing: false.
    bool SetNode(SgNode* node);
    // The body forgets its node without removing it: another object has taken it over.
    void GiveUpNode();
    // The node's pose (main thread); the node's relink is queued with the container.
    void SetNodeTransform(const CVector& position, const Quaternion& rotation);
    // Stopping takes the node out of the animated set, resuming restarts its clock.
    void SetAnimationStopped(bool stopped);
    int GetSkin() const;
    int GetSkinCount() const;
    // The action the node's animation plays, -1 when none.
    int GetNodeAction() const;
    // The same, and -1 also once an action without a next one has stopped on its last frame.
    int GetCurrentAction() const;
    int GetNodeAnimFrame() const;
    // Whether the model's mesh group of that index has other than one variant.
    bool HasMeshVariants(int groupIndex) const;
    // The light states go to the node as its action list; zeros while the owner is outside the
    // physics world.
    void SetLightState(const tkx::Vector<int32_t>& states);
    // Visible for the delay, then fading out over the duration (UpdateFading, every frame).
    void StartFading(float delay, float duration);
    void UpdateFading(float dt);
    // Transparency mode 3 with the alpha (clamped to 0..1) on the node and every node below it.
    void SetNodeAlpha(float alpha);

    SgAnimatedModelNode* GetNode() const { return m_node; }
    const CStr& GetModelName() const { return m_modelName; }
    int GetModelId() const { return m_modelId; }
    int GetCfg() const { return m_cfg; }
    const GeomDescriptions& GetDescriptions() const { return m_descriptions; }
    bool IsCollisionTrimeshAllowed() const { return m_collisionTrimeshAllowed; }
    void SetCollisionTrimeshAllowed(bool allowed) { m_collisionTrimeshAllowed = allowed; }
    bool IsNodeWanted() const { return m_nodeWanted; }
    void SetNodeWanted(bool wanted) { m_nodeWanted = wanted; }
    int GetAnimAction() const { return m_animAction; }
    int GetEffectAction() const { return m_effectAction; }
    bool IsAnimationStopped() const { return m_animationIsStopped; }
    int GetCurAnimTime() const { return m_curAnimTime; }
    int GetSkinNumber() const { return m_skinNumber; }
    const dMass& GetMassRecord() const { return m_mass; }

    // A collider in no space, without callback, holding the description's shape at its pose;
    // null for a kind that has no shape.
    static GeomCollider* CreateDetachedCollider(const GeomDescription& description);

    // The owner of a body for the contact dispatch (SetPartOwnerGetter) and the debug counter
    // "node relinks in server".
    static void RegisterProperties();

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

protected:
    // Shape i of the descriptions into collider i (a new one each); in the main space with
    // OnGeomMoved when inMainSpace, else in no space without callback. An invalid kind logs,
    // asserts and leaves its collider empty.
    void CreateGeomsFromDescriptions(const GeomDescriptions& descriptions, bool inMainSpace);
    // The node gone: body word cleared, out of the scene.
    void ReleaseNode();
    // The node went, with the nodes below it; nothing here.
    virtual void OnNodeReleased() {}
    // The object id the node stands for: the body's own, else the owner's.
    ObjId NodeObjectId() const;

    dMass m_mass;
    tkx::Vector<GeomCollider*> m_geoms;

private:
    // O from shape 0 and description 0.
    void GetModelOrigin(CVector& position, Quaternion& rotation) const;
    // The model origin's world pose.
    void GetWorldPose(CVector& position, Quaternion& rotation) const;
    // Shape i at O x D_i, then the node follows.
    void PlaceShapes(const CVector& position, const Quaternion& rotation);
    void SetBodyWord();
    void ShowNode();
    void HideNode();

    SgAnimatedModelNode* m_node = nullptr;
    // The parent of the hidden node (an SgNode parameter holds only 32 bits).
    SgNode* m_hiddenParent = nullptr;
    CStr m_modelName;
    int32_t m_modelId = -1;
    int32_t m_cfg = 0;
    GeomDescriptions m_descriptions;
    bool m_collisionTrimeshAllowed = false;
    bool m_nodeWanted = true;
    int32_t m_animAction = 0;
    int32_t m_effectAction = 0;
    bool m_animationIsStopped = false;
    bool m_fading = false;
    float m_fadeTimeLeft = 0.0f;
    float m_fadeDuration = 0.0f;
    PhysicObj* m_owner = nullptr;
    bool m_nodeRelinkPending = true;
    int32_t m_curAnimTime = 0;
    int32_t m_skinNumber = 0;
};

}  // namespace ai
