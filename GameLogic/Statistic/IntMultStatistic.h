// A count of equal amounts: bonuses of one kind, each worth the same. The first non-zero amount
// added sets the factor; the text shows count, factor and product. Saved as "Value" (the count
// alone: a loaded statistic has no factor until the next addition).
#pragma once
#include "GameLogic/Statistic/Statistic.h"

namespace ai {

class IntMultStatistic final : public Statistic {
public:
    // One more occurrence; the amount becomes the factor while there is none.
    void Add(int amount);
    int GetCount() const { return m_count; }
    int GetFactor() const { return m_factor; }
    // count x factor, computed in 64 bits and saturated to the int range.
    int GetProduct() const;

    bool ReadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool WriteToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // "count x factor = product".
    CStr GetText() const override;
    // The count only; the factor stays.
    void Reset() override { m_count = 0; }
    // AIPARAM_ID_LIST: count, factor, product.
    tkx::AIParam GetValue() const override;
    Object* Clone() const override { return RefuseClone<IntMultStatistic>(); }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    int32_t m_count = 0;
    int32_t m_factor = 0;
};

}  // namespace ai
