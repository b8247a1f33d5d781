// The text formatter: placeholders filled one parameter at a time, each letter's lookup from the
// table below.
#include "Game/UiMisc/ParamTextFormatter.h"

#include "Core/AIParam.h"
#include "Core/Log.h"
#include "Engine/impulses/GameImpulse.h"
#include "Engine/tkxapp.h"
#include "Game/Natives/NativeTargets.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "GameLogic/Net/NetTextFields.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/DynamicQuest.h"


namespace {

// The percent sign, one digit and the letter; the letter is read at index 2, so the number has to
// be a single digit.
constexpr int kPlaceholderLength = 3;
constexpr int kAnsiCodePage = 0;
const char* const kNotFound = "VALUE_NOT_FOUND_";
const char* const kMismatch = "PARAM_MISMATCH_";
const char* const kObjectNotFound = "OBJECT_NOT_FOUND_";

// What a letter makes of its parameter; shown is the tag when the text is empty and a tag is
// given.
struct Lookup {
    CStr text;
    // Left empty by the lookups for which an empty text is a valid result ('s', 'd' and 'l').
    CStr tag;
};

Lookup AsText(const FormatParam& param)
{
    return {param.GetText(), CStr()};
}

Lookup AsNumber(const FormatParam& param)
{
    return {CStr(param.GetNumber()), CStr()};
}

// The tag is built on each call, but Replacement shows it only when the interface string is empty.
Lookup UiString(const FormatParam& param)
{
    return {GetUiText(param.GetText()), kNotFound + param.GetText()};
}

// With no tag, an empty interface string just removes the placeholder from the text.
Lookup UiStringOrEmpty(const FormatParam& param)
{
    return {GetUiText(param.GetText()), CStr()};
}

// Without an object container the name stays empty, so the tag appears instead of a failure.
Lookup ObjectFullName(const FormatParam& param)
{
    const CStr name = ai::theObjects ? ai::theObjects->GetObjFullName(param.GetText()) : CStr();
    return {name, kNotFound + param.GetText()};
}

Lookup PrototypeName(const FormatParam& param)
{
    const ai::PrototypeManager* prototypes = ai::GetPrototypeManager();
    return {prototypes ? prototypes->GetLocalizedName(param.GetText()) : CStr(), kNotFound + param.GetText()};
}

Lookup PrototypeIdName(const FormatParam& param)
{
    const ai::PrototypeManager* prototypes = ai::GetPrototypeManager();
    return {prototypes ? prototypes->GetLocalizedPrototypeName(param.GetNumber()) : CStr(),
            kNotFound + CStr(param.GetNumber())};
}

// Goes from the impulse name to the impulse and then to its keys; without an application or
// impulses the text is empty and the tag shows.
Lookup ImpulseKeys(const FormatParam& param)
{
    tkx::GameImpulse* impulses = tkx::APP0 ? tkx::APP0->GetImpulses() : nullptr;
    const CStr keys = impulses ? GetImpulseKeysText(impulses->ImpulseFromName(param.GetText())) : CStr();
    return {keys, kNotFound + param.GetText()};
}

// Two failures look different: no object gives OBJECT_NOT_FOUND_ with the id, while an object
// lacking a full name gives VALUE_NOT_FOUND_ with its object name. A non-null obj implies that the
// container exists, so the last line needs no second test.
Lookup ObjectByIdName(const FormatParam& param)
{
    const ai::Obj* obj = ai::theObjects ? ai::theObjects->GetEntityByObjId(param.GetNumber()) : nullptr;
    if (!obj)
        return {CStr(), kObjectNotFound + CStr(param.GetNumber())};
    return {ai::theObjects->GetObjFullName(obj->GetName()), kNotFound + obj->GetName()};
}

struct Letter {
    char letter;
    // The kind the lookup relies on. Replacement checks it first, because the wrong getter would
    // give just -1 or an empty text.
    int kind;
    Lookup (*lookup)(const FormatParam&);
};

// A new letter needs one row here and one lookup function; the kind in the row must match the
// getter that function calls. Letters are case-sensitive.
constexpr Letter kLetters[] = {
    {'s', FormatParam::kText, AsText},          {'d', FormatParam::kNumber, AsNumber},
    {'b', FormatParam::kText, UiString},        {'l', FormatParam::kText, UiStringOrEmpty},
    {'n', FormatParam::kText, ObjectFullName},  {'p', FormatParam::kText, PrototypeName},
    {'i', FormatParam::kNumber, PrototypeIdName}, {'m', FormatParam::kText, ImpulseKeys},
    {'o', FormatParam::kNumber, ObjectByIdName},
};

const Letter* FindLetter(char letter)
{
    for (const Letter& entry : kLetters)
        if (entry.letter == letter)
            return &entry;
    return nullptr;
}

// The text of the placeholder; the placeholder itself for an unknown letter.
CStr Replacement(const CStr& placeholder, const FormatParam& param)
{
    const Letter* letter = FindLetter(placeholder[kPlaceholderLength - 1]);
    if (!letter)
        return placeholder;
    // A number 7 given to "%1s" comes out as PARAM_MISMATCH_7, and the lookup is not called.
    if (param.GetKind() != letter->kind)
        return kMismatch + (param.GetKind() == FormatParam::kNumber ? CStr(param.GetNumber()) : param.GetText());
    const Lookup found = letter->lookup(param);
    return found.text.IsEmpty() && !found.tag.IsEmpty() ? found.tag : found.text;
}

}  // namespace

FormatParam::FormatParam(const char16_t* wide) : m_kind(kText), m_text(WideToNarrowText(wide, kAnsiCodePage)) {}

FormatParam FormatParam::FromAIParam(const tkx::AIParam& value)
{
    // Script values other than ids arrive as text, even numeric ones, so they suit the text
    // letters and not 'd', 'i' or 'o'.
    if (value.GetType() == tkx::AIPARAM_ID)
        return FormatParam(value.AsInt());
    return FormatParam(value.ToString());
}

void ParamTextFormatter::Format(const std::vector<FormatParam>& params, CStr& text) const
{
    // Later parameters search the text already changed by earlier ones, so inserted text can
    // itself be filled: "%1s" with the parameters "%2d" and 5 becomes "%2d", then "5".
    for (size_t i = 0; i < params.size() && !text.IsEmpty(); ++i) {
        const CStr key = "%" + CStr(static_cast<int>(i + 1));
        const int pos = text.FindStr(key.c_str());
        // A placeholder cut off by the end of the text stays as it is.
        if (pos < 0 || pos + kPlaceholderLength > text.Length())
            continue;
        // In "Pay %1d now" the position is 4, so characters 4 to 6 are cut out and the rest
        // resumes at 7; the parameter 50 gives "Pay 50 now".
        const CStr replacement = Replacement(text.SubStr(pos, kPlaceholderLength), params[i]);
        text = text.SubStr(0, pos) + replacement + text.SubStr(pos + kPlaceholderLength);
    }
}

CStr WideToNarrowText(const char16_t* wide, int codePage)
{
    platform::CodePageInfo info;
    if (!platform::GetCodePageInfo(codePage, info)) {
        tkx::LogLine(tkx::LOG_INFO, "WideToNarrowText: unknown code page " + CStr(codePage));
        return CStr();
    }
    int count = 0;
    // Counts UTF-16 units without the terminator, so a surrogate pair counts as two; a null
    // pointer gives a count of 0.
    while (wide && wide[count] != 0)
        ++count;
    return tkx::NarrowFromUtf16(wide, count, info);
}

void FormatDynamicQuestText(const ai::DynamicQuest* quest, CStr& text)
{
    IUiManager* ui = GetGameUiManager();
    ParamTextFormatter* formatter = ui ? ui->GetTextFormatter() : nullptr;
    if (!quest || !formatter)
        return;
    // The order of this list fixes the placeholder numbers that quest texts use, so changing it
    // would change the meaning of those texts.
    formatter->Format({FormatParam(quest->GetHirerName()), FormatParam(quest->GetTargetName()),
                       FormatParam(quest->GetReward())},
                      text);
}
