// The aux gun's slot of the gun and gadget panel: the slot, and under it the bar "timeBar" of
// the time the player may still use a time-limited aux gun. The bar shows while the chosen
// weapon is not the base gun, or the aux gun is not the base gun's superior weapon (which the
// base gun brings along at its top level and which has no time limit).
#pragma once
#include "Core/ref_ptr.h"
#include "Engine/ui/ProgressBarWnd.h"
#include "Game/UiWindows_kq/GGSlot.h"

class GGSlotAux : public GGSlot {
public:
    Object* Clone() const override { return new GGSlotAux; }
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    void RefreshIcon() override;

    bool ShowsTimeBar() const;
    ProgressBarWnd* GetTimeBar() const { return m_timeBar.get(); }

protected:
    bool FollowsFrames() const override { return true; }
    // 112: the bar follows the running time-out.
    void OnFrame() override;

private:
    void UpdateTimeBar();

    ref_ptr<ProgressBarWnd> m_timeBar;
};
