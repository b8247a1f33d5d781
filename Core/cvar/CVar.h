// Console variables hold the engine's settings: a named, typed value with a default, read by
// code, changed from the console or by code, and stored in data\config.cfg between runs. The
// engine's own variables are members of the engine configuration (EngineConfig.h), reached by
// name with CVAR(name); other objects may embed variables of their own and register them with
// the console the same way.
//
// A variable keeps its value as one 32-bit word (int, float, bool byte or packed colour), its
// current text exactly as set (normalised for bools and colours), and a copy of the first text
// ever set, normally the default. Conversions are total: a text that does not convert leaves a
// documented fallback and reports nothing.
#pragma once
#include "Core/stringtkx.h"

#include <cstdint>

namespace tkx {

class IConsoleCommandHandler;

enum CVarKind : int32_t {
    CVAR_INT = 1,
    CVAR_FLOAT = 2,
    CVAR_BOOL = 3,
    CVAR_STRING = 4,
    CVAR_COLOR = 5,
};

enum CVarFlags : uint32_t {
    CVAR_NORMAL = 1,
    CVAR_READONLY = 2,
};

class CVar {
public:
    CVar() = default;
    ~CVar();
    CVar(const CVar&) = delete;
    CVar& operator=(const CVar&) = delete;

    // Sets name, kind and flags, then the default text (forced), which becomes the default.
    void Init(const char* name, const char* defaultText, int kind, uint32_t flags);

    // Converts the text by the variable's kind; false and no change for a read-only variable
    // unless forced. A kind outside 1-5 becomes a string.
    bool SetFromString(const char* text, bool force);
    void SetBool(bool value, bool force);
    void SetInt(int32_t value, bool force);
    // Two decimals: 0.5 is stored as "0.50".
    void SetFloat(float value, bool force);

    // A bool's flag; for other kinds, whether the value word as an integer is above 0.
    bool GetB() const;
    // The value word as an integer, whatever the kind.
    int32_t GetI() const;
    // A float's value; for other kinds the value word as an integer, converted.
    float GetF() const;
    const CStr& GetS() const { return m_text; }

    const CStr& GetName() const { return m_name; }
    int GetKind() const { return m_kind; }
    uint32_t GetFlags() const { return m_flags; }
    bool IsReadOnly() const { return (m_flags & CVAR_READONLY) != 0; }
    // The first text ever set; null before that.
    const char* GetDefault() const { return m_default; }

    // Asked before the console changes the variable from a typed line; not owned.
    IConsoleCommandHandler* GetChangeHook() const { return m_changeHook; }
    void SetChangeHook(IConsoleCommandHandler* hook) { m_changeHook = hook; }

private:
    void SetBoolFromText(const char* text);
    void SetColorFromText(const char* text);

    CStr m_name;
    int32_t m_kind = 0;
    uint32_t m_flags = 0;
    uint32_t m_value = 0;
    CStr m_text;
    char* m_default = nullptr;
    IConsoleCommandHandler* m_changeHook = nullptr;
};

}  // namespace tkx
