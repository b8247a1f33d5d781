// One typed slot of a script argument stack (sArgStack): the value of one argument passed to a
// global native, or of one result it returns. A string slot owns a copy of its text on the
// kernel heap. A getter applied to a slot of another type reports an assertion; the numeric
// getters then go on with the slot's raw word, the others refuse (see the getters). The getters
// and setters of the plain types are inline: every native call goes through them, and only a
// slot of the wrong type leaves for the out-of-line report.
#pragma once
#include "Core/Allocate.h"

#include <cstdint>
#include <cstring>

class CVector;
class Object;
class Quaternion;

enum eArgType : int32_t {
    ARGTYPE_NONE = 0,
    ARGTYPE_INT = 1,
    ARGTYPE_FLOAT = 2,
    ARGTYPE_BOOL = 3,
    ARGTYPE_STRING = 4,
    ARGTYPE_VECTOR = 5,
    ARGTYPE_OBJECT = 6,
    ARGTYPE_QUATERNION = 7,
};

struct sFuncArg {
    sFuncArg() = default;
    ~sFuncArg()
    {
        if (m_type == ARGTYPE_STRING)
            tkx::Release(m_str);
    }
    sFuncArg(const sFuncArg&) = delete;
    sFuncArg& operator=(const sFuncArg&) = delete;

    int GetInt() const { return m_type == ARGTYPE_INT ? m_i : GetIntOfOtherType(); }
    // A float, or an int converted.
    float GetFloat() const
    {
        if (m_type == ARGTYPE_FLOAT)
            return m_f;
        return m_type == ARGTYPE_INT ? static_cast<float>(m_i) : GetFloatOfOtherType();
    }
    // Bool; object: not null; float: |value| > 0.00001; int: not 0.
    bool GetBool() const { return m_type == ARGTYPE_BOOL ? m_b : GetBoolOfOtherType(); }
    // Null for a null copy. On another type: an error in the running native call, else "".
    const char* GetString() const { return m_type == ARGTYPE_STRING ? m_str : GetStringOfOtherType(); }
    // On another type: an error in the running native call, else the zero vector.
    CVector GetVector() const;
    // On another type: an error in the running native call, else (0, 0, 0, 0).
    Quaternion GetQuaternion() const;
    // Null for the bool false (a Lua nil).
    Object* GetObject() const { return m_type == ARGTYPE_OBJECT ? m_object : GetObjectOfOtherType(); }

    void SetInt(int value)
    {
        TakeType(ARGTYPE_INT);
        m_i = value;
    }
    void SetFloat(float value)
    {
        TakeType(ARGTYPE_FLOAT);
        m_f = value;
    }
    void SetBool(bool value)
    {
        TakeType(ARGTYPE_BOOL);
        m_b = value;
    }
    // Stores a heap copy of the text (null stays null).
    void SetString(const char* text);
    void SetVector(const CVector& value);
    void SetQuaternion(const Quaternion& value);
    void SetObject(Object* object)
    {
        TakeType(ARGTYPE_OBJECT);
        m_object = object;
    }
    // Frees the string copy and empties the slot.
    void Clear()
    {
        if (m_type == ARGTYPE_STRING)
            tkx::Release(m_str);
        m_type = ARGTYPE_NONE;
        std::memset(m_bytes, 0, sizeof m_bytes);
    }

    int32_t m_type = ARGTYPE_NONE;
    union {
        uint8_t m_bytes[16] = {};
        int32_t m_i;
        float m_f;
        bool m_b;
        char* m_str;
        float m_v[4];
        Object* m_object;
    };

private:
    void TakeType(int32_t type)
    {
        Clear();
        m_type = type;
    }
    // The getters' answers for a slot of another type, after the assertion.
    int GetIntOfOtherType() const;
    float GetFloatOfOtherType() const;
    bool GetBoolOfOtherType() const;
    const char* GetStringOfOtherType() const;
    Object* GetObjectOfOtherType() const;
};
