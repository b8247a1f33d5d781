// A stand-in for the player's side of perks and charisma: the player owns a Charisma record and a
// PerkProps and, in the script methods and setters below, makes the calls on them that the
// player does. Each call is recorded by name.
#pragma once
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/Perks/Charisma.h"
#include "GameLogic/Perks/PerkProps.h"

#include <string>
#include <vector>

namespace test {

class PerkPlayerDouble {
public:
    // Script methods.
    void ActivatePerk(const char* name, bool activate)
    {
        calls.push_back("ActivatePerk");
        perks.ActivatePerk(name, activate);
    }
    bool IsPerkActive(const char* name)
    {
        calls.push_back("IsPerkActive");
        return perks.IsPerkActive(name);
    }
    void SetBaseCharisma(int value)
    {
        calls.push_back("SetBaseCharisma");
        charisma.SetBaseValue(value);
        perks.OnCharismaChanged();
    }
    // The logo's and the custom skin's charisma parts.
    void SetLogo(const char* logoName)
    {
        calls.push_back("SetLogo");
        charisma.SetLogo(logoName);
        perks.OnCharismaChanged();
    }
    void SetCustomSkin(unsigned mask)
    {
        calls.push_back("SetCustomSkin");
        charisma.SetMask(mask);
        perks.OnCharismaChanged();
    }
    // The player's element: the charisma attributes, then the child "PerkProps".
    void Save(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
    {
        calls.push_back("Save");
        charisma.WriteToXml(file, node);
        tkx::cmn::XmlNode* child = file->CreateNode(tkx::cmn::XML_ELEMENT, "PerkProps");
        child->AddRef();
        node->AppendChild(child);
        perks.SaveToXml(file, child);
        child->Release();
    }
    void Load(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
    {
        calls.push_back("Load");
        charisma.ReadFromXml(file, node);
        tkx::cmn::XmlNode* child = file->CreateNode(tkx::cmn::XML_EMPTY);
        child->AddRef();
        if (node->FirstChild(child, "PerkProps")) {
            perks.LoadFromXml(file, child);
            perks.OnCharismaChanged();
        }
        child->Release();
    }

    ai::Charisma charisma;
    ai::PerkProps perks{charisma};
    std::vector<std::string> calls;
};

}  // namespace test
