/*
 * Turns the arguments of a script call into a message pattern with typed parameters and hands both
 * to the interface manager. The four natives differ only in the manager method they pass, as a
 * member pointer, to one shared helper and in the text logged when there is no manager. Arguments
 * are parsed before the manager is looked up, so a malformed call is refused in either case.
 */
#include "Game/Natives/FadingMessageNatives.h"

#include "Core/Log.h"
#include "Core/math/MathUtil.h"
#include "Core/script/sArgStack.h"
#include "Game/Natives/NativeArguments.h"
#include "Game/Natives/NativeTargets.h"
#include "Game/UiManager/IUiManager.h"

namespace {

using AddMessage = void (IUiManager::*)(const CStr&, const tkx::Vector<tkx::AIParam>&);

void LogParamsError(const char* text)
{
    tkx::LogLine(tkx::LOG_INFO, CStr("GetFadingMsgParams error: ") + text);
}

// False for a kind that is no parameter.
bool TakeParam(const sFuncArg& argument, tkx::AIParam& param)
{
    switch (argument.m_type) {
    case ARGTYPE_INT:
        param.SetId(argument.m_i);
        return true;
    case ARGTYPE_FLOAT:
        // A float is cut to a whole number and stored as an id, so 7.9 arrives as 7, just like the
        // integer 7.
        param.SetId(tkx::TruncateToInt(argument.m_f));
        return true;
    case ARGTYPE_BOOL:
        // A bool travels as a word, not as a number, so the message receives "true" or "false".
        param.SetString(CStr(argument.m_b ? "true" : "false"));
        return true;
    case ARGTYPE_STRING:
        param.SetString(CStr(argument.m_str));
        return true;
    case ARGTYPE_VECTOR:
        param.SetVector(argument.GetVector());
        return true;
    case ARGTYPE_QUATERNION:
        param.SetQuaternion(argument.GetQuaternion());
        return true;
    default:
        return false;
    }
}

int AddFormatted(sArgStack& stack, AddMessage add, const char* missingList)
{
    CStr pattern;
    tkx::Vector<tkx::AIParam> params;
    // A refused parse may leave pattern and params partly filled; both are local here and are
    // dropped with the call.
    if (GetFadingMsgParams(stack, pattern, params) != kNativeRan)
        return kNativeRefused;
    IUiManager* ui = GetGameUiManager();
    // The arguments were good, so a missing manager is only logged and the script still sees a
    // call that ran.
    if (!ui) {
        tkx::LogLine(tkx::LOG_ERROR, missingList);
        return kNativeRan;
    }
    (ui->*add)(pattern, params);
    return kNativeRan;
}

constexpr const char* kNoFadingList = "BrakkUiManager::AddFadingMsg() error: FadingMsgList not found";
constexpr const char* kNoFadingListById = "BrakkUiManager::AddFadingMsgByStrId() error: FadingMsgList not found";
constexpr const char* kNoImportantListById =
    "BrakkUiManager::AddFadingMsgByStrId() error: important FadingMsgList not found";

}  // namespace

int GetFadingMsgParams(sArgStack& stack, CStr& pattern, tkx::Vector<tkx::AIParam>& params)
{
    NativeArguments in(stack);
    if (in.Count() == 0) {
        LogParamsError("at least one argument must be specified");
        return kNativeRefused;
    }
    const char* text = nullptr;
    if (!in.TakeString(text)) {
        LogParamsError("first argument must be of string type");
        return kNativeRefused;
    }
    // The pattern is written before the parameters are looked at, and params is appended to
    // without being cleared. Callers should pass an empty list and use neither output unless the
    // result is kNativeRan.
    pattern = CStr(text);
    // The count starts at 1 because TakeString has already consumed the first argument. A call
    // with a text, 7.9 and true yields two parameters, the id 7 and the string "true". The first
    // argument of an unusable kind ends the parse.
    for (uint32_t i = 1; i < in.Count(); ++i) {
        tkx::AIParam param;
        if (!TakeParam(in.TakeAny(), param)) {
            LogParamsError("invalid param type");
            return kNativeRefused;
        }
        params.push_back(param);
    }
    return kNativeRan;
}

int n_AddFadingMsgFormatted(sArgStack& stack)
{
    return AddFormatted(stack, &IUiManager::AddFadingMsg, kNoFadingList);
}

int n_AddFadingMsgByStrIdFormatted(sArgStack& stack)
{
    return AddFormatted(stack, &IUiManager::AddFadingMsgByStrId, kNoFadingListById);
}

int n_AddImportantFadingMsgFormatted(sArgStack& stack)
{
    return AddFormatted(stack, &IUiManager::AddImportantFadingMsg, kNoFadingList);
}

int n_AddImportantFadingMsgByStrIdFormatted(sArgStack& stack)
{
    return AddFormatted(stack, &IUiManager::AddImportantFadingMsgByStrId, kNoImportantListById);
}
