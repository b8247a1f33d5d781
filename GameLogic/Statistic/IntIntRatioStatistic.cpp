/*
 * Holds two counts that are raised separately and works out their percentage on demand. GetText
 * and GetValue both go through GetPercentage, so they agree on the case without a denominator.
 * Only the counts are saved.
 */
#include "GameLogic/Statistic/IntIntRatioStatistic.h"

#include "Core/NumberText.h"
#include "Core/math/MathUtil.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/GameXml.h"

namespace ai {

tkx::Class IntIntRatioStatistic::s_class = {"IntIntRatioStatistic", sizeof(IntIntRatioStatistic),
                                            tkx::CreateInstanceOf<IntIntRatioStatistic>, &Statistic::StaticClass};

double IntIntRatioStatistic::GetPercentage() const
{
    // Keeps the division below from dividing by zero; the numerator is not looked at, so even 5 to
    // 0 reads 100.
    if (m_denominator == 0)
        return 100.0;
    // The 100.0 is a double, so the product and the quotient are computed in double although the
    // counts pass through float.
    return static_cast<float>(m_numerator) * 100.0 / static_cast<float>(m_denominator);
}

bool IntIntRatioStatistic::ReadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    Statistic::ReadFromXml(file, node);
    ReadIntAttribute(m_numerator, node, "Numerator");
    ReadIntAttribute(m_denominator, node, "Denominator");
    return true;
}

bool IntIntRatioStatistic::WriteToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    Statistic::WriteToXml(file, node);
    node->SetAttribute("Numerator", CStr(m_numerator).c_str());
    return node->SetAttribute("Denominator", CStr(m_denominator).c_str());
}

CStr IntIntRatioStatistic::GetText() const
{
    return tkx::FormatFixed(GetPercentage(), 2);
}

tkx::AIParam IntIntRatioStatistic::GetValue() const
{
    // With 2 of 3 the list is 2, 3, 66, while the text reads 66.67.
    return tkx::AIParam(tkx::AIParam::NumList{m_numerator, m_denominator, tkx::TruncateToInt(GetPercentage())});
}

}  // namespace ai
