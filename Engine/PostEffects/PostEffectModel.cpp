/*
 * Builds a model from its XML element in steps that feed each other. Units are read first and fill
 * a table from element number to unit index; conditions follow and are linked to units by pointer;
 * last, the start value's target is resolved through the table to the address of a float inside a
 * unit. Both kinds of pointer aim into the model's own vectors, so nothing may be added to the
 * units or conditions after loading. An element that names an unknown parameter is dropped and
 * loading goes on.
 */
#include "Engine/PostEffects/PostEffectModel.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"

namespace tkx {

namespace posteffectmodel {

// The unit fields a "VariableValue" may name.
struct UnitField {
    const char* name;
    // A pointer to member, so that one table serves whichever unit is chosen and yields the
    // address of its field, not a copy of the value.
    float PostEffectUnit::*field;
};
constexpr UnitField kUnitFields[] = {
    {"InitVal", &PostEffectUnit::initVal}, {"Param1", &PostEffectUnit::param1}, {"Param2", &PostEffectUnit::param2},
    {"Param3", &PostEffectUnit::param3},   {"Param4", &PostEffectUnit::param4},
};

int ActionOf(const CStr& text)
{
    if (text == "Save")
        return PostEffectUnit::kSave;
    if (text == "Restore")
        return PostEffectUnit::kRestore;
    return PostEffectUnit::kNone;
}

}  // namespace posteffectmodel

void PostEffectModel::LoadFromXml(cmn::XmlFile& file, const cmn::XmlNode& element)
{
    m_isStatic = true;
    cmn::ReadXmlString(m_name, &element, "Name");
    CStr unite;
    cmn::ReadXmlString(unite, &element, "ExitConditionsUnite");
    // Only the exact text "And" asks for all conditions; anything else, such as "Or", lets a
    // single one end the step.
    m_unite = unite == "And" ? 0 : 1;
    ReadUnits(file, element);
    ReadConditions(file, element);
    // Needs both vectors complete: a later push_back could move the elements and leave the stored
    // pointers dangling.
    LinkConditions();
    ReadStartValueTarget(file, element);
}

PostEffectParam* PostEffectModel::FindParam(const CStr& name) const
{
    const auto found = m_paramMap->find(name);
    if (found != m_paramMap->end())
        return found->second;
    LogLine(LOG_INFO, CStr("PostEffectModel: ") + m_name + ": no parameter named \"" + name + "\", left out");
    return nullptr;
}

void PostEffectModel::ReadUnits(cmn::XmlFile& file, const cmn::XmlNode& element)
{
    // Numbers a unit leaves out keep the previous unit's.
    PostEffectUnit carried;
    ref_ptr<cmn::XmlNode> node(file.CreateNode(cmn::XML_EMPTY));
    for (bool found = element.FirstChild(node.get(), "Unit"); found; found = node->NextSibling(node.get(), "Unit")) {
        CStr varName;
        cmn::ReadXmlString(varName, node.get(), "VarName");
        // Read before the parameter is looked up, so even a unit that is then left out passes its
        // numbers on. With Param2 = 2 on an unknown parameter, a following unit without Param2
        // still gets 2.
        cmn::ReadXmlFloat(carried.initVal, node.get(), "InitVal");
        cmn::ReadXmlFloat(carried.param1, node.get(), "Param1");
        cmn::ReadXmlFloat(carried.param2, node.get(), "Param2");
        cmn::ReadXmlFloat(carried.param3, node.get(), "Param3");
        cmn::ReadXmlFloat(carried.param4, node.get(), "Param4");
        PostEffectUnit unit = carried;
        unit.param = FindParam(varName);
        if (!unit.param) {
            // The placeholder keeps UnitNumb counting elements of the file: for a known, an
            // unknown and a known parameter the table is {0, -1, 1}, so UnitNumb 2 finds unit 1.
            m_unitOfElement.push_back(-1);
            continue;
        }
        CStr action;
        cmn::ReadXmlString(action, node.get(), "Action");
        unit.action = posteffectmodel::ActionOf(action);
        unit.exitCondition = nullptr;
        const int index = int(m_effectUnits.size());
        m_unitOfElement.push_back(index);
        m_effectUnits.push_back(unit);
        // InitVal and Action do not count here: a unit that has nothing else leaves the model
        // static and stays out of the active list.
        if (unit.param1 != 0.0f || unit.param2 != 0.0f || unit.param3 != 0.0f || unit.param4 != 0.0f) {
            m_activeUnits.push_back(index);
            m_isStatic = false;
        }
    }
}

void PostEffectModel::ReadConditions(cmn::XmlFile& file, const cmn::XmlNode& element)
{
    // Lives outside the loop so that a condition without LimitVal takes the limit of the one
    // before it, or 0 if it is the first.
    float limit = 0.0f;
    ref_ptr<cmn::XmlNode> node(file.CreateNode(cmn::XML_EMPTY));
    for (bool found = element.FirstChild(node.get(), "ExitConditions"); found;
         found = node->NextSibling(node.get(), "ExitConditions")) {
        CStr varName;
        cmn::ReadXmlString(varName, node.get(), "VarName");
        cmn::ReadXmlFloat(limit, node.get(), "LimitVal");
        PostEffectExitCondition condition;
        condition.param = FindParam(varName);
        condition.limit = limit;
        condition.rising = true;
        if (condition.param)
            m_exitConditions.push_back(condition);
    }
}

void PostEffectModel::LinkConditions()
{
    for (PostEffectExitCondition& condition : m_exitConditions)
        for (PostEffectUnit& unit : m_effectUnits)
            if (unit.param == condition.param) {
                // A condition goes to the first unit that drives its parameter; the break keeps it
                // from later units on the same parameter.
                unit.exitCondition = &condition;
                break;
            }
}

void PostEffectModel::ReadStartValueTarget(cmn::XmlFile& file, const cmn::XmlNode& element)
{
    m_startValue = nullptr;
    ref_ptr<cmn::XmlNode> node(file.CreateNode(cmn::XML_EMPTY));
    if (!element.FirstChild(node.get(), "VariableValue"))
        return;
    int unitNumber = -1;
    CStr paramName;
    const bool numbered = cmn::ReadXmlInt(unitNumber, node.get(), "UnitNumb");
    cmn::ReadXmlString(paramName, node.get(), "ParamName");
    const CStr where = CStr("PostEffectModel: ") + m_name + ": VariableValue ";
    if (!numbered) {
        LogLine(LOG_INFO, where + "has no UnitNumb, left out");
        return;
    }
    // Checked against the elements of the file, left-out ones included, because that is what
    // UnitNumb counts.
    const bool inRange = unitNumber >= 0 && size_t(unitNumber) < m_unitOfElement.size();
    if (!Assert(inRange, "unitNumb < (int)m_effectUnits.size()")) {
        LogLine(LOG_INFO, where + "names unit " + CStr(unitNumber) + " of " + CStr(int(m_unitOfElement.size())) +
                              ", left out");
        return;
    }
    const int unit = m_unitOfElement[size_t(unitNumber)];
    if (unit < 0) {
        LogLine(LOG_INFO, where + "names a unit that was left out");
        return;
    }
    for (const posteffectmodel::UnitField& field : posteffectmodel::kUnitFields)
        if (paramName == field.name) {
            m_startValue = &(m_effectUnits[size_t(unit)].*field.field);
            return;
        }
    LogLine(LOG_INFO, where + "names no unit field \"" + paramName + "\", left out");
}

}  // namespace tkx
