/*
 * Turns the three skin fields into XML attribute text and back, so that a saved skin loads with
 * the same id, mask and colours.
 */
#include "GameLogic/CustomSkinInfo.h"

#include "Core/TextConvert.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/GameXml.h"

#include <cstdio>

namespace ai {

void CustomSkinInfo::SaveToXml(tkx::cmn::XmlNode* node) const
{
    if (skin == -1)
        return;
    char text[32];
    std::snprintf(text, sizeof(text), "%d", int(skin));
    node->SetAttribute("CustomSkin", text);
    std::snprintf(text, sizeof(text), "%d", int(mask));
    node->SetAttribute("CustomSkinMask", text);
    // Eight padded hex digits keep the leading zeros: 0xFF8000 is written as 00ff8000.
    std::snprintf(text, sizeof(text), "%08x %08x %08x", unsigned(colors[0]), unsigned(colors[1]), unsigned(colors[2]));
    node->SetAttribute("CustomSkinColors", text);
}

void CustomSkinInfo::LoadFromXml(const tkx::cmn::XmlNode* node)
{
    ReadIntAttribute(skin, node, "CustomSkin");
    ReadIntAttribute(mask, node, "CustomSkinMask");
    // Without the attribute the colours keep their present values.
    if (const char* text = node->GetAttribute("CustomSkinColors"))
        tkx::ParseHexTriple(text, colors);
}

}  // namespace ai
