/*
 * Owns the statistics in a map from name to object and holds one reference on each. Counting code
 * asks for a statistic by name and kind, and it is created on first use; loading builds the same
 * map from the saved elements. Both ways go through NewStatistic, which refuses classes that
 * aren't statistics. Clear gives the references back, so a pointer obtained here may be dead after
 * a Clear or a load.
 */
#include "GameLogic/Statistic/StatisticManager.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/GameLogicNames.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Statistic/TimeStatistic.h"

#include <cstring>

namespace ai {

StatisticManager* g_StatisticManager = nullptr;

namespace {

// A new statistic of the class named. Saved games and profiles name the class, so only a
// registered statistic kind is constructed: any other class is refused before it is made.
Statistic* NewStatistic(const CStr& className)
{
    tkx::Class* cl = tkx::g_Kernel->FindClass(className.c_str());
    Object* made = nullptr;
    if (!cl)
        tkx::g_Kernel->New(className.c_str());  // logs that the class is not registered
    else if (cl->IsKindOf(Statistic::StaticClass()))
        made = tkx::g_Kernel->CreateObject(cl);
    if (!tkx::Assert(made != nullptr, "IS_KIND_OF( res, Statistic )"))
        return nullptr;
    Statistic* statistic = static_cast<Statistic*>(made);
    // This reference is the one the map holds; whoever doesn't store the result has to release it.
    statistic->AddRef();
    return statistic;
}

}  // namespace

StatisticManager::~StatisticManager()
{
    Clear();
}

Statistic* StatisticManager::GetStatistic(const CStr& name, const CStr& className)
{
    // A name already in use wins whatever its class, so className matters only for a new entry.
    // GetStatisticOfKind checks the kind for callers that depend on it.
    if (Statistic* found = FindStatistic(name))
        return found;
    Statistic* statistic = NewStatistic(className);
    if (!statistic)
        return nullptr;
    statistic->SetName(name);
    m_statistics.emplace(name, statistic);
    return statistic;
}

Statistic* StatisticManager::GetStatisticOfKind(const CStr& name, const tkx::Class* kind)
{
    Statistic* statistic = FindStatistic(name);
    if (!statistic)
        statistic = GetStatistic(name, CStr(kind->m_name));
    // The test also covers a statistic found under the name, perhaps loaded from a save, whose
    // kind differs. Returning null keeps the caller from casting it to the wrong type.
    if (statistic && !statistic->IsKindOf(kind)) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: statistic '") + name + "' is a " + statistic->GetClassName() +
                                         ", not a " + kind->m_name);
        return nullptr;
    }
    return statistic;
}

Statistic* StatisticManager::FindStatistic(const CStr& name) const
{
    const auto found = m_statistics.find(name);
    return found == m_statistics.end() ? nullptr : found->second;
}

void StatisticManager::Clear()
{
    // The map holds plain pointers, so clearing it alone would leak the objects.
    for (auto& [name, statistic] : m_statistics)
        statistic->Release();
    m_statistics.clear();
}

void StatisticManager::SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) const
{
    for (const auto& [name, statistic] : m_statistics) {
        ref_ptr<tkx::cmn::XmlNode> element = NewElement(file, "Statistic");
        if (!element || !node->AppendChild(element.get()))
            return;
        // The class name is written here and not by the statistic, because loading needs it before
        // there is an object to read the rest.
        element->SetAttribute("ClassName", statistic->GetClassName());
        statistic->WriteToXml(file, element.get());
    }
}

void StatisticManager::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    // The old statistics go before the node is checked, so loading from a missing node leaves the
    // manager empty.
    Clear();
    if (!node || node->IsNull())
        return;
    ForEachChildElement(file, node, "Statistic", [this, file](tkx::cmn::XmlNode* element) {
        CStr className;
        tkx::cmn::ReadXmlString(className, element, "ClassName");
        Statistic* statistic = NewStatistic(className);
        // Leaves only this element out; the loop goes on with the next one.
        if (!statistic)
            return;
        // Has to come before the insertion, since it sets the name that becomes the key.
        statistic->ReadFromXml(file, element);
        // When two elements carry the same name the first stays. The second was not stored, so its
        // reference is released here.
        if (!m_statistics.emplace(statistic->GetName(), statistic).second)
            statistic->Release();
    });
}

CStr StatisticManager::DumpToText() const
{
    CStr text;
    for (const auto& [name, statistic] : m_statistics)
        text += name + "\t" + statistic->GetText() + "\n";
    return text;
}

void StatisticManager::ResetLevelStatistics(const CStr& levelName)
{
    // The key is the constant's name with the level name directly after it: "A" and "B" give "AB".
    // Looking it up with FindStatistic avoids creating statistics just to clear them.
    for (const StatisticName& constant : g_StatisticNames)
        if (std::strcmp(constant.name, kStatisticKeptOnPassage) != 0)
            if (Statistic* statistic = FindStatistic(CStr(constant.name) + levelName))
                statistic->Reset();
}

void StatisticManager::AddTime(const CStr& name, int64_t milliseconds)
{
    // Null when the name already belongs to another kind; the time is then dropped.
    if (TimeStatistic* time = GetStatistic<TimeStatistic>(name)) {
        time->SetGlobal(false);
        time->Add(milliseconds);
    }
}

}  // namespace ai
