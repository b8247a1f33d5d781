// The most frequent of a set of names: the gun the player fires most. Each name has its own
// count; the text is the name with the highest count, the first in byte order on a tie. Saved as
// one "Counter" child element per name.
#pragma once
#include "Core/KernelAllocator.h"
#include "GameLogic/Statistic/Statistic.h"

namespace ai {

class FavoriteStringStatistic final : public Statistic {
public:
    using Counters = tkx::Map<CStr, int32_t>;

    // One more for the name.
    void Add(const CStr& name);
    const Counters& GetCounters() const { return m_counters; }

    // Each "Counter" child: "Name" (empty when absent) and "Value" (0 when absent, a negative
    // one as 0); a name already present keeps its first value.
    bool ReadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool WriteToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The empty text while no count is above 0.
    CStr GetText() const override;
    void Reset() override { m_counters.clear(); }
    // AIPARAM_STRING holding the text.
    tkx::AIParam GetValue() const override;
    Object* Clone() const override { return RefuseClone<FavoriteStringStatistic>(); }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    Counters m_counters;
};

}  // namespace ai
