// A TemporaryLocation is a zone that a vehicle drops behind it (LocationPusher.h): a location
// that waits ActivateTime seconds switched off, then tests who is inside for TTL seconds and
// removes itself. Its kinds act on the vehicles inside through counters that entering raises and
// leaving lowers: an oil slick takes the grip of their wheels (Vehicle::IncOnOilMode), a smoke
// screen keeps computer-driven vehicles from firing (IncInSmokeScreenMode), a bed of nails holds
// them in place (IncStoppageMode). Every raise is matched by exactly one lowering: when the
// vehicle leaves, when the zone is removed with the vehicle inside, and across save and load,
// where the zone's inside ids and the vehicle's counters are both kept.
//
// As data: the location's runtime state, then the timer "TL" and the state "TLState" (a save
// without it starts waiting again). Objects come from the kinds' prototypes only
// (TemporaryLocationPrototypeInfo.h).
#pragma once
#include "GameLogic/Objects/Location.h"

namespace ai {

class TemporaryLocationPrototypeInfo;
class Vehicle;

enum TemporaryLocationState : int32_t {
    TLS_WAITING = 0,
    TLS_ACTIVE = 1,
};

class TemporaryLocation : public Location {
public:
    // Switched off until it activates.
    explicit TemporaryLocation(const TemporaryLocationPrototypeInfo* prototype);

    // The location's update, then the timer: activation after ActivateTime, removal after TTL.
    void Update(float dt, int updateKind) override;
    // The location's runtime state, then "TL" and "TLState".
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    // Timer 0, state active, the location switched on (PhysicObj::Activate is the body's).
    virtual bool ActivateZone();
    // The prototype's effect at the location's pose, once.
    void PlayEffect() const;
    // A vehicle's counter raised or lowered; other objects are ignored.
    void OnObjectEnter(Obj* obj) override;
    void OnObjectLeave(Obj* obj) override;

    float GetTimer() const { return m_timer; }
    int GetState() const { return m_state; }
    const TemporaryLocationPrototypeInfo* GetTemporaryPrototype() const;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

protected:
    virtual void OnVehicleEnter(Vehicle& vehicle) = 0;
    virtual void OnVehicleLeave(Vehicle& vehicle) = 0;

private:
    float m_timer = 0.0f;
    int32_t m_state = TLS_WAITING;
};

class EngineOilLocation : public TemporaryLocation {
public:
    using TemporaryLocation::TemporaryLocation;
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

protected:
    void OnVehicleEnter(Vehicle& vehicle) override;
    void OnVehicleLeave(Vehicle& vehicle) override;
};

class SmokeScreenLocation : public TemporaryLocation {
public:
    using TemporaryLocation::TemporaryLocation;
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

protected:
    void OnVehicleEnter(Vehicle& vehicle) override;
    void OnVehicleLeave(Vehicle& vehicle) override;
};

class NailLocation : public TemporaryLocation {
public:
    using TemporaryLocation::TemporaryLocation;
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

protected:
    void OnVehicleEnter(Vehicle& vehicle) override;
    void OnVehicleLeave(Vehicle& vehicle) override;
};

}  // namespace ai
