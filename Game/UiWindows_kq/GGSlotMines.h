// The mine layer's slot of the gun and gadget panel: the slot, and under it the bar "reloadBar".
// While the layer reloads the bar fills with the reload in its charging colour and the icon is
// tinted; ready, the bar is full in its ready colour. The colours change only with the charge
// state.
#pragma once
#include "Core/ref_ptr.h"
#include "Engine/ui/ProgressBarWnd.h"
#include "Game/UiWindows_kq/GGSlot.h"

class GGSlotMines : public GGSlot {
public:
    Object* Clone() const override { return new GGSlotMines; }
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    void RefreshIcon() override;
    void DrawIcon(const UiDrawContext& context) override;

    // force sets the colours even when the charge state did not change.
    void UpdateReloadBar(bool force);
    ProgressBarWnd* GetReloadBar() const { return m_reloadBar.get(); }
    uint32_t GetIconTint() const { return m_iconTint; }

protected:
    bool FollowsFrames() const override { return true; }
    // 112: the bar follows the reload.
    void OnFrame() override;

private:
    void UpdateBarVisibility();

    ref_ptr<ProgressBarWnd> m_reloadBar;
    BarColours m_colours;
    int m_lastChargeState = 0;
    uint32_t m_iconTint = 0xFFFFFFFFu;
};
