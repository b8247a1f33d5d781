// The charge-and-throw cycle of a boss's arm, which BossArm (a vehicle part) and BossMetalArm (a
// crane of its own) run alike while the player's vehicle is hostile: charging (the arm turns to
// its rest direction, plays the charge, action 1, and past the record's charge frame takes a load
// of its list, a BossMetalArmLoad, onto the model's load point) and attacking (a random attack
// plays, the arm turns to the vehicle and past the attack's release frame throws the load at it
// at 50 units a second, in explode mode). A load that dies in the grip counts and blocks a new
// one until the next charge; what the count leads to is the arm's. An attack whose chain played
// out while the arm was frozen leaves no action playing: the arm charges again.
//
// The prototype's part is a LoadThrowRecord: "TurningSpeed", "FrameToPickUpLoad",
// "AttackActions" (one "Attack" child per attack: its model "Action" and "FrameToReleaseLoad")
// and the model node "LoadPointForLoad"; its second pass makes every attack continue with the
// charge, which stops at its end. The arm holds a cycle and tells it how it turns and what it
// does with a load it takes (LoadThrowCycle::Arm). The saved state: "LoadId", "AttackState",
// "CurAttackAction", "NumExplodedLoads" and "CurLoadExploded".
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"
#include "GameLogic/Objects/Base/ObjId.h"

namespace tkx {
class AnimatedModel;
namespace cmn {
class XmlFile;
class XmlNode;
}  // namespace cmn
}  // namespace tkx

namespace ai {

class BossMetalArmLoad;
class Obj;
class PhysicBody;
struct GameEvent;

// The charge: every attack continues with it, and it has no follow-up.
constexpr int kArmChargeAction = 1;

// The states of the cycle; the arms number their others around them.
enum LoadThrowState { LOAD_THROW_CHARGING = 2, LOAD_THROW_ATTACKING = 3 };

struct ArmAttack {
    int32_t frameToReleaseLoad = 0;
    int32_t action = 0;
};

struct LoadThrowRecord {
    // The XML's attributes and attacks; an attack list that is there replaces the one read before.
    void Read(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);
    // On the arm's model: the attacks' continuation with the charge and the load point.
    void Refresh(tkx::AnimatedModel& model, tkx::cmn::XmlNode* node);

    float turningSpeed = 0.5f;
    int32_t frameToPickUpLoad = 0;
    int32_t loadPointIndex = -1;
    tkx::Vector<ArmAttack> attacks;
};

class LoadThrowCycle {
public:
    // What the cycle asks of the arm that runs it.
    class Arm {
    public:
        // The body whose model plays the actions and holds the load point; null without one.
        virtual PhysicBody* ThrowingBody() const = 0;
        // About the vertical, by the turning speed at most.
        virtual void TurnArm(const CVector& direction, float dt) = 0;
        // A load was taken into the grip.
        virtual void OnLoadTaken(BossMetalArmLoad& load) = 0;

    protected:
        ~Arm() = default;
    };

    // Where an empty load list is reported: when a load is due (a list given at run time), or
    // already where the prototype loaded (a load is then simply not taken).
    enum class EmptyLoadList { ReportedWhenDue, ReportedByPrototype };

    // The arm as an object (the loads' side and the notices' sender), its side of the cycle and
    // its prototype's record.
    LoadThrowCycle(Obj& self, Arm& arm, const LoadThrowRecord& record, EmptyLoadList emptyList);

    // The state's entry: charging plays the charge, attacking a random attack (none, with
    // curAttackAction -1, without attacks); any other state only clears the attack.
    void SetState(int state);
    // The charging or attacking step against the target, which lies along toTarget from the
    // arm; a load is picked from the list.
    void Step(const CVector& target, const CVector& toTarget, const CVector& restDirection,
              const tkx::Vector<int32_t>& loads, float dt);
    // The held load onto the load point, its velocity kept when dt > 0.001; a vanished load is
    // forgotten.
    void CarryLoad(float dt);
    BossMetalArmLoad* HeldLoad() const;
    // The subscription to (or cancellation of) a load's death notice, for the next frame.
    void PostLoadSubscription(int eventId, ObjId load) const;
    // A load died in the grip: no notice any more, counted, no new load until the next charge.
    void OnLoadDied(const GameEvent& event);

    // "AttackState" outside first..last is refused with a line naming the class.
    void LoadRuntime(tkx::cmn::XmlNode* runtime, const char* className, int first, int last);
    void SaveRuntime(tkx::cmn::XmlNode* runtime) const;

    ObjId loadId = INVALID_ID;
    int32_t attackState = 0;
    int32_t curAttackAction = -1;
    int32_t numExplodedLoads = 0;
    bool curLoadExploded = false;
    CVector curLoadVelocity{0.0f, 0.0f, 0.0f};

private:
    void Charge(const CVector& restDirection, const tkx::Vector<int32_t>& loads, float dt);
    void Attack(const CVector& target, const CVector& toTarget, float dt);
    void PickUpLoad(const tkx::Vector<int32_t>& loads);
    void ThrowLoad(const CVector& target);
    int PlayingAction() const;
    int AnimationFrame() const;

    Obj& m_self;
    Arm& m_arm;
    const LoadThrowRecord& m_record;
    EmptyLoadList m_emptyList;
};

}  // namespace ai
