// A duration in milliseconds: game time and real time spent on a level. Shown as days, hours,
// minutes and seconds, each shown only when it is not 0; saved as "Milliseconds".
#pragma once
#include "GameLogic/Statistic/Statistic.h"

namespace ai {

class TimeStatistic final : public Statistic {
public:
    void Add(int64_t milliseconds);
    int64_t GetMilliseconds() const { return m_milliseconds; }

    bool ReadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool WriteToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // "%d days ", "%.2d hours ", "%.2d minutes ", "%.2d seconds " in this order; the empty text
    // under one second.
    CStr GetText() const override;
    void Reset() override { m_milliseconds = 0; }
    // AIPARAM_ID_LIST: days, hours, minutes, seconds.
    tkx::AIParam GetValue() const override;
    Object* Clone() const override { return RefuseClone<TimeStatistic>(); }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    int64_t m_milliseconds = 0;
};

}  // namespace ai
