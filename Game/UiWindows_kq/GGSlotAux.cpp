/*
 * Adds a time bar to the slot, fed by the player's aux gun timer. A change of the mounted part
 * reaches RefreshIcon, which decides whether the bar is attached and sets its range; the frame
 * event then only moves its position. The slot holds its own reference to the bar, so the bar
 * survives being detached and can be attached again.
 */
#include "Game/UiWindows_kq/GGSlotAux.h"

#include "Engine/ui/ProgressBarWnd.h"
#include "Game/Natives/NativeTargets.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/UpgradeManager.h"
#include "GameLogic/Objects/UpgradeManagerPrototypeInfo.h"

tkx::Class GGSlotAux::s_class = {"GGSlotAux", sizeof(GGSlotAux), tkx::CreateInstanceOf<GGSlotAux>,
                                 &GGSlot::StaticClass};

namespace {

ai::Player* AuxSlotPlayer() { return dynamic_cast<ai::Player*>(GetLocalPlayer()); }

// The prototype of the base gun's superior weapon (its Extra part when Superior names none).
int BaseGunSuperior(const ai::UpgradeManagerPrototypeInfo& prototype)
{
    // An id of 0 is valid: superiorId 0 is returned as it is, while superiorId -1 with extraId 57
    // gives 57.
    const ai::UpgradeParts& parts = prototype.GetParts(ai::UPGRADE_BASE_GUN);
    return parts.superiorId >= 0 ? parts.superiorId : parts.extraId;
}

}  // namespace

bool GGSlotAux::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!GGSlot::ReadFromXmlNode(file, node))
        return false;
    // The children exist only after the base reading. No part is mounted at first, so the update
    // detaches the bar straight away.
    m_timeBar = FindBar("GGSlotAux", "timeBar");
    if (m_timeBar)
        UpdateTimeBar();
    return true;
}

void GGSlotAux::OnFrame()
{
    ai::Player* player = AuxSlotPlayer();
    // A detached bar is skipped; UpdateTimeBar sets both range and position when it comes back.
    if (player && m_timeBar && m_timeBar->GetParent() == this)
        m_timeBar->SetPos(player->GetAuxGunTimer().GetValue());
}

void GGSlotAux::RefreshIcon()
{
    // Also called before the bar has been found, which UpdateTimeBar allows for.
    GGSlot::RefreshIcon();
    UpdateTimeBar();
}

void GGSlotAux::UpdateTimeBar()
{
    if (!m_timeBar)
        return;
    ai::Player* player = AuxSlotPlayer();
    if (!player || !ShowsTimeBar()) {
        DetachFrom(*this, *m_timeBar);
        return;
    }
    AttachIfLoose(*this, *m_timeBar);
    // The range goes before the position, as the position is kept within it.
    m_timeBar->SetMax(player->GetAuxGunTimer().GetMax());
    m_timeBar->SetPos(player->GetAuxGunTimer().GetValue());
}

bool GGSlotAux::ShowsTimeBar() const
{
    const ai::Player* player = AuxSlotPlayer();
    const auto* upgrades = player ? dynamic_cast<const ai::UpgradeManager*>(player->GetUpgradeManager()) : nullptr;
    if (GetObjId() == -1 || !upgrades)
        return false;
    // Any weapon choice other than 0 settles it without looking at the gun; for 0 the mounted
    // gun's prototype decides.
    if (upgrades->GetWeapon() != 0)
        return true;
    const ai::Obj* gun = ai::theObjects ? ai::theObjects->GetEntityByObjId(GetObjId()) : nullptr;
    const auto* prototype = dynamic_cast<const ai::UpgradeManagerPrototypeInfo*>(upgrades->GetPrototypeInfo());
    // A gun or prototype that cannot be found hides the bar.
    return gun && prototype && gun->GetPrototypeId() != BaseGunSuperior(*prototype);
}
