/*
 * Keeps a running float total and converts it to text at two precisions, a finer one for saving
 * than for display. Reading and writing let the base class handle its attributes first.
 */
#include "GameLogic/Statistic/FloatStatistic.h"

#include "Core/NumberText.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/GameXml.h"

namespace ai {

tkx::Class FloatStatistic::s_class = {"FloatStatistic", sizeof(FloatStatistic),
                                      tkx::CreateInstanceOf<FloatStatistic>, &Statistic::StaticClass};

bool FloatStatistic::ReadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    Statistic::ReadFromXml(file, node);
    ReadFloatAttribute(m_value, node, "Value");
    return true;
}

bool FloatStatistic::WriteToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    Statistic::WriteToXml(file, node);
    // The third decimal is the limit of what a save keeps: 1234.5678 is written as 1234.568, while
    // GetText shows 1234.57.
    return node->SetAttribute("Value", tkx::FormatFixed(m_value, 3).c_str());
}

CStr FloatStatistic::GetText() const
{
    return tkx::FormatFixed(m_value, 2);
}

tkx::AIParam FloatStatistic::GetValue() const
{
    return tkx::AIParam(m_value);
}

}  // namespace ai
