// The nitro's and the jumper's slot of the gun and gadget panel: the slot, and under it the bar
// "chargeBar". While the gadget recharges the bar shows the recharge in its charging colour and
// the icon is tinted; ready, the bar shows the shell pool in its ready colour.
#pragma once
#include "Core/ref_ptr.h"
#include "Engine/ui/ProgressBarWnd.h"
#include "Game/UiWindows_kq/GGSlot.h"

class GGSlotJumpNitro : public GGSlot {
public:
    Object* Clone() const override { return new GGSlotJumpNitro; }
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    void RefreshIcon() override;
    void DrawIcon(const UiDrawContext& context) override;

    void UpdateChargeBar();
    ProgressBarWnd* GetChargeBar() const { return m_chargeBar.get(); }
    uint32_t GetIconTint() const { return m_iconTint; }

protected:
    bool FollowsFrames() const override { return true; }
    // 112: the bar follows the gadget.
    void OnFrame() override;

private:
    void UpdateBarVisibility();

    ref_ptr<ProgressBarWnd> m_chargeBar;
    BarColours m_colours;
    uint32_t m_iconTint = 0xFFFFFFFFu;
};
