// AIParam is the engine's one variant value: a vector, a quaternion, an integer id, a float, a
// text, a list of ids, a list of texts, a range of two floats, or nothing. Game-object
// properties, event parameters, trigger variables, modifier operands and profile values are
// AIParams. They convert freely between kinds (never failing: unconvertible text gives 0 or an
// empty value), compare with a tolerance of 0.0001 for floats, and turn into and out of text,
// floats with three decimals. Texts and lists live on the kernel heap, owned by the value and
// copied deeply on every assignment.
//
// Ranges: a range (minimum, maximum) prints as "%.3f %.3f ", and converting a text, vector or
// number to a range reads it back, so a range survives text, XML and ConvertTo. Read as a float
// it is a random value between its bounds; as a vector it is (minimum, maximum, 0).
//
// In XML a value is two attributes of its element: "GAIParam_Type", the kind's name
// (AIPARAM_VECTOR...), and "GAIParam_Value", its text.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/Range.h"
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"
#include "Core/stringtkx.h"

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

namespace tkx {

enum AIParamType : int {
    AIPARAM_UNDEFINE = 0,
    AIPARAM_VECTOR = 1,
    AIPARAM_QUATERNION = 2,
    AIPARAM_ID = 3,
    AIPARAM_FLOAT = 4,
    AIPARAM_STRING = 5,
    AIPARAM_ID_LIST = 6,
    AIPARAM_STRING_LIST = 7,
    AIPARAM_RANGE = 8,
};

class AIParam {
public:
    using NumList = Vector<int>;
    using NameList = Vector<CStr>;
    using Range = tkx::Range;

    AIParam() = default;
    explicit AIParam(const NumList& ids);
    // An object id (AIPARAM_ID), a float and a copy of a text.
    explicit AIParam(int id);
    explicit AIParam(float value);
    explicit AIParam(const CStr& text);
    AIParam(const AIParam& other);
    ~AIParam();
    AIParam& operator=(const AIParam& other);

    // Copies into an empty value; one that still owns a text or list asserts and is cleared.
    void Copy(const AIParam& source);
    // Releases what the value owns; the kind becomes undefined.
    void Clear();

    void SetVector(const CVector& v);
    void SetQuaternion(const Quaternion& q);
    void SetId(int id);
    void SetFloat(float value);
    void SetString(const CStr& text);
    void SetIdList(const NumList& ids);
    void SetStringList(const NameList& names);
    void SetRange(float minimum, float maximum);

    int GetType() const { return m_type; }
    bool IsUndefined() const { return m_type == AIPARAM_UNDEFINE; }

    // Undefined -1, a float truncated, a text through atoi; a vector or quaternion its x, a range
    // a random value in it, a list -1.
    int AsInt() const;
    // Undefined 0, a text through atof, a vector or quaternion its x, a range a random value
    // between its bounds, a list 0.
    float AsFloat() const;
    // A text value's text; empty for other kinds.
    CStr AsString() const;
    CVector AsVector() const;
    Quaternion AsQuaternion() const;
    NumList AsNumList() const;
    NameList AsNameList() const;
    Range AsRange() const;
    CStr ToString() const;

    // Replaces the value by its conversion to the kind.
    void ConvertTo(int type);
    // Guesses the kind from the text: one number an id or float, two a range, three a vector,
    // more numbers an id list, words a text or a text list.
    void FromString(const char* text);

    // The two attributes; an undefined value writes its kind only.
    void SaveToXml(cmn::XmlFile* file, cmn::XmlNode* node) const;
    // The value text converted to the kind named; a missing or unknown kind gives undefined.
    void LoadFromXml(cmn::XmlFile* file, cmn::XmlNode* node);

    bool operator==(const AIParam& other) const;
    bool Less(const AIParam& other) const;
    bool Greater(const AIParam& other) const;

private:
    // The first count numbers of the text (split at the list separators) into components.
    static void ParseValue(const char* text, float* components, int count);

    union Value {
        float m_components[4];  // vector x y z, quaternion x y z w
        int m_Id;
        float m_Float;
        CStr* m_Str;
        NumList* m_NumList;
        NameList* m_NameList;
        Range m_range;
    };

    Value m_value {};
    int m_type = AIPARAM_UNDEFINE;
};

}  // namespace tkx
