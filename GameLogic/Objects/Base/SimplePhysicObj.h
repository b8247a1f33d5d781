// SimplePhysicObj is the game object made of one PhysicBody: one rigid body, one model, one set of
// collision geoms. Wheels, shells, chests, bonuses, locations, dummy objects and many others
// derive from it. Its prototype's body type chooses the body kind (SimplePhysicObjPrototypeInfo.h);
// the object keeps its own copy of the geom descriptions, scaled by a uniform node scale, and a
// dead timer that removes it after a time. It hands every visual and geometric operation to its
// body and keeps the body's geoms in its own collision space.
//
// The dead timer: while it runs the object updates and, once the time is up, removes itself;
// with the visibility test it waits for an update after a frame in which its node was not drawn.
// For the first TimeToCollideWithNpc seconds it still collides with NPC vehicles (the contact
// callbacks read the two fields).
//
// As data (SimplePhysicObjData.cpp): the properties Mass (7) and NodeScale (8), the dead timer and
// the body in the runtime element of saved games, and the script methods SetNodeAction,
// SetNextForAnimation, SetScale and SetDeadTimer. The class is abstract: objects come from the
// prototypes of its concrete subclasses.
#pragma once
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/PhysicBodies/GeomDescription.h"

namespace ai {

class IAIFunctionRegistry;
class PropertyRegistry;
class SimplePhysicBody;
class SimplePhysicObjPrototypeInfo;

class SimplePhysicObj : public PhysicObj {
public:
    // The prototype's body on this object, its scale and mass; the node comes with PostBuild.
    explicit SimplePhysicObj(const SimplePhysicObjPrototypeInfo* prototype);
    ~SimplePhysicObj() override;

    void PassToAnotherMap() override;
    void Remove() override;
    // The dead timer after PhysicObj's update.
    void Update(float dt, int updateKind) override;
    void GetPropertyNames(tkx::Set<CStr>& names) const override;
    void GetPropertyIds(tkx::Set<int>& ids) const override;
    int GetPropertyId(const char* name) const override;
    CStr GetPropertyName(int id) const override;
    bool SetPropertyById(int id, const tkx::AIParam& value) override;
    bool GetPropertyByIndex(int id, tkx::AIParam& value) const override;
    bool GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SetBelong(int belong) override;
    void SetLogo(int logo) override;
    void AddToUpdateList() override;
    void RemoveFromUpdateList() override;
    void UpdateNodeTransform() override;
    void RelinkNode() override;
    // Nothing while the node was not drawn in this frame; the body's geoms unless the own space is
    // switched off.
    void DrawDebugGeoms(IDebugPrimitives& draw) const override;
    void CollectNodes(tkx::Vector<SgNode*>& nodes) const override;
    // PhysicObj's, the body's node, the mass and the stored scale on the node and the geoms.
    void PostBuild() override;
    // The body's mass from the total, then the rigid body's.
    void SetMass(float mass) override;
    // The body's model origin.
    void GetPositionOut(CVector& out) const override;
    // PhysicObj's, then the body's geoms too when the object's geoms are in a space not its own.
    void SuspendCollision(bool permanently) override;
    void ResumeCollision(bool permanently) override;
    // The body's geoms move into the space, then PhysicObj's.
    void SetSpace(dSpaceID space) override;
    int GetSkin() const override;
    void SetSkin(int skin) override;
    void SelectLastSkin() override;
    // Whether the node was drawn in the previous frame.
    bool IsVisible() const override;
    void ShowContour(uint32_t color, float width) override;
    void HideContour() override;

    // Starts the dead timer (not finite values are refused with an error line); the object updates
    // from now on.
    virtual void SetDeadTimer(float time, float timeToCollideWithNpc, bool testVisibility);
    virtual void SetNodeAction(int action, bool force);
    virtual void SetNextForAnimation(int action, int nextAction);
    virtual void StartFading(float delay, float duration);
    // The body's geoms into the own space, the body's mass on the rigid body (a unit sphere for a
    // mass below 0.001 or without inertia, logged), and the link radius from the model's bounds (15
    // without a model).
    virtual void UpdateBodyMass();

    // The descriptions' positions, sizes and radii, the geoms and the node scaled to the uniform
    // scale, the mass by the cube of the change when scaleMass; nothing without node or when the
    // scale stays. A scale that is not positive and finite is refused with an error line.
    void SetScale(float scale, bool scaleMass);
    // The descriptions become the object's and the body's geoms; the mass offset follows the first.
    void SetGeomDescriptions(const GeomDescriptions& descriptions);
    void SetScaledGeomDescriptions(const GeomDescriptions& descriptions, float scale);
    void TakeGeomDescriptionsFromBody();

    SimplePhysicBody* GetPhysicBody() const { return m_body; }
    const GeomDescriptions& GetDescriptions() const { return m_descriptions; }
    float GetNodeScale() const { return m_nodeScale; }
    bool IsDeadTimeActive() const { return m_deadTimeActive; }
    float GetDeadTimer() const { return m_deadTimer; }
    float GetTimeToCollideWithNpc() const { return m_timeToCollideWithNpc; }
    bool GetTestVisibility() const { return m_testVisibility; }

    // The property names Mass and NodeScale.
    static void RegisterProperties(IAIFunctionRegistry* registry);
    static PropertyRegistry& GetSimplePhysicObjPropertyRegistry();

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    const SimplePhysicObjPrototypeInfo* GetSimplePrototype() const;
    void FollowFirstDescription();

    SimplePhysicBody* m_body = nullptr;
    GeomDescriptions m_descriptions;
    float m_nodeScale = 1.0f;
    bool m_deadTimeActive = false;
    float m_deadTimer = 0.0f;
    float m_timeToCollideWithNpc = 0.0f;
    bool m_testVisibility = false;
};

}  // namespace ai
