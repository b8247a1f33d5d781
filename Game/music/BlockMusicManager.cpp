/*
 * Keeps the list of music blocks and decides which track plays next. Init fills the list,
 * SelectBlocks and Reset choose a block from it, and SetMusicType chooses the track within that
 * block. These methods start no music themselves: they raise m_dirty, and Update, called
 * regularly, acts on it through PlayBlockMusic or PlayCustomMusic. OnMusicEnded raises the same
 * flag through g_instance, which is how one track follows another. Init has to run first, and the
 * profile has to be read by OnLevelLoaded before SelectBlocks, which respects the manual choice
 * stored there.
 */
#include "Game/music/BlockMusicManager.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/Random.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/file/FileServer.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/scene/servers/MusicServer.h"
#include "Engine/tkxapp.h"
#include "Game/music/CustomMusicFolder.h"
#include "Game/music/GameMusicServices.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "sound/ISoundManager.h"

using namespace tkx;
using namespace tkx::cmn;

namespace {

// Indexed by MusicType, so the order must follow the enum: entry 1, "alarm", fills
// musicNames[kAlarm].
constexpr const char* kMusicTypeAttributes[BlockMusicManager::kNumMusicTypes] = {"driving", "alarm", "battle"};
constexpr const char* kCriticalError = "Critical error, see log";

// The manager that the end callback marks; it may be read on the sound library's thread.
std::atomic<BlockMusicManager*> g_instance {nullptr};

DataServer* MusicServerOfApplication()
{
    return APP0 ? APP0->GetServer(tkxApplication::kMusicServer) : nullptr;
}

// The server is given the address of the function pointer, not the function pointer itself.
void SetEndCallback(DataServer& music, int item)
{
    const SoundEndCallback callback = &BlockMusicManager::OnMusicEnded;
    music.SetItemParam(item, MusicServer::kEndCallbackParam, &callback);
}

}  // namespace

BlockMusicManager::BlockMusicManager(IGameMusicServices* game) : m_game(game) {}

BlockMusicManager::~BlockMusicManager()
{
    // Clears the pointer only if it still names this manager, so a manager whose Init ran later
    // stays registered. The exchange needs a variable it can write to, hence the local copy.
    BlockMusicManager* self = this;
    g_instance.compare_exchange_strong(self, nullptr);
}

void BlockMusicManager::Init()
{
    g_instance = this;
    m_blocks.clear();
    m_blockIndex.clear();
    m_currentBlock = -1;
    // With music off the list stays empty and the current block stays -1, which the other methods
    // take as having no blocks at all.
    if (!CVAR(mus_Enable).GetB())
        return;
    const CStr& path = CVAR(snd_pathToMusicBlocks).GetS();
    CStr error;
    ref_ptr<XmlFile> document(ReadXmlFile(path.c_str(), &error));
    if (!document) {
        LogLine(LOG_ERROR, CStr("Error: No BlockMusicManager file: ") + path + error);
        // Without the document not even the custom block is added, so IsCustomMusicSelected
        // answers false.
        return;
    }
    ReadBlocks(*document);
    MusicBlock custom;
    custom.name = kCustomBlockName;
    custom.available = true;
    // The custom block must be appended last: IsCustomMusicSelected and SetCustomMusicSelected
    // reach it as m_blocks.back().
    AppendBlock(custom);
    m_currentBlock = 0;
}

void BlockMusicManager::ReadBlocks(XmlFile& document)
{
    ref_ptr<XmlNode> root(document.CreateNode(XML_EMPTY));
    if (!document.FirstChild(root.get(), "MusicBlocks"))
        return;
    ai::ForEachChildElement(&document, root.get(), "Block", [&](XmlNode* element) {
        MusicBlock block;
        for (int type = 0; type < kNumMusicTypes; ++type)
            ReadXmlString(block.musicNames[type], element, kMusicTypeAttributes[type]);
        ReadXmlString(block.name, element, "name");
        if (block.name.IsEmpty())
            Assert(false, "Error: empty music block name");
        if (m_blockIndex.count(block.name)) {
            LogLine(LOG_ERROR, CStr("Error: duplicate music block name: ") + block.name);
            Assert(false, kCriticalError);
        }
        AppendBlock(block);
    });
}

// A repeated name then refers to the later block.
void BlockMusicManager::AppendBlock(const MusicBlock& block)
{
    // The size before the push is the new block's position: with two blocks in the list, the third
    // is indexed as 2.
    m_blockIndex[block.name] = static_cast<int>(m_blocks.size());
    m_blocks.push_back(block);
}

void BlockMusicManager::OnLevelLoaded()
{
    if (DataServer* music = MusicServerOfApplication()) {
        for (const MusicBlock& block : m_blocks) {
            const int item = music->GetItemByName(block.musicNames[kDriving], true);
            if (item != -1)
                SetEndCallback(*music, item);
        }
    }
    // The order matters: loading overwrites every availability flag from the profile, so the
    // custom block is made available after it, and the save then stores that too.
    LoadFromProfile();
    if (MusicBlock* custom = FindBlock(CStr(kCustomBlockName)))
        custom->available = true;
    SaveToProfile();
}

void BlockMusicManager::SelectBlocks()
{
    if (!CVAR(mus_Enable).GetB())
        return;
    const ILevelInfoManager* levels = m_game ? m_game->GetLevelInfoManager() : nullptr;
    Vector<CStr> names;
    // A level manager exists only when m_game does, so the level name can be asked for without
    // another test.
    if (!m_blocks.empty() && levels && levels->FindLevelMusicBlocks(m_game->GetCurrentLevelName(), names)) {
        for (const CStr& name : names) {
            if (HasBlock(name)) {
                // This only adds: blocks made available by earlier levels stay available.
                SetBlockAvailable(name, true);
            } else {
                LogLine(LOG_ERROR, CStr("Error: unknown music block: ") + name);
                Assert(false, kCriticalError);
            }
        }
        const int mode = GetModeIndex();
        // Passing false keeps the manual flag down, so the next level can change the selection
        // again.
        if (!m_manualSelection[mode])
            SelectBlocksForMode(names, mode, false);
    }
    // Also runs for a level without a description, which then draws from the selection already in
    // place.
    Reset();
}

void BlockMusicManager::Reset()
{
    if (!m_dirty)
        LogLine(LOG_INFO, "BlockMusicManager: resetting");
    Vector<CStr> candidates = GetSelectedBlocks(kCurrentMode);
    // The player's own music is chosen by Update, not as a block.
    if (IsCustomMusicSelected())
        std::erase(candidates, CStr(kCustomBlockName));
    if (candidates.empty()) {
        // The dirty flag is left as it was here, so a caller that needs Update to react must raise
        // it itself.
        m_currentBlock = -1;
        return;
    }
    // The candidates were collected from m_blocks, so each name is in the index and the lookup
    // inserts nothing.
    m_currentBlock = m_blockIndex[candidates[RandomBelow(static_cast<int>(candidates.size()))]];
    m_dirty = true;
}

void BlockMusicManager::SetMusicType(int type)
{
    // The types beyond the range would index the track names.
    if (!Assert(type >= 0 && type < kNumMusicTypes, "( int )musicType >= 0 && ( int )musicType < NUM_MUSIC_TYPES"))
        return;
    if (type == m_musicType)
        return;
    // Only a return to driving draws a new block. Going from driving to alarm keeps the block and
    // moves from its track 0 to its track 1.
    if (type == kDriving)
        Reset();
    // Alarm and battle share the player's battle music, which keeps playing.
    const bool battleMusicPlays = m_musicType == kAlarm || m_musicType == kBattle;
    // With custom music, alarm to battle leaves the flag alone, while driving to alarm raises it.
    // The test needs the old situation, so m_musicType is set afterwards.
    if (!(IsCustomMusicSelected() && type != kDriving && battleMusicPlays))
        m_dirty = true;
    m_musicType = type;
}

void BlockMusicManager::Update()
{
    if (!m_dirty)
        return;
    // This also guards the indexing in PlayBlockMusic against block -1 and type 3. The flag stays
    // raised, so music starts at the first Update that finds both a situation and something to
    // play.
    if ((m_currentBlock == -1 && !IsCustomMusicSelected()) || m_musicType >= kNumMusicTypes) {
        if (APP0)
            APP0->StopMusic();
        return;
    }
    if (!CVAR(mus_Enable).GetB())
        return;
    // Cleared before the track starts, so that an end reported meanwhile is not lost.
    m_dirty = false;
    // Custom music takes precedence over any block that Reset picked.
    if (IsCustomMusicSelected())
        PlayCustomMusic();
    else
        PlayBlockMusic();
}

void BlockMusicManager::PlayBlockMusic()
{
    const CStr& name = m_blocks[m_currentBlock].musicNames[m_musicType];
    LogLine(LOG_INFO, FormatStr("BlockMusicManager: start playing new music: blockNum = %d, musicType = %d, name = '%s'",
                                m_currentBlock, m_musicType, name.c_str()));
    if (APP0)
        APP0->PlayMusic(name, true, false);
}

void BlockMusicManager::PlayCustomMusic()
{
    const CStr& folder =
        m_musicType == kDriving ? CVAR(snd_pathToCustomPeaceMusic).GetS() : CVAR(snd_pathToCustomBattleMusic).GetS();
    const Vector<CStr> files = ListCustomMusic(folder);
    // The flag is already cleared, so an empty folder is not listed again until something marks
    // the music dirty.
    if (files.empty())
        return;
    const CStr& path = files[RandomBelow(static_cast<int>(files.size()))];
    LogLine(LOG_INFO, CStr("BlockMusicManager: start playing new user's music: file name = ") + path);
    DataServer* music = MusicServerOfApplication();
    // A music server implies an application, which is why APP0 is used below without a test.
    if (!music)
        return;
    // The player may have put the file there after start-up.
    FileServer* fileServer = g_Kernel->GetFileServer();
    if (!fileServer->FileExists(path.c_str()))
        fileServer->AddFile(path.c_str());
    const int item = music->AddItemFromFile(path.c_str());
    if (item == -1)
        return;
    // OnLevelLoaded covers only the blocks' driving tracks, so each file gets its callback here;
    // without it no other file would follow when this one ends.
    SetEndCallback(*music, item);
    APP0->PlayMusic(path, false, false);
}

void BlockMusicManager::OnMusicEnded(int)
{
    LogLine(LOG_INFO, "BlockMusicManager: current music ended");
    // The pointer is read once, so the test and the write use the same manager. Only the atomic
    // flag is touched here, and starting the next track is left to Update.
    if (BlockMusicManager* instance = g_instance.load())
        instance->m_dirty = true;
}
