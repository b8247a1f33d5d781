// A Tornado is a hazard bound to a named location (Location.h): it keeps a funnel effect (a
// scene-node object of its prototype's EffectPrototype) at the location, hears the location's
// enter and leave events and puts every physical object that enters through a cycle: pulled in
// on a spiral while farther than three internal radii, spun about the centre, flung outwards in
// its direction of motion and upwards, then ignored for a while before it may be caught again.
// With a WalkingRadius of at least 1 it wanders over the terrain around its starting point,
// dragging the location and the funnel along. Its own body floats 5 units above the location,
// stopped and out of collision. Objects come only from prototypes (TornadoPrototypeInfo.h).
//
// Saved as attributes of its element: Location, InitialPosition, CurrentPosition, WalkingTime,
// DVector, in saved games EffectObjId, and one "PhysicObj" child (ObjId, Phase, Time) per caught
// object. A tornado without its location does nothing.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"
#include "GameLogic/Objects/Base/SimplePhysicObj.h"

namespace ai {

class Location;
struct TornadoSettings;
class TornadoPrototypeInfo;

class Tornado : public SimplePhysicObj {
public:
    enum Phase : int32_t { CATCHING = 0, SPINNING = 1, THROWING = 2, THROWN = 3 };
    // Phase SPINNING: the spin time left; THROWN: the time left before the object may be caught.
    struct CatchRecord {
        int32_t phase = CATCHING;
        float time = 0.0f;
    };
    using Caught = tkx::Map<ObjId, CatchRecord>;

    explicit Tornado(const TornadoPrototypeInfo* prototype);

    bool ProcessEvent(const GameEvent& event) override;
    void Update(float dt, int updateKind) override;
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    // Binds the location (its radius the catching range), subscribes to it and floats above it.
    void Build() override;

    void SetLocationName(const CStr& name) { m_location = name; }
    const Caught& GetCaught() const { return m_caught; }
    ObjId GetLocationId() const { return m_locationId; }
    ObjId GetEffectObjId() const { return m_effectObjId; }
    const CVector& GetCurrentPosition() const { return m_currentPosition; }
    const CVector& GetInitialPosition() const { return m_initialPosition; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    const TornadoSettings& Settings() const;
    Location* GetLocation() const;
    // The funnel made on the first update; false (logged) when it cannot be made.
    bool EnsureEffect(const Location& location);
    void Wander(float dt, Location& location);
    void UpdateCaught(float dt);
    void Catch(PhysicObj& obj, CatchRecord& record, float dt);
    void Spin(PhysicObj& obj, CatchRecord& record, float dt);
    void Throw(PhysicObj& obj, CatchRecord& record);
    // The vector from the object to the tornado.
    CVector TowardsCentre(const PhysicObj& obj) const;

    Caught m_caught;
    CStr m_location;
    ObjId m_locationId = INVALID_ID;
    ObjId m_effectObjId = INVALID_ID;
    CVector m_initialPosition{0.0f, 0.0f, 0.0f};
    CVector m_currentPosition{0.0f, 0.0f, 0.0f};
    float m_walkingTime = 0.0f;
    CVector m_dVector{0.0f, 0.0f, 0.0f};
};

}  // namespace ai
