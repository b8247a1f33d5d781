/*
 * Loads dialogue lines into a map by name and picks from it the ones a character or the player can
 * say at the moment. Each query goes from names to replies, checks the role and then runs the
 * reply's condition as a script, which answers by calling back into this same object and setting
 * m_conditionValue. Characters' lines are taken in list order or, for a barman's greeting, at
 * random. The replies belong to the map, so the pointers the queries return hold only until the
 * next load.
 */
#include "Game/UiMisc/RepliesManager.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/Random.h"
#include "Core/script/ScriptContext.h"
#include "Core/script/ScriptMethod.h"
#include "Core/script/ScriptServer.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/level/Level.h"
#include "Engine/world/World.h"
#include "Game/Natives/NativeTargets.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameLogicEnums.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/DynamicQuest.h"
#include "GameLogic/Objects/Npc.h"

#include <iterator>

namespace {

// A word's position is the quest type's number, and the words are part of reply names in the
// dialogue files. Reordering or renaming them would make the lookups in GetDynamicQuestReply miss.
constexpr const char* kTypeWords[] = {"Destroy", "Reach", "ReachComplete", "Convoy",  "Peace",
                                      "Hunt",    "Drugs", "SellDrugs",     "Treasure"};
constexpr int kDispatchKind = 3;

void LogReplies(const CStr& line) { tkx::LogLine(tkx::LOG_INFO, line); }

// Index 0 is the object the script calls on and index 1 the first argument. The handler returns 0
// because it pushes no value, where ScriptInit pushes one and returns 1.
int ScriptSetConditionValue(ScriptContext& context)
{
    static_cast<RepliesManager*>(context.GetObject(0, "RepliesManager"))->SetConditionValue(context.GetInt(1));
    return 0;
}

int ScriptInit(ScriptContext& context)
{
    context.PushInt(static_cast<RepliesManager*>(context.GetObject(0, "RepliesManager"))->Init());
    return 1;
}

// IsAvailable writes the name "SetConditionValue" into the scripts it builds, so the two must stay
// the same. The entry of nulls closes the table.
const ScriptMethod kRepliesManagerMethods[] = {
    {"SetConditionValue", SCRIPT_METHOD_CONTEXT, {ScriptSetConditionValue}, 0, "void", "int value",
     "True: reply can be shown, false: cannot"},
    {"Init", SCRIPT_METHOD_CONTEXT, {ScriptInit}, 0, "int", "", "Reload all replies"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

CStr LevelDialogsPath()
{
    const World* world = ai::g_GameLogic ? ai::g_GameLogic->GetWorld() : nullptr;
    return world ? world->GetLevel().MakePath(world->GetLevel().m_localDialogs) : CStr();
}

// Pads to two digits, so 7 gives "07"; CollectNumberedNames stays below 100 to fit.
CStr TwoDigits(int index) { return FormatStr("%02d", index); }

}  // namespace

tkx::Class RepliesManager::s_class = {"RepliesManager", sizeof(RepliesManager),
                                      tkx::CreateInstanceOf<RepliesManager>, &Object::StaticClass, -1,
                                      kRepliesManagerMethods};

CStr DynamicQuestTypeWord(int type)
{
    return type >= 0 && type < int(std::size(kTypeWords)) ? CStr(kTypeWords[type]) : CStr();
}

RepliesManager::~RepliesManager() = default;

// The clone starts without replies and needs its own Init.
Object* RepliesManager::Clone() const { return new RepliesManager(); }

int RepliesManager::Init()
{
    IUiManager* ui = GetGameUiManager();
    return Load(LevelDialogsPath(), ui ? ui->GetDialogsPath() : CStr("data\\if\\diz\\DialogsGlobal.xml"),
                ui ? ui->GetDynamicDialogsPath() : CStr("data\\if\\diz\\DynamicDialogsGlobal.xml"));
}

int RepliesManager::Load(const CStr& levelPath, const CStr& globalPath, const CStr& dynamicPath)
{
    // Sent before the map is cleared, while Reply pointers held by listeners are still valid.
    if (IUiManager* ui = GetGameUiManager())
        ui->DispatchEvent(UIE_REPLIES_RELOADED, kDispatchKind, nullptr);
    if (m_inited) {
        m_replies.clear();
        m_inited = false;
    }
    bool ok = LoadFromXml(levelPath) == kLoaded;
    // Failure to open and failure to parse both lead to the global file. A level file without a
    // "DialogsResource" element counts as loaded, so it does not.
    if (!ok) {
        LogReplies("Custom map dialogs was not inited, using global dialogs");
        ok = LoadFromXml(globalPath) == kLoaded;
    }
    // The call stands before "&& ok" so that the dynamic file is read even after an earlier
    // failure. It is read last, so a level or global reply keeps its name against a dynamic one.
    ok = LoadFromXml(dynamicPath) == kLoaded && ok;
    m_inited = true;
    if (ok)
        LogReplies("RepliesManager was inited successfully");
    else
        tkx::LogLine(tkx::LOG_ERROR, "RepliesManager was inited with errors");
    return 1;
}

int RepliesManager::LoadFromXml(const CStr& path)
{
    tkx::cmn::XmlDocumentRead read = tkx::cmn::ReadXmlDocument(path.c_str());
    if (read.status == tkx::cmn::XmlDocumentRead::Status::CannotOpen) {
        LogReplies("Can't open file " + path + " for read.");
        return kCannotOpen;
    }
    if (read.status == tkx::cmn::XmlDocumentRead::Status::CannotParse) {
        LogReplies("Error: cannot parse " + path + " (" + read.parseError + ") ");
        return kParseError;
    }
    tkx::cmn::XmlFile* document = read.document.get();
    ref_ptr<tkx::cmn::XmlNode> root(document->CreateNode(tkx::cmn::XML_EMPTY));
    if (!document->FirstChild(root.get(), "DialogsResource")) {
        LogReplies("RepliesManager: file " + path + " is empty");
        return kLoaded;
    }
    ai::ForEachChildElement(document, root.get(), "Reply", [&](tkx::cmn::XmlNode* node) {
        auto reply = std::make_unique<Reply>();
        if (!reply->LoadFromXml(document, node))
            return;
        if (m_replies.count(reply->GetName())) {
            LogReplies("RepliesManager::LoadFromXml warning - duplicate reply names (" + reply->GetName() +
                 "). Second reply with that name would be ignored.");
            return;
        }
        // The name is copied first so that the key does not depend on the reply being moved in the
        // same call.
        const CStr name = reply->GetName();
        m_replies.emplace(name, std::move(reply));
    });
    LogReplies("Replies were loaded successfully from file " + path);
    return kLoaded;
}

const Reply* RepliesManager::GetReply(const CStr& name) const
{
    const auto found = m_replies.find(name);
    return found == m_replies.end() ? nullptr : found->second.get();
}

bool RepliesManager::RunScript(const CStr& text, ai::Npc* npc)
{
    // No script counts as success, which is how a reply without a condition stays available.
    if (text.IsEmpty())
        return true;
    // The person is published only for the length of the run and withdrawn before the result is
    // looked at, so a failed script does not leave it set.
    ai::Npc::SetCurrentNpc(npc);
    const int result = tkx::g_Kernel->GetScriptServer()->Execute(text.c_str(), "ConversationWnd");
    ai::Npc::SetCurrentNpc(nullptr);
    if (result == SCRIPT_OK)
        return true;
    const ScriptErrorRecord* error = GetLastScriptError();
    LogReplies("RepliesManager: error execute script - (" + (error ? error->m_file : CStr()) + " @ " +
         CStr(error ? int(error->m_line) : 0) + "): " + ScriptServer::GetErrorName(result) + " " +
         (error ? error->m_message : CStr()));
    return false;
}

bool RepliesManager::IsAvailable(const Reply& reply, ai::Npc* npc)
{
    // Reset before each check. Otherwise a 0 left by the previous reply would hide one whose
    // condition is empty or fails to run.
    m_conditionValue = 1;
    const CStr& condition = reply.GetScriptCondition();
    // The condition becomes the test of a whole statement: "a > 1" turns into "if (a > 1) then ...
    // SetConditionValue( 1 ) else ... SetConditionValue( 0 ) end".
    const CStr script = condition.IsEmpty() ? CStr()
                                            : "if (" + condition +
                                                  ") then RepliesManager:SetConditionValue( 1 ) else "
                                                  "RepliesManager:SetConditionValue( 0 ) end";
    if (!RunScript(script, npc))
        LogReplies("Fail to execute condition script for NPC reply: " + reply.GetName());
    return m_conditionValue != 0;
}

std::vector<const Reply*> RepliesManager::CollectAvailable(const std::vector<CStr>& names, int role, ai::Npc* npc)
{
    std::vector<const Reply*> available;
    // Unknown names are passed over, and the role is tested before the condition so that no script
    // runs for a line of the wrong speaker.
    for (const CStr& name : names)
        if (const Reply* reply = GetReply(name); reply && reply->GetRole() == role && IsAvailable(*reply, npc))
            available.push_back(reply);
    return available;
}

const Reply* RepliesManager::ChooseRandomAvailable(ai::Npc* npc, int role, const std::vector<CStr>& names)
{
    // The draw is made among the available lines only, so the conditions of all candidates with
    // the right role run first.
    const std::vector<const Reply*> available = CollectAvailable(names, role, npc);
    return available.empty() ? nullptr : available[size_t(tkx::Rand()) % available.size()];
}

std::vector<CStr> RepliesManager::CollectNumberedNames(const CStr& prefix) const
{
    std::vector<CStr> names;
    // The first gap ends the series: with "00", "01" and "03" present, only the first two are
    // returned.
    for (int i = 0; i < 100 && GetReply(prefix + TwoDigits(i)); ++i)
        names.push_back(prefix + TwoDigits(i));
    return names;
}

const Reply* RepliesManager::GetHelloReply(ai::Npc* npc)
{
    if (!npc)
        return nullptr;
    std::vector<CStr> names(npc->GetHelloReplyNames().begin(), npc->GetHelloReplyNames().end());
    // For anyone but a barman the order of the names is a priority: the first available line wins
    // and later conditions are not run.
    if (npc->GetNpcType() != ai::NPC_BARMAN) {
        for (const CStr& name : names)
            if (const Reply* reply = GetReply(name); reply && reply->GetRole() == Reply::kNpc && IsAvailable(*reply, npc))
                return reply;
        return nullptr;
    }
    // The numbered greetings replace only an empty list. A barman who has names of his own, none
    // of them available now, gets null.
    if (names.empty())
        names = CollectNumberedNames("Dynamic");
    return ChooseRandomAvailable(npc, Reply::kNpc, names);
}

const Reply* RepliesManager::GetNpcAnswer(const Reply* playerReply, ai::Npc* npc)
{
    if (!playerReply || playerReply->GetRole() != Reply::kPlayer)
        return nullptr;
    // The first available line wins, so the order in "nextReplies" matters: a line without a
    // condition hides those after it.
    for (const CStr& name : playerReply->GetNextReplies())
        if (const Reply* reply = GetReply(name); reply && reply->GetRole() == Reply::kNpc && IsAvailable(*reply, npc))
            return reply;
    return nullptr;
}

std::vector<const Reply*> RepliesManager::GetPlayerChoices(const Reply* npcReply, ai::Npc* npc)
{
    if (!npcReply || npcReply->GetRole() != Reply::kNpc)
        return {};
    return CollectAvailable(npcReply->GetNextReplies(), Reply::kPlayer, npc);
}

const Reply* RepliesManager::GetDynamicQuestReply(ai::Npc* npc, const ai::DynamicQuest* quest)
{
    if (!npc || !quest)
        return nullptr;
    const Reply* greeting = GetHelloReply(npc);
    if (!greeting)
        return nullptr;
    CStr word = DynamicQuestTypeWord(quest->GetType());
    // A limit such as -1 means none, while 0 and above is timed. For greeting "Dynamic03" and type
    // 1, a limit of 120 looks for "Dynamic03_ReachTimelimited00" and -1 for "Dynamic03_Reach00".
    if (quest->GetTimeLimit() > -0.5f)
        word += "Timelimited";
    return ChooseRandomAvailable(npc, Reply::kPlayer, CollectNumberedNames(greeting->GetName() + "_" + word));
}
