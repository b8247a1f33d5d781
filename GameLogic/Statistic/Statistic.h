// Statistics are the running totals of what the player does: kills, shots and hits, money
// earned, distance driven, time played, bonuses. Each is a named object of one of six kinds
// derived from Statistic (IntStatistic, FloatStatistic, IntIntRatioStatistic,
// FavoriteStringStatistic, IntMultStatistic, TimeStatistic). They live in the StatisticManager,
// which creates them by class name, and counting code adds to them through each kind's own
// operation. Every kind turns its value into display text, clears it, hands it out as an
// AIParam for the results screen and the network scores, and reads and writes it as the
// attributes of its "Statistic" element.
#pragma once
#include "Core/AIParam.h"
#include "Core/Assert.h"
#include "Core/Object.h"
#include "Core/math/MathUtil.h"

#include <cstdint>

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

namespace ai {

class Statistic : public Object {
public:
    // "Name" into the name when present and the flag word "Global" into the global flag; each
    // kind reads its own attributes after these.
    virtual bool ReadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);
    // "Name", then "Global" as "1" or "0"; each kind writes its own attributes after these.
    virtual bool WriteToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);
    virtual CStr GetText() const = 0;
    // Back to the empty value.
    virtual void Reset() = 0;
    virtual tkx::AIParam GetValue() const = 0;

    // True for a statistic that spans all levels; set by the code that counts into it.
    bool IsGlobal() const { return m_global; }
    void SetGlobal(bool global) { m_global = global; }

    // Not registered: the kinds are, and kind tests reach this descriptor through them.
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

protected:
    // A copy of a statistic is refused with the assertion "0"; the result is a fresh statistic
    // of the kind.
    template <class Kind> static Object* RefuseClone()
    {
        tkx::Assert(false, "0");
        return new Kind();
    }

private:
    bool m_global = false;
};

// A count plus an amount; sums beyond the int range saturate instead of overflowing.
inline int32_t AddCounts(int32_t total, int32_t amount)
{
    return tkx::TruncateToInt(static_cast<double>(total) + amount);
}

}  // namespace ai
