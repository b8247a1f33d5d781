// The teams of a team game: each has a belong (1098 for the first team, one less for each
// next), a name and three skin colours. Every profile keeps the eight teams its player set up
// (the profile's "NetTeamManager" element); the network object keeps the teams of the running
// game, copied from the host's profile on a server and read from the teams packet on a client.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/Object.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/Net/NetPackets.h"

#include <array>
#include <cstdint>

namespace ai {

constexpr int kFirstTeamBelong = 1098;
// The spectators' belong, that of a team record not given one.
constexpr int kNoTeamBelong = 1099;

struct NetTeam {
    int belong = kNoTeamBelong;
    CStr name;
    std::array<uint32_t, 3> skinColors{0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
};

class NetTeamManager final : public Object, public INetTeamSetup {
public:
    static constexpr int kMaxTeams = tkx::NetPacketTeamsInfo::SC_MAX_TEAMS;

    // count teams: copied from the first ones of copyFrom, or, without it, made from the
    // interface texts "Team1".. and the team colour schemes of the global properties.
    void SetTeams(int count, const NetTeamManager* copyFrom);
    int GetTeamCount() const { return static_cast<int>(m_teams.size()); }
    const NetTeam& GetTeam(int index) const { return m_teams[index]; }
    // Nothing for an index outside the teams.
    void SetTeamColors(int index, const std::array<uint32_t, 3>& colors);
    void SetTeamName(int index, const CStr& name);
    // The index of the first team with the belong, -1 for none.
    int FindTeamByBelong(int belong) const;
    void Clear() { m_teams.clear(); }

    void FillTeamsInfo(tkx::NetPacketTeamsInfo& packet) const;
    // The packet's teams; a count above kMaxTeams reads kMaxTeams.
    void ReadTeamsInfo(const tkx::NetPacketTeamsInfo& packet);

    // INetTeamSetup: the profile's teams.
    void SetUpTeams(int count) override { SetTeams(count, nullptr); }
    // Without a "NetTeamManager" child the teams stay.
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* parent) override;
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* parent) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    tkx::Vector<NetTeam> m_teams;
};

}  // namespace ai
