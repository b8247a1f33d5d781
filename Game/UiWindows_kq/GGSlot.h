// One position of the gun and gadget panel (GGPanel.h): the main gun, the aux gun or a gadget
// (mine layer, thorns, nitro, jumper) of the local player's vehicle. The slot watches one named
// part slot of the vehicle, resolved from the player's upgrade-manager prototype when a level
// starts, and draws the icon of the part mounted there (named as its prototype; the thorns by
// their upgrade level), the empty image, or with hideOnInvalidObj leaves the panel while
// nothing is mounted. It learns of changes through interface events: 79 the player's vehicle
// changed, 80 a part mounted, 108 the level started; the subclasses with a bar follow 112 too.
// Each slot registers itself with the interface manager under a new resident id. Main thread
// only.
#pragma once
#include "Core/stringtkx.h"
#include "Engine/ui/Wnd.h"

class ProgressBarWnd;
namespace ai {
class Gun;
}

class GGSlot : public Wnd {
public:
    enum Type : int { kMain = 0, kAux = 1, kMines = 2, kThorns = 3, kNitro = 4, kJumper = 5, kInvalid = 6 };

    GGSlot() = default;
    ~GGSlot() override;
    Object* Clone() const override { return new GGSlot; }
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The background, then the icon; the bar children, then the overlay (PostDraw).
    bool Draw(const UiDrawContext& context) override;
    void PostDraw(const UiDrawContext& context) override;
    // Once: no part, then subscribed.
    bool Init() override;
    bool Done(int) override;
    bool OnInterfaceEvent(const UiEventParam& param, int event) override;

    // The icon of the mounted part, or the empty image; subclasses then show or hide their bar.
    virtual void RefreshIcon();
    // 80, 108 and 79, and 112 for the slots whose bar follows the frames.
    virtual void SubscribeEvents();
    virtual void DrawIcon(const UiDrawContext& context);

    // A gun or gadget type of the dialog's text; kInvalid for any other.
    static int TypeOfName(const CStr& name);
    bool IsGadget() const { return m_ggType != kMain && m_ggType != kAux && m_ggType != kInvalid; }
    int GetGGType() const { return m_ggType; }
    const CStr& GetPartName() const { return m_partName; }
    int GetObjId() const { return m_objId; }
    int GetIconTexture() const { return m_iconTex; }
    bool HidesOnInvalidObj() const { return m_hideOnInvalidObj; }

    // The part mounted in the slot's vehicle slot, or none (-1).
    void SetObject(int id);
    void ResolvePartName();
    void OnVehicleChanged();
    void OnPartChanged(const tkx::ApplicationEvent& event);

protected:
    // The slots with a bar follow the frames (event 112) with OnFrame.
    virtual bool FollowsFrames() const { return false; }
    virtual void OnFrame() {}

    // A gun's charge state while it recharges.
    static constexpr int kRecharging = 1;
    static constexpr uint32_t kNoTint = 0xFFFFFFFFu;

    // The ready and recharging colours of a bar and the icon's tint while recharging.
    struct BarColours {
        uint32_t ready = 0xFFFFFFFFu, charging = 0xFFFFFFFFu, iconCharging = 0xFFFFFFFFu;
    };
    void ReadBarColours(tkx::cmn::XmlNode* node, BarColours& colours) const;
    // The direct child bar of the name; null, with the reader's line, when it is missing or no
    // bar.
    ProgressBarWnd* FindBar(const char* reader, const char* name);
    // The mounted part when it is a gun; null otherwise.
    ai::Gun* MountedGun() const;
    void DrawIconTinted(const UiDrawContext& context, uint32_t tint) const;

private:
    // No part: off the panel, or the empty image.
    void ClearObject();
    void ReadTexture(tkx::cmn::XmlNode* node, const char* name, int& texture, const char* missing, bool logMissing);

    int m_ggType = kInvalid;
    bool m_hideOnInvalidObj = false;
    bool m_hasBackground = false;
    UiRect m_bgRect, m_icoRect, m_overlayRect;
    CStr m_partName;
    int m_objId = -1;
    int m_emptyTex = -1, m_bgTex = -1, m_overlayTex = -1, m_iconTex = -1;
};
