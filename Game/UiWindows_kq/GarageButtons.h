// The two buttons of a garage upgrade row: minus (sell one level, or remove a weapon as a whole)
// and plus (buy the next level, or install), the plus one showing the next level's price in a
// colour that says whether it is affordable, or the "max" text at the last level. Both draw
// their icons from the garage's shared look (GarageItemDrawInfo.h) over the button's pane.
#pragma once
#include "Engine/ui/ButtonWnd.h"

class GarageMinusBtn : public ButtonWnd {
public:
    static constexpr int kMinus = 0, kRemove = 1;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    bool Draw(const UiDrawContext& context) override;
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    int GetMode() const { return m_mode; }
    void SetMode(int mode) { m_mode = mode; }

private:
    int m_mode = kMinus;
};

class GaragePlusBtn : public ButtonWnd {
public:
    static constexpr int kPlus = 0, kInstall = 1;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    bool Draw(const UiDrawContext& context) override;
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    int GetMode() const { return m_mode; }
    void SetMode(int mode) { m_mode = mode; }
    // Both rebuild the price text: the coloured grouped price, or "max" for a price of 0.
    void SetPrice(int price);
    void SetPriceColor(uint32_t colour);
    int GetPrice() const { return m_price; }
    uint32_t GetPriceColor() const { return m_priceColor; }
    const CStr& GetPriceText() const { return m_priceText; }

private:
    void UpdatePriceText();

    int m_mode = kPlus;
    CStr m_priceText;
    int m_price = 0;
    uint32_t m_priceColor = 0xffffffffu;
};
