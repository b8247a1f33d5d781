// Charisma is how the world sees a player: a whole number from -3 to 3, the sum of a base value
// that scripts set, an increase that comes with the logo the player shows and one that comes
// with the mask painted on the player's vehicle. It selects which list of perk effects applies
// (PerkProps::ApplyPerks) and is read by the dynamic quests. Each player embeds one record and
// saves its three parts as attributes of its own element.
//
// The logo and mask increases are shared tables read from Charisma.xml by LoadFile, once when the
// game logic initialises; they stay until the next load.
#pragma once
#include "Core/stringtkx.h"

#include <cstdint>

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

namespace ai {

class Charisma {
public:
    static constexpr int kLowest = -3;
    static constexpr int kHighest = 3;

    // base + logo increase + mask increase, limited to -3..3.
    int GetValue() const;
    void SetBaseValue(int value) { m_base = value; }
    // The table's increase for the logo; 0 for a logo the table does not have.
    void SetLogo(const CStr& logoName);
    // The increase of mask 0 ("MASK_TRADE") or 1 ("MASK_WAR"); 0 for any other index (no mask).
    void SetMask(unsigned maskIndex);
    int GetBaseValue() const { return m_base; }
    int GetIncreaseFromLogo() const { return m_increaseFromLogo; }
    int GetIncreaseFromMask() const { return m_increaseFromMask; }

    // "CharismaBaseValue", "CharismaIncreaseFromLogo" and "CharismaIncreaseFromMask" of the
    // player's element; reading takes each one present.
    void ReadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);
    void WriteToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) const;

    // Empties the shared tables and fills them from the file: "Logos" with "Logo" elements
    // ("Name", "CharismaIncrease") and "Masks" with one element per mask name
    // ("CharismaIncrease"). A missing file, an empty or repeated logo name and a missing mask
    // element are logged and followed by the critical-error assertion; loading goes on with the
    // next element.
    static void LoadFile(const CStr& path);
    // The shared increase of a logo (0 when unknown) and of a mask index (0 outside 0..1).
    static int GetLogoIncrease(const CStr& logoName);
    static int GetMaskIncrease(unsigned maskIndex);

private:
    int32_t m_base = 0;
    int32_t m_increaseFromLogo = 0;
    int32_t m_increaseFromMask = 0;
};

}  // namespace ai
