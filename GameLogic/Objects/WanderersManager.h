// A wanderers manager keeps a level's roads busy with caravans (CaravanTeam.h), which travel a
// fixed route of named waypoints and leave at its end, and vagabonds (VagabondTeam.h), which come
// in at a way into the level, roam from waypoint to waypoint with pauses of 30 to 120 s and leave
// through a way out. Every RebornTimeout seconds while fewer than TeamCount teams are out it
// spawns one, drawn evenly among the caravan routes and vagabond prototypes, unless the player
// can see the start cell this frame (the scene graph's visibility grid). It steers every team it
// spawned leg by leg: a leg is the stored point path between two waypoints (or the reverse of
// the opposite one, or the straight line), and each waypoint has a location of radius 30 whose
// entry ends the leg. In external-path mode ("PredefinedPaths") each named path gives a waypoint
// at its start and a way out at its end, and the teams follow the paths themselves.
//
// The configuration lives in the object's own XML (WanderersManagerXml.cpp): "TeamCount",
// "RebornTimeout", "PredefinedPaths" or "Points" and "Paths", "Caravans", "Vagabonds", and in a
// saved game the teams' legs ("Wanderers") and, at run time, "TimeBeforeReborn". The manager is
// the parent of the teams it spawns; they are saved as its children.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector2.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"

#include <map>
#include <utility>

class CVector;

namespace ai {

// The plain record, with no keys of its own, that makes managers.
class WanderersManagerPrototypeInfo : public PrototypeInfo {
public:
    Obj* CreateObject() const override;
};

class WanderersManager : public Obj {
public:
    struct WayPoint {
        bool transition = false;
        float x = 0.0f, y = 0.0f;
        ObjId locationId = INVALID_ID;
        CStr name;
    };
    struct CaravanInfo {
        CStr prototypeName;
        int32_t prototypeId = -1;
        tkx::Vector<int32_t> wayPointIndices;
    };
    struct WandererState {
        int32_t wayPointIndex = 1;
        int32_t precisePathIndex = 1;
        int32_t caravanInfoIndex = 0;
        int32_t precisePathBegin = -1;
        int32_t precisePathEnd = -1;
        float timeout = 0.0f;
        tkx::Vector<CVector2> points;
    };

    using Obj::Obj;

    // Asserts "Object cannot be cloned" and gives null.
    Object* Clone() const override;
    bool ProcessEvent(const GameEvent& event) override;
    void Update(float dt, int updateKind) override;
    // Caravans and vagabonds only; they take the manager's belong.
    bool AddChild(Obj* child) override;
    bool CanAddChild(const tkx::Class* cl) const override;
    // The waypoints' locations, except while the container loads without triggers.
    void Build() override;
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    // -1 for a name that is no waypoint.
    int GetWayPointIndex(const CStr& name) const;
    const tkx::Vector<WayPoint>& GetWayPoints() const { return m_wayPoints; }
    const tkx::Vector<int32_t>& GetTransitions() const { return m_transitions; }
    const tkx::Vector<CaravanInfo>& GetCaravans() const { return m_caravans; }
    const tkx::Vector<int32_t>& GetVagabondPrototypeIds() const { return m_vagabondPrototypeIds; }
    const std::map<ObjId, WandererState>& GetWandererStates() const { return m_wandererStates; }
    const tkx::Vector<ObjId>& GetWaitingVagabonds() const { return m_waitingVagabonds; }
    // Null for an unknown pair.
    const tkx::Vector<CVector2>* FindPrecisePath(int begin, int end) const;
    int GetTeamCount() const { return m_teamCount; }
    float GetRebornTimeout() const { return m_rebornTimeout; }
    float GetTimeBeforeReborn() const { return m_timeBeforeReborn; }
    bool UsesExternalPaths() const { return m_usesExternalPaths; }

    // The leg from waypoint a to waypoint b into the state.
    void BuildPrecisePath(WandererState& state, int a, int b) const;
    void SpawnRandomWanderer();
    void SpawnCaravan(int index);
    void SpawnVagabond(int index);

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    // Steering (WanderersManager.cpp).
    void UpdateSpawnTimer(float dt);
    void ReleaseWaitingVagabond(float dt);
    // Hidden unless the point's cell is seen this frame; a point off the grid is hidden.
    bool IsVisible(const WayPoint& point) const;
    void SendToCurrentPoint(ObjId team, const WandererState& state) const;
    void StartSteering(Obj& team, WandererState state, int startWayPoint, const char* what);
    void OnObjectEntersLocation(const GameEvent& event);
    void OnTargetReached(const GameEvent& event);
    void OnCaravanLegEnd(Obj& caravan, WandererState& state);
    void OnVagabondLegEnd(Obj& vagabond, WandererState& state);
    void OnLostGuardsNeedDirection(const GameEvent& event);
    void OnTeamDie(const GameEvent& event);
    // Another waypoint than the given one, -1 when there is none.
    int DrawOtherWayPoint(int other) const;
    // Empty for an index outside the waypoints.
    CStr WayPointName(int index) const;

    // Configuration (WanderersManagerXml.cpp).
    void LoadPredefinedPaths(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);
    void LoadWayPoints(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);
    void LoadPrecisePaths(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);
    void LoadCaravans(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);
    void LoadVagabonds(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);
    void LoadWanderers(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);
    void CheckConfiguration() const;
    void SaveWayPoints(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) const;
    void SaveCaravans(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) const;
    void SaveWanderers(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) const;
    void AddWayPoint(const WayPoint& point);
    void ConfigurationError(const CStr& message) const;

    tkx::Vector<WayPoint> m_wayPoints;
    std::map<CStr, int32_t> m_wayPointIndices;
    std::map<std::pair<int32_t, int32_t>, tkx::Vector<CVector2>> m_precisePaths;
    tkx::Vector<CaravanInfo> m_caravans;
    tkx::Vector<int32_t> m_vagabondPrototypeIds;
    tkx::Vector<int32_t> m_transitions;
    std::map<ObjId, WandererState> m_wandererStates;
    tkx::Vector<ObjId> m_waitingVagabonds;
    int32_t m_teamCount = 0;
    float m_rebornTimeout = 10.0f;
    float m_timeBeforeReborn = 0.0f;
    bool m_usesExternalPaths = false;
    // The one-waypoint network's missing target is logged once.
    bool m_noTargetLogged = false;
};

}  // namespace ai
