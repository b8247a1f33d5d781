// ScriptContext is the view a kind-0 script method has of one call from Lua: typed access to the
// arguments (index 0 is the object whose method is called) and the pushing of results. Every
// push is one result of the call. A getter applied to an argument of the wrong type raises a Lua
// error in the calling script (GetBool and a nil object excepted, see below), so method code
// needs no checks of its own beyond GetObject of index 0.
#pragma once

class CVector;
class Object;
class Quaternion;

namespace tkx {
class AIParam;
}

class ScriptContext {
public:
    // Arguments, the object itself included.
    virtual int GetNumArgs() = 0;
    // Nil: false; number: its truncated value is not 0; any other value, a missing one too: true.
    virtual bool GetBool(int index) = 0;
    // Nil gives null (but never for index 0); anything but an object of the class is an error.
    virtual Object* GetObject(int index, const char* className) = 0;
    // Numbers truncate toward zero; strings convert with atoi.
    virtual int GetInt(int index) = 0;
    // Strings convert with atof.
    virtual float GetFloat(int index) = 0;
    // Only strings; the text belongs to Lua and lives during the call.
    virtual const char* GetString(int index) = 0;
    // The vector inside the Lua value.
    virtual CVector* GetVector(int index) = 0;
    // The value itself for an AIParam; a new one, alive during the call, made from a number, a
    // string or a vector.
    virtual tkx::AIParam* GetAIParam(int index) = 0;
    // The quaternion inside the Lua value.
    virtual Quaternion* GetQuaternion(int index) = 0;

    // True is pushed as the number 1, false as nil.
    virtual void PushBool(bool value) = 0;
    // The object's table; null as nil.
    virtual void PushObject(Object* object) = 0;
    virtual void PushFloat(float value) = 0;
    virtual void PushInt(int value) = 0;
    // Null as nil.
    virtual void PushString(const char* text) = 0;
    virtual void PushVector(const CVector& value) = 0;
    virtual void PushAIParam(const tkx::AIParam& value) = 0;
    virtual void PushQuaternion(const Quaternion& value) = 0;

protected:
    ~ScriptContext() = default;
};
