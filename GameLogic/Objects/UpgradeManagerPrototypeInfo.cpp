// UpgradeManagerPrototypeInfo: the upgrade definitions and their part prototypes.
#include "GameLogic/Objects/UpgradeManagerPrototypeInfo.h"

#include "Core/CaseMap.h"
#include "Core/Log.h"
#include "Core/NumberText.h"
#include "Core/TextConvert.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/UpgradeManager.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace ai {

namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// The index in this table is the kind number KindOfName returns, so the order must match
// UpgradeKind: "NITRO" is at index 5, which is UPGRADE_NITRO.
constexpr const char* kKindNames[kUpgradeKindCount] = {
    "HEALTH", "SPEED", "THORNS", "MINE_PUSHER", "JUMPER", "NITRO", "BASE_GUN", "ROCKET_GUN", "FIRE_THROWER", "ZENITH",
};
// Prices of levels 1, 2 and 3. A level keeps its default when the element gives no readable price
// for it.
constexpr int32_t kDefaultPrices[kUpgradeLevelCount] = {3000, 6000, 9000};

// The comma-separated pieces of the attribute; empty pieces are not counted.
tkx::Vector<CStr> CommaPieces(const XmlNode* node, const char* name)
{
    tkx::Vector<CStr> pieces;
    tkx::SplitString(node->GetAttribute(name), pieces, ",");
    return pieces;
}

// The last pieces, at most three, into the levels from 3 down; a piece that is no number (or
// does not fit) is logged and keeps its level's value.
template <class T, class Read>
void ReadFromEnd(const tkx::Vector<CStr>& pieces, std::array<T, kUpgradeLevelCount>& levels, const CStr& prototype,
                 Read read)
{
    // Counting from the end leaves the low levels alone in a short list. With "100,200", 200 goes
    // to index 2 (level 3) and 100 to index 1, while index 0 keeps what it had. Of five pieces the
    // first two are ignored.
    const size_t taken = std::min(pieces.size(), levels.size());
    for (size_t i = 0; i < taken; ++i) {
        const CStr& piece = pieces[pieces.size() - 1 - i];
        T value {};
        if (read(piece.c_str(), value) == tkx::NumberStatus::Read)
            levels[levels.size() - 1 - i] = value;
        else
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: upgrade value '") + piece + "' of '" + prototype + "' is not a number");
    }
}

// Without a prototype manager the answer is -1, which ResolveParent treats like a name that gives
// no id.
int PrototypeIdOf(const CStr& name)
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    return prototypes ? prototypes->GetPrototypeId(name) : -1;
}

}  // namespace

UpgradeManagerPrototypeInfo::UpgradeManagerPrototypeInfo()
{
    // Every kind gets usable figures here, because an element need not carry an "Upgrade" child
    // for each kind.
    for (auto& prices : m_prices)
        std::copy(std::begin(kDefaultPrices), std::end(kDefaultPrices), prices.begin());
    for (auto& values : m_values)
        values.fill(1.0f);
    m_startLevels.fill(0);
}

Obj* UpgradeManagerPrototypeInfo::CreateObject() const
{
    return new UpgradeManager(this);
}

int UpgradeManagerPrototypeInfo::KindOfName(const char* name)
{
    // A null name becomes an empty one, which matches no entry and ends at UPGRADE_HEALTH.
    std::string upper(name ? name : "");
    for (char& c : upper)
        c = tkx::ToUpperChar(c);
    for (int kind = 0; kind < kUpgradeKindCount; ++kind)
        if (upper == kKindNames[kind])
            return kind;
    return UPGRADE_HEALTH;
}

bool UpgradeManagerPrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    if (!PrototypeInfo::LoadFromXml(file, node))
        return false;
    tkx::cmn::ReadXmlString(m_mainGunSlot, node, "MainGunSlot");
    tkx::cmn::ReadXmlString(m_auxGunSlot, node, "AuxGunSlot");
    ForEachChildElement(file, node, "Upgrade", [this](XmlNode* upgrade) { LoadUpgrade(upgrade); });
    return true;
}

void UpgradeManagerPrototypeInfo::LoadUpgrade(XmlNode* node)
{
    const int kind = KindOfName(node->GetAttribute("Type"));
    // The list is kept because its size is used again for the start level, which counts pieces
    // whether or not they are numbers. Two prices give max(-1, 3 - 2) = 1, none gives 3, and five
    // give max(-1, -2) = -1.
    const tkx::Vector<CStr> prices = CommaPieces(node, "UP");
    ReadFromEnd(prices, m_prices[size_t(kind)], m_name,
                [](const char* text, int32_t& value) { return tkx::ReadLeadingInt(text, value); });
    // More than four prices would start below the unbought level; the level indexes the prices.
    m_startLevels[size_t(kind)] = std::max(kUnboughtUpgradeLevel, kUpgradeLevelCount - int(prices.size()));
    ReadFromEnd(CommaPieces(node, "Values"), m_values[size_t(kind)], m_name,
                [](const char* text, float& value) { return tkx::ReadLeadingFloat(text, value); });

    UpgradeParts& parts = m_parts[size_t(kind)];
    // HEALTH and SPEED mount no parts, so their entries keep empty names, and ResolveParent begins
    // after them.
    if (kind < UPGRADE_THORNS)
        return;
    // THORNS to NITRO name their own slot, and without one their part names are not read. Weapon
    // kinds skip this step.
    if (kind < kFirstWeaponKind) {
        tkx::cmn::ReadXmlString(parts.slot, node, "Slot");
        if (parts.slot.IsEmpty())
            return;
    }
    tkx::cmn::ReadXmlString(parts.base, node, "Base");
    tkx::cmn::ReadXmlString(parts.extra, node, "Extra");
    // For THORNS the attribute is a number, so ResolveParent looks up no superior part for that
    // kind.
    if (kind == UPGRADE_THORNS)
        ReadFiniteFloat(parts.superiorValue, node, "Superior");
    else
        tkx::cmn::ReadXmlString(parts.superior, node, "Superior");
}

int UpgradeManagerPrototypeInfo::ResolveParent()
{
    const int parent = PrototypeInfo::ResolveParent();
    // Validity is worked out afresh on each call and covers the whole record: one missing part of
    // one kind clears it for all kinds.
    m_valid = true;
    for (int kind = UPGRADE_THORNS; kind < kUpgradeKindCount; ++kind) {
        UpgradeParts& parts = m_parts[size_t(kind)];
        parts.baseId = PrototypeIdOf(parts.base);
        parts.extraId = PrototypeIdOf(parts.extra);
        m_valid = m_valid && parts.baseId != -1 && parts.extraId != -1;
        if (kind == UPGRADE_THORNS)
            continue;
        parts.superiorId = PrototypeIdOf(parts.superior);
        // Only BASE_GUN may lack a superior part and then mounts the extra one again at level 3.
        // If the extra id is -1 too, the record is still invalid.
        if (kind == UPGRADE_BASE_GUN && parts.superiorId == -1)
            parts.superiorId = parts.extraId;
        m_valid = m_valid && parts.superiorId != -1;
    }
    return parent;
}

}  // namespace ai
