/*
 * Adds a reload bar and an icon tint to the slot. A part change goes through RefreshIcon, which
 * attaches the bar, sets its range and forces the colours; frame events then move the bar and
 * touch the colours only when the charge state differs from the last one seen.
 */
#include "Game/UiWindows_kq/GGSlotMines.h"

#include "Engine/ui/ProgressBarWnd.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "GameLogic/Objects/Guns/Gun.h"

tkx::Class GGSlotMines::s_class = {"GGSlotMines", sizeof(GGSlotMines), tkx::CreateInstanceOf<GGSlotMines>,
                                   &GGSlot::StaticClass};

bool GGSlotMines::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!GGSlot::ReadFromXmlNode(file, node))
        return false;
    ReadBarColours(node, m_colours);
    m_reloadBar = FindBar("GGSlotMines", "reloadBar");
    if (m_reloadBar)
        UpdateBarVisibility();
    return true;
}

void GGSlotMines::OnFrame()
{
    UpdateReloadBar(false);
}

void GGSlotMines::RefreshIcon()
{
    GGSlot::RefreshIcon();
    UpdateBarVisibility();
}

void GGSlotMines::UpdateBarVisibility()
{
    const ai::Gun* gun = MountedGun();
    if (!gun) {
        if (m_reloadBar)
            DetachFrom(*this, *m_reloadBar);
        m_iconTint = kNoTint;
        return;
    }
    if (m_reloadBar) {
        AttachIfLoose(*this, *m_reloadBar);
        // Set before the update below, which uses this maximum as the position of a full bar.
        m_reloadBar->SetMax(gun->GetRechargeDuration());
    }
    // Forced because the remembered state may come from an earlier gun. If that was recharging (1)
    // and the slot was emptied, the tint was reset; a new gun also in state 1 shows no change and
    // would stay untinted.
    UpdateReloadBar(true);
}

void GGSlotMines::UpdateReloadBar(bool force)
{
    const ai::Gun* gun = MountedGun();
    if (!gun || !m_reloadBar)
        return;
    const int state = gun->GetChargeState();
    const bool recharging = state == kRecharging;
    if (state != m_lastChargeState || force) {
        m_reloadBar->SetWndColor(recharging ? m_colours.charging : m_colours.ready);
        m_iconTint = recharging ? m_colours.iconCharging : kNoTint;
    }
    // Moves on each call, unlike the colours: the recharge time while recharging, otherwise the
    // full range.
    m_reloadBar->SetPos(recharging ? gun->GetRechargeTime() : m_reloadBar->GetMax());
    m_lastChargeState = state;
}

void GGSlotMines::DrawIcon(const UiDrawContext& context) { DrawIconTinted(context, m_iconTint); }
