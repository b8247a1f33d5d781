/*
 * Keeps one process-wide record of the look that garage rows and buttons share, fills it from an
 * XML element and draws with it. ReadGarageDrawInfo goes through the element attribute by
 * attribute; each texture it finds is referenced, and the record holds that reference until a new
 * read replaces it or ReleaseGarageDrawInfo drops it. A texture field of -1 means no texture, and
 * the icon drawing skips it. The element has to be read before rows are built, because they take
 * their size, rectangles and panes from the record.
 */
#include "Game/UiWindows_kq/GarageItemDrawInfo.h"

#include "Core/Log.h"
#include "Core/xml/XmlRead.h"
#include "Engine/WaitForRenderThread.h"
#include "Core/xml/XmlNode.h"
#include "Engine/ui/DialogFile.h"
#include "Engine/ui/IWndGfx.h"
#include "Engine/ui/TextLayout.h"
#include "Engine/ui/WndServices.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Engine/DeviceValues.h"
#include "dxrender9/IDevice.h"

namespace {

constexpr const char* kReader = "GarageItem::ReadDrawInfoFromXml";
constexpr const char* kPrefix = "GarageItem::ReadDrawInfoFromXml - ";



// The font is set only when both attributes exist, for example titleTextFont together with
// titleTextFontSize. Each missing one is logged by its own name, and the font then keeps the value
// it had.
void ReadFont(const tkx::cmn::XmlNode* node, const char* name, int& font)
{
    const CStr sizeName = CStr(name) + "Size";
    const bool hasFace = node->GetAttribute(name) != nullptr;
    const bool hasSize = node->GetAttribute(sizeName.c_str()) != nullptr;
    if (!hasFace)
        LogMissingAttribute(kReader, name, false);
    if (!hasSize)
        LogMissingAttribute(kReader, sizeName.c_str(), false);
    if (hasFace && hasSize)
        ReadDialogFont(font, node, name, sizeName.c_str());
}

// The icon's variant, referenced; suffix follows the name in the log line.
int FindIcon(const tkx::cmn::XmlNode* node, const char* name, int variant, const char* suffix)
{
    // An empty name skips the lookup and counts as not found, with the same log line as an unknown
    // icon.
    CStr icon;
    tkx::cmn::ReadXmlString(icon, node, name);
    const int texture = icon.IsEmpty() ? -1 : GetIconByName(icon, variant);
    if (texture < 0) {
        tkx::LogLine(tkx::LOG_INFO, FormatStr("%scannot find texture \"%s\"%s", kPrefix, name, suffix));
        return -1;
    }
    // This reference belongs to the caller, who stores the index and gives it back through
    // ReleaseUiTexture.
    AddRefUiTexture(texture);
    return texture;
}

void ReadIcon(const tkx::cmn::XmlNode* node, const char* name, int& texture)
{
    // The old reference goes first, so reading an element again doesn't pile up references. An
    // icon that isn't found therefore ends as -1, not as the former texture.
    ReleaseUiTexture(texture);
    texture = FindIcon(node, name, 0, "");
}

void ReadIconVariants(const tkx::cmn::XmlNode* node, const char* name, int (&textures)[2], bool trailingBlank)
{
    for (int variant = 0; variant < 2; ++variant) {
        ReleaseUiTexture(textures[variant]);
        // The suffix tells the variants apart in the log: variant 1 gives " 1", or " 1 " with
        // trailingBlank, which has no other effect. The temporary string lives until FindIcon
        // returns, so the pointer stays valid for the call.
        textures[variant] = FindIcon(node, name, variant, FormatStr(" %d%s", variant, trailingBlank ? " " : "").c_str());
    }
}

// With clamping, sampling past an edge repeats the border texels instead of wrapping round to the
// opposite side. Nothing is set without a device or a texture.
void ClampAddressing(int texture)
{
    tkx::IDevice* device = StationDevice();
    if (device && texture >= 0) {
        device->SetTextureParam(texture, tkx::kAddressU, tkx::kClamp);
        device->SetTextureParam(texture, tkx::kAddressV, tkx::kClamp);
    }
}

}  // namespace

GarageItemDrawInfo& GarageDrawInfo()
{
    static GarageItemDrawInfo info;
    return info;
}

CStr& GarageMaxText()
{
    static CStr text;
    return text;
}

void ReadGarageDrawInfo(const tkx::cmn::XmlNode* node)
{
    GarageItemDrawInfo& info = GarageDrawInfo();
    ReadXmlSize(node, "size", info.width, info.height, kReader);
    ReadFont(node, "titleTextFont", info.titleFont);
    ReadXmlColour(node, "titleTextColor", info.titleTextColor, kReader);
    ReadIcon(node, "titleBg", info.titleBg);
    // Works on the index that ReadIcon has just stored, so it has to follow it.
    ClampAddressing(info.titleBg);
    ReadXmlRect(node, "titleTextRect", info.titleTextRect, kReader);
    ReadFont(node, "itemTextFont", info.itemFont);
    ReadXmlColour(node, "itemTextColorActive", info.itemTextColorActive, kReader);
    ReadXmlColour(node, "itemTextColorInactive", info.itemTextColorInactive, kReader);
    ReadXmlRect(node, "structureTextRect", info.structureTextRect, kReader);
    ReadIcon(node, "levelIsIco", info.levelIsIco);
    ReadIcon(node, "levelNoIco", info.levelNoIco);
    // Attribute numbers start at 1 and array indexes at 0: structureLevel1Rect fills element 0,
    // structureLevel3Rect element 2.
    for (int i = 0; i < 3; ++i)
        ReadXmlRect(node, FormatStr("structureLevel%dRect", i + 1).c_str(), info.structureLevelRects[i], kReader,
                    "structureLevelRect");
    ReadXmlRect(node, "minusBtnRect", info.minusBtnRect, kReader);
    ReadXmlRect(node, "plusBtnRect", info.plusBtnRect, kReader);
    if (!tkx::cmn::ReadXmlString(info.minusBtnPane, node, "minusBtnPane"))
        LogMissingAttribute(kReader, "minusBtnPane");
    if (!tkx::cmn::ReadXmlString(info.plusBtnPane, node, "plusBtnPane"))
        LogMissingAttribute(kReader, "plusBtnPane");
    ReadFont(node, "plusBtnFont", info.plusBtnFont);
    ReadXmlColour(node, "priceColorEnabled", info.priceColorEnabled, kReader);
    ReadXmlColour(node, "priceColorNoMoney", info.priceColorNoMoney, kReader);
    ReadXmlColour(node, "priceColorInactive", info.priceColorInactive, kReader);
    ReadIconVariants(node, "plusIco", info.plusIco, false);
    ReadIconVariants(node, "minusIco", info.minusIco, true);
    ReadIcon(node, "itemBg", info.itemBg);
    ReadXmlRect(node, "minusIcoRect", info.minusIcoRect, kReader);
    ReadXmlRect(node, "plusIcoRect", info.plusIcoRect, kReader);
    ReadXmlRect(node, "plusTextRect", info.plusTextRect, kReader);
    ReadXmlRect(node, "ggTextRect", info.ggTextRect, kReader);
    for (int i = 0; i < 3; ++i)
        ReadXmlRect(node, FormatStr("ggLevel%dRect", i + 1).c_str(), info.ggLevelRects[i], kReader, "ggLevelRect");
    ReadXmlRect(node, "gunIcoRect", info.gunIcoRect, kReader);
    ReadXmlRect(node, "gadgetIcoRect", info.gadgetIcoRect, kReader);
    ReadXmlRect(node, "ggIcoBgRect", info.ggIcoBgRect, kReader);
    ReadIcon(node, "ggIcoBgApplied", info.ggIcoBgApplied);
    ReadIcon(node, "ggIcoBgUnapplied", info.ggIcoBgUnapplied);
    ReadIcon(node, "removeIco", info.removeIco);
    ReadIconVariants(node, "installIco", info.installIco, false);
    if (!ReadXmlFloats(node, "space", &info.space, 1))
        LogMissingAttribute(kReader, "space");
}

void DrawGarageIcon(const UiDrawContext& context, const UiRect& rect, int texture)
{
    constexpr uint32_t kOpaqueWhite = 0xffffffffu;
    IWndGfx* gfx = StationGfx();
    if (gfx && texture >= 0)
        gfx->DrawTexture(context, rect, kOpaqueWhite, texture);
}

void DrawGarageText(const UiDrawContext& context, const UiRect& rect, const CStr& text, int font)
{
    IWndGfx* gfx = StationGfx();
    if (!gfx)
        return;
    // Measured with no wrapping and no width limit, so the rectangle's width plays no part and a
    // long name runs past its right edge. Vertically, a rectangle at y 10 with height 40 and text
    // 16 high gives 10 + (40 - 16) / 2 = 22; text taller than the rectangle sticks out evenly
    // above and below.
    const CVector2 extent = gfx->GetTextExtent(text, font, tkx::kWrapNone, kUnlimitedWidth);
    gfx->DrawString(context, {rect.x, rect.y + (rect.height - extent.y) / 2}, text, font, tkx::kWrapNone,
                    tkx::kAlignLeft);
}

void ReleaseGarageDrawInfo()
{
    // The render thread may still be drawing with these textures, so it has to finish before a
    // reference is dropped.
    tkx::WaitForRenderThread();
    GarageItemDrawInfo& info = GarageDrawInfo();
    // The loop goes over pointers so that ReleaseUiTexture changes the record's own fields. A
    // texture field added to the struct must be listed here too, or its reference is never given
    // back.
    for (int* texture : {&info.titleBg, &info.levelIsIco, &info.levelNoIco, &info.plusIco[0], &info.plusIco[1],
                         &info.minusIco[0], &info.minusIco[1], &info.itemBg, &info.ggIcoBgApplied,
                         &info.ggIcoBgUnapplied, &info.removeIco, &info.installIco[0], &info.installIco[1]})
        ReleaseUiTexture(*texture);
}
