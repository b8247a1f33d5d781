/*
 * Draws the two buttons of an upgrade row by letting ButtonWnd paint first and then laying an
 * icon, and for the plus button a price, over it. The mode picks the icon, and the enabled state
 * picks its variant where there are two. The price text is kept ready made and rebuilt by the
 * setters, so drawing does no formatting.
 */
#include "Game/UiWindows_kq/GarageButtons.h"

#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/UiWindows_kq/GarageItemDrawInfo.h"
#include "Game/uiWindows/WindowSkeleton.h"

tkx::Class GarageMinusBtn::s_class = {"GarageMinusBtn", sizeof(GarageMinusBtn),
                                      tkx::CreateInstanceOf<GarageMinusBtn>, &ButtonWnd::StaticClass};
tkx::Class GaragePlusBtn::s_class = {"GaragePlusBtn", sizeof(GaragePlusBtn), tkx::CreateInstanceOf<GaragePlusBtn>,
                                     &ButtonWnd::StaticClass};

Object* GarageMinusBtn::Clone() const { return FreshInstance<GarageMinusBtn>(); }

bool GarageMinusBtn::Draw(const UiDrawContext& context)
{
    ButtonWnd::Draw(context);
    const GarageItemDrawInfo& info = GarageDrawInfo();
    // Index 0 is the enabled picture, 1 the disabled one; the remove icon has a single picture for
    // both states.
    if (m_mode == kMinus)
        DrawGarageIcon(context, info.minusIcoRect, info.minusIco[IsEnabled() ? 0 : 1]);
    else if (m_mode == kRemove)
        DrawGarageIcon(context, info.minusIcoRect, info.removeIco);
    return true;
}

Object* GaragePlusBtn::Clone() const { return FreshInstance<GaragePlusBtn>(); }

bool GaragePlusBtn::Draw(const UiDrawContext& context)
{
    ButtonWnd::Draw(context);
    const GarageItemDrawInfo& info = GarageDrawInfo();
    const int variant = IsEnabled() ? 0 : 1;
    if (m_mode == kPlus)
        DrawGarageIcon(context, info.plusIcoRect, info.plusIco[variant]);
    else if (m_mode == kInstall)
        DrawGarageIcon(context, info.plusIcoRect, info.installIco[variant]);
    DrawGarageText(context, info.plusTextRect, m_priceText, info.plusBtnFont);
    return true;
}

void GaragePlusBtn::SetPrice(int price)
{
    m_price = price;
    UpdatePriceText();
}

void GaragePlusBtn::SetPriceColor(uint32_t colour)
{
    m_priceColor = colour;
    UpdatePriceText();
}

// A price of 0 stands for no further level and gives the "max" text without a colour tag.
// Otherwise the tag precedes the number: price 500 in colour 0xffff0000 starts with "@ffff0000".
// Both setters come here, so their order does not matter; until one is called the text is empty.
void GaragePlusBtn::UpdatePriceText()
{
    if (m_price == 0) {
        m_priceText = GarageMaxText();
        return;
    }
    CStr grouped;
    FormatGroupedNumber(m_price, grouped);
    m_priceText = FormatStr("@%08x%s", m_priceColor, grouped.c_str());
}
