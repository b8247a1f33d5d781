// A wheel is a simple object with a sphere body that its vehicle joins to the vehicle's body with
// a hinge-2 joint: the joint's first axis (the vehicle's up) steers, its second (the vehicle's
// -x) is the axle the engine drives through the joint's motor. The joint's own suspension is
// made soft; the wheel's pre-step callback applies the suspension instead, a spring and a damper
// between wheel and vehicle with the coefficients of the vehicle's prototype, whose deflection is
// the wheel's height in the vehicle's frame above its rest height (its load point's), limited to
// the suspension range. The wheel keeps its steering angle (CurAngle), a broken state that shows
// the next mesh configuration of its model, an optional suspension strut model drawn with it,
// and the state the ground contacts keep: the surface effect node and what it shows, the flag
// that keeps it alive for one update, the effect type index and the dead-vehicle flag.
//
// A wheel attached to a vehicle is not removed on its own (the vehicle detaches it first). Its
// runtime element holds CurAngle, Broken and, when not 0, SuspensionSkinNumber. Objects come
// from prototypes only.
#pragma once
#include "Core/math/Quaternion.h"
#include "GameLogic/Colliders/ShellTargets.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/SimplePhysicObj.h"
#include "GameLogic/Objects/Base/SimplePhysicObjPrototypeInfo.h"

#include <ode/common.h>

class SgNode;

namespace ai {

class Vehicle;
struct CustomSkinInfo;

class WheelPrototypeInfo : public SimplePhysicObjPrototypeInfo {
public:
    // The simple object's attributes and the sphere body, then "SuspensionModelFile",
    // "EffectType" and "BlowEffect".
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The simple object's refresh, then the model's custom-skin masks from the skin colourer.
    void RefreshFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    const CStr& GetSuspensionModel() const { return m_suspensionModel; }
    const CStr& GetEffectType() const { return m_effectType; }
    const CStr& GetBlowEffect() const { return m_blowEffect; }
    const SkinMasks& GetSkinMasks() const { return m_skinMasks; }

private:
    CStr m_suspensionModel;
    CStr m_effectType{"BIG"};
    CStr m_blowEffect{"ET_PS_HARD_BLOW"};
    SkinMasks m_skinMasks;
};

class Wheel : public SimplePhysicObj, public IWheel {
public:
    // The simple object, the effect type's index in the live world's wheel effects and the
    // suspension as the body's pre-step callback.
    explicit Wheel(const WheelPrototypeInfo* prototype);
    // The joint and the surface effect go.
    ~Wheel() override;

    // Forgets the surface effect and the suspension node: the old scene goes with the old map.
    void PassToAnotherMap() override;
    // Refused with a log line while the wheel has a vehicle.
    void Remove() override;
    // The body's fading, then a surface effect no contact kept alive since the last update goes.
    void Update(float dt, int updateKind) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    // A loaded broken wheel shows its damage again.
    void PostBuild() override;
    // The wheel's rotation without its rest rotation, applied to (-1, 0, 0).
    CVector GetDirection() const override;
    // The suspension node takes the skin too, kept within its model's skins but the last.
    void SetSkin(int skin) override;
    // The suspension node takes its model's last skin.
    void SelectLastSkin() override;
    // The custom skin painted into the wheel's model through the prototype's mask records, and
    // its row shown; nothing for a model without masks.
    void ApplySkinColors(const CustomSkinInfo& skin);

    // The hinge-2 joint to the vehicle's body at the wheel's position; false without vehicle.
    bool AttachToVehicle(Vehicle* vehicle);
    void DetachFromVehicle();
    // The axle's motor speed and force; nothing without a joint.
    void SetMotor(float velocity, float maxTorque);
    // The next mesh configuration of the model, with its effect; main thread only.
    void Break() override;
    void Repair();
    // The suspension model's node (none without one), frozen, with the suspension skin.
    void CreateSuspensionNode();

    // The suspension force: the body's pre-step callback.
    static void OnPreStep(dBodyID body);

    // The radius of the first geom (the sphere).
    float GetRadius() const;
    // The x of the prototype's Size.
    float GetWidth() const;
    Vehicle* GetVehicle() const;
    const WheelPrototypeInfo* GetWheelPrototype() const;

    bool IsDriving() const { return m_driving; }
    void SetDriving(bool driving) { m_driving = driving; }
    int GetSteering() const { return m_steering; }
    void SetSteering(int steering) { m_steering = steering; }
    float GetCurAngle() const { return m_curAngle; }
    void SetCurAngle(float angle) { m_curAngle = angle; }
    bool IsBroken() const { return m_broken; }
    dJointID GetJoint() const { return m_joint; }
    // The wheel's place in its vehicle's frame when it was attached.
    const CVector& GetRestOffset() const { return m_restPosition; }
    const Quaternion& GetRestRotation() const { return m_restRotation; }
    void SetRest(const CVector& position, const Quaternion& rotation);
    SgNode* GetSuspensionNode() const { return m_suspensionNode; }
    int GetSuspensionSkin() const { return m_suspensionSkin; }

    // The ground contacts' state: the effect node of the surface the wheel is on, what it shows
    // (a soil id, 1000 road, 2000 water), the flag a contact sets to keep it for one update.
    SgNode* GetSurfaceEffect() const { return m_surfaceEffect; }
    void SetSurfaceEffect(SgNode* node) { m_surfaceEffect = node; }
    uint16_t GetSurfaceEffectId() const { return m_surfaceEffectId; }
    void SetSurfaceEffectId(uint16_t id) { m_surfaceEffectId = id; }
    void KeepSurfaceEffectActive() { m_surfaceEffectActive = true; }
    bool IsSurfaceEffectActive() const { return m_surfaceEffectActive; }
    // The index of the prototype's EffectType in the live world's wheel effects.
    int GetEffectType() const { return m_effectType; }
    // Set on the wheels of a vehicle that died a soft death.
    bool IsVehicleDead() const { return m_vehicleDead; }
    void SetVehicleDead(bool dead) { m_vehicleDead = dead; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    void ApplySuspension(Vehicle& vehicle);
    void ReleaseSurfaceEffect();
    int GetSuspensionSkinCount() const;
    void ShowSuspensionSkin();

    bool m_driving = true;
    int32_t m_steering = 0;
    SgNode* m_surfaceEffect = nullptr;
    uint16_t m_surfaceEffectId = 0;
    bool m_surfaceEffectActive = false;
    int32_t m_effectType = 0;
    float m_curAngle = 0.0f;
    bool m_broken = false;
    bool m_vehicleDead = false;
    SgNode* m_suspensionNode = nullptr;
    dJointID m_joint = nullptr;
    CVector m_restPosition{0.0f, 0.0f, 0.0f};
    Quaternion m_restRotation{0.0f, 0.0f, 0.0f, 1.0f};
    int32_t m_suspensionSkin = 0;
};

}  // namespace ai
