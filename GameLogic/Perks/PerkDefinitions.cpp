/*
 * Parses the perks file into one shared map from perk name to definition. LoadPerkDefinitions
 * empties the map, opens the document and hands each perk element to ReadPerk, which passes its
 * children on to ReadCounter and ReadCharisma. Loading and clearing destroy the old entries, so a
 * reference to a definition or its stats must not be kept across either.
 */
#include "GameLogic/Perks/PerkDefinitions.h"

#include "Core/Log.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Perks/Charisma.h"

#include <cstring>

namespace ai {

// The order has to match PerkCounter, since FindCounter returns the position here as the counter's
// index.
const char* const g_PerkCounterNames[PC_COUNT] = {
    "UniqueItems",     "CriticalHitsInRow",  "Money",          "DQCompleteInRow", "DQFailedInRow",
    "MenKilled",       "NeutralsQuarrelled", "VehiclesKilled", "None",
};

namespace {

PerkDefinitions& Definitions()
{
    static PerkDefinitions definitions;
    return definitions;
}

int FindCounter(const CStr& name)
{
    for (int kind = 0; kind < PC_COUNT; ++kind)
        if (name == g_PerkCounterNames[kind])
            return kind;
    return -1;
}

void ReadCounter(PerkDefinition& definition, const tkx::cmn::XmlNode* counter)
{
    CStr name;
    tkx::cmn::ReadXmlString(name, counter, "name");
    int value = 0;
    ReadIntAttribute(value, counter, "value");
    const int kind = FindCounter(name);
    // A name not in the table gives -1 and is dropped without a message; a counter given twice
    // keeps the later value.
    if (kind >= 0)
        definition.thresholds[kind] = value;
}

void ReadCharisma(tkx::cmn::XmlFile* file, PerkDefinition& definition, const tkx::cmn::XmlNode* charisma)
{
    // An element without a value keeps this 0 and so fills the list for charisma 0.
    int value = 0;
    ReadIntAttribute(value, charisma, "value");
    if (value < Charisma::kLowest || value > Charisma::kHighest)
        return;
    // Shifts the range to start at slot 0: charisma -3 uses slot 0, 0 uses slot 3 and 3 uses slot
    // 6.
    PerkStats& stats = definition.stats[value - Charisma::kLowest];
    stats.clear();
    ForEachChildElement(file, charisma, "Stat", [&stats](const tkx::cmn::XmlNode* element) {
        PerkStat stat;
        tkx::cmn::ReadXmlString(stat.name, element, "name");
        ReadIntAttribute(stat.value, element, "value");
        stats.push_back(stat);
    });
}

void ReadPerk(tkx::cmn::XmlFile* file, const tkx::cmn::XmlNode* perk)
{
    CStr name;
    tkx::cmn::ReadXmlString(name, perk, "name");
    // Creates the entry on first sight and finds it again later, so a repeated perk adds to its
    // thresholds and lists instead of starting over.
    PerkDefinition& definition = Definitions()[name];
    ForEachChildElement(file, perk, "Counter",
                        [&definition](const tkx::cmn::XmlNode* counter) { ReadCounter(definition, counter); });
    ForEachChildElement(file, perk, "Charisma", [file, &definition](const tkx::cmn::XmlNode* charisma) {
        ReadCharisma(file, definition, charisma);
    });
}

}  // namespace

const PerkStats& PerkDefinition::GetStats(int charisma) const
{
    // Static because a reference is returned, which has to outlive the call.
    static const PerkStats none;
    if (charisma < Charisma::kLowest || charisma > Charisma::kHighest)
        return none;
    return stats[charisma - Charisma::kLowest];
}

bool LoadPerkDefinitions(const CStr& path)
{
    // Comes before the file is opened, so both failure returns leave the map empty rather than
    // holding the previous perks.
    ClearPerkDefinitions();
    CStr error;
    ref_ptr<tkx::cmn::XmlFile> document(tkx::cmn::ReadXmlFile(path.c_str(), &error));
    if (!document) {
        tkx::LogLine(tkx::LOG_INFO, CStr("No file: ") + path + error);
        return false;
    }
    ref_ptr<tkx::cmn::XmlNode> root(document->CreateNode(tkx::cmn::XML_EMPTY));
    if (!document->FirstChild(root.get(), "Perks")) {
        tkx::LogLine(tkx::LOG_ERROR, "QuestManager::LoadFromXmlFile error - cannot find root node \"Perks\"");
        return false;
    }
    ForEachChildElement(document.get(), root.get(), "Perk",
                        [&document](const tkx::cmn::XmlNode* perk) { ReadPerk(document.get(), perk); });
    return true;
}

void ClearPerkDefinitions()
{
    Definitions().clear();
}

const PerkDefinitions& GetPerkDefinitions()
{
    return Definitions();
}

}  // namespace ai
