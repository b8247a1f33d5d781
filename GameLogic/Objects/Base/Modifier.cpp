/*
 * Parses, stores and applies single property changes. A modifier is filled by Init, ParseOperation
 * or LoadFromXml, and the owner of the property then calls the Apply form that suits its type.
 * Each form first decides from the operand's type whether it can be used at all, and then switches
 * on the operation. An unsuitable operand leaves the property unchanged, in some cases with a log
 * line. The modifier itself is not altered by being applied, so it can be applied again.
 */
#include "GameLogic/Objects/Base/Modifier.h"

#include "Core/Log.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Core/xml/XmlWrite.h"

#include <algorithm>
#include <iterator>

namespace ai {

namespace {

ServerItemHandleLookup g_serverItemHandleLookup = nullptr;

// In operation order.
constexpr const char* kOperationNames[] = {"MO_SET", "MO_BACK", "MO_ADD", "MO_SUB", "MO_MULT", "MO_DIV"};

// Links the one-character signs that ParseOperation accepts to their operations.
struct OperationSign {
    char sign;
    int operation;
};
constexpr OperationSign kOperationSigns[] = {
    {'*', MO_MULT}, {'+', MO_ADD}, {'-', MO_SUB}, {'/', MO_DIV}, {'=', MO_SET}, {'^', MO_BACK},
};

bool IsNumberOperand(int type)
{
    return type == tkx::AIPARAM_ID || type == tkx::AIPARAM_FLOAT;
}

bool IsListOperand(int type)
{
    return type == tkx::AIPARAM_STRING || type == tkx::AIPARAM_ID_LIST || type == tkx::AIPARAM_STRING_LIST;
}

}  // namespace

void SetServerItemHandleLookup(ServerItemHandleLookup lookup)
{
    g_serverItemHandleLookup = lookup;
}

// Changes only A to Z, whatever the locale, and leaves other bytes as they are. A null name gives
// an empty string.
CStr LowerCaseName(const char* name)
{
    CStr lower(name ? name : "");
    for (char* c = lower.GetBuffer(); c && *c; ++c)
        if (*c >= 'A' && *c <= 'Z')
            *c = static_cast<char>(*c - 'A' + 'a');
    return lower;
}

Modifier::Modifier(const Modifier& other)
    : m_timeOut(other.m_timeOut)
    , m_operation(other.m_operation)
    , m_propertyName(LowerCaseName(other.m_propertyName.c_str()))
    , m_senderId(other.m_senderId)
    , m_value(other.m_value)
{
}

void Modifier::Init(const char* propertyName, int operation, const tkx::AIParam& value)
{
    m_propertyName = LowerCaseName(propertyName);
    m_operation = operation;
    m_value = value;
}

// A leading character counts as a sign only when a space or the end of the text follows. "- 10" is
// therefore MO_SUB with operand 10, while "-10" is wholly operand and adds -10, which has the same
// effect on a float.
void Modifier::ParseOperation(const char* text)
{
    const char* p = text ? text : "";
    while (*p == ' ')
        ++p;
    m_operation = MO_ADD;
    // The default MO_ADD stays with a cleared operand. Returning here also ensures that p[1] below
    // is still within the text.
    if (!*p) {
        m_value.Clear();
        return;
    }
    bool signGiven = false;
    CStr operand;
    if (p[1] != ' ' && p[1] != '\0') {
        operand = p;
    } else {
        const auto sign = std::find_if(std::begin(kOperationSigns), std::end(kOperationSigns),
                                       [&](const OperationSign& entry) { return entry.sign == *p; });
        if (sign == std::end(kOperationSigns)) {
            // A single character that is no sign, such as "5", is itself the operand.
            operand = CStr(p, 1);
        } else {
            signGiven = true;
            m_operation = sign->operation;
            const char* rest = p + 1;
            // One space after the sign is dropped; further spaces stay in the operand text.
            if (*rest == ' ')
                ++rest;
            operand = rest;
        }
    }
    m_value.FromString(operand.c_str());
    // Adding makes little sense for plain text, so it is set instead. A sign that was written out
    // is kept: "+ name" stays MO_ADD, which the id list form uses to append.
    if (!signGiven && m_value.GetType() == tkx::AIPARAM_STRING)
        m_operation = MO_SET;
}

void Modifier::Report(const char* what) const
{
    tkx::LogLine(tkx::LOG_INFO, CStr("Incorrect ") + what + " of Modifier " + m_propertyName);
}

// MO_MULT and MO_DIV change the value by a share of the base, not of the current value. With value
// 80, base 100 and operand 0.5, MO_MULT gives 80 + 50 = 130 and MO_DIV gives 80 - 50 = 30. Several
// of them in a row therefore add up and do not compound.
void Modifier::Apply(float& value, float base) const
{
    float operand = 0.0f;
    switch (m_value.GetType()) {
    case tkx::AIPARAM_ID:
    case tkx::AIPARAM_FLOAT:
    case tkx::AIPARAM_STRING:
        operand = m_value.AsFloat();
        break;
    case tkx::AIPARAM_RANGE:
        // The number is drawn on each call, so one modifier applied twice can change the value by
        // different amounts.
        operand = m_value.AsRange().GetRandom();
        break;
    case tkx::AIPARAM_VECTOR:
        tkx::LogLine(tkx::LOG_INFO,
                     CStr("Incorrect Modifier ") + m_propertyName + ". Couldn't apply CVector to float property");
        return;
    default:
        return;
    }
    switch (m_operation) {
    case MO_SET: value = operand; break;
    case MO_BACK: value = base; break;
    case MO_ADD: value += operand; break;
    case MO_SUB: value -= operand; break;
    case MO_MULT: value += operand * base; break;
    case MO_DIV: value -= operand * base; break;
    default: Report("operation"); break;
    }
}

// Vector and text operands work component by component but cannot scale. Number and range operands
// can only scale: operand 0.5 with MO_MULT on base (10, 0, 4) adds (5, 0, 2).
void Modifier::Apply(CVector& value, const CVector& base) const
{
    const int type = m_value.GetType();
    if (type == tkx::AIPARAM_VECTOR || type == tkx::AIPARAM_STRING) {
        const CVector operand = m_value.AsVector();
        switch (m_operation) {
        case MO_SET: value = operand; break;
        case MO_BACK: value = base; break;
        case MO_ADD: value += operand; break;
        case MO_SUB: value -= operand; break;
        default:
            tkx::LogLine(tkx::LOG_INFO, CStr("Incorrect operation of Modifier ") + m_propertyName +
                                            ". Couldn't CVector mult or div by CVector");
            break;
        }
        return;
    }
    if (!IsNumberOperand(type) && type != tkx::AIPARAM_RANGE)
        return;
    const bool random = type == tkx::AIPARAM_RANGE;
    // A range is drawn once and the same factor scales all three components, so the change keeps
    // the direction of the base.
    const float factor = random ? m_value.AsRange().GetRandom() : m_value.AsFloat();
    switch (m_operation) {
    case MO_MULT: value += base * factor; break;
    case MO_DIV: value -= base * factor; break;
    default:
        tkx::LogLine(tkx::LOG_INFO, CStr("Incorrect operation of Modifier ") + m_propertyName +
                                        (random ? ". Couldn't CVector set,add or sub by random float"
                                                : ". Couldn't CVector set,add or sub by float"));
        break;
    }
}

void Modifier::Apply(tkx::Range& value, const tkx::Range& base) const
{
    const int type = m_value.GetType();
    tkx::Range operand;
    if (IsNumberOperand(type)) {
        const float f = m_value.AsFloat();
        // A number becomes a range with equal ends, which lets the switch below treat both kinds
        // alike.
        operand = {f, f};
    } else if (type == tkx::AIPARAM_STRING || type == tkx::AIPARAM_RANGE) {
        operand = m_value.AsRange();
    } else {
        if (type == tkx::AIPARAM_VECTOR)
            tkx::LogLine(tkx::LOG_INFO,
                         CStr("Incorrect Modifier ") + m_propertyName + ". Couldn't apply CVector to Range property");
        return;
    }
    // A number operand scales both ends of the base by itself; a range operand end by end.
    switch (m_operation) {
    case MO_SET: value = operand; break;
    case MO_BACK: value = base; break;
    case MO_ADD:
        value.minimum += operand.minimum;
        value.maximum += operand.maximum;
        break;
    case MO_SUB:
        value.minimum -= operand.minimum;
        value.maximum -= operand.maximum;
        break;
    // With value and base both 10 to 20, operand 0.5 gives 15 to 30. A range operand of 0.1 to 0.5
    // gives 11 to 30.
    case MO_MULT:
        value.minimum += operand.minimum * base.minimum;
        value.maximum += operand.maximum * base.maximum;
        break;
    case MO_DIV:
        value.minimum -= operand.minimum * base.minimum;
        value.maximum -= operand.maximum * base.maximum;
        break;
    default: Report("operation"); break;
    }
}

// True means that the operand was refused and already logged, so callers just return. Ids, texts
// and lists pass, and the caller may still turn them down.
bool Modifier::RefusedForIndex() const
{
    const char* kind = nullptr;
    switch (m_value.GetType()) {
    case tkx::AIPARAM_VECTOR: kind = "CVector"; break;
    case tkx::AIPARAM_FLOAT: kind = "float"; break;
    case tkx::AIPARAM_RANGE: kind = "Range"; break;
    default: return false;
    }
    tkx::LogLine(tkx::LOG_INFO,
                 CStr("Incorrect Modifier ") + m_propertyName + ". Couldn't apply " + kind + " to Index property");
    return true;
}

// The name is resolved before the operation is looked at, so even MO_BACK needs a name that the
// lookup knows. Operations other than MO_SET and MO_BACK change nothing.
void Modifier::ApplyModelHandle(int& value, int base) const
{
    if (RefusedForIndex())
        return;
    const CStr text = m_value.ToString();
    const int handle = g_serverItemHandleLookup ? g_serverItemHandleLookup(text.c_str()) : -1;
    if (handle == -1) {
        tkx::LogLine(tkx::LOG_INFO,
                     CStr("Incorrect Modifier ") + m_propertyName + ". Couldn't find engine model <" + text + ">");
        return;
    }
    if (m_operation == MO_SET)
        value = handle;
    else if (m_operation == MO_BACK && value == handle)
        value = base;
}

// Follows the same rule as ApplyModelHandle with the first number of the list. For operand "4 7",
// MO_SET stores 4, and MO_BACK restores the base only while the value is 4.
void Modifier::ApplyIndex(int& value, int base) const
{
    if (RefusedForIndex() || !IsListOperand(m_value.GetType()))
        return;
    const tkx::AIParam::NumList list = m_value.AsNumList();
    if (list.empty() || list.front() == -1) {
        tkx::LogLine(tkx::LOG_INFO,
                     CStr("Incorrect Modifier ") + m_propertyName + ". Couldn't find <" + m_value.ToString() + ">");
        return;
    }
    if (m_operation == MO_SET)
        value = list.front();
    else if (m_operation == MO_BACK && value == list.front())
        value = base;
}

void Modifier::Apply(tkx::Vector<int>& ids) const
{
    if (RefusedForIndex() || !IsListOperand(m_value.GetType()))
        return;
    const tkx::AIParam::NumList operand = m_value.AsNumList();
    switch (m_operation) {
    case MO_SET:
        ids.assign(operand.begin(), operand.end());
        break;
    case MO_ADD:
        // Ids already present are not added twice: 1 2 with operand 2 3 becomes 1 2 3.
        for (int id : operand)
            if (id != -1 && std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
        break;
    case MO_SUB:
    // There is no base list to return to, so MO_BACK undoes an addition by taking the operand's
    // ids out, exactly as MO_SUB does. Every occurrence of an id goes.
    case MO_BACK:
        for (int id : operand)
            if (id != -1)
                ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
        break;
    case MO_MULT:
    case MO_DIV:
        tkx::LogLine(tkx::LOG_INFO, CStr("Incorrect operation of Modifier ") + m_propertyName +
                                        ". No mult or div for PrototypeIdVector");
        break;
    default: break;
    }
}

void Modifier::SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) const
{
    tkx::cmn::WriteXmlAttrFloat(node, "TimeOut", m_timeOut);
    node->SetAttribute("PropertyName", m_propertyName.c_str());
    tkx::cmn::WriteXmlAttrInt(node, "SenderId", m_senderId);
    // The operation indexes the name table, so a number outside it is saved as MO_ADD.
    const bool known = m_operation >= 0 && m_operation < static_cast<int>(std::size(kOperationNames));
    node->SetAttribute("Operation", kOperationNames[known ? m_operation : MO_ADD]);
    m_value.SaveToXml(file, node);
}

void Modifier::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    tkx::cmn::ReadXmlFloat(m_timeOut, node, "TimeOut");
    CStr name;
    tkx::cmn::ReadXmlString(name, node, "PropertyName");
    m_propertyName = name;
    tkx::cmn::ReadXmlInt(m_senderId, node, "SenderId");
    // Names are compared without regard to case, and text that matches none of them leaves MO_ADD.
    const CStr operation = LowerCaseName(node->GetAttribute("Operation"));
    m_operation = MO_ADD;
    for (int i = 0; i < static_cast<int>(std::size(kOperationNames)); ++i)
        if (operation == LowerCaseName(kOperationNames[i]))
            m_operation = i;
    m_value.LoadFromXml(file, node);
}

}  // namespace ai
