// The teams of a team game: made, copied, sent and kept in the profile.
#include "GameLogic/Net/NetTeamManager.h"

#include "Core/Assert.h"
#include "Core/TextConvert.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Engine/ui/IUiStrings.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjServices.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace ai {

// Holds an ordered list of at most kMaxTeams teams, which SetTeams generates or copies,
// ReadTeamsInfo takes from a packet and LoadFromXml takes from a saved element. The setters
// address a team by its position, while FindTeamByBelong goes from a belong back to that position.
// A packet carries the belongs, but the XML does not: loading rebuilds them as kFirstTeamBelong
// minus the position, so the order of the saved elements matters.
tkx::Class NetTeamManager::s_class = {"NetTeamManager", sizeof(NetTeamManager),
                                      tkx::CreateInstanceOf<NetTeamManager>, &Object::StaticClass};

namespace {

constexpr const char* kElement = "NetTeamManager";
constexpr const char* kTeamElement = "NetTeam";

// Looks up the interface text by an id such as "Team1"; without the string service the id itself
// serves as the name.
CStr TeamName(int number)
{
    const CStr id = CStr("Team") + CStr(number);
    const tkx::IUiStrings* strings = GetObjServices().uiStrings;
    return strings ? strings->GetStringValue(id) : id;
}

// A colour as saved: unsigned decimal, or a negative 32-bit number; anything else is 0.
uint32_t ParseColor(const CStr& item)
{
    const char* first = item.c_str();
    const char* last = first + std::strlen(first);
    uint32_t color = 0;
    if (std::from_chars(first, last, color).ec == std::errc())
        return color;
    // The unsigned parse refuses a minus sign, so "-65536" gets here and the cast turns it into
    // 0xFFFF0000. Both parses read only the leading number and ignore what follows it.
    int32_t negative = 0;
    if (std::from_chars(first, last, negative).ec == std::errc())
        return static_cast<uint32_t>(negative);
    return 0;
}

// "count" as a number of teams, clamped to 0..8; a missing or unreadable one reads as many as
// there are (at most 8).
int SavedTeamCount(const tkx::cmn::XmlNode* element)
{
    const char* count = element->GetAttribute("count");
    if (!count)
        return NetTeamManager::kMaxTeams;
    return std::clamp(std::atoi(count), 0, NetTeamManager::kMaxTeams);
}

}  // namespace

void NetTeamManager::SetTeams(int count, const NetTeamManager* copyFrom)
{
    tkx::Assert(count <= kMaxTeams, "teamCount <= NetPacketTeamsInfo::SC_MAX_TEAMS");
    // Holds the count to 0..kMaxTeams even when the assertion returns; a negative count empties
    // the list.
    count = std::clamp(count, 0, kMaxTeams);
    m_teams.resize(count);
    if (copyFrom) {
        // The copy must stop at the source's last team: with a count of 4 and a source of 2 teams,
        // only indexes 0 and 1 are copied.
        if (!tkx::Assert(copyFrom->GetTeamCount() >= count, "copyFrom->m_teams.size() >= teamCount"))
            count = std::min(count, copyFrom->GetTeamCount());
        for (int k = 0; k < count; ++k)
            m_teams[k] = copyFrom->m_teams[k];
        return;
    }
    const tkx::Vector<TeamColorScheme>& schemes = g_GlobalProperties.m_teamColorSchemes;
    for (int k = 0; k < count; ++k) {
        NetTeam& team = m_teams[k];
        // Belongs count down while the name numbers count up: index 0 is 1098 and "Team1", index 2
        // is 1096 and "Team3".
        team.belong = kFirstTeamBelong - k;
        team.name = TeamName(k + 1);
        // A team without a scheme keeps the colours it has, which are the NetTeam defaults for one
        // just added. The copy takes its length from m_colors, which must not exceed the three
        // skinColors.
        if (k < static_cast<int>(schemes.size()))
            std::copy(std::begin(schemes[k].m_colors), std::end(schemes[k].m_colors), team.skinColors.begin());
    }
}

void NetTeamManager::SetTeamColors(int index, const std::array<uint32_t, 3>& colors)
{
    if (index >= 0 && index < GetTeamCount())
        m_teams[index].skinColors = colors;
}

void NetTeamManager::SetTeamName(int index, const CStr& name)
{
    if (index >= 0 && index < GetTeamCount())
        m_teams[index].name = name;
}

int NetTeamManager::FindTeamByBelong(int belong) const
{
    for (int k = 0; k < GetTeamCount(); ++k)
        if (m_teams[k].belong == belong)
            return k;
    return -1;
}

void NetTeamManager::FillTeamsInfo(tkx::NetPacketTeamsInfo& packet) const
{
    packet.count = static_cast<uint8_t>(GetTeamCount());
    for (int k = 0; k < GetTeamCount(); ++k) {
        tkx::NetPacketTeamsInfo::Team& record = packet.teams[k];
        // The belongs generated here, from 1098 downwards, fit the 16-bit field. Records behind
        // the last team are left untouched, so a reader has to go by count.
        record.belong = static_cast<int16_t>(m_teams[k].belong);
        record.colors = m_teams[k].skinColors;
        record.name = m_teams[k].name;
    }
}

void NetTeamManager::ReadTeamsInfo(const tkx::NetPacketTeamsInfo& packet)
{
    const int count = std::min<int>(packet.count, kMaxTeams);
    Clear();
    // This only sizes the list, since the loop below replaces every team's belong, name and
    // colours with the packet's.
    SetTeams(count, nullptr);
    for (int k = 0; k < count; ++k) {
        const tkx::NetPacketTeamsInfo::Team& record = packet.teams[k];
        m_teams[k].belong = record.belong;
        m_teams[k].name = record.name;
        m_teams[k].skinColors = record.colors;
    }
}

void NetTeamManager::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* parent)
{
    if (!file || !parent)
        return;
    ref_ptr<tkx::cmn::XmlNode> element = FirstChildElement(file, parent, kElement);
    // A missing element shows in the node's type, not as a null pointer. Returning before Clear is
    // what keeps the present teams.
    if (!element->IsType(tkx::cmn::XML_ELEMENT))
        return;
    Clear();
    const int count = SavedTeamCount(element.get());
    ForEachChildElement(file, element.get(), kTeamElement, [&](const tkx::cmn::XmlNode* node) {
        if (GetTeamCount() >= count)
            return;
        NetTeam team;
        // The number of teams read so far is the index of the next one, so the third element gets
        // 1096.
        team.belong = kFirstTeamBelong - GetTeamCount();
        if (const char* name = node->GetAttribute("Name"))
            team.name = name;
        tkx::Vector<CStr> items;
        tkx::SplitParamList(node->GetAttribute("SkinColors"), items);
        // A colour missing from the saved list becomes 0, not the NetTeam default: two values
        // leave the third colour 0.
        for (size_t c = 0; c < team.skinColors.size(); ++c)
            team.skinColors[c] = c < items.size() ? ParseColor(items[c]) : 0;
        m_teams.push_back(team);
    });
}

void NetTeamManager::SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* parent)
{
    if (!file || !parent)
        return;
    ref_ptr<tkx::cmn::XmlNode> element = NewElement(file, kElement);
    element->SetAttribute("count", CStr(GetTeamCount()).c_str());
    for (const NetTeam& team : m_teams) {
        ref_ptr<tkx::cmn::XmlNode> node = NewElement(file, kTeamElement);
        node->SetAttribute("Name", team.name.c_str());
        CStr colors;
        // Colours are written unsigned, the form ParseColor tries first: 0xFFFF0000 is saved as
        // 4294901760.
        colors.Format("%u %u %u", team.skinColors[0], team.skinColors[1], team.skinColors[2]);
        node->SetAttribute("SkinColors", colors.c_str());
        element->AppendChild(node.get());
    }
    ref_ptr<tkx::cmn::XmlNode> old = FirstChildElement(file, parent, kElement);
    if (old->IsType(tkx::cmn::XML_ELEMENT)) {
        // The old element marks the place for the new one, so it can be removed only after the
        // insertion. This keeps the position among the parent's children and leaves a single
        // element.
        parent->InsertBefore(old.get(), element.get());
        parent->RemoveChild(old.get());
    } else {
        parent->AppendChild(element.get());
    }
}

}  // namespace ai
