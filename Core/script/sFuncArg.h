// One typed slot of a script argument stack (sArgStack): the value of one argument passed to a
// global native, or of one result it returns. A string slot owns a copy of its text on the
// kernel heap. A getter applied to a slot of another type reports an assertion; the numeric
// getters then go on with the slot's raw word, the others refuse (see the getters).
#pragma once
#include <cstdint>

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
    ~sFuncArg();
    sFuncArg(const sFuncArg&) = delete;
    sFuncArg& operator=(const sFuncArg&) = delete;

    int GetInt() const;
    // A float, or an int converted.
    float GetFloat() const;
    // Bool; object: not null; float: |value| > 0.00001; int: not 0.
    bool GetBool() const;
    // Null for a null copy. On another type: an error in the running native call, else "".
    const char* GetString() const;
    // On another type: an error in the running native call, else the zero vector.
    CVector GetVector() const;
    // On another type: an error in the running native call, else (0, 0, 0, 0).
    Quaternion GetQuaternion() const;
    // Null for the bool false (a Lua nil).
    Object* GetObject() const;

    void SetInt(int value);
    void SetFloat(float value);
    void SetBool(bool value);
    // Stores a heap copy of the text (null stays null).
    void SetString(const char* text);
    void SetVector(const CVector& value);
    void SetQuaternion(const Quaternion& value);
    void SetObject(Object* object);
    // Frees the string copy and empties the slot.
    void Clear();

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
    void TakeType(int32_t type);
};
