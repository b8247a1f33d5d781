// The save list: the information file "SaveInfo.xml" of every save folder, written first in each
// save and read for every folder of the profile, and the records kept in folder-name order.
//
//   <SaveInfo Id="demo_bridge" Name="..." LevelName="demo" CheckPointDifficulty="1">
//     <GameTime Seconds="..." Seconds0="..." TimeFromGameStart="000:12:05"/>
//   </SaveInfo>
//
// Id and Name are each written only when set; TimeFromGameStart only when the game has a player.
#include "Game/UiMisc/SavesManager.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/NumberText.h"
#include "Core/file/FileServer.h"
#include "Core/file/ReplacingFile.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Game/Application/CTessark3d.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/GameTime.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Player.h"
#include "platform/fs/FileSystem.h"

namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

constexpr const char* kRootElement = "SaveInfo";
constexpr const char* kGameTimeElement = "GameTime";
// Used both when a save is made without a player and when a file lacks the attribute, so a record
// looks the same before and after the list is re-read.
constexpr const char* kNoPlayTime = "000:00:00";

// Takes the first entry of the player list. The result is null without game logic, with no
// players, or when that entry is not an ai::Player, so callers must test it.
ai::Player* SavingPlayer()
{
    if (!ai::g_GameLogic || ai::g_GameLogic->GetPlayers().empty())
        return nullptr;
    return dynamic_cast<ai::Player*>(ai::g_GameLogic->GetPlayers().front());
}

const ai::GameTime& RunningClock()
{
    // A static default clock lets the function return a reference even when no game is running; a
    // local one would be gone by the time the caller read it.
    static const ai::GameTime kNoClock;
    ai::ObjContainer* objects = ai::g_GameLogic ? ai::g_GameLogic->GetObjContainer() : nullptr;
    return objects ? objects->GetGameTime() : kNoClock;
}

int CurrentDifficulty()
{
    CTessark3d* game = GetGame();
    return game ? game->GetDifficultyLevel() : 0;
}

// A missing attribute and an empty one both come back as an empty string, which matches the writer
// leaving out an empty Id or Name.
CStr InfoAttribute(const XmlNode* node, const char* name)
{
    const char* value = node->GetAttribute(name);
    return value ? CStr(value) : CStr();
}

// The search fills a node made beforehand, so that node exists even when nothing is found.
// Returning null in that case lets the caller tell the two apart.
ref_ptr<XmlNode> InfoChild(XmlFile* file, const XmlNode* parent, const char* name)
{
    ref_ptr<XmlNode> child(file->CreateNode(tkx::cmn::XML_EMPTY));
    return parent->FirstChild(child.get(), name) ? child : nullptr;
}

// Builds the document in memory and then writes it through the replacing file. The clock is passed
// beside the record because the record holds only the date, while the GameTime element takes the
// clock's own saved form.
bool WriteInfoFile(const CStr& path, const SaveInfoRecord& record, const ai::GameTime& clock, bool hasPlayer)
{
    tkx::ReplacingFile output(path.c_str());
    if (!output.IsOpen()) {
        tkx::LogLine(tkx::LOG_INFO, CStr("SavesManager::SaveInfo error - can't open file ") + path + " for write.");
        return false;
    }
    ref_ptr<XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<XmlNode> root(document->CreateNode(tkx::cmn::XML_ELEMENT, kRootElement));
    document->AppendChild(root.get());
    if (!record.id.IsEmpty())
        root->SetAttribute("Id", record.id.c_str());
    if (!record.name.IsEmpty())
        root->SetAttribute("Name", record.name.c_str());
    root->SetAttribute("LevelName", record.levelName.c_str());
    ref_ptr<XmlNode> time(document->CreateNode(tkx::cmn::XML_ELEMENT, kGameTimeElement));
    root->AppendChild(time.get());
    clock.SaveToXml(document.get(), time.get());
    // The flag is needed because the record's text can't show that there is no player: it then
    // holds the placeholder time, which must not reach the file.
    if (hasPlayer)
        time->SetAttribute("TimeFromGameStart", record.timeFromGameStart.c_str());
    root->SetAttribute("CheckPointDifficulty", FormatStr("%d", record.difficulty).c_str());
    // Saving the document is not enough: the write counts only once Commit reports the file as
    // replaced. Commit is not called when the save itself fails.
    if (!document->Save(&output.File()) || output.Commit() != tkx::ReplacingFile::Result::Replaced) {
        tkx::LogLine(tkx::LOG_INFO, CStr("SavesManager::SaveInfo error - can't write file ") + path);
        return false;
    }
    return true;
}

}  // namespace

// The file is written before the list is touched, so a failed write leaves any earlier record of
// this folder in place.
bool SavesManager::SaveInfo(const CStr& folderName, const CStr& name, const CStr& id)
{
    const CStr path = GetSaveFolderPath(folderName) + "\\" + kInfoFileName;
    auto record = std::make_unique<SaveInfoRecord>();
    record->id = id;
    record->folderName = folderName;
    record->name = name;
    const ai::GameTime& clock = RunningClock();
    record->gameDate = clock.GetDate();
    record->levelName = GetCurrentLevelName();
    ai::Player* player = SavingPlayer();
    record->timeFromGameStart = player ? player->GetGameTimeText() : CStr(kNoPlayTime);
    record->difficulty = CurrentDifficulty();
    if (!WriteInfoFile(path, *record, clock, player != nullptr))
        return false;
    // Read back from the finished file, because the time doesn't exist before the write. It is the
    // same source ReadInfo uses, so the record carries the time a later re-read would find.
    record->fileTime = platform::fs::LocalFileTime(path.c_str());
    return AddSaveInfo(std::move(record));
}

// Builds the record step by step and gives up with null at the first essential part that is
// missing: the root element, both name and id, the GameTime element or a usable file time. A
// missing level name, play time or difficulty is tolerated and gets a default.
std::unique_ptr<SaveInfoRecord> SavesManager::ReadInfo(const CStr& folderName) const
{
    const CStr path = GetSaveFolderPath(folderName) + "\\" + kInfoFileName;
    // No time: there is no information file, and so no record; that needs no message.
    const uint64_t fileTime = platform::fs::LocalFileTime(path.c_str());
    if (fileTime == 0)
        return nullptr;
    tkx::g_Kernel->GetFileServer()->AddFile(path.c_str());
    tkx::cmn::XmlDocumentRead read = tkx::cmn::ReadXmlDocument(path.c_str());
    if (read.status == tkx::cmn::XmlDocumentRead::Status::CannotOpen) {
        tkx::LogLine(tkx::LOG_INFO, CStr("SavesManager::LoadInfos error - can't open file ") + path + " for read.");
        return nullptr;
    }
    if (read.status == tkx::cmn::XmlDocumentRead::Status::CannotParse) {
        tkx::LogLine(tkx::LOG_INFO,
                     CStr("SavesManager::LoadInfos error - cannot parse ") + path + " (" + read.parseError + ") ");
        return nullptr;
    }
    XmlFile* document = read.document.get();
    ref_ptr<XmlNode> root(document->CreateNode(tkx::cmn::XML_EMPTY));
    if (!document->FirstChild(root.get(), kRootElement)) {
        tkx::LogLine(tkx::LOG_INFO, CStr("SavesManager::LoadInfos error - cannot find root node \"") + kRootElement +
                                        "\" in file " + path);
        return nullptr;
    }
    auto record = std::make_unique<SaveInfoRecord>();
    record->folderName = folderName;
    record->name = InfoAttribute(root.get(), "Name");
    record->id = InfoAttribute(root.get(), "Id");
    // One of the two is enough: a checkpoint may have only an id and an ordinary save only a name.
    if (record->name.IsEmpty() && record->id.IsEmpty()) {
        tkx::LogLine(tkx::LOG_INFO, CStr("SavesManager::LoadInfos error - empty save name and id in file ") + path);
        return nullptr;
    }
    record->levelName = InfoAttribute(root.get(), "LevelName");
    const ref_ptr<XmlNode> time = InfoChild(document, root.get(), kGameTimeElement);
    if (!time) {
        tkx::LogLine(tkx::LOG_INFO, CStr("SavesManager::LoadInfos error - cannot find GameTime in file ") + path);
        return nullptr;
    }
    ai::GameTime clock;
    clock.SetTime(0, 0, 1, 1, 0);
    clock.LoadFromXml(document, time.get());
    record->gameDate = clock.GetDate();
    const char* playTime = time->GetAttribute("TimeFromGameStart");
    record->timeFromGameStart = playTime ? CStr(playTime) : CStr(kNoPlayTime);
    record->fileTime = fileTime;
    // Both 32-bit halves must be non-zero, which is stricter than the earlier test for 0. A time
    // of 0x00000000FFFFFFFF passes that test but is refused here, since its upper half is 0.
    if (uint32_t(record->fileTime) == 0 || uint32_t(record->fileTime >> 32) == 0) {
        tkx::LogLine(tkx::LOG_INFO,
                     CStr("SavesManager::LoadInfos error - invalid file modification time for file ") + path);
        return nullptr;
    }
    const char* difficulty = root->GetAttribute("CheckPointDifficulty");
    // The number is read straight into the record, so the reset to 0 also covers whatever a failed
    // read left there.
    if (!difficulty || tkx::ReadLeadingInt(difficulty, record->difficulty) != tkx::NumberStatus::Read)
        record->difficulty = 0;
    return record;
}

bool SavesManager::LoadInfos()
{
    // This drops a waiting quick save or checkpoint as well as the records, and invalidates record
    // pointers handed out earlier. If the folders can't be listed, the list stays empty.
    ClearInfos();
    tkx::Vector<CStr> names;
    if (!GetSaveFolderNames(names, "*.*"))
        return false;
    bool result = true;
    for (const CStr& folderName : names) {
        std::unique_ptr<SaveInfoRecord> record = ReadInfo(folderName);
        // The earlier result stands last so that short-circuiting can't skip AddSaveInfo. If the
        // second of three folders is unreadable, the third is still added and the function returns
        // false.
        result = record && AddSaveInfo(std::move(record)) && result;
    }
    return result;
}

bool SavesManager::AddSaveInfo(std::unique_ptr<SaveInfoRecord> record)
{
    if (!record || record->folderName.IsEmpty())
        return false;
    // The key is copied out first, so the map access doesn't depend on a record that is being
    // moved. Replacing an entry destroys the old record, and pointers to it from the Find methods
    // become invalid.
    const CStr key = record->folderName;
    m_infos[key] = std::move(record);
    return true;
}

const SaveInfoRecord* SavesManager::FindInfoByFolder(const CStr& folderName) const
{
    const auto found = m_infos.find(folderName);
    return found == m_infos.end() ? nullptr : found->second.get();
}

// Searches one record after another, since the map is keyed by folder. An empty id is not special:
// it matches the first record that was saved without one. The list keeps ownership of the result.
const SaveInfoRecord* SavesManager::FindInfoById(const CStr& id) const
{
    for (const auto& [folder, record] : m_infos)
        if (record->id == id)
            return record.get();
    return nullptr;
}

void SavesManager::ClearInfos()
{
    m_infos.clear();
    m_quickSavePending = false;
    m_checkpointPending = false;
    m_checkpointId = CStr();
    m_requestFrame = 0;
}
