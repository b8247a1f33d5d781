// UpgradeManager as data: the levels, the current weapon and the upgrade points in the object
// element. Levels read from a file index the prices and values, so each is brought into the
// levels a manager can hold (the unbought level to 3) and the weapon into 0 to 3, with a warning.
#include "Core/Log.h"
#include "Core/NumberText.h"
#include "Core/TextConvert.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/UpgradeManager.h"

#include <algorithm>
#include <cstdio>

namespace ai {

namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

CStr JoinLevels(const std::array<int32_t, kUpgradeKindCount>& levels)
{
    CStr text;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (i > 0)
            text += CStr(",");
        text += CStr(levels[i]);
    }
    return text;
}

void WriteInt(XmlNode* element, const char* name, int value)
{
    element->SetAttribute(name, CStr(value).c_str());
}

// The value clamped into [lowest, highest]; a change is logged.
int Clamped(int64_t value, int lowest, int highest, const char* name)
{
    const int clamped = int(std::clamp<int64_t>(value, lowest, highest));
    if (clamped != value)
        tkx::LogLine(tkx::LOG_WARNING, FormatStr("Warning: UpgradeManager %s %lld is outside %d..%d; %d is used", name,
                                                 static_cast<long long>(value), lowest, highest, clamped));
    return clamped;
}

}  // namespace

void UpgradeManager::SaveToXml(XmlFile* file, XmlNode* element)
{
    if (IsLiveNetworkClient())
        return;
    Obj::SaveToXml(file, element);
    element->SetAttribute("UpgradeLevels", JoinLevels(m_levels).c_str());
    element->SetAttribute("IntermissionLevels", JoinLevels(m_intermissionLevels).c_str());
    WriteInt(element, "UP", m_up);
    WriteInt(element, "UsedUP", m_usedUp);
    WriteInt(element, "Weapon", m_weapon);
    WriteInt(element, "IntermissionWeapon", m_intermissionWeapon);
}

void UpgradeManager::LoadFromXml(XmlFile* file, XmlNode* element)
{
    if (IsLiveNetworkClient())
        return;
    Obj::LoadFromXml(file, element);
    ReadLevels(element->GetAttribute("UpgradeLevels"), m_levels, "UpgradeLevels");
    ReadLevels(element->GetAttribute("IntermissionLevels"), m_intermissionLevels, "IntermissionLevels");
    ReadIntAttribute(m_up, element, "UP");
    ReadIntAttribute(m_usedUp, element, "UsedUP");
    if (ReadIntAttribute(m_weapon, element, "Weapon"))
        m_weapon = Clamped(m_weapon, 0, kUpgradeWeaponCount - 1, "Weapon");
    ReadIntAttribute(m_intermissionWeapon, element, "IntermissionWeapon");
}

void UpgradeManager::ReadLevels(const char* text, std::array<int32_t, kUpgradeKindCount>& levels, const char* name)
{
    if (!text || !*text)
        return;
    tkx::Vector<CStr> pieces;
    tkx::SplitString(text, pieces, ",");
    const size_t count = std::min(pieces.size(), levels.size());
    for (size_t i = 0; i < count; ++i) {
        // atoi's reading: a piece that is no number is 0.
        int64_t level = 0;
        tkx::ReadLeadingInt64(pieces[i].c_str(), level);
        levels[i] = Clamped(level, kUnboughtUpgradeLevel, kUpgradeLevelCount, name);
    }
}

}  // namespace ai
