// PhysicObj is the base of every game object that lives in the physics world. It owns one rigid
// body of the live world (DynamicScene.h), optionally a collision space of its own for its
// geoms, a link sphere on the body whose bounds decide the collision cells its id is linked
// into, an optional look sphere and an intersection shape through which the intersection
// queries find it.
//
// The object's position (origin) is the body's centre of mass minus the rotated mass offset;
// rotations are quaternions (x, y, z, w); the object's forward axis is its local +Z. State bit
// 0 says the body is awake, bit 1 that its collision is on, bit 2 that its transform geoms were
// masked. A sleeping object with collision on keeps its own space out of the collision pass
// except while some cell under it is active (an awake, physics-driven object is in it): the
// cell grid tells it through OnCellActivated and OnCellDeactivated.
//
// Changes asked for during a pass over the objects are queued (QueuePosition and the others)
// and applied by the container's ApplyPendingChanges. The class is abstract: objects come from
// the prototypes of its concrete subclasses.
//
// As data (PhysicObjData.cpp): the properties Pos, Rot and Skin, saved when not at their
// defaults; in saved games the body's velocities, auto-disable settings, gravity and frozen flag
// and the cinematic mover in the runtime element; the physics dump record; and the script
// methods every physical class inherits.
#pragma once
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"
#include "Core/ref_ptr.h"
#include "Engine/landscape/CollisionCells.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/Geom.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/IntersectionSphere.h"

#include <ode/common.h>
#include <ode/mass.h>

namespace ai {

class IAIFunctionRegistry;
class IntersectionShape;
class PhysicObjPrototypeInfo;
class PropertyRegistry;
class SphereGeom;

enum PhysicObjState : uint32_t {
    PS_BODY_AWAKE = 1,
    PS_COLLISION_ON = 2,
    PS_TRANSFORMS_MASKED = 4,
};

enum PhysicObjPending : uint32_t {
    PC_ROTATION = 0x1,
    PC_POSITION = 0x2,
    PC_ACTIVATE = 0x4,
    PC_SLEEP = 0x8,
    PC_DEACTIVATE = 0x10,
    PC_ACTIVATE_IF_AWAKE = 0x20,
};

class PhysicObj : public Obj, public ICellObject {
public:
    // Creates the body in the live world, the look sphere (look radius above 0.01) and the link
    // sphere; without a live world the object has no body and a log line says so.
    explicit PhysicObj(const PhysicObjPrototypeInfo* prototype);
    ~PhysicObj() override;
    // Asserts "Object cannot be cloned" and gives null.
    Object* Clone() const override;

    void PassToAnotherMap() override;
    void Remove() override;
    void Update(float dt, int updateKind) override;
    void ApplyPendingChanges() override;
    CStr Describe() const override;
    void AddToUpdateList() override;
    void RemoveFromUpdateList() override;
    // The intersection shape (intersection radius above 0.01).
    void Build() override;
    // Links the object into the collision cells and shows the highlight again.
    void PostBuild() override;

    // The properties Pos (5), Rot (6) and Skin (46), then Obj's (PhysicObjData.cpp).
    int GetPropertyType(int id) const override;
    void GetPropertyNames(tkx::Set<CStr>& names) const override;
    void GetPropertyIds(tkx::Set<int>& ids) const override;
    int GetPropertyId(const char* name) const override;
    CStr GetPropertyName(int id) const override;
    // A position or rotation that is not finite (or a zero rotation) is refused with an error line.
    bool SetPropertyById(int id, const tkx::AIParam& value) override;
    bool GetPropertyByIndex(int id, tkx::AIParam& value) const override;
    bool GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    virtual float GetMass() const;
    // A mass below 0.1 or not finite is refused with an error line.
    virtual void SetMass(float mass);
    virtual void SetPosition(const CVector& position);
    virtual void SetRotation(const Quaternion& rotation);
    virtual CVector GetDirection() const;
    // Local +Z onto the direction, without roll; the direction is normalised, zero is ignored.
    virtual void SetDirection(const CVector& direction);
    // The rotation whose rows are (up x direction, up, direction).
    virtual void SetOrientation(const CVector& direction, const CVector& up);
    virtual void GetPositionOut(CVector& out) const;
    virtual void QueueActivate();
    virtual void QueueActivateIfAwake();
    virtual void QueueDeactivate();
    virtual void QueueSleep();
    virtual void QueueRotation(const Quaternion& rotation);
    virtual void QueuePosition(const CVector& position);
    // Places the body so that the origin is at the position.
    virtual void _SetPosition(const CVector& position);
    // Turns about the origin.
    virtual void _SetRotation(const Quaternion& rotation);
    virtual CVector GetLinearVelocity() const;
    virtual void SetLinearVelocity(const CVector& velocity);
    virtual void Deactivate();
    virtual void Activate();
    // The own space out of (back into) the collision pass; permanently also clears (sets)
    // state bit 1.
    virtual void SuspendCollision(bool permanently);
    virtual void ResumeCollision(bool permanently);
    virtual void SetCinematic(bool cinematic);
    virtual void LinkToCollisionCells();
    virtual void UnlinkFromCollisionCells();
    virtual void UpdateCollisionCellLinks();
    virtual void FlagCollisionCellsDirty();
    virtual void GetCellBounds(CellRect& rect) const;
    // Only with an owned space: that space is destroyed and the given one used, not owned.
    virtual void SetSpace(dSpaceID space);
    // On: the body and its jointed bodies back into the world, at rest. Off: out of it.
    virtual void SetUpdatingByODE(bool byPhysics);
    virtual int GetSkin() const { return 0; }
    virtual void SetSkin(int) {}
    virtual void SelectLastSkin() {}
    virtual bool IsVisible() const { return false; }
    // Hides (shows) the body to contact joints for every geom on the body.
    virtual void DisableGeoms();
    virtual void EnableGeoms();
    virtual void SetGeomsPosition(const CVector& position);
    virtual void SetGeomsRotation(const Quaternion& rotation);
    virtual void UpdateNotByODE(float) {}
    virtual void ShowContour(uint32_t, float) {}
    virtual void HideContour() {}
    // The physics dump record onto the element: the object, its space and its body.
    virtual void WritePhysicInfo(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) const;

    // Placement.
    void GetPosition(CVector& out) const;
    CVector GetPosition() const;
    void GetRotation(Quaternion& out) const;
    Quaternion GetRotation() const;
    void GetMassCenter(CVector& out) const;
    void SetMassCenter(const CVector& center);
    void LocalToWorld(CVector& out, float x, float y, float z) const;
    // Keeps the origin; the inner geoms of the body's transforms shift by (old - new offset).
    void SetMassOffset(const CVector& offset);
    const CVector& GetMassOffset() const { return m_massOffset; }
    ObjId GetCinematicMoverId() const { return m_cinematicMoverId; }
    void SetCinematicMoverId(ObjId id) { m_cinematicMoverId = id; }

    // The body, one library call each.
    CVector GetAngularVelocity() const;
    void SetAngularVelocity(const CVector& velocity);
    CVector GetPointVelocity(const CVector& worldPoint) const;
    CVector GetRelPointVelocity(const CVector& localPoint) const;
    void SetForce(const CVector& force);
    void AddForce(const CVector& force);
    void AddForceAtPos(const CVector& force, const CVector& worldPoint);
    void AddForceAtRelPos(const CVector& force, const CVector& localPoint);
    void SetTorque(const CVector& torque);
    void AddTorque(const CVector& torque);
    void AddRelTorque(const CVector& torque);
    bool IsGravityEnabled() const;
    void SetGravity(bool enabled);
    bool IsEnabled() const;
    bool IsCinematic() const;
    // Impulses act over one physics step (PhysicStepTime).
    void AddImpulse(const CVector& impulse);
    void AddImpulseAtPos(const CVector& impulse, const CVector& worldPoint);
    void AddImpulseAtRelPos(const CVector& impulse, const CVector& localPoint);
    void SetAutoDisable(bool enable, float linearThreshold, float angularThreshold, int steps);

    // Spaces and cells.
    // An own space in the main space (the second space while a pass holds the main one) when
    // the object has none and owns its space, or when forced.
    void CreateSpace(bool force);
    void ReplaceSpace();
    void RelinkToSpace(dSpaceID space);
    // Counts the active cells under a sleeping object with collision on and switches its own
    // space by them; flags those cells dirty. Main thread only.
    void RelinkToCollisionCells();
    // The body counted awake (state bit 0) whatever the physics says, relinked to the cells: an
    // object that moves by its own code while its body is disabled.
    void MarkBodyAwake();
    void OnCellActivated() override;
    void OnCellDeactivated() override;
    bool IsAwakeInPhysics() const override;
    bool IsSleepingWithCollision() const override;
    void SetLinkRadius(float radius);
    // After the body moved: the moved notifications of its geoms (Geom.h), then the cells.
    void FollowBody();
    // The mass on the body; one below 0.001 (or not a number) or without inertia, which the
    // library refuses, is logged and replaced by a sphere of total 1 and radius 1.
    void SetBodyMass(dMass mass);
    // Deactivate without hiding the body from contacts.
    void DeactivateBody();

    // Debug drawing (PhysicObjDebug.cpp), while the live world draws its overlay: the
    // intersection shape's geoms when the shape is enabled; the mass box at the centre of mass,
    // turned with the body, when the mass exceeds 0.001.
    void DrawDebugIntersectionShape(IDebugPrimitives& draw) const;
    void DrawDebugMass(IDebugPrimitives& draw) const;

    // Shapes.
    void EnableIntersectionShape(bool enable);
    void DropIntersectionShape();
    void MaskTransformGeoms();
    void UnmaskTransformGeoms();

    // Hit effects: at most one per 0.1 s while the object updates.
    void ResetHitEffectTimer() { m_timeSinceHitEffect = 0.0f; }
    bool CanPlayHitEffect() const;

    // Highlight (the target contour).
    void SetHighlight(uint32_t color, float width);
    void ResetHighlight();
    bool IsHighlighted() const { return m_highlighted; }
    uint32_t GetHighlightColor() const { return m_highlightColor; }
    float GetHighlightWidth() const { return m_highlightWidth; }

    dBodyID GetBody() const;
    dSpaceID GetOwnSpace() const { return m_ownSpace; }
    bool OwnsSpace() const { return m_ownsSpace; }
    // The object's own collision space is switched off in its parent space.
    bool IsOwnSpaceSwitchedOff() const;
    uint32_t GetState() const { return m_state; }
    uint32_t GetPendingChanges() const { return m_pendingChanges; }
    bool IsUpdatedByPhysics() const { return m_updatedByPhysics != 0; }
    int GetActiveCellCount() const { return m_activeCells; }
    IntersectionShape* GetIntersectionShape() const { return m_intersectionShape.get(); }
    // The radius of the intersection sphere; 0 without one.
    float GetIntersectionRadius() const;
    IntersectionSphere* GetLookSphere() const { return m_lookSphere; }
    SphereGeom* GetLinkSphere() const { return m_linkSphere; }

    // Puts the class into the filter of look spheres, registers AIGetCurPos (when there is a
    // registry), the property names and the cell relinks counter.
    static void RegisterProperties(IAIFunctionRegistry* registry);
    static PropertyRegistry& GetPhysicObjPropertyRegistry();
    static ClassFilter& GetLookSphereClasses();
    // The container's objects as the collision cells see them (installed by the live world).
    static ICellObjects& GetCellObjects();

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    struct BodyHolder;

    const PhysicObjPrototypeInfo* GetPhysicPrototype() const;
    void CreateBody();
    static void OnBodyEnabled(dBodyID body);
    static void OnBodyMoved(dBodyID body);

    uint32_t m_pendingChanges = 0;
    Quaternion m_pendingRotation {0, 0, 0, 1};
    CVector m_pendingPosition {0, 0, 0};
    CVector m_massOffset {0, 0, 0};
    dSpaceID m_ownSpace = nullptr;
    bool m_ownsSpace = true;
    BodyHolder* m_bodyHolder = nullptr;
    ref_ptr<IntersectionShape> m_intersectionShape;
    IntersectionSphere* m_lookSphere = nullptr;
    SphereGeom* m_linkSphere = nullptr;
    uint32_t m_state = PS_BODY_AWAKE | PS_COLLISION_ON;
    int32_t m_updatedByPhysics = 1;
    int32_t m_activeCells = 0;
    bool m_bodyEnabled = true;
    float m_timeSinceHitEffect = 1000.0f;
    ObjId m_cinematicMoverId = INVALID_ID;
    bool m_highlighted = false;
    uint32_t m_highlightColor = 0;
    float m_highlightWidth = 0.0f;
};

}  // namespace ai
