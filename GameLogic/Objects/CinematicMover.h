// A CinematicMover flies one physical object along a named path of the level's cinematic paths
// file ("camera_paths.xml", Engine/Cinematic/CameraPath.h) in a given time, starting from where
// the object stands, and gives the object back as it was when the flight is over; then it
// removes itself. Scripts start a flight with SetObjAndPath on a mover made from a
// "CinematicMover" prototype.
//
// An awake body is moved inside the physics step: the mover switches it to cinematic (the step
// keeps the pose it is given) without gravity and puts its own pre-step callback on the body,
// which calls the body's earlier one after each placement. A sleeping body is placed once a frame
// by the mover's update. Either way the body gets the path's velocities, so that what it touches
// feels it moving. The object records the mover in its CinematicMoverId; a second mover on the
// same object takes it over. A flight in progress is saved with the live world and resumes
// after a load (CinematicMoverData.cpp).
#pragma once
#include "Engine/Cinematic/CameraPath.h"
#include "GameLogic/Objects/Base/Obj.h"

#include "Physics/Body.h"

#include <optional>

namespace ai {

class PhysicObj;

class CinematicMover : public Obj {
public:
    explicit CinematicMover(const PrototypeInfo* prototype);

    // Asserts "Object cannot be cloned" and gives null.
    Object* Clone() const override;
    // Gives the object back first.
    void Remove() override;
    void Update(float dt, int updateKind) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    // Releases the object flown so far and flies the physical object of that id along the named
    // path in totalTime seconds. Without the object, without the path (logged) or with a time
    // that is no finite number (logged) nothing is taken and the mover removes itself at its
    // next update; an object that is no physical object is asserted and not taken either.
    void SetObjAndPath(ObjId controlledObjId, const CStr& pathName, float totalTime);
    // Gives the object back: its mover record cleared and, for a body moved in the physics step,
    // its pre-step callback, cinematic and gravity flags as they were. The mover forgets it.
    void Release();

    const CStr& GetFlyPathName() const { return m_flyPathName; }
    // The mover's copy of the path, the object's start pose in front; null when none is held.
    const CameraPath* GetFlyPath() const { return m_flyPath ? &*m_flyPath : nullptr; }
    float GetFlyTime() const { return m_flyTime; }
    ObjId GetControlledObjId() const { return m_controlledObjId; }
    // 1: moved in the physics step; 0: moved by the mover's update.
    int GetMovingMode() const { return m_movingMode; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    PhysicObj* ControlledObject() const;
    // The named path from the cinematic paths file, or null.
    const CameraPath* FindFlyPath() const;
    void CopyFlyPath(const CameraPath& path, const PhysicObj& object, float totalTime);
    // The body switched to the mover's control (moving mode 1), its flags noted first.
    void Capture(PhysicObj& object);
    // Cinematic without gravity, the mover's pre-step callback in place of the body's own.
    void TakeBody(PhysicObj& object);
    // Control of a flight read from a saved game, once its object exists.
    void ResumeControl();
    // The object placed at the current flight time, with the path's velocities.
    void Step(PhysicObj& object) const;
    static void PreStepCallback(dBodyID body);

    CStr m_flyPathName;
    std::optional<CameraPath> m_flyPath;
    float m_flyTime = 0.0f;
    ObjId m_controlledObjId = INVALID_ID;
    int32_t m_movingMode = 0;
    phys::BodyCallback m_savedPreStep = nullptr;
    bool m_oldObjectCinematicMode = false;
    bool m_oldObjectGravityMode = true;
    bool m_resumePending = false;
};

}  // namespace ai
