// One line of a talk with a town's people: said by the player or by the character, with the
// names of the lines that may follow it, a Lua condition that decides whether it may be offered
// now (empty: always) and a Lua chunk for whoever runs the chosen line. Read from a "Reply"
// element of a dialogues file; single quotes in the two scripts become double quotes.
#pragma once
#include "Core/stringtkx.h"

#include <vector>

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

class Reply {
public:
    enum Role { kPlayer = 0, kNpc = 1, kInvalid = 2 };

    // False (logged) for an element without a name or with a role other than "PLAYER" or "NPC".
    bool LoadFromXml(tkx::cmn::XmlFile* file, const tkx::cmn::XmlNode* node);

    const CStr& GetName() const { return m_name; }
    const CStr& GetText() const { return m_text; }
    int GetRole() const { return m_role; }
    const CStr& GetScriptCondition() const { return m_scriptCondition; }
    const CStr& GetScriptResult() const { return m_scriptResult; }
    const std::vector<CStr>& GetNextReplies() const { return m_nextReplies; }

private:
    CStr m_name;
    CStr m_text;
    int m_role = kInvalid;
    CStr m_scriptCondition;
    CStr m_scriptResult;
    std::vector<CStr> m_nextReplies;
};
