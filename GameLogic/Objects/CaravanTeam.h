// A caravan is a team of traders that may travel with guards. The wanderers manager
// (WanderersManager.h) makes it, has it generate its vehicles at the first waypoint of its route
// (Spawn: the traders' and the guards' wanderers generators of its prototype) and steers it; a
// town's convoy fills a caravan itself, which then has no guards. Attacked, the caravan splits its
// guards off into one "guardTeam" that fights while the traders fire back in bursts; when the
// guard team reports the enemy destroyed the guards rejoin, and guards that come back to a
// caravan without traders send GE_LOST_GUARDS_NEED_DIRECTION to the caravan's parent. Arrived
// (SetWaitingForPlayerToMoveout), it removes its vehicles at the first update with the player's
// vehicle farther than "DistanceFromPlayerToMoveout"; with neither traders nor guards left it
// removes itself and its guard team. It never starts a fight on noticing an enemy.
//
// Prototype keys after the team's: "TradersVehiclesGeneratorName", "GuardVehiclesGeneratorName".
// Saved: "WaitingForPlayerToMoveout" (object XML), "GuardTeamId", "GuardVehicles" and
// "CurAttackerId" (runtime XML).
#pragma once
#include "GameLogic/Objects/Team.h"
#include "GameLogic/Objects/TeamPrototypeInfo.h"

namespace ai {

class CaravanTeamPrototypeInfo : public TeamPrototypeInfo {
public:
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The team's step, then the traders' and the guards' generators.
    int ResolveParent() override;
    Obj* CreateObject() const override;

    int GetTradersGeneratorId() const { return m_tradersGeneratorId; }
    int GetGuardsGeneratorId() const { return m_guardsGeneratorId; }

private:
    int ResolveGenerator(const CStr& name, const char* role) const;

    CStr m_tradersGeneratorName;
    CStr m_guardsGeneratorName;
    int32_t m_tradersGeneratorId = -1;
    int32_t m_guardsGeneratorId = -1;
};

class CaravanTeam : public Team {
public:
    explicit CaravanTeam(const CaravanTeamPrototypeInfo* prototype);

    bool ProcessEvent(const GameEvent& event) override;
    // The team's removal, then the guard team's.
    void Remove() override;
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    // The team's think, then the arrival, the empty caravan and the traders' fire.
    void Think(float dt) override;
    void OnNoticeEnemy(ObjId) override {}
    // The attacker remembered; with guards in the caravan they split off and attack it.
    void AttackObject(ObjId target) override;

    // The traders, then the guards, generated at the point, set down, given the caravan's side
    // and joined.
    void Spawn(const CVector& point);
    void SetWaitingForPlayerToMoveout() { m_waitingForPlayerToMoveout = true; }
    bool IsWaitingForPlayerToMoveout() const { return m_waitingForPlayerToMoveout; }
    ObjId GetGuardTeamId() const { return m_guardTeamId; }
    const tkx::Vector<ObjId>& GetGuardVehicles() const { return m_guardVehicles; }
    ObjId GetCurAttackerId() const { return m_curAttackerId; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    const CaravanTeamPrototypeInfo& Prototype() const;
    // The guard team while it exists; null otherwise.
    Team* GuardTeam() const;
    bool HasGuardsInTeam() const;
    void SplitGuards();
    void OnEnemyDestroyed(const GameEvent& event);
    void CheckPlayerMovedOut();
    void CheckEmpty();
    void FireAtAttacker(float dt);

    ObjId m_guardTeamId = INVALID_ID;
    tkx::Vector<ObjId> m_guardVehicles;
    bool m_waitingForPlayerToMoveout = false;
    ObjId m_curAttackerId = INVALID_ID;
};

}  // namespace ai
