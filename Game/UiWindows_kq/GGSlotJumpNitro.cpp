#include "Game/UiWindows_kq/GGSlotJumpNitro.h"

#include "Engine/ui/ProgressBarWnd.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/Objects/Guns/Gun.h"

tkx::Class GGSlotJumpNitro::s_class = {"GGSlotJumpNitro", sizeof(GGSlotJumpNitro),
                                       tkx::CreateInstanceOf<GGSlotJumpNitro>, &GGSlot::StaticClass};

bool GGSlotJumpNitro::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!GGSlot::ReadFromXmlNode(file, node))
        return false;
    ReadBarColours(node, m_colours);
    m_chargeBar = FindBar("GGSlotJumpNitro", "chargeBar");
    if (m_chargeBar)
        UpdateBarVisibility();
    return true;
}

void GGSlotJumpNitro::SubscribeEvents()
{
    GGSlot::SubscribeEvents();
    if (IUiManager* ui = RunningUiManager(); ui && GetRegistryId() >= 0)
        ui->SubscribeWindow(GetRegistryId(), {UIE_FRAME_SHOWN});
}

bool GGSlotJumpNitro::OnInterfaceEvent(const UiEventParam& param, int event)
{
    if (event != UIE_FRAME_SHOWN)
        return GGSlot::OnInterfaceEvent(param, event);
    UpdateChargeBar();
    return true;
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
        AttachBar(*m_chargeBar);
        UpdateChargeBar();
    } else {
        DetachBar(*m_chargeBar);
        m_iconTint = kNoTint;
    }
}

void GGSlotJumpNitro::UpdateChargeBar()
{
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
        m_chargeBar->SetMax(float(gun->GetShellsPoolSize()));
        m_chargeBar->SetPos(float(gun->GetShellsInPool()));
    }
}

void GGSlotJumpNitro::DrawIcon(const UiDrawContext& context) { DrawIconTinted(context, m_iconTint); }
