/*
 * Adds a charge bar and an icon tint to the slot, both taken from the mounted gun. RefreshIcon
 * attaches or detaches the bar when the part changes, and the frame event updates colour, range
 * and position. DrawIcon uses the tint the last update left behind.
 */
#include "Game/UiWindows_kq/GGSlotJumpNitro.h"

#include "Engine/ui/ProgressBarWnd.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "GameLogic/Objects/Guns/Gun.h"

tkx::Class GGSlotJumpNitro::s_class = {"GGSlotJumpNitro", sizeof(GGSlotJumpNitro),
                                       tkx::CreateInstanceOf<GGSlotJumpNitro>, &GGSlot::StaticClass};

bool GGSlotJumpNitro::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!GGSlot::ReadFromXmlNode(file, node))
        return false;
    ReadBarColours(node, m_colours);
    m_chargeBar = FindBar("GGSlotJumpNitro", "chargeBar");
    // Nothing is mounted on first reading, so this takes the bar off until a gun arrives.
    if (m_chargeBar)
        UpdateBarVisibility();
    return true;
}

void GGSlotJumpNitro::OnFrame()
{
    UpdateChargeBar();
}

void GGSlotJumpNitro::RefreshIcon()
{
    GGSlot::RefreshIcon();
    UpdateBarVisibility();
}

void GGSlotJumpNitro::UpdateBarVisibility()
{
    if (!m_chargeBar)
        return;
    if (MountedGun()) {
        AttachIfLoose(*this, *m_chargeBar);
        UpdateChargeBar();
    } else {
        DetachFrom(*this, *m_chargeBar);
        // Reset here because UpdateChargeBar returns early without a gun and would leave the
        // charging tint on the icon.
        m_iconTint = kNoTint;
    }
}

void GGSlotJumpNitro::UpdateChargeBar()
{
    // Without a bar the icon is not tinted either, since both are set together below.
    const ai::Gun* gun = m_chargeBar ? MountedGun() : nullptr;
    if (!gun)
        return;
    // The maximum goes first: the bar keeps its position within its range.
    if (gun->GetChargeState() == kRecharging) {
        m_chargeBar->SetWndColor(m_colours.charging);
        m_iconTint = m_colours.iconCharging;
        m_chargeBar->SetMax(gun->GetRechargeDuration());
        m_chargeBar->SetPos(gun->GetRechargeTime());
    } else {
        m_chargeBar->SetWndColor(m_colours.ready);
        m_iconTint = kNoTint;
        // The two states measure different things, so the range is set on each update: a ready gun
        // with 2 of 5 shells gets maximum 5 and position 2, a recharging one the recharge duration
        // and time.
        m_chargeBar->SetMax(float(gun->GetShellsPoolSize()));
        m_chargeBar->SetPos(float(gun->GetShellsInPool()));
    }
}

void GGSlotJumpNitro::DrawIcon(const UiDrawContext& context) { DrawIconTinted(context, m_iconTint); }
