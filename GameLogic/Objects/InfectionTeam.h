// An infection team is the band an infection zone drops into the player's way: a team whose
// vehicles come from its prototype's vehicle generator, and which gives up by itself. While the
// local player's vehicle stays beyond the blind distance for longer than the blind time the
// team's AI is stopped once; beyond the critical distance for the critical time its vehicles are
// removed. The team never removes itself when empty: its zone fills it again at the next
// drop-out. Saved: Team's runtime state, "Generated" and the six limit values and clocks.
#pragma once
#include "Core/math/CVector.h"
#include "GameLogic/Objects/Team.h"

namespace ai {

class InfectionTeamPrototypeInfo;

class InfectionTeam : public Team {
public:
    static constexpr float kFar = 1000000.0f;

    explicit InfectionTeam(const InfectionTeamPrototypeInfo* prototype);

    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void Think(float dt) override;

    // One list of external-path names for each point; the vehicles join and get a random skin.
    void GenerateVehicles(const tkx::Vector<CVector>& points, const tkx::Vector<tkx::Vector<CStr>>& paths,
                          int schwarz);
    bool IsGenerated() const { return m_generated; }

    void SetCriticalLimit(float distance, float time)
    {
        m_criticalTeamDist = distance;
        m_criticalTeamTime = time;
    }
    void SetBlindLimit(float distance, float time)
    {
        m_blindTeamDist = distance;
        m_blindTeamTime = time;
    }
    float GetTimeBeyondCriticalDist() const { return m_timeBeyondCriticalDist; }
    float GetTimeBeyondBlindDist() const { return m_timeBeyondBlindDist; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    bool m_generated = false;
    float m_criticalTeamDist = kFar;
    float m_criticalTeamTime = 0.0f;
    float m_timeBeyondCriticalDist = 0.0f;
    float m_blindTeamDist = kFar;
    float m_blindTeamTime = 0.0f;
    float m_timeBeyondBlindDist = 0.0f;
};

}  // namespace ai
