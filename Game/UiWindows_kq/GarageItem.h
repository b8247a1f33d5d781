// The rows of the garage's upgrade list, one window each, drawn from the garage's shared look
// (GarageItemDrawInfo.h). GarageItem is the base of them all: a row of one upgrade type (0 to 9
// as the UpgradeManager numbers them; kNoUpgrade for a title) with a minus and a plus button
// whose clicks sell or buy a level of the local player's UpgradeManager. GarageTitleItem is a
// section heading; GarageStructureItem a HEALTH or SPEED row with three level icons;
// GarageGGItem a weapon or gadget row with the part's icon on an installed or not-installed
// background, whose minus button leaves while the part is not installed (the plus button then
// installs) and of whose weapons only one can be installed at a time.
//
// The rows ask the manager only; every change it makes posts the upgrade event, on which the
// list refreshes every row. Without a local player the buttons stay as they are.
#pragma once
#include "Engine/ui/Wnd.h"

class GarageMinusBtn;
class GaragePlusBtn;
namespace ai {
class Player;
class UpgradeManager;
}  // namespace ai

class GarageItem : public Wnd {
public:
    enum Kind : int { kPlain = 0, kStructure = 1, kWeapon = 2, kGadget = 3 };
    static constexpr int kNoUpgrade = 10;
    static constexpr int kMinusId = 1000, kPlusId = 1001;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    // Refresh and UpdateButtons, then the window's.
    bool OnShow() override;
    // Clicks of the minus (1000) and plus (1001) buttons; with WS_FORWARD_EVENTS the parent
    // hears of every notification first.
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // The buttons' enabled state (and for weapon and gadget rows their modes and presence).
    virtual void UpdateButtons();
    // The level and the plus button's price and price colour, from the manager.
    virtual void Refresh();
    virtual void OnMinus();
    virtual void OnPlus();
    // The upgrade's display name in the active row colour.
    virtual void UpdateCaption();
    // "priceColorNoMoney" when the player can't pay the next level, else "priceColorEnabled".
    virtual uint32_t GetPriceColor() const;

    // Created at the shared row size, empty, style 0xb00, id 0.
    bool CreateAtSize();
    // The minus (1000) and plus (1001) buttons as children, at the shared rectangles and panes.
    void CreateButtons();
    void SetUpgradeType(int type) { m_upgradeType = type; }
    int GetUpgradeType() const { return m_upgradeType; }
    void SetKind(int kind) { m_kind = kind; }
    int GetKind() const { return m_kind; }
    int GetLevel() const { return m_level; }
    GarageMinusBtn* GetMinusButton() const { return m_minusBtn; }
    GaragePlusBtn* GetPlusButton() const { return m_plusBtn; }

protected:
    // The local player and its upgrade manager; null when either is missing.
    static ai::Player* LocalPlayer();
    static ai::UpgradeManager* LocalUpgrades();
    // The display name of the upgrade type in the colour.
    void SetNameCaption(uint32_t colour);

    int m_kind = kPlain;
    int m_upgradeType = kNoUpgrade;
    int m_level = 0;
    GarageMinusBtn* m_minusBtn = nullptr;
    GaragePlusBtn* m_plusBtn = nullptr;
};

class GarageTitleItem : public GarageItem {
public:
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    // The title background, then the caption in the title font at x 0, centred vertically.
    bool Draw(const UiDrawContext& context) override;
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Created at the row size with the interface string of the id in the title colour.
    void SetTitle(const CStr& stringId);
};

class GarageStructureItem : public GarageItem {
public:
    GarageStructureItem() { m_kind = kStructure; }
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    // The row background, the name, then a filled level icon for every level owned.
    bool Draw(const UiDrawContext& context) override;
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
};

class GarageGGItem : public GarageItem {
public:
    // Also the minus button while it is detached, and the icon's reference.
    ~GarageGGItem() override;
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    bool Draw(const UiDrawContext& context) override;
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    void UpdateButtons() override;
    // The base's, then the icon and the caption.
    void Refresh() override;
    // A weapon is removed as a whole; a gadget sells one level.
    void OnMinus() override;
    void OnPlus() override;
    // Active colour while installed, inactive otherwise.
    void UpdateCaption() override;
    // A weapon that can't be installed while another one is: "priceColorInactive".
    uint32_t GetPriceColor() const override;

    bool IsInstalled() const { return m_level >= 1 && m_level <= 3; }
    // The icon of the upgrade's part at its level (0 counts as 1).
    void RefreshIcon();
    int GetIconTexture() const { return m_iconTex; }

private:
    // The manager's chosen weapon has a level.
    static bool ChosenWeaponHasLevel(const ai::UpgradeManager& upgrades);

    int m_iconTex = -1;
};
