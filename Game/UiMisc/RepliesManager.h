// The lines of the talks with the towns' people (Reply.h), re-read at every level start: the
// loaded level's own dialogues file when it loads, otherwise the global one, then always the
// dynamic dialogues file (the first line of a name wins). It answers which lines may be offered
// to the player now: each line's condition runs as a Lua script while the person talked to is
// published as "g_CurrentNpc", and reports back through the script method SetConditionValue; a
// condition that fails to run is logged and leaves its line offered. The interface manager makes
// it by its class name and publishes it to the scripts as "RepliesManager" (script methods
// SetConditionValue and Init). Naming rules the queries rely on: a barman without greetings of his
// own greets with "Dynamic00", "Dynamic01", ...; the player's lines that take a dynamic quest are
// "<greeting>_<type word>[Timelimited]00", "01", ... Main thread only.
#pragma once
#include "Core/Object.h"
#include "Game/UiMisc/Reply.h"

#include <map>
#include <memory>
#include <vector>

namespace ai {
class DynamicQuest;
class Npc;
}  // namespace ai

// "Destroy", "Reach", "ReachComplete", "Convoy", "Peace", "Hunt", "Drugs", "SellDrugs",
// "Treasure" for the types 0 to 8; empty for another type.
CStr DynamicQuestTypeWord(int type);

class RepliesManager : public Object {
public:
    enum LoadResult { kParseError = 0, kLoaded = 1, kCannotOpen = 2 };

    ~RepliesManager() override;
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Tells the interface (124), then reads the loaded level's or the global file and the dynamic
    // one again. Returns 1.
    int Init();
    // The same with the three files given.
    int Load(const CStr& levelPath, const CStr& globalPath, const CStr& dynamicPath);
    // Adds the file's replies.
    int LoadFromXml(const CStr& path);
    void SetConditionValue(int value) { m_conditionValue = value; }

    const Reply* GetReply(const CStr& name) const;
    // The person's greeting (a character's line); null for none.
    const Reply* GetHelloReply(ai::Npc* npc);
    // The first character's line after the player's that may be said now.
    const Reply* GetNpcAnswer(const Reply* playerReply, ai::Npc* npc);
    // The player's lines after the character's that may be said now, in their order.
    std::vector<const Reply*> GetPlayerChoices(const Reply* npcReply, ai::Npc* npc);
    // One of the player's lines that take the quest, at random; null for none.
    const Reply* GetDynamicQuestReply(ai::Npc* npc, const ai::DynamicQuest* quest);

private:
    // The condition holds (or failed to run).
    bool IsAvailable(const Reply& reply, ai::Npc* npc);
    bool RunScript(const CStr& text, ai::Npc* npc);
    std::vector<const Reply*> CollectAvailable(const std::vector<CStr>& names, int role, ai::Npc* npc);
    const Reply* ChooseRandomAvailable(ai::Npc* npc, int role, const std::vector<CStr>& names);
    // prefix + "00", "01", ... while a reply of the name exists.
    std::vector<CStr> CollectNumberedNames(const CStr& prefix) const;

    std::map<CStr, std::unique_ptr<Reply>> m_replies;
    bool m_inited = false;
    int m_conditionValue = 1;
};
