// A stand-in for the player's side of perks and charisma: the player owns a Charisma record and a
// PerkProps and, in the script methods and setters below, makes the calls on them that the
// player does.
#pragma once
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/Perks/Charisma.h"
#include "GameLogic/Perks/PerkProps.h"
#include "support/XmlTestUtil.h"

namespace test {

class PerkPlayerDouble {
public:
    // Script methods.
    void ActivatePerk(const char* name, bool activate) { perks.ActivatePerk(name, activate); }
    bool IsPerkActive(const char* name) { return perks.IsPerkActive(name); }
    void SetBaseCharisma(int value)
    {
        charisma.SetBaseValue(value);
        perks.OnCharismaChanged();
    }
    // The logo's and the custom skin's charisma parts.
    void SetLogo(const char* logoName)
    {
        charisma.SetLogo(logoName);
        perks.OnCharismaChanged();
    }
    void SetCustomSkin(unsigned mask)
    {
        charisma.SetMask(mask);
        perks.OnCharismaChanged();
    }
    // The player's element: the charisma attributes, then the child "PerkProps".
    void Save(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
    {
        charisma.WriteToXml(file, node);
        auto child = Hold(file->CreateNode(tkx::cmn::XML_ELEMENT, "PerkProps"));
        node->AppendChild(child.get());
        perks.SaveToXml(file, child.get());
    }
    void Load(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
    {
        charisma.ReadFromXml(file, node);
        auto child = NewHandle(*file);
        if (node->FirstChild(child.get(), "PerkProps")) {
            perks.LoadFromXml(file, child.get());
            perks.OnCharismaChanged();
        }
    }

    ai::Charisma charisma;
    ai::PerkProps perks{charisma};
};

}  // namespace test
