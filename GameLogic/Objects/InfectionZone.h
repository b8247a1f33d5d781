// An infection zone is a polygon of a level, hostile to the player, that keeps sending bands of
// vehicles after him through its one child, an infection team (InfectionTeam.h). Once its
// drop-out time-out has run out and the player is at least as strong as the hostile vehicles
// around him, the zone picks at most two of its drop-out points ahead of him and beyond his
// radar, has its team's generator fill the team there with the points' external paths, hands the
// team its blind and critical limits and sends it at the player's vehicle. One band at a time:
// while the team has vehicles no new one comes. All zones share one generation switch.
//
// Level data: "Polygon" and "DropOut" elements of "Point"s. Saved: "CurrentDropOutTimeOut" and
// "DropOutTime". Objects come only from their prototype.
#pragma once
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/InfectionZoneGeometry.h"

namespace ai {

class InfectionTeam;
class InfectionZonePrototypeInfo;
class PhysicObj;

class InfectionZone : public Obj {
public:
    struct DropOutPoint {
        CStr name;
        GroundPoint at;
        tkx::Vector<CStr> paths;
    };

    explicit InfectionZone(const InfectionZonePrototypeInfo* prototype);

    Object* Clone() const override;
    // Obj's, then the team's.
    void Remove() override;
    int GetPropertyType(int id) const override;
    void GetPropertyNames(tkx::Set<CStr>& names) const override;
    void GetPropertyIds(tkx::Set<int>& ids) const override;
    int GetPropertyId(const char* name) const override;
    CStr GetPropertyName(int id) const override;
    bool SetPropertyById(int id, const tkx::AIParam& value) override;
    bool GetPropertyByIndex(int id, tkx::AIParam& value) const override;
    bool GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const override;
    // A think when dt is at least 1 ms.
    void Update(float dt, int updateKind) override;
    // Infection teams only, one at a time.
    bool AddChild(Obj* child) override;
    bool CanAddChild(const tkx::Class* cl) const override;
    bool RemoveChild(Obj* child) override;
    void SetBelong(int belong) override;
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    // The polygon in white 2 units above the ground, a yellow cross 50 units above each drop-out
    // point.
    void DrawDebugGeoms(IDebugPrimitives& draw) const override;

    // The next frame may drop out.
    void ResetTimeOut() { m_dropOutTime = m_currentDropOutTimeOut; }
    // Whether the local player's vehicle stands inside the polygon; false without one.
    bool IsPlayerInside() const;
    InfectionTeam* GetTeam() const;
    const tkx::Vector<GroundPoint>& GetPolygon() const { return m_polygon; }
    const tkx::Vector<DropOutPoint>& GetDropOutPoints() const { return m_dropOuts; }
    float GetDropOutTime() const { return m_dropOutTime; }
    // The prototype of its team, whose generator also makes the hunt and destroy quests' vehicles.
    const CStr& GetTeamPrototypeName() const { return m_teamPrototypeName; }

    static void SetGenerationAllowed(bool allowed);
    static bool IsGenerationAllowed();
    static void RegisterProperties();

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    const InfectionZonePrototypeInfo& Prototype() const;
    void Think(float dt);
    void Generate(int budget);
    bool IsHostileTo(const PhysicObj& vehicle) const;
    // The chosen drop-out points placed on the ground, with their paths.
    void RadarScan(const PhysicObj& vehicle, tkx::Vector<CVector>& points,
                   tkx::Vector<tkx::Vector<CStr>>& paths) const;

    tkx::Vector<GroundPoint> m_polygon;
    tkx::Vector<DropOutPoint> m_dropOuts;
    CStr m_teamPrototypeName;
    ObjId m_teamId = INVALID_ID;
    float m_criticalTeamTime = 0.0f;
    float m_blindTeamTime = 0.0f;
    float m_currentDropOutTimeOut = 120.0f;
    float m_dropOutTime = 120.0f;
    int m_minTeamSchwartz = 0;
    int m_maxTeamSchwartz = 1000000;
};

}  // namespace ai
