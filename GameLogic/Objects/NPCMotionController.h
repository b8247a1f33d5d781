// An NPC motion controller makes one computer-driven vehicle, an escort, roam around the player's
// vehicle. A level script makes the controller from its prototype and attaches the vehicle with
// setVehicleUnderControl; the controller then drives the vehicle, while it has no combat role,
// to points placed by the player's position and heading in one of eight styles (follow, circle,
// flank left or right, lead and trail, the flanks and leads weaving), each for a random time
// with a random distance and weaving period. A vehicle sent into combat stops roaming until its
// role goes; the style and its timers wait meanwhile. The controller subscribes to the vehicle's
// death and removes itself with it; on a map passage it takes its vehicle (or the vehicle's team)
// along, and the passage puts the vehicle beside the player's new position.
//
// Its saved state (the runtime element) adds "VehicleUnderControl", "Style", "ElapsedStateTime",
// "TimeForState" and "CharacteristicDist"; the weaving period is not saved and is 5 s after a
// load until the next style. Objects come only from "NPCMotionController" prototypes
// (NPCMotionControllerPrototypeInfo.h); script methods in NPCMotionControllerScriptMethods.cpp.
#pragma once
#include "Core/math/CVector.h"
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/Objects/Base/Obj.h"

namespace ai {

class PhysicObj;
class Vehicle;

class NPCMotionController : public Obj, public IMotionController {
public:
    static constexpr int kStyleCount = 8;
    static constexpr float kInitialCharacteristicDist = 10.0f;
    static constexpr float kInitialPeriod = 5.0f;

    explicit NPCMotionController(const PrototypeInfo* prototype);

    // Asserts "Object cannot be cloned" and gives null.
    Object* Clone() const override;
    void Update(float dt, int updateKind) override;
    // The death of the controlled vehicle removes the controller; GE_OBJECT_DIE counts as handled.
    bool ProcessEvent(const GameEvent& event) override;
    // Obj's, then the controlled vehicle's own (its team's when it belongs to a Team).
    void PassToAnotherMap() override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    // A cross of size 1 at the last goal point.
    void DrawDebugGeoms(IDebugPrimitives& draw) const override;

    // Null when it controls none or the vehicle is gone.
    Obj* GetVehicleUnderControl() override;
    // Asserts "vehicle" and changes nothing for null. Otherwise the death subscription moves from
    // the previous vehicle to this one, which records the controller's id.
    void SetVehicleUnderControl(Vehicle* vehicle);

    ObjId GetVehicleUnderControlId() const { return m_vehicleUnderControl; }
    int GetStyle() const { return m_style; }
    float GetElapsedStateTime() const { return m_elapsedStateTime; }
    float GetTimeForState() const { return m_timeForState; }
    float GetCharacteristicDist() const { return m_characteristicDist; }
    float GetPeriod() const { return m_period; }
    const CVector& GetGoalPoint() const { return m_goalPoint; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    // The player's position and heading (a unit ground vector).
    struct PlayerFrame {
        CVector position;
        float headingX;
        float headingZ;
    };

    Vehicle* ControlledVehicle() const;
    void BeginStyle();
    // The offset (side, forward) of the current style relative to the player.
    void StyleOffset(const PlayerFrame& player, const PhysicObj& vehicle, float& side, float& forward) const;
    void MoveRelativeToPlayer(const PlayerFrame& player, Vehicle& vehicle, float side, float forward);
    void PostSubscription(int subscription, ObjId vehicle) const;

    static bool FindPlayerFrame(PlayerFrame& frame);

    ObjId m_vehicleUnderControl = INVALID_ID;
    int m_style = 0;
    float m_elapsedStateTime = 0.0f;
    float m_timeForState = 0.0f;
    CVector m_goalPoint{0.0f, 0.0f, 0.0f};
    float m_characteristicDist = kInitialCharacteristicDist;
    float m_period = kInitialPeriod;
};

}  // namespace ai
