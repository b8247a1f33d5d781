// The statistics registry: every statistic of a game under its name, in byte order of the names.
// Counting code asks it for a statistic by name and kind and adds to it at once:
//
//     if (IntStatistic* gdp = g_StatisticManager->GetStatistic<IntStatistic>(CStr("GDP") + level))
//         gdp->Add(amount);
//
// A missing statistic is created on first use; a name that holds a statistic of another kind
// logs an error and gives null, so nothing is counted into the wrong object. Level statistics
// are named by a constant of g_StatisticNames followed by the level's name. The registry resets
// the statistics of a level left by a map passage, saves and loads all of them as "Statistic"
// elements (saved games, profiles) and lists them as text for the console.
//
// One registry exists while the game logic is initialised, reached through g_StatisticManager.
// Main thread only.
#pragma once
#include "Core/Allocate.h"
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"
#include "GameLogic/Objects/Base/ContainerServices.h"

namespace tkx {
struct Class;
}
namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

namespace ai {

class Statistic;

class StatisticManager final : public ITimeStatistics, public tkx::KernelHeap {
public:
    StatisticManager() = default;
    ~StatisticManager();
    StatisticManager(const StatisticManager&) = delete;
    StatisticManager& operator=(const StatisticManager&) = delete;

    // The statistic of that name, whatever its kind; a missing one is created of the class named
    // (only a statistic kind is made: any other name asserts "IS_KIND_OF( res, Statistic )" and
    // gives null, registering nothing).
    Statistic* GetStatistic(const CStr& name, const CStr& className);
    // The statistic of that name and kind, created when missing; null after an error line when
    // the name holds another kind.
    template <class Kind> Kind* GetStatistic(const CStr& name)
    {
        return static_cast<Kind*>(GetStatisticOfKind(name, Kind::StaticClass()));
    }
    // Null when the name holds no statistic.
    Statistic* FindStatistic(const CStr& name) const;
    int GetCount() const { return static_cast<int>(m_statistics.size()); }

    void Clear();
    // One "Statistic" element per statistic, in name order: "ClassName" first, then the
    // statistic's own attributes.
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) const;
    // Replaces every statistic by the "Statistic" elements of the node (none for a null node);
    // of two elements with the same name the first stays.
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);
    // "name\ttext\n" per statistic, in name order.
    CStr DumpToText() const;
    // Resets the statistics of that level that exist, except those of kStatisticKeptOnPassage.
    void ResetLevelStatistics(const CStr& levelName);

    // The time statistic of that name, created when missing (the object container's clocks).
    void AddTime(const CStr& name, int64_t milliseconds) override;

private:
    Statistic* GetStatisticOfKind(const CStr& name, const tkx::Class* kind);

    tkx::Map<CStr, Statistic*> m_statistics;
};

extern StatisticManager* g_StatisticManager;

}  // namespace ai
