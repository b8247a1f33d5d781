/*
 * Counts how often each name is added, in a map sorted by name, and derives the favourite only
 * when it is asked for. Add raises one counter, GetText scans them all for the highest, and
 * GetValue wraps that text. The XML pair stores the base attributes on the element itself and the
 * counters as child elements.
 */
#include "GameLogic/Statistic/FavoriteStringStatistic.h"

#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/GameXml.h"

#include <algorithm>

namespace ai {

tkx::Class FavoriteStringStatistic::s_class = {"FavoriteStringStatistic", sizeof(FavoriteStringStatistic),
                                               tkx::CreateInstanceOf<FavoriteStringStatistic>,
                                               &Statistic::StaticClass};

void FavoriteStringStatistic::Add(const CStr& name)
{
    // Indexing creates the entry at 0 for a new name, so the first Add gives 1. The reference lets
    // the saturated sum go straight back into the map.
    int32_t& count = m_counters[name];
    count = AddCounts(count, 1);
}

bool FavoriteStringStatistic::ReadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    Statistic::ReadFromXml(file, node);
    ForEachChildElement(file, node, "Counter", [this](const tkx::cmn::XmlNode* counter) {
        CStr name;
        tkx::cmn::ReadXmlString(name, counter, "Name");
        int value = 0;
        ReadIntAttribute(value, counter, "Value");
        // Emplace adds to the counters already held and never overwrites one, so a caller that
        // wants only the saved counts has to reset first.
        m_counters.emplace(name, std::max(value, 0));
    });
    return true;
}

bool FavoriteStringStatistic::WriteToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    Statistic::WriteToXml(file, node);
    for (const auto& [name, count] : m_counters) {
        ref_ptr<tkx::cmn::XmlNode> counter = NewElement(file, "Counter");
        // A counter that can't be created or attached ends the save with false; those before it
        // are already in the element.
        if (!counter || !node->AppendChild(counter.get()))
            return false;
        counter->SetAttribute("Name", name.c_str());
        counter->SetAttribute("Value", CStr(static_cast<unsigned>(count)).c_str());
    }
    return true;
}

CStr FavoriteStringStatistic::GetText() const
{
    const CStr* favorite = nullptr;
    int32_t highest = 0;
    // Only a strictly higher count replaces the favourite, so with a = 3, b = 5, c = 5 the result
    // is b. Starting from 0 leaves the pointer null when no name has been counted.
    for (const auto& [name, count] : m_counters)
        if (count > highest) {
            highest = count;
            favorite = &name;
        }
    return favorite ? *favorite : CStr();
}

tkx::AIParam FavoriteStringStatistic::GetValue() const
{
    return tkx::AIParam(GetText());
}

}  // namespace ai
