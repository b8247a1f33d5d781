// The gun and gadget panel (window 40) of the driving screen: the main and aux gun slots and up
// to four gadget slots (GGSlot.h), over the guns' background and under their overlay. Gadget
// slots that leave the panel (nothing mounted, hideOnInvalidObj) make the rest close ranks: the
// attached ones stand from the first gadget slot's x towards the left, in dialog order, each
// gadgetGap left of the one before. Main thread only.
#pragma once
#include "Core/ref_ptr.h"
#include "Engine/ui/Wnd.h"
#include "Game/UiWindows_kq/GGSlot.h"

#include <vector>

class GGPanel : public Wnd {
public:
    static constexpr int kWindowId = 40;

    GGPanel() = default;
    ~GGPanel() override;
    Object* Clone() const override { return new GGPanel; }
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // A gadget slot coming or going lays the gadget slots out again.
    bool AddChild(Object* child) override;
    bool RemoveChild(Object* child) override;
    bool DetachChild(Wnd* child) override;
    // The guns' background under the slots; their overlay over them (PostDraw).
    bool Draw(const UiDrawContext& context) override;
    void PostDraw(const UiDrawContext& context) override;

    void LayoutGadgetSlots();
    float GetGadgetAnchorX() const { return m_gadgetAnchorX; }
    float GetGadgetGap() const { return m_gadgetGap; }
    const std::vector<ref_ptr<GGSlot>>& GetGadgetSlots() const { return m_gadgetSlots; }

private:
    bool IsGadgetSlot(const Object* child) const;

    UiRect m_gunBgRect, m_gunOverlayRect;
    int m_gunBgTex = -1, m_gunOverlayTex = -1;
    float m_gadgetAnchorX = 0, m_gadgetGap = 0;
    std::vector<ref_ptr<GGSlot>> m_gadgetSlots;
};
