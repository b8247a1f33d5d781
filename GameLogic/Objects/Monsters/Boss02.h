// Boss02 is a walking platform boss: a multi-part object with the platform in "PLATFORM" and its
// arm, a Boss02Arm, in "ARM", and one child, its container (a BossMetalArmLoad resting on the
// platform's "LP_LOAD01"). It runs a fixed script, its NumState:
//   -2      waits until the player's vehicle comes within 100 units;
//   -1      the arm sets the container down as a block (until the arm's GE_BOSS_ARM_ACTION_FINISHED);
//   0..n-2  walks at Speed to the state's position, then the arm attacks with the state's loads
//           until the player destroyed enough of them in its grip (GE_BOSS_CRITICAL_LOADS_EXPLODED);
//   n-1     walks back to where it was placed (the state every prototype appends);
//   n       the arm takes the container and throws it away (until the arm's event);
//   n+1     dead.
// Events 71 and 72 move the boss on whoever sent them; scripts call NextState and
// SetJustMovedContainerToBlock. Every placement follows the ground. The boss and its parts show
// no target outline. A boss loaded dead outside a saved game stands at n+1, its arm at the end of
// its dying action, without its container. A boss whose "ARM" holds no Boss02Arm walks its states
// without it, passing over each wait for the arm, with one error line.
//
// The object XML has the placed states ("States" with "State" children: "LoadPrototypes" names,
// "RelPos" world positions); the saved state "NumState", "MoveState" and "Velocity". Objects come
// from prototypes only (Boss02PrototypeInfo.h).
#pragma once
#include "Core/math/CVector.h"
#include "GameLogic/Objects/Base/ComplexPhysicObj.h"
#include "GameLogic/Objects/Monsters/Boss02PrototypeInfo.h"

namespace ai {

class Boss02Arm;

enum Boss02MoveState { BOSS02_STANDING = 0, BOSS02_WALKING = 1 };

class Boss02 : public ComplexPhysicObj {
public:
    explicit Boss02(const Boss02PrototypeInfo* prototype);

    void Update(float dt, int updateKind) override;
    // Obj's; events 71 and 72 call NextState.
    bool ProcessEvent(const GameEvent& event) override;
    bool CanAddChild(const tkx::Class* cl) const override;
    bool AddChild(Obj* child) override;
    bool RemoveChild(Obj* child) override;
    // The parts, then the container.
    void OnCreate() override;
    void Build() override;
    void PostBuild() override;
    // Onto the ground below the point.
    void _SetPosition(const CVector& position) override;
    void ShowContour(uint32_t, float) override {}
    void HideContour() override {}
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    void NextState();
    // While the boss waits or places its block: the block action jumped to 100 frames before
    // its release (once).
    void SetJustMovedContainerToBlock();
    // Walks to the target unless it is within sqrt(0.1) horizontally.
    void MoveTo(const CVector& target);
    void SetMoveState(int state);

    int GetNumState() const { return m_numState; }
    int GetMoveState() const { return m_moveState; }
    const CVector& GetVelocity() const { return m_velocity; }
    ObjId GetContainerId() const { return m_containerId; }
    const tkx::Vector<Boss02State>& GetStates() const { return m_states; }
    const Boss02PrototypeInfo* GetBoss02Prototype() const;
    // The arm in "ARM"; null, with one error line in the boss's life, when it is missing or of
    // another class.
    Boss02Arm* Arm();

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    void CreateContainer(bool withBelong);
    void Walk(float dt);
    int StateCount() const { return int(m_states.size()); }

    tkx::Vector<Boss02State> m_states;
    int32_t m_numState = -2;
    int32_t m_moveState = BOSS02_STANDING;
    CVector m_velocity{0.0f, 0.0f, 0.0f};
    ObjId m_containerId = INVALID_ID;
    bool m_armErrorLogged = false;
    bool m_releasingContainer = false;
};

}  // namespace ai
