// A Submarine ferries the player's vehicle to the next map. It waits at its PlacePosition out at
// sea; the level script's StartMotionToPort starts a cinematic (the entry path's camera points
// about the place, then a look down on the player's vehicle), holds the vehicle with its hand
// brake and sails the submarine to its berth, where its platform's load point ("LP_PART01")
// lies on the PortPosition. There it opens the platform (model action 1) and drives the player's
// vehicle aboard along the entry path's vehicle points (or 30 beyond the port along the sailing
// direction) onto the port, at VehicleMaxSpeed. The vehicle's arrival, or the cinematic's skip or
// end (the player's events), passes the game to NextMap at NextMapLocation (and NextMapAngle).
//
// States: idle, sailing, opening the platform, boarding. Nothing starts without the player's
// vehicle. Saved as the "EntryPath" child and the attributes NextMap, NextMapLocation and
// NextMapAngle of its element; a loaded submarine waits idle at its place. The properties
// PlacePosition (86) and PortPosition (87) hold vectors. Objects come only from prototypes
// (SubmarinePrototypeInfo.h).
#pragma once
#include "Core/math/CVector.h"
#include "Core/stringtkx.h"
#include "GameLogic/CinematicPath.h"
#include "GameLogic/Objects/DummyObject.h"

namespace ai {

class SubmarinePrototypeInfo;
class Vehicle;

enum SubmarineMotionState {
    SUBMARINE_IDLE = 0,
    SUBMARINE_SAILING = 1,
    SUBMARINE_OPENING_PLATFORM = 2,
    SUBMARINE_BOARDING = 3,
};

class Submarine : public DummyObject {
public:
    explicit Submarine(const SubmarinePrototypeInfo* prototype);

    // The simple object's build, the sailing direction, the place, then the berth.
    void Build() override;
    void Update(float dt, int updateKind) override;
    bool ProcessEvent(const GameEvent& event) override;
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    // The simple object's, the entry path, the sailing line and the platform's load point.
    void DrawDebugGeoms(IDebugPrimitives& draw) const override;

    void GetPropertyNames(tkx::Set<CStr>& names) const override;
    void GetPropertyIds(tkx::Set<int>& ids) const override;
    int GetPropertyId(const char* name) const override;
    CStr GetPropertyName(int id) const override;
    bool SetPropertyById(int id, const tkx::AIParam& value) override;
    bool GetPropertyByIndex(int id, tkx::AIParam& value) const override;
    bool GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const override;
    static void RegisterProperties();

    // At the place, facing the port, the body at action 0; idle.
    void InitPosition();
    // The state's entry actions and the state; nothing at all without the player's vehicle.
    void SetMotionState(int state);

    int GetMotionState() const { return m_motionState; }
    const CVector& GetBerthPosition() const { return m_berthPosition; }
    const CVector& GetSailDirection() const { return m_sailDirection; }
    const CinematicPath& GetEntryPath() const { return m_entryPath; }
    const CStr& GetNextMap() const { return m_nextMap; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    const SubmarinePrototypeInfo* GetSubmarinePrototype() const;
    CVector PlatformLoadPoint() const;
    void StartSailing(Vehicle& vehicle);
    void StartBoarding(Vehicle& vehicle);
    void SailToPort(float dt);
    void WaitForPlatform();
    // The passage when the next map is set and the player has a vehicle (that sent the event,
    // unless any sender will do).
    void PassOn(ObjId sender, bool anySender, bool immediate);

    int m_motionState = SUBMARINE_IDLE;
    CVector m_placePosition{0.0f, 0.0f, 0.0f};
    CVector m_portPosition{0.0f, 0.0f, 0.0f};
    CVector m_sailDirection{0.0f, 0.0f, 0.0f};
    CVector m_berthPosition{0.0f, 0.0f, 0.0f};
    CVector m_velocity{0.0f, 0.0f, 0.0f};
    CinematicPath m_entryPath;
    CStr m_nextMap;
    CStr m_nextMapLocation;
    int m_nextMapAngle = -1;
};

}  // namespace ai
