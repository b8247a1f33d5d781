/*
 * Counts occurrences and remembers one amount as their common worth, so the total is derived as a
 * product, not summed. Only the count is saved, and the text and the value list both take the
 * total from GetProduct.
 */
#include "GameLogic/Statistic/IntMultStatistic.h"

#include "Core/math/MathUtil.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/GameXml.h"

namespace ai {

tkx::Class IntMultStatistic::s_class = {"IntMultStatistic", sizeof(IntMultStatistic),
                                        tkx::CreateInstanceOf<IntMultStatistic>, &Statistic::StaticClass};

void IntMultStatistic::Add(int amount)
{
    m_count = AddCounts(m_count, 1);
    // Later amounts don't change the factor: adding 50 and then 70 gives 2 x 50 = 100. An amount
    // of 0 is counted but leaves the factor open.
    if (m_factor == 0)
        m_factor = amount;
}

int IntMultStatistic::GetProduct() const
{
    // The count is widened before the multiplication: 100000 x 50000 is 5000000000, which would
    // overflow 32 bits, and is then cut to the largest int.
    return tkx::TruncateToInt(static_cast<double>(static_cast<int64_t>(m_count) * m_factor));
}

bool IntMultStatistic::ReadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    Statistic::ReadFromXml(file, node);
    ReadIntAttribute(m_count, node, "Value");
    return true;
}

bool IntMultStatistic::WriteToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    Statistic::WriteToXml(file, node);
    return node->SetAttribute("Value", CStr(m_count).c_str());
}

CStr IntMultStatistic::GetText() const
{
    return FormatStr("%d x %d = %d", m_count, m_factor, GetProduct());
}

tkx::AIParam IntMultStatistic::GetValue() const
{
    return tkx::AIParam(tkx::AIParam::NumList{m_count, m_factor, GetProduct()});
}

}  // namespace ai
