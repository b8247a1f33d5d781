// A custom skin: three colours of the player's choosing painted through the war or the trade mask
// of a vehicle's models (SkinColorer.h). The player keeps one and stores it in its element as
// "CustomSkin" and "CustomSkinMask" (decimal) and "CustomSkinColors" (three "%08x" colours with a
// blank between them); nothing is written while the skin id is -1.
#pragma once
#include <cstdint>

namespace tkx::cmn {
class XmlNode;
}

namespace ai {

// The masks a skin is painted through, by index: 0 the trade mask, 1 the war mask.
constexpr int kCustomSkinMaskCount = 2;

struct CustomSkinInfo {
    // -1: none yet. Id 0 is the model's last own skin row, ids 1 to 9 the reserved copies.
    int32_t skin = -1;
    // 0 the trade mask, any other value the war mask.
    int32_t mask = 0;
    // 0xAARRGGBB each.
    uint32_t colors[3] = {};

    void SaveToXml(tkx::cmn::XmlNode* node) const;
    // The attributes present; colours only when at least three are given.
    void LoadFromXml(const tkx::cmn::XmlNode* node);
};

}  // namespace ai
