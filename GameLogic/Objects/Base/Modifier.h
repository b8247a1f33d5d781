// A modifier is one requested change of one named property of a game object: add 10 to the hit
// points, set the belong to 3, go back to the prototype's value. Scripts, damage and game code
// queue modifiers on the object that is to change; the object applies them on its next update,
// each class to the properties it owns, through the Apply form of the property's kind. The base
// value given to Apply is what MO_BACK returns to and what MO_MULT and MO_DIV scale.
#pragma once
#include "Core/AIParam.h"
#include "GameLogic/Objects/Base/ObjId.h"

namespace ai {

enum ModifierOperation : int32_t {
    MO_SET = 0,   // x = v
    MO_BACK = 1,  // x = base
    MO_ADD = 2,   // x = x + v
    MO_SUB = 3,   // x = x - v
    MO_MULT = 4,  // x = x + v * base
    MO_DIV = 5,   // x = x - v * base
};

// The handle of the scene server item of that name, -1 when there is none. The application
// installs it; while none is installed every model name is unknown.
using ServerItemHandleLookup = int (*)(const char* name);
void SetServerItemHandleLookup(ServerItemHandleLookup lookup);

// Property names are ASCII and kept in lower case.
CStr LowerCaseName(const char* name);

class Modifier {
public:
    Modifier() = default;
    // Lower-cases the name again; assignment copies the fields unchanged.
    Modifier(const Modifier& other);
    Modifier& operator=(const Modifier& other) = default;

    void Init(const char* propertyName, int operation, const tkx::AIParam& value);
    // "+ 10", "- 10", "* 0.5", "/ 0.5", "= 3", "^ 0" give the operation and operand; any other text
    // is an operand added (a text operand is set). An empty or blank text adds nothing.
    void ParseOperation(const char* text);

    void Apply(float& value, float base) const;
    void Apply(CVector& value, const CVector& base) const;
    void Apply(tkx::Range& value, const tkx::Range& base) const;
    // The operand names a scene server model.
    void ApplyModelHandle(int& value, int base) const;
    // The operand's first number is the index.
    void ApplyIndex(int& value, int base) const;
    // A list of prototype ids; -1 entries of the operand are ignored.
    void Apply(tkx::Vector<int>& ids) const;

    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) const;
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);

    float GetTimeOut() const { return m_timeOut; }
    void SetTimeOut(float seconds) { m_timeOut = seconds; }
    int GetOperation() const { return m_operation; }
    const CStr& GetPropertyName() const { return m_propertyName; }
    ObjId GetSenderId() const { return m_senderId; }
    void SetSenderId(ObjId id) { m_senderId = id; }
    const tkx::AIParam& GetValue() const { return m_value; }

private:
    void Report(const char* what) const;
    // The message for vector, float and range operands of integer properties; false for other kinds.
    bool RefusedForIndex() const;

    float m_timeOut = 0.0f;
    int32_t m_operation = MO_ADD;
    CStr m_propertyName;
    ObjId m_senderId = INVALID_ID;
    tkx::AIParam m_value;
};

}  // namespace ai
