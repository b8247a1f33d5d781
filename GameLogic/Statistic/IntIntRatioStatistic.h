// A ratio of two counts shown as a percentage: hits per shot, items picked per item offered.
// A ratio without a denominator reads 100 %. Saved as "Numerator" and "Denominator".
#pragma once
#include "GameLogic/Statistic/Statistic.h"

namespace ai {

class IntIntRatioStatistic final : public Statistic {
public:
    void AddNumerator(int amount) { m_numerator = AddCounts(m_numerator, amount); }
    void AddDenominator(int amount) { m_denominator = AddCounts(m_denominator, amount); }
    int GetNumerator() const { return m_numerator; }
    int GetDenominator() const { return m_denominator; }
    // numerator x 100 / denominator, or 100 without a denominator.
    double GetPercentage() const;

    bool ReadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool WriteToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The percentage as "%.2f".
    CStr GetText() const override;
    void Reset() override { m_numerator = m_denominator = 0; }
    // AIPARAM_ID_LIST: numerator, denominator, the percentage truncated toward zero.
    tkx::AIParam GetValue() const override;
    Object* Clone() const override { return RefuseClone<IntIntRatioStatistic>(); }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    int32_t m_numerator = 0;
    int32_t m_denominator = 0;
};

}  // namespace ai
