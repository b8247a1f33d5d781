// A whole-number total: kills, deaths, shots, money earned, bonus points. Saved as "Value".
#pragma once
#include "GameLogic/Statistic/Statistic.h"

namespace ai {

class IntStatistic final : public Statistic {
public:
    // Returns the amount.
    int Add(int amount);
    int GetCount() const { return m_value; }

    bool ReadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool WriteToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // "%d".
    CStr GetText() const override;
    void Reset() override { m_value = 0; }
    // AIPARAM_ID holding the total.
    tkx::AIParam GetValue() const override;
    Object* Clone() const override { return RefuseClone<IntStatistic>(); }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    int32_t m_value = 0;
};

}  // namespace ai
