// A Settlement is an inhabited place of a level: a simple object standing on the ground that owns
// the places around it (locations, by kind: LocationKind.h), its static auto guns, the caravan
// teams it sends out (teams named "..._Caravan...") and two teams of its own, the parts
// "AttackTeam" and "DefendTeam". Moving or turning it carries its locations along. It is the base
// of Town (Town.h) and is never made on its own: its class and its prototype record create
// nothing.
//
// The collections keep the order in which their objects came, so GetLocation gives the first
// location of a kind and saves are reproducible. The part teams are written under "Parts"
// (SettlementData.cpp): an empty part as present="no", a part team that differs from the
// "settlementTeam" prototype (or every part in a saved game) with its object XML; a part the file
// does not mention is made fresh from "settlementTeam" when loading.
#pragma once
#include "GameLogic/Objects/Base/SimplePhysicObj.h"
#include "GameLogic/Objects/Base/SimplePhysicObjPrototypeInfo.h"

namespace ai {

class Location;
class StaticAutoGun;
class Team;
class Vehicle;

struct SettlementZone {
    CStr action;
    CVector offset{0.0f, 0.0f, 0.0f};
    float radius = 10.0f;
};

class SettlementPrototypeInfo : public SimplePhysicObjPrototypeInfo {
public:
    // The simple object's keys, then the "zone" children and "Vehicles".
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The parent, then the Vehicles prototype by name; an unknown name is logged.
    int ResolveParent() override;
    // Settlements are made only as towns.
    Obj* CreateObject() const override { return RefuseToCreate(); }

    const tkx::Vector<SettlementZone>& GetZones() const { return m_zones; }
    int GetVehiclesPrototypeId() const { return m_vehiclesPrototypeId; }

private:
    tkx::Vector<SettlementZone> m_zones;
    int32_t m_vehiclesPrototypeId = -1;
    CStr m_vehicles;
};

class Settlement : public SimplePhysicObj {
public:
    static constexpr const char* kAttackTeam = "AttackTeam";
    static constexpr const char* kDefendTeam = "DefendTeam";

    // Deactivated: a settlement does not move by itself.
    explicit Settlement(const SettlementPrototypeInfo* prototype);
    // Asserts "Object cannot be cloned" and gives null.
    Object* Clone() const override;

    // Every location, static gun, part team and caravan team, then the settlement itself.
    void Remove() override;
    using SimplePhysicObj::AddChild;
    using SimplePhysicObj::RemoveChild;
    // Obj's; a static gun, a location or a "_Caravan" team joins its list and gets the
    // settlement as parent. Any other team is asserted and joins no list.
    bool AddChild(Obj* child) override;
    // Static auto guns, locations and teams.
    bool CanAddChild(const tkx::Class* cl) const override;
    // A location, a static gun or a caravan team leaves its list; false for anything else (part
    // teams too).
    bool RemoveChild(Obj* child) override;
    // A part team that goes leaves its part.
    void RemovePart(Obj* part) override;

    // On the ground below the point.
    void _SetPosition(const CVector& position) override;
    // The settlement on the ground; its locations by the full offset to the point.
    void SetPosition(const CVector& position) override;
    // The locations turn about the settlement and take its rotation.
    void SetRotation(const Quaternion& rotation) override;

    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;

    // The sum of the part teams' vehicle counts.
    virtual int GetPartsVehicleCount() const;
    virtual int GetPartsVehicleCapacity() const { return 0; }

    Team* GetPart(const CStr& name) const;
    // The team the name held loses its parent; a team given becomes the part (the settlement its
    // parent, as a part).
    void SetPart(const CStr& name, Team* team);
    // The first location of the kind, null for none.
    Location* GetLocation(int kind) const;
    // A "location" named settlement name + suffix of that kind at the point, radius 50, unless
    // the kind exists. Defend, attack and the kinds above 8 start inactive.
    void AddLocation(int kind, const char* suffix, const CVector& position);

    // The location's position, else the settlement's.
    CVector GetEnterPosition() const;
    CVector GetDeployPosition() const;
    // The location's position, else 100, 50 and 70 ahead of the settlement.
    CVector GetAttackPosition() const;
    CVector GetDefendPosition() const;
    CVector GetCaravanPosition() const;

    // A vehicle of the prototype that fits the local player's schwarz, free around the deploy
    // location (else the settlement), 2 above the landscape, of the settlement's side; not a
    // child. Null without a prototype (logged) or a free place.
    Vehicle* SpawnVehicle(bool withGuns);

    const tkx::Vector<Location*>& GetLocations() const { return m_locations; }
    const tkx::Vector<StaticAutoGun*>& GetStaticGuns() const { return m_staticGuns; }
    const tkx::Vector<Team*>& GetCaravanTeams() const { return m_caravanTeams; }
    const tkx::Map<CStr, Team*>& GetParts() const { return m_parts; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    CVector GetPositionOfKind(int kind, float distanceAhead) const;

    tkx::Vector<StaticAutoGun*> m_staticGuns;
    tkx::Vector<Location*> m_locations;
    tkx::Vector<Team*> m_caravanTeams;
    tkx::Map<CStr, Team*> m_parts;
};

}  // namespace ai
