/*
 * Reads and writes the two attributes common to all kinds, the name and the global flag; the
 * derived kinds call these before handling their own.
 */
#include "GameLogic/Statistic/Statistic.h"

#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Core/xml/XmlWrite.h"

namespace ai {

// There is no creation function because the class is abstract.
tkx::Class Statistic::s_class = {"Statistic", sizeof(Statistic), nullptr, &Object::StaticClass};

bool Statistic::ReadFromXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode* node)
{
    CStr name;
    if (tkx::cmn::ReadXmlString(name, node, "Name"))
        SetName(name);
    tkx::cmn::ReadXmlBool(m_global, node, "Global");
    return true;
}

bool Statistic::WriteToXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode* node)
{
    node->SetAttribute("Name", GetName().c_str());
    return tkx::cmn::WriteXmlAttrBool(node, "Global", m_global);
}

}  // namespace ai
