// Texts with positional parameters: the fading messages that scripts add and the descriptions of
// dynamic quests. A placeholder is "%", the parameter's one-digit number (1 for the first) and a
// letter that says how the parameter becomes text:
//   s text as it stands          d number in decimal
//   b interface string of the id (VALUE_NOT_FOUND_<id> when it is empty)
//   l interface string of the id (may be empty)
//   n full name registered for the object name      o full name of the object with the id
//   p localized name of the prototype name           i localized name of the prototype id
//   m the keys bound to the impulse of the name
// Each parameter fills the first placeholder of its number in the text as changed so far. The
// formatter never fails: a parameter of the wrong kind, a lookup that gives nothing or a missing
// object is written as a visible tag followed by the parameter (PARAM_MISMATCH_7,
// VALUE_NOT_FOUND_nobody, OBJECT_NOT_FOUND_42); an unknown letter leaves the placeholder as it is.
// The interface manager keeps one formatter (IUiManager::GetTextFormatter). Main thread only.
#pragma once
#include "Core/stringtkx.h"

#include <vector>

namespace tkx {
class AIParam;
}

// One parameter: a number or a text.
class FormatParam {
public:
    static constexpr int kNumber = 0;
    static constexpr int kText = 1;

    explicit FormatParam(int number) : m_kind(kNumber), m_number(number) {}
    explicit FormatParam(const CStr& text) : m_kind(kText), m_text(text) {}
    // A wide text, converted to the system's ANSI code page.
    explicit FormatParam(const char16_t* wide);
    // An object id becomes a number, every other script value its text form.
    static FormatParam FromAIParam(const tkx::AIParam& value);

    int GetKind() const { return m_kind; }
    // -1 for a text parameter.
    int GetNumber() const { return m_kind == kNumber ? m_number : -1; }
    // Empty for a number parameter.
    CStr GetText() const { return m_kind == kText ? m_text : CStr(); }

private:
    int m_kind;
    int m_number = 0;
    CStr m_text;
};

class ParamTextFormatter {
public:
    // Fills the placeholders of text in place; nothing for an empty text or list.
    void Format(const std::vector<FormatParam>& params, CStr& text) const;
};

// The zero-terminated UTF-16 text in the code page (0 the ANSI one); a character the page lacks
// becomes '?'. An unknown code page is logged and gives the empty text.
CStr WideToNarrowText(const char16_t* wide, int codePage);

namespace ai {
class DynamicQuest;
}
// The text formatted in place with the interface's formatter: %1 the quest's hirer's name, %2 its
// target's name, %3 its reward. Nothing without a quest or an interface.
void FormatDynamicQuestText(const ai::DynamicQuest* quest, CStr& text);
