// An article: one ware line of a town's trade, read from the town data by the economy code. The
// helpers here keep its amount: a dynamic article regenerates once per period, an importing
// town consuming one unit down to the minimum count and an exporting town producing one up to
// the maximum count.
#pragma once
#include <cstdint>

namespace ai {

struct Article {
    int32_t m_prototypeId = -1;  // the ware's prototype
    bool m_export = false;       // as read from the town data
    bool m_exporting = false;    // current, a copy of m_export made at load that the town may change
    bool m_import = false;
    int32_t m_amount = 0;
    int32_t m_maxCount = 0;
    int32_t m_minCount = 0;
    int32_t m_amountDynamic = 0;  // 1: the amount regenerates
    float m_regenerationPeriod = 0.0f;     // seconds
    float m_afterLastRegeneration = 0.0f;  // seconds

    void UpdateRegeneration(float dt);
    int GetAmount() const { return m_amount; }
    int AddAmount(int count);
    void RemoveAmount(int count) { m_amount -= count; }
    int GetPrototypeId() const { return m_prototypeId; }
    bool IsExport() const { return m_export; }
    bool IsExporting() const { return m_exporting; }
    void SetExporting(bool exporting) { m_exporting = exporting; }
};

}  // namespace ai
