/*
 * Exposes GameImpulse to Lua through a table of small adapters. A script call reaches the adapter
 * named in its row, which takes the object from argument 0 and its texts from argument 1 on, makes
 * one GameImpulse call and pushes the int result where there is one. The adapters keep no state of
 * their own. They return 0 whether or not they pushed a result, so that value is no count of
 * results.
 */
#include "Engine/impulses/ImpulseScriptMethods.h"

#include "Core/script/ScriptContext.h"
#include "Engine/impulses/GameImpulse.h"

namespace tkx {

namespace {

// Argument 0 is the object; anything else raises a Lua error in the calling script.
GameImpulse& Self(ScriptContext& context)
{
    // static_cast makes no check of its own, so the name passed to GetObject has to stay that of
    // the class cast to.
    return *static_cast<GameImpulse*>(context.GetObject(0, "GameImpulse"));
}

// The argument texts align in the exported descriptions with their runs of tabs.
constexpr const char* kThreeKeys = "string strGameMode,"
                                   "\t\t\t\t\t\t\t\t\t\t\t\t\t"
                                   "string strKey1, string strKey2, string strKey3,"
                                   "\t\t\t\t\t\t\t"
                                   "string strImp";
constexpr const char* kTwoKeys = "string strGameMode,"
                                 "\t\t\t\t\t\t\t\t\t\t\t\t\t"
                                 "string strKey1, string strKey2,"
                                 "\t\t\t\t\t\t\t\t\t\t\t"
                                 "string strImp";
// With fewer key names the second run of tabs grows, which keeps strImp in its column; a changed
// key text needs its run adjusted too.
constexpr const char* kOneKey = "string strGameMode,"
                                "\t\t\t\t\t\t\t\t\t\t\t\t\t"
                                "string strKey1,"
                                "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
                                "string strImp";
constexpr const char* kKeysAndScript = "string strKeys,\t\t\t\t\t\t\t\t\t\t\t\t\t\tstring script";

// The object holds index 0, so the first text a script passes has index 1.
CStr Text(ScriptContext& context, int index) { return CStr(context.GetString(index)); }

// The object is fetched in a statement of its own, so it is checked before any text is read. C++
// leaves the order in which the Text calls run open, which does no harm because each names its
// index: 1 is the mode, 2 to 4 the keys, 5 the impulse.
int ScriptBindKey3(ScriptContext& c)
{
    GameImpulse& self = Self(c);
    c.PushInt(self.BindKey3(Text(c, 1), Text(c, 2), Text(c, 3), Text(c, 4), Text(c, 5)));
    return 0;
}

int ScriptBindKey2(ScriptContext& c)
{
    GameImpulse& self = Self(c);
    c.PushInt(self.BindKey2(Text(c, 1), Text(c, 2), Text(c, 3), Text(c, 4)));
    return 0;
}

int ScriptBindKey1(ScriptContext& c)
{
    GameImpulse& self = Self(c);
    c.PushInt(self.BindKey1(Text(c, 1), Text(c, 2), Text(c, 3)));
    return 0;
}

int ScriptBindKeysToScript(ScriptContext& c)
{
    GameImpulse& self = Self(c);
    c.PushInt(self.BindKeysToScript(Text(c, 1), Text(c, 2)));
    return 0;
}

int ScriptUnbindKey3(ScriptContext& c)
{
    GameImpulse& self = Self(c);
    c.PushInt(self.UnbindKey3(Text(c, 1), Text(c, 2), Text(c, 3), Text(c, 4), Text(c, 5)));
    return 0;
}

int ScriptUnbindKey2(ScriptContext& c)
{
    GameImpulse& self = Self(c);
    c.PushInt(self.UnbindKey2(Text(c, 1), Text(c, 2), Text(c, 3), Text(c, 4)));
    return 0;
}

int ScriptUnbindKey1(ScriptContext& c)
{
    GameImpulse& self = Self(c);
    c.PushInt(self.UnbindKey1(Text(c, 1), Text(c, 2), Text(c, 3)));
    return 0;
}

int ScriptUnbindAll(ScriptContext& c)
{
    Self(c).UnbindAll();
    return 0;
}

int ScriptLoadFromDefaults(ScriptContext& c)
{
    c.PushInt(Self(c).LoadFromDefaults());
    return 0;
}

int ScriptSaveToDefaults(ScriptContext& c)
{
    c.PushInt(Self(c).SaveToDefaults());
    return 0;
}

// Pushes 0 also when the defaults were loaded in the profile's place, so 0 does not mean that
// nothing is bound.
int ScriptLoadFromProfile(ScriptContext& c)
{
    c.PushInt(Self(c).LoadFromProfile());
    return 0;
}

int ScriptSaveToProfile(ScriptContext& c)
{
    c.PushInt(Self(c).SaveToProfile());
    return 0;
}

}  // namespace

// The binding and unbinding rows have counterparts in kBindingMethods, which serves the bindings
// files; a change of name or argument order has to be made in both. The load and save rows have
// none there, so a bindings file can't call them.
const ScriptMethod g_gameImpulseMethods[] = {
    {"BindKey3", SCRIPT_METHOD_CONTEXT, {ScriptBindKey3}, 0, "int", kThreeKeys, "Bind set of three keys to impulse"},
    {"BindKey2", SCRIPT_METHOD_CONTEXT, {ScriptBindKey2}, 0, "int", kTwoKeys, "Bind set of two keys to impulse"},
    {"BindKey1", SCRIPT_METHOD_CONTEXT, {ScriptBindKey1}, 0, "int", kOneKey, "Bind one key to impulse"},
    {"BindKeysToScript", SCRIPT_METHOD_CONTEXT, {ScriptBindKeysToScript}, 0, "int", kKeysAndScript,
     "Bind key combo to script"},
    {"UnbindKey3", SCRIPT_METHOD_CONTEXT, {ScriptUnbindKey3}, 0, "int", kThreeKeys,
     "Unbind set of three keys to impulse"},
    {"UnbindKey2", SCRIPT_METHOD_CONTEXT, {ScriptUnbindKey2}, 0, "int", kTwoKeys, "Unbind set of two keys to impulse"},
    {"UnbindKey1", SCRIPT_METHOD_CONTEXT, {ScriptUnbindKey1}, 0, "int", kOneKey, "Unbind one key to impulse"},
    {"UnbindAll", SCRIPT_METHOD_CONTEXT, {ScriptUnbindAll}, 0, "void", "", "Unbind all keys"},
    {"LoadFromDefaults", SCRIPT_METHOD_CONTEXT, {ScriptLoadFromDefaults}, 0, "int", "",
     "Load key bindings from default file"},
    {"SaveToDefaults", SCRIPT_METHOD_CONTEXT, {ScriptSaveToDefaults}, 0, "int", "", "Save key bindings as defaults"},
    {"LoadFromProfile", SCRIPT_METHOD_CONTEXT, {ScriptLoadFromProfile}, 0, "int", "", "Load key bindings from profile"},
    {"SaveToProfile", SCRIPT_METHOD_CONTEXT, {ScriptSaveToProfile}, 0, "int", "", "Save key bindings to profile"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

}  // namespace tkx
