// A PhysicUnit is a person on foot: it walks the level's external paths named by its property
// "PathsNames" (88), stands a random time at the start of a path, turns in place before every
// leg and walks each leg at constant speed on the ground, telling its subscribers and parent
// GE_TARGET_REACHED at a path's end and then taking another of its paths at random. Far from the
// player's vehicle it freezes (the vehicles' DistToTurnOnPhysics / DistToTurnOffPhysics pair) and
// resumes where it stopped. It is kinematic (WalkingFigure.h): its body is off and it sets its
// own position and facing.
//
// The contact handlers (MonsterContacts.h) kill it through IPhysicUnit: SetHit keeps the blow,
// SetDead turns it into a rag doll (prototype "RagDoll") that takes over its node, gets the blow
// and the dead timer LifeTimeAfterDestroy; the unit removes itself. A kill whose last damage
// source is the local player's vehicle is credited: the perk counter "MenKilled", the money
// MoneyForKilling and the level statistic "PeoplesKilled" + LEVELNAME.
//
// As data (PhysicUnitData.cpp): the property PathsNames, the runtime keys State, CurWayPointNum,
// CurPathName, WalkState, StandTtl, WalkTtl, MustWalk, MustChangePath and PrevWayPoint, and the
// script methods AddWalkPathByName, SetWalkPathByName and SetDeadState. Objects come only from
// prototypes (PhysicUnitPrototypeInfo.h).
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"
#include "Core/stringtkx.h"
#include "GameLogic/Colliders/ContactTargets.h"
#include "GameLogic/Objects/Base/SimplePhysicObj.h"
#include "GameLogic/components/RatedValue.h"

namespace ai {

class PhysicUnitPrototypeInfo;

class PhysicUnit : public SimplePhysicObj, public IPhysicUnit {
public:
    enum WalkState : int32_t { WS_STAND = 0, WS_TURN = 1, WS_WALK = 2 };
    static constexpr int kPathsNamesProperty = 88;

    explicit PhysicUnit(const PhysicUnitPrototypeInfo* prototype);

    // The walk step (below) after SimplePhysicObj's update.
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
    // The base drawing, then the turn (red to the waypoint, green along the facing) or the walk
    // (blue to the waypoint), while the node was drawn in this frame.
    void DrawDebugGeoms(IDebugPrimitives& draw) const override;
    // Horizontal and normalised.
    void SetDirection(const CVector& direction) override;
    // On the ground under (x, z).
    void _SetPosition(const CVector& position) override;

    // IPhysicUnit.
    void SetHit(const CVector& position, float strength) override;
    void Touch() override { Stand(); }
    // A death asked for during a collision pass waits for the pass's end (ApplyPendingChanges):
    // the rag doll takes a space of its own, which a pass cannot give.
    void SetDead(bool dead) override;
    void SetAnimationParam(int id, int value) override;
    void ApplyPendingChanges() override;

    // Adds the external path of that name; a duplicate or an empty path is logged and refused.
    bool AddWalkPath(const CStr& name);
    // Makes the path current (adding it first when needed) from its waypoint 0.
    bool SetWalkPath(const CStr& name);
    // The path list of the property: the names split at "(), ;\t", one of them current.
    bool SetPathsNames(const CStr& text);
    // The stored paths' names in map order, joined by blanks.
    CStr GetPathsNames() const;
    void SetWalkState(int state, bool randomStandAction);
    void Stand() { SetWalkState(WS_STAND, true); }

    int GetUnitState() const { return m_unitState; }
    int GetWalkState() const { return m_walkState; }
    const CStr& GetCurPathName() const { return m_curPathName; }
    const tkx::Vector<CVector>* GetCurPath() const { return m_curPath; }
    uint32_t GetCurWayPointNum() const { return m_curWayPointNum; }
    const CVector& GetPrevWayPoint() const { return m_prevWayPoint; }
    size_t GetPathCount() const { return m_paths.size(); }
    bool MustWalk() const { return m_mustWalk; }
    bool MustChangePath() const { return m_mustChangePath; }
    float GetStandTime() const { return m_standTimer.GetValue(); }
    float GetWalkProgress() const { return m_walkProgress.GetValue(); }

    // The property name PathsNames (88).
    static void RegisterProperties();

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    using Paths = tkx::Map<CStr, tkx::Vector<CVector>>;

    // Steps of Update.
    bool UpdateMustWalk();
    void UpdateStand(float dt);
    void UpdateTurn(float dt);
    void UpdateWalk(float dt);
    void ChangePathAtRandom();
    void StartLeg();
    void SetLegRate(float length);
    const CVector& CurrentWayPoint() const;
    bool HasCurrentWayPoint() const;

    // Steps of SetDead.
    void CreditKill() const;
    void BecomeRagDoll();

    int32_t m_unitState = 0;
    bool m_deathPending = false;
    CVector m_blowPosition{0.0f, 0.0f, 0.0f};
    float m_blowForce = 0.0f;
    bool m_hasBlow = false;
    float m_walkSpeed = 1.0f;
    float m_turnSpeed = 1.0f;
    float m_maxStandTime = 1.0f;
    Paths m_paths;
    tkx::Vector<CVector>* m_curPath = nullptr;
    CStr m_curPathName;
    uint32_t m_curWayPointNum = 0;
    CVector m_prevWayPoint{0.0f, 0.0f, 0.0f};
    int32_t m_walkState = WS_STAND;
    RatedValue m_standTimer;
    RatedValue m_walkProgress;
    bool m_mustChangePath = false;
    bool m_mustWalk = true;
};

}  // namespace ai
