// The two vocabularies that tie shader code to engine data by name: the 49 parameter semantics
// (an effect keeps one parameter slot per semantic id; model loaders store the id of each named
// shader parameter) and the two compile switches that become "true" macros of a shader variant.
#pragma once

namespace tkx {

constexpr int kEffectParamCount = 49;
constexpr int kNoEffectParam = 50;  // a name without semantic; 49 is never returned
constexpr int kCompileSwitchCount = 2;
constexpr int kNoCompileSwitch = 2;

extern const char* const g_EffectParamNames[kEffectParamCount];
extern const char* const g_CompileSwitchNames[kCompileSwitchCount];

// Exact byte comparison (case matters, no trimming).
int GetEffectParamId(const char* name);
// Ids 0 to 48 only.
const char* GetEffectParamName(int id);
int GetCompileSwitchId(const char* name);
// Ids 0 and 1 only.
const char* GetCompileSwitchName(int id);

}  // namespace tkx
