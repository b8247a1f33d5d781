/*
 * Implements the rows of the garage's upgrade list, which show the level and price held by the
 * player's UpgradeManager and change them on button clicks. Refresh copies level and price into
 * the row, UpdateButtons then sets what can be clicked, and OnEvent leads a click to OnMinus or
 * OnPlus. Sizes, colours, fonts and icons come from the shared GarageDrawInfo. GarageGGItem
 * extends this for weapons and gadgets, whose look and buttons depend on whether the upgrade is
 * installed.
 */
#include "Game/UiWindows_kq/GarageItem.h"

#include "Core/Kernel.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/IWndGfx.h"
#include "Engine/ui/TextLayout.h"
#include "Engine/ui/WndServices.h"
#include "Game/Natives/NativeTargets.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/UiWindows_kq/GarageButtons.h"
#include "Game/UiWindows_kq/GarageItemDrawInfo.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/UpgradeManager.h"

tkx::Class GarageItem::s_class = {"GarageItem", sizeof(GarageItem), tkx::CreateInstanceOf<GarageItem>,
                                  &Wnd::StaticClass};
tkx::Class GarageTitleItem::s_class = {"GarageTitleItem", sizeof(GarageTitleItem),
                                       tkx::CreateInstanceOf<GarageTitleItem>, &Wnd::StaticClass};
tkx::Class GarageStructureItem::s_class = {"GarageStructureItem", sizeof(GarageStructureItem),
                                           tkx::CreateInstanceOf<GarageStructureItem>, &Wnd::StaticClass};
tkx::Class GarageGGItem::s_class = {"GarageGGItem", sizeof(GarageGGItem), tkx::CreateInstanceOf<GarageGGItem>,
                                    &Wnd::StaticClass};

namespace {

constexpr uint32_t kRowStyle = WS_CENTER_V | WS_VISIBLE | WS_NOT_TARGET;
constexpr uint32_t kButtonStyle = WS_NOTIFY | WS_VISIBLE;
constexpr int kLevels = 3;

// The button is created through the kernel by class name and becomes a child of the row. The
// result is null when the kernel gives no object of that class, which is why the row tests its
// button pointers before each use.
template <class Button> Button* MakeButton(GarageItem& row, const UiRect& rect, int id, const CStr& pane)
{
    auto* button = dynamic_cast<Button*>(tkx::g_Kernel->New(Button::StaticClass()->m_name));
    if (!button)
        return nullptr;
    button->Create(CStr(), kButtonStyle, rect, id);
    button->SetPaneName(pane);
    row.AddChild(button);
    return button;
}

// The row background, then the name at the text rectangle's left edge.
void DrawRowBase(const UiDrawContext& context, const Wnd& row, const UiRect& textRect)
{
    const GarageItemDrawInfo& info = GarageDrawInfo();
    // The rectangle keeps only the row's size, so the background is drawn from the row's own
    // origin.
    DrawGarageIcon(context, UiRect::SizeOnly(row.GetRect()), info.itemBg);
    DrawGarageText(context, textRect, row.GetCaption(), info.itemFont);
}

// Levels count from 1 and rectangles from 0: at level 2 the first two places get the reached icon
// and the third the other one. Level 0 leaves all three unreached.
void DrawLevels(const UiDrawContext& context, const UiRect (&rects)[kLevels], int level)
{
    const GarageItemDrawInfo& info = GarageDrawInfo();
    for (int i = 1; i <= kLevels; ++i)
        DrawGarageIcon(context, rects[i - 1], i <= level ? info.levelIsIco : info.levelNoIco);
}

}  // namespace

Object* GarageItem::Clone() const { return FreshInstance<GarageItem>(); }

ai::Player* GarageItem::LocalPlayer()
{
    return dynamic_cast<ai::Player*>(GetLocalPlayer());
}

ai::UpgradeManager* GarageItem::LocalUpgrades()
{
    ai::Player* player = LocalPlayer();
    return player ? dynamic_cast<ai::UpgradeManager*>(player->GetUpgradeManager()) : nullptr;
}

// The row is created at 0, 0 with the shared width and height; its place in the list is not
// decided here.
bool GarageItem::CreateAtSize()
{
    const GarageItemDrawInfo& info = GarageDrawInfo();
    return Create(CStr(), kRowStyle, {0, 0, info.width, info.height}, 0);
}

void GarageItem::CreateButtons()
{
    const GarageItemDrawInfo& info = GarageDrawInfo();
    m_minusBtn = MakeButton<GarageMinusBtn>(*this, info.minusBtnRect, kMinusId, info.minusBtnPane);
    m_plusBtn = MakeButton<GaragePlusBtn>(*this, info.plusBtnRect, kPlusId, info.plusBtnPane);
}

// The colour tag goes in front of the translated name, so 0xffc0c0c0 gives a caption starting with
// "@ffc0c0c0".
void GarageItem::SetNameCaption(uint32_t colour)
{
    SetCaption(FormatStr("@%08x", colour) + GetUiText(GetUpgradeTypeName(m_upgradeType)));
}

void GarageItem::UpdateCaption() { SetNameCaption(GarageDrawInfo().itemTextColorActive); }

// Does nothing for a row without an upgrade type. Without an upgrade manager the level and the
// price both become 0, and the plus button then shows the "max" text.
void GarageItem::Refresh()
{
    if (m_upgradeType == kNoUpgrade)
        return;
    const ai::UpgradeManager* upgrades = LocalUpgrades();
    m_level = upgrades ? upgrades->GetLevel(m_upgradeType) : 0;
    if (!m_plusBtn)
        return;
    m_plusBtn->SetPrice(upgrades ? upgrades->GetNextLevelPrice(m_upgradeType) : 0);
    m_plusBtn->SetPriceColor(GetPriceColor());
}

uint32_t GarageItem::GetPriceColor() const
{
    const ai::Player* player = LocalPlayer();
    const ai::UpgradeManager* upgrades = LocalUpgrades();
    const int price = upgrades ? upgrades->GetNextLevelPrice(m_upgradeType) : 0;
    const GarageItemDrawInfo& info = GarageDrawInfo();
    // Having exactly the price is enough: with a price of 500, money of 499 gives the no-money
    // colour and 500 the enabled one. Without a player the enabled colour is used.
    return player && player->GetMoney() < price ? info.priceColorNoMoney : info.priceColorEnabled;
}

// The upgrade manager alone decides what can be sold or bought. Without one the buttons keep their
// present state.
void GarageItem::UpdateButtons()
{
    const ai::UpgradeManager* upgrades = LocalUpgrades();
    if (!upgrades)
        return;
    if (m_minusBtn)
        m_minusBtn->Enable(upgrades->CanSellLevel(m_upgradeType));
    if (m_plusBtn)
        m_plusBtn->Enable(upgrades->CanBuyNextLevel(m_upgradeType));
}

// The level and price are read back after the sale instead of being computed here, so the row
// stays right even if the manager changes nothing.
void GarageItem::OnMinus()
{
    if (ai::UpgradeManager* upgrades = LocalUpgrades())
        upgrades->SellLevel(m_upgradeType);
    Refresh();
    UpdateButtons();
}

void GarageItem::OnPlus()
{
    if (ai::UpgradeManager* upgrades = LocalUpgrades())
        upgrades->BuyNextLevel(m_upgradeType);
    Refresh();
    UpdateButtons();
}

bool GarageItem::OnShow()
{
    Refresh();
    UpdateButtons();
    return Wnd::OnShow();
}

bool GarageItem::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    // The parent is told first, so a forwarded click reaches it before the level is sold or
    // bought.
    if (m_style & WS_FORWARD_EVENTS)
        ForwardEventToParent(sender, senderId, type, param);
    if (type != WE_CLICK || (senderId != kMinusId && senderId != kPlusId))
        return false;
    if (senderId == kMinusId)
        OnMinus();
    else
        OnPlus();
    return true;
}

Object* GarageTitleItem::Clone() const { return FreshInstance<GarageTitleItem>(); }

void GarageTitleItem::SetTitle(const CStr& stringId)
{
    // Create is passed an empty caption, so the title must be set after it.
    CreateAtSize();
    SetCaption(FormatStr("@%08x", GarageDrawInfo().titleTextColor) + GetUiText(stringId));
}

bool GarageTitleItem::Draw(const UiDrawContext& context)
{
    const GarageItemDrawInfo& info = GarageDrawInfo();
    const UiRect whole = UiRect::SizeOnly(m_rect);
    DrawGarageIcon(context, whole, info.titleBg);
    DrawGarageText(context, whole, m_caption, info.titleFont);
    return true;
}

Object* GarageStructureItem::Clone() const { return FreshInstance<GarageStructureItem>(); }

bool GarageStructureItem::Draw(const UiDrawContext& context)
{
    const GarageItemDrawInfo& info = GarageDrawInfo();
    DrawRowBase(context, *this, info.structureTextRect);
    DrawLevels(context, info.structureLevelRects, m_level);
    return true;
}

GarageGGItem::~GarageGGItem()
{
    // Gives back the reference taken in RefreshIcon. A minus button that UpdateButtons has taken
    // out of the row has no parent to delete it, so the row must; one still attached is left to
    // its parent.
    ReleaseUiTexture(m_iconTex);
    if (m_minusBtn && !m_minusBtn->GetParent())
        delete m_minusBtn;
}

Object* GarageGGItem::Clone() const { return FreshInstance<GarageGGItem>(); }

bool GarageGGItem::Draw(const UiDrawContext& context)
{
    const GarageItemDrawInfo& info = GarageDrawInfo();
    DrawRowBase(context, *this, info.ggTextRect);
    // The level marks appear only on an installed upgrade. The icon is drawn last, over its
    // background, and its rectangle depends on whether the row is a weapon or a gadget.
    if (IsInstalled())
        DrawLevels(context, info.ggLevelRects, m_level);
    DrawGarageIcon(context, info.ggIcoBgRect, IsInstalled() ? info.ggIcoBgApplied : info.ggIcoBgUnapplied);
    DrawGarageIcon(context, m_kind == kWeapon ? info.gunIcoRect : info.gadgetIcoRect, m_iconTex);
    return true;
}

// The render thread is waited for before the old texture is released, since it may still be
// drawing with it. The reference added to the new icon is the one released at the next refresh or
// in the destructor, so each call must keep release and add in balance.
void GarageGGItem::RefreshIcon()
{
    tkx::WaitForRenderThread();
    ReleaseUiTexture(m_iconTex);
    GetUpgradeWeaponIcon(m_upgradeType, m_iconTex);
    AddRefUiTexture(m_iconTex);
}

// Besides the level and price, the icon and the caption colour are renewed, as both may differ
// after a purchase or sale.
void GarageGGItem::Refresh()
{
    GarageItem::Refresh();
    RefreshIcon();
    UpdateCaption();
}

void GarageGGItem::UpdateCaption()
{
    const GarageItemDrawInfo& info = GarageDrawInfo();
    SetNameCaption(IsInstalled() ? info.itemTextColorActive : info.itemTextColorInactive);
}

// Looks only at the weapon the manager names as chosen; level 0 means that no weapon is in place.
bool GarageGGItem::ChosenWeaponHasLevel(const ai::UpgradeManager& upgrades)
{
    return upgrades.GetLevel(ai::kFirstWeaponKind + upgrades.GetWeapon()) != 0;
}

uint32_t GarageGGItem::GetPriceColor() const
{
    const ai::UpgradeManager* upgrades = LocalUpgrades();
    // While another weapon is in place this one cannot be installed, so its price is shown as
    // inactive however much money the player has. Gadgets do not compete and use the ordinary
    // colour.
    if (m_kind == kWeapon && !IsInstalled() && upgrades && ChosenWeaponHasLevel(*upgrades))
        return GarageDrawInfo().priceColorInactive;
    return GarageItem::GetPriceColor();
}

// An upgrade not installed has nothing to sell, so its minus button leaves the row but stays held
// in m_minusBtn, ready to be added again after installing. The parent checks keep repeated calls
// from removing or adding it twice.
void GarageGGItem::UpdateButtons()
{
    const ai::UpgradeManager* upgrades = LocalUpgrades();
    if (!upgrades)
        return;
    if (!IsInstalled()) {
        if (m_minusBtn && m_minusBtn->GetParent() == this)
            RemoveChild(m_minusBtn);
        if (m_plusBtn)
            m_plusBtn->SetMode(GaragePlusBtn::kInstall);
    } else {
        if (m_minusBtn && !m_minusBtn->GetParent())
            AddChild(m_minusBtn);
        if (m_minusBtn)
            m_minusBtn->Enable(upgrades->CanSellLevel(m_upgradeType));
        if (m_plusBtn)
            m_plusBtn->SetMode(GaragePlusBtn::kPlus);
    }
    // A gadget needs only the manager's consent. A weapon must also be installed already or find
    // the weapon place empty: while one weapon has level 1, the plus buttons of the other weapons
    // stay disabled.
    if (m_plusBtn)
        m_plusBtn->Enable(upgrades->CanBuyNextLevel(m_upgradeType) &&
                          (m_kind == kGadget || IsInstalled() || !ChosenWeaponHasLevel(*upgrades)));
}

// A weapon is reset as a whole whatever its level, while a gadget loses one level per click.
// Unlike GarageItem::OnMinus, this does not refresh the row itself.
void GarageGGItem::OnMinus()
{
    ai::UpgradeManager* upgrades = LocalUpgrades();
    if (upgrades && m_kind == kWeapon)
        upgrades->ResetUpgrade(m_upgradeType);
    else if (upgrades)
        upgrades->SellLevel(m_upgradeType);
}

// Installing and upgrading are the same purchase, installing being the step from level 0; the
// button's mode changes only its icon.
void GarageGGItem::OnPlus()
{
    if (ai::UpgradeManager* upgrades = LocalUpgrades())
        upgrades->BuyNextLevel(m_upgradeType);
}
