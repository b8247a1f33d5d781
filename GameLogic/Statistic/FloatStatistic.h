// A real-number total: the distance driven. Shown with two decimals, saved as "Value" with three.
#pragma once
#include "GameLogic/Statistic/Statistic.h"

namespace ai {

class FloatStatistic final : public Statistic {
public:
    void Add(float amount) { m_value += amount; }
    float GetAmount() const { return m_value; }

    bool ReadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool WriteToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // "%.2f".
    CStr GetText() const override;
    void Reset() override { m_value = 0.0f; }
    // AIPARAM_FLOAT.
    tkx::AIParam GetValue() const override;
    Object* Clone() const override { return RefuseClone<FloatStatistic>(); }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    float m_value = 0.0f;
};

}  // namespace ai
