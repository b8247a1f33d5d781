// A post-effect model: which of the manager's parameters a step of a sequence moves, how, from
// which start values, and when the step is over. Read from a "Model" element of
// data\PostEffects.xml; shared by every start of every sequence that lists it.
//
// Each unit drives one parameter: at the step's start it may save or restore the parameter and
// set an initial value; each frame it moves the value by v = v x Param1 + Param3 x dt² + Param2
// x dt + Param4 (a unit with an exit condition moves toward the condition's limit at |Param2|).
// Exit conditions end the step when all of them ("ExitConditionsUnite" "And") or any one holds.
// "VariableValue" names the unit field that receives the value a start passes.
#pragma once
#include "Core/Allocate.h"
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

namespace tkx {

namespace cmn {
class XmlFile;
class XmlNode;
}  // namespace cmn

struct PostEffectParam;
using PostEffectParamMap = Map<CStr, PostEffectParam*>;

struct PostEffectExitCondition {
    PostEffectParam* param = nullptr;
    // -1: the parameter's saved value.
    float limit = 0.0f;
    // Decided when a step starts: true tests value >= limit, false value <= limit.
    bool rising = true;
};

struct PostEffectUnit {
    enum Action : int { kNone = 0, kSave = 1, kRestore = 2 };
    PostEffectParam* param = nullptr;
    // -1 leaves the value as it is.
    float initVal = 0.0f;
    float param1 = 0.0f, param2 = 0.0f, param3 = 0.0f, param4 = 0.0f;
    int action = kNone;
    // The first condition on this unit's parameter, or null.
    PostEffectExitCondition* exitCondition = nullptr;
};

class PostEffectModel : public KernelHeap {
public:
    explicit PostEffectModel(const PostEffectParamMap& params) : m_paramMap(&params) {}

    // Fills the model from its element. A unit or condition that names no parameter and a
    // "VariableValue" without a unit field to point at are left out with a log line.
    void LoadFromXml(cmn::XmlFile& file, const cmn::XmlNode& element);
    bool FindByName(const CStr& name) const { return m_name == name; }

    const CStr& GetName() const { return m_name; }
    Vector<PostEffectUnit>& Units() { return m_effectUnits; }
    Vector<PostEffectExitCondition>& Conditions() { return m_exitConditions; }
    const Vector<int>& ActiveUnits() const { return m_activeUnits; }
    bool IsStatic() const { return m_isStatic; }
    // True: a step ends when all conditions hold; false: when any one does.
    bool AllConditionsNeeded() const { return m_unite == 0; }
    // The field that receives a start's value, or null.
    float* GetStartValue() const { return m_startValue; }

private:
    PostEffectParam* FindParam(const CStr& name) const;
    void ReadUnits(cmn::XmlFile& file, const cmn::XmlNode& element);
    void ReadConditions(cmn::XmlFile& file, const cmn::XmlNode& element);
    void LinkConditions();
    void ReadStartValueTarget(cmn::XmlFile& file, const cmn::XmlNode& element);

    CStr m_name;
    const PostEffectParamMap* m_paramMap;
    Vector<PostEffectExitCondition> m_exitConditions;
    Vector<PostEffectUnit> m_effectUnits;
    // Unit index of each "Unit" element in file order, -1 for one left out.
    Vector<int> m_unitOfElement;
    Vector<int> m_activeUnits;
    bool m_isStatic = true;
    int m_unite = 1;
    float* m_startValue = nullptr;
};

}  // namespace tkx
