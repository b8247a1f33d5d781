/*
 * Loads messages from XML into two maps, one global and one for the level, and shows them by id
 * for scripts. Load empties the maps concerned, picks the path and passes it to LoadFromXml, which
 * builds a MsgInfo for each element and gives it to AddMsg to file. ShowMsgBox looks the id up
 * through GetMsgInfo, level map first, and passes the text and button count to the interface
 * manager. A global load empties both maps, so it has to come before the level's load.
 */
#include "Game/UiMisc/MsgManager.h"

#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/ref_ptr.h"
#include "Core/script/ScriptContext.h"
#include "Core/script/ScriptMethod.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/level/Level.h"
#include "Engine/world/World.h"
#include "Game/Natives/NativeTargets.h"
#include "Game/UiManager/IUiManager.h"
#include "GameLogic/GameLogic.h"

namespace {

constexpr const char* kMessagesRoot = "resource";
constexpr const char* kMessageElement = "string";
// The answer when there is no interface to show a box.
constexpr int kNoMsgBox = 3;

int ScriptShowMsgBox(ScriptContext& context)
{
    // Argument 0 is the manager itself, so the script's own arguments, id and pause, start at 1.
    auto* self = static_cast<MsgManager*>(context.GetObject(0, "MsgManager"));
    context.PushInt(self->ShowMsgBox(context.GetInt(1), context.GetBool(2)));
    return 1;
}

const ScriptMethod kMsgManagerMethods[] = {
    {"ShowMsgBox", SCRIPT_METHOD_CONTEXT, {ScriptShowMsgBox}, 0, "int", "int msgId, bool pause",
     "Shows message box by msg id, returns retcode"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

// The loaded level's strings file; empty without a loaded level.
CStr LevelMessagesPath()
{
    const World* world = ai::g_GameLogic ? ai::g_GameLogic->GetWorld() : nullptr;
    return world ? world->GetLevel().MakePath(world->GetLevel().m_dlgStrings) : CStr();
}

}  // namespace

tkx::Class MsgManager::s_class = {"MsgManager", sizeof(MsgManager), tkx::CreateInstanceOf<MsgManager>,
                                  &Object::StaticClass, -1, kMsgManagerMethods};

int MsgManager::ShowMsgBox(int msgId, bool pause)
{
    const MsgInfo* info = GetMsgInfo(msgId);
    if (!info) {
        tkx::LogLine(tkx::LOG_INFO, FormatStr("MsgManager::ShowMsgBox error - MsgInfo for msg with id %d not found", msgId));
        return kUnknownMessage;
    }
    IUiManager* ui = GetGameUiManager();
    return ui ? ui->ShowMsgBox(CStr(), info->value, info->numButtons, pause) : kNoMsgBox;
}

bool MsgManager::Load(Source source)
{
    // Clearing happens before the file is read, so a failed read leaves the cleared maps empty
    // instead of keeping old messages.
    Clear(source == Source::kGlobal);
    const CStr path = source == Source::kGlobal ? CVAR(ui_pathToStrings).GetS() : LevelMessagesPath();
    return LoadFromXml(path, source);
}

bool MsgManager::LoadFromXml(const CStr& path, Source source)
{
    // Nothing is cleared here: a direct call adds to the messages already held and replaces those
    // with the same id.
    tkx::cmn::XmlDocumentRead read = tkx::cmn::ReadXmlDocument(path.c_str());
    if (read.status == tkx::cmn::XmlDocumentRead::Status::CannotOpen) {
        tkx::LogLine(tkx::LOG_INFO, CStr("Can't open file ") + path + " for read.");
        return false;
    }
    if (read.status == tkx::cmn::XmlDocumentRead::Status::CannotParse) {
        tkx::LogLine(tkx::LOG_INFO, CStr("Error: cannot parse ") + path + " (" + read.parseError + ") ");
        return false;
    }
    tkx::cmn::XmlFile* document = read.document.get();
    ref_ptr<tkx::cmn::XmlNode> root(document->CreateNode(tkx::cmn::XML_EMPTY));
    if (!document->FirstChild(root.get(), kMessagesRoot)) {
        tkx::LogLine(tkx::LOG_INFO, CStr("MsgManager::LoadFromXml error - cannot find root node ") + kMessagesRoot);
        return false;
    }
    bool result = true;
    // One empty node serves as a cursor: FirstChild and NextSibling refill it with the next
    // matching element.
    ref_ptr<tkx::cmn::XmlNode> node(document->CreateNode(tkx::cmn::XML_EMPTY));
    for (bool found = root->FirstChild(node.get(), kMessageElement); found;
         found = node->NextSibling(node.get(), kMessageElement)) {
        auto info = std::make_unique<MsgInfo>();
        // The earlier result stands last in the chain, so one bad message makes the answer false
        // but the following ones are still read and added.
        result = info->LoadFromXml(node.get()) && AddMsg(std::move(info), source) && result;
    }
    if (!result)
        tkx::LogLine(tkx::LOG_INFO, "MsgManager inited with errors");
    return result;
}

void MsgManager::Clear(bool all)
{
    m_levelMsgs.clear();
    if (all)
        m_globalMsgs.clear();
}

bool MsgManager::AddMsg(std::unique_ptr<MsgInfo> info, Source source)
{
    if (!info || info->id == -1)
        return false;
    Messages& messages = source == Source::kGlobal ? m_globalMsgs : m_levelMsgs;
    const int id = info->id;
    if (messages.count(id))
        tkx::LogLine(tkx::LOG_INFO,
                     FormatStr("MsgManager::AddMsg warning - msg with id %d already exists and wiil be replaced", id));
    // The assignment destroys the message previously held under the id, so pointers GetMsgInfo
    // gave out for it become invalid. With duplicates in one file the last one stays, and the load
    // still counts as successful.
    messages[id] = std::move(info);
    return true;
}

const MsgInfo* MsgManager::GetMsgInfo(int msgId) const
{
    // If id 7 is in both maps, the level's message is returned; after Clear(false) the global one
    // is found again.
    for (const Messages* messages : {&m_levelMsgs, &m_globalMsgs})
        if (const auto found = messages->find(msgId); found != messages->end() && found->second)
            return found->second.get();
    return nullptr;
}
