// The look every row and row button of the garage's upgrade list shares: fonts, colours,
// rectangles in row coordinates and icon textures, read once from the list dialog's "ItemInfo"
// element, and the two ways of drawing with it. One process-wide record; each texture held is referenced until it is released.
#pragma once
#include "Core/stringtkx.h"
#include "Engine/ui/UiDrawContext.h"

#include <cstdint>

namespace tkx::cmn {
class XmlNode;
}

struct GarageItemDrawInfo {
    int titleFont = 0;
    uint32_t titleTextColor = 0xffffffffu;
    int titleBg = -1;
    UiRect titleTextRect;
    int itemFont = 0;
    // The faint default is intended: a dialog without the colour shows barely readable names.
    uint32_t itemTextColorActive = 0x0fffffffu;
    uint32_t itemTextColorInactive = 0xffffffffu;
    UiRect structureTextRect;
    int levelIsIco = -1;
    int levelNoIco = -1;
    UiRect structureLevelRects[3];
    UiRect minusBtnRect;
    UiRect plusBtnRect;
    CStr minusBtnPane;
    CStr plusBtnPane;
    int plusBtnFont = 0;
    uint32_t priceColorEnabled = 0xffffffffu;
    uint32_t priceColorNoMoney = 0xffffffffu;
    uint32_t priceColorInactive = 0xffffffffu;
    // Variants 0 and 1: enabled and disabled.
    int plusIco[2] = {-1, -1};
    int minusIco[2] = {-1, -1};
    int itemBg = -1;
    UiRect minusIcoRect;
    UiRect plusIcoRect;
    UiRect plusTextRect;
    UiRect ggTextRect;
    UiRect ggLevelRects[3];
    UiRect gunIcoRect;
    UiRect gadgetIcoRect;
    UiRect ggIcoBgRect;
    int ggIcoBgApplied = -1;
    int ggIcoBgUnapplied = -1;
    int removeIco = -1;
    int installIco[2] = {-1, -1};
    float width = 0, height = 0;
    float space = 0;
};

GarageItemDrawInfo& GarageDrawInfo();
// Reads every attribute of the element; each one missing or unreadable is logged and keeps its
// value. Textures are icons of the interface manager.
void ReadGarageDrawInfo(const tkx::cmn::XmlNode* node);
// Every texture released (waiting for the render thread first) and set to -1.
void ReleaseGarageDrawInfo();
// Drawing in a row's coordinates: the icon in opaque white (nothing for -1); the text at the
// rectangle's left edge, centred vertically in it.
void DrawGarageIcon(const UiDrawContext& context, const UiRect& rect, int texture);
void DrawGarageText(const UiDrawContext& context, const UiRect& rect, const CStr& text, int font);
// The process-wide "max" text that a plus button shows at the last level.
CStr& GarageMaxText();
