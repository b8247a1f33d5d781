/*
 * Keeps one whole-number total that saturates at the int limits, and hands it out unchanged as
 * text, as a parameter and as an XML attribute.
 */
#include "GameLogic/Statistic/IntStatistic.h"

#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/GameXml.h"

namespace ai {

tkx::Class IntStatistic::s_class = {"IntStatistic", sizeof(IntStatistic), tkx::CreateInstanceOf<IntStatistic>,
                                    &Statistic::StaticClass};

int IntStatistic::Add(int amount)
{
    m_value = AddCounts(m_value, amount);
    // The caller gets back what it passed, not the new total: adding 5 to 10 stores 15 and returns
    // 5. This holds even when the sum was saturated.
    return amount;
}

bool IntStatistic::ReadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    Statistic::ReadFromXml(file, node);
    ReadIntAttribute(m_value, node, "Value");
    return true;
}

bool IntStatistic::WriteToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    Statistic::WriteToXml(file, node);
    return node->SetAttribute("Value", CStr(m_value).c_str());
}

CStr IntStatistic::GetText() const
{
    return CStr(m_value);
}

tkx::AIParam IntStatistic::GetValue() const
{
    return tkx::AIParam(m_value);
}

}  // namespace ai
