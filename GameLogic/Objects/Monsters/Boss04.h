// Boss04 stands still at the middle of three stations (Boss04Station.h), made at 0, 120 and 240
// degrees about it one unit away and turned by their angles; they move and turn with it. A
// script wakes it (NextState: dormant, fighting, dead; a fourth call only warns). While it fights
// a drone timer runs: each TimeBetweenDrones it launches a drone (Boss04Drone.h) from a random
// DroneSpawningLps load point of its "MAIN" part onto a random path of its PathNamesForDrones,
// unless MaxDrones drones are alive. Each destroyed station breaks off the boss parts bound to it;
// the last one kills the boss: the stations stay in the world as objects of their own and every
// drone takes 1e9 damage on "MAIN". A dead boss read from a file makes no stations.
//
// A drone due while there is no path to give it, or without load points, is launched without a
// path and hovers. The object element keeps "PathNamesForDrones", the runtime element
// "Boss04State"; stations and drones come back as saved children. Objects come only from
// prototypes (Boss04PrototypeInfo.h).
#pragma once
#include "GameLogic/Objects/Base/ComplexPhysicObj.h"

namespace ai {

class Boss04Drone;
class Boss04PrototypeInfo;
class Boss04Station;

enum Boss04State : int32_t { BOSS04_DORMANT = 0, BOSS04_FIGHTING = 1, BOSS04_DEAD = 2 };

class Boss04 : public ComplexPhysicObj {
public:
    explicit Boss04(const Boss04PrototypeInfo* prototype);
    Object* Clone() const override;

    // GE_BOSS04_STATION_DESTROYED is handled here (true); other events as Obj's.
    bool ProcessEvent(const GameEvent& event) override;
    void Update(float dt, int updateKind) override;
    bool AddChild(Obj* child) override;
    bool CanAddChild(const tkx::Class* cl) const override;
    bool RemoveChild(Obj* child) override;
    // The parts, then the three stations.
    void OnCreate() override;
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    // The boss stands out of the physics: an activation leaves its body disabled and its geoms
    // static.
    void Activate() override;
    // The stations keep their places about the boss.
    void SetPosition(const CVector& position) override;
    void SetRotation(const Quaternion& rotation) override;

    void NextState();
    void SpawnDrone();

    int GetBossState() const { return m_bossState; }
    const tkx::Vector<Boss04Station*>& GetStations() const { return m_stations; }
    const tkx::Vector<Boss04Drone*>& GetDrones() const { return m_drones; }
    const tkx::Vector<CStr>& GetPathNamesForDrones() const { return m_pathNamesForDrones; }
    void SetPathNamesForDrones(const tkx::Vector<CStr>& names) { m_pathNamesForDrones = names; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    const Boss04PrototypeInfo* GetBossPrototype() const;
    void CreateStations(bool forLoading);
    void PlaceDrone(Boss04Drone& drone) const;
    void SetState(int state);
    void RestartDroneTimer();
    void OnStationDestroyed(const GameEvent& event);

    tkx::Vector<Boss04Station*> m_stations;
    tkx::Vector<Boss04Drone*> m_drones;
    tkx::Vector<CStr> m_pathNamesForDrones;
    int32_t m_bossState = BOSS04_DORMANT;
};

}  // namespace ai
