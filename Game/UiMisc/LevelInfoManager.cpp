/*
 * Loads the level and checkpoint descriptions, then tracks what the player has discovered in the
 * current game. Init builds the description tables first, and nearly everything later checks names
 * against them, so it must run before a saved game is read or a level starts. OnInterfaceEvent
 * then drives the per-game state: a started level is marked visited, gets its visibility map and
 * has its towns and passages recorded; frames update the map; leaving either clears everything or
 * keeps the records without live object ids. Scripts reach the same methods through the table of
 * thin wrappers, and WriteToXml and ReadFromXml carry the per-game state through saved games.
 */
#include "Game/UiMisc/LevelInfoManager.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/TextConvert.h"
#include "Core/console/IConsole.h"
#include "Core/file/FileFinder.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Core/scoped_ptr.h"
#include "Core/script/ScriptContext.h"
#include "Core/script/ScriptMethod.h"
#include "Core/xml/IniFile.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/EngineConsole.h"
#include "Engine/ui/WndServices.h"
#include "Game/Natives/NativeTargets.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/LocationKind.h"
#include "GameLogic/Objects/PassageAddress.h"
#include "GameLogic/Objects/Vehicle.h"

namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// World length of one LEVELSIZE unit: a level file with LEVELSIZE=16 gives an edge of 16 * 128 =
// 2048.
constexpr float kLevelBlockSize = 128.0f;
constexpr const char* kBrushIcon = "VisibilityCircle";
// Property id that IsLocationActive reads; any non-zero value counts as active.
constexpr int kActiveProperty = 54;

// Argument 0 is the manager the script calls the method on, so the script's own parameters start
// at index 1 in the wrappers below.
LevelInfoManager* Self(ScriptContext& context)
{
    return static_cast<LevelInfoManager*>(context.GetObject(0, "LevelInfoManager"));
}

// A missing string becomes an empty name, so the manager's methods never receive a null text.
CStr StringArgument(ScriptContext& context, int index)
{
    const char* text = context.GetString(index);
    return text ? CStr(text) : CStr();
}

int ScriptAddKnownLevel(ScriptContext& context)
{
    context.PushInt(Self(context)->AddKnownLevel(StringArgument(context, 1)) ? 1 : 0);
    return 1;
}

// A missing origin vector falls back to the world origin instead of being dereferenced. The result
// is 1 only when the map exists and ShowArea reports success.
int ScriptAddVisibilityCircleForLevel(ScriptContext& context)
{
    const CVector* origin = context.GetVector(2);
    context.PushInt(Self(context)->AddVisibilityCircleForLevel(
        StringArgument(context, 1), origin ? *origin : CVector(0.0f, 0.0f, 0.0f), context.GetFloat(3)));
    return 1;
}

int ScriptAddVisibilityRectForLevel(ScriptContext& context)
{
    context.PushInt(Self(context)->AddVisibilityRectForLevel(StringArgument(context, 1), context.GetFloat(2),
                                                             context.GetFloat(3), context.GetFloat(4),
                                                             context.GetFloat(5)));
    return 1;
}

int ScriptIsLevelKnown(ScriptContext& context)
{
    context.PushBool(Self(context)->IsLevelKnown(StringArgument(context, 1)));
    return 1;
}

int ScriptIsLevelVisited(ScriptContext& context)
{
    context.PushBool(Self(context)->IsLevelVisited(StringArgument(context, 1)));
    return 1;
}

int ScriptClearVisibilityMapForLevel(ScriptContext& context)
{
    Self(context)->ClearVisibilityMapForLevel(StringArgument(context, 1));
    return 1;
}

// The signature strings mirror the argument indices the wrappers read: the first listed parameter
// is index 1. Changing a wrapper's parameters means changing its string too. The entry with a null
// name ends the table.
const ScriptMethod kScriptMethods[] = {
    {"AddKnownLevel", SCRIPT_METHOD_CONTEXT, {ScriptAddKnownLevel}, 0, "int", "const CStr& levelName",
     "Add a level to show on global map"},
    {"AddVisibilityCircleForLevel", SCRIPT_METHOD_CONTEXT, {ScriptAddVisibilityCircleForLevel}, 0, "int",
     "const CStr& levelName, const CVector& origin, float radius", "Show a circle area on minimap"},
    {"AddVisibilityRectForLevel", SCRIPT_METHOD_CONTEXT, {ScriptAddVisibilityRectForLevel}, 0, "int",
     "const CStr& levelName, float x0, float y0, float w, float h", "Show a square area on minimap"},
    {"IsLevelKnown", SCRIPT_METHOD_CONTEXT, {ScriptIsLevelKnown}, 0, "bool", "const CStr& levelName",
     "Returns true if the level is known"},
    {"IsLevelVisited", SCRIPT_METHOD_CONTEXT, {ScriptIsLevelVisited}, 0, "bool", "const CStr& levelName",
     "Returns true if the level is visited"},
    {"ClearVisibilityMapForLevel", SCRIPT_METHOD_CONTEXT, {ScriptClearVisibilityMapForLevel}, 0, "void",
     "const CStr& levelName", "Clears visibility map for level - for debug purposes only"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

// The empty node is a cursor that FirstChild points at the match. Returning null when nothing
// matches lets callers test the result directly, as ReadFromXml does for its optional sections.
ref_ptr<XmlNode> FirstChildOf(XmlFile* file, const XmlNode* parent, const char* name)
{
    ref_ptr<XmlNode> child(file->CreateNode(tkx::cmn::XML_EMPTY));
    return parent->FirstChild(child.get(), name) ? child : nullptr;
}

// The top element of the document; null when it has none of the name.
ref_ptr<XmlNode> RootOf(XmlFile* file, const char* name)
{
    ref_ptr<XmlNode> root(file->CreateNode(tkx::cmn::XML_EMPTY));
    return file->FirstChild(root.get(), name) ? root : nullptr;
}

// The returned reference keeps the node alive for the caller. When it is used as a temporary in a
// call's argument, it lasts until that call has finished.
ref_ptr<XmlNode> AppendLevelElement(XmlFile* file, XmlNode* parent, const char* name)
{
    ref_ptr<XmlNode> child(file->CreateNode(tkx::cmn::XML_ELEMENT, name));
    parent->AppendChild(child.get());
    return child;
}

// Each child element of the name, in order.
template <class Visit> void ForEachChild(XmlFile* file, const XmlNode* parent, const char* name, Visit visit)
{
    // One node object serves the whole walk and is moved on to the next sibling in place. The
    // visitor must therefore not keep the pointer, nor move the node itself, or the loop would go
    // on from the wrong element.
    ref_ptr<XmlNode> child(file->CreateNode(tkx::cmn::XML_EMPTY));
    for (bool found = parent->FirstChild(child.get(), name); found; found = child->NextSibling(child.get(), name))
        visit(child.get());
}

// Each record element under the file's top element; false when the file can't be opened or
// parsed, true (with its line) when the top element is missing.
template <class Visit>
bool ReadRecordFile(const CStr& path, const char* rootName, const char* recordName, const char* what, Visit visit)
{
    // The read result owns the document, so it has to outlive the root and child nodes used below.
    tkx::cmn::XmlDocumentRead read = tkx::cmn::ReadXmlDocument(path.c_str());
    if (read.status == tkx::cmn::XmlDocumentRead::Status::CannotOpen) {
        tkx::LogLine(tkx::LOG_INFO, "Can't open file " + path + " for read.");
        return false;
    }
    if (read.status == tkx::cmn::XmlDocumentRead::Status::CannotParse) {
        tkx::LogLine(tkx::LOG_INFO, "Error: cannot parse " + path + " (" + read.parseError + ") ");
        return false;
    }
    XmlFile* document = read.document.get();
    const ref_ptr<XmlNode> root = RootOf(document, rootName);
    // A wrong or missing top element is not a failure. With the default paths the checkpoint file
    // matches the "*.xml" pattern of the level-info folder too; its top element is
    // "CheckpointInfoResource", so the level scan logs it as empty and carries on without spoiling
    // Init's result.
    if (!root) {
        tkx::LogLine(tkx::LOG_INFO, "LevelInfoManager: file " + path + " is empty");
        return true;
    }
    // What happens to a single rejected record is up to the visitor; it does not change the result
    // for the file.
    ForEachChild(document, root.get(), recordName, [&](XmlNode* node) { visit(document, node); });
    tkx::LogLine(tkx::LOG_INFO, CStr(what) + " were loaded successfully from file " + path);
    return true;
}

// Null while there is no game logic, so callers must check before looking up objects.
ai::ObjContainer* Objects() { return ai::g_GameLogic ? ai::g_GameLogic->GetObjContainer() : nullptr; }

// Compares the class itself, so objects of classes derived from the town class are left out. If
// the kernel doesn't know the class name, nothing counts as a town.
bool IsExactlyTown(const ai::Obj* object)
{
    const tkx::Class* town = tkx::g_Kernel->FindClass(ObjectInfo::kTownClass);
    return town && object->GetClass() == town;
}

// The class comparison comes first, because the cast to Location is valid only once it has
// succeeded. Locations of other kinds are not passages and get no record from CollectObjectInfos.
bool IsPassage(const ai::Obj* object)
{
    return object->GetClass() == ai::Location::StaticClass() &&
           static_cast<const ai::Location*>(object)->GetKind() == ai::LK_PASSAGE;
}

bool IsLocationActive(const ai::Obj* object) { return object->GetPropertyById(kActiveProperty).AsInt() != 0; }

}  // namespace

// Joins the class name to its factory, its parent class and the script table, which is how the
// manager can be created by name and called from scripts.
tkx::Class LevelInfoManager::s_class = {"LevelInfoManager", sizeof(LevelInfoManager),
                                        tkx::CreateInstanceOf<LevelInfoManager>, &Object::StaticClass, -1,
                                        kScriptMethods};

// The variable starts at 512 and is registered only when a console exists;
// GetMinimapVisibilityRadius works either way because it reads the member directly.
LevelInfoManager::LevelInfoManager()
{
    m_minimapVisibilityRadius.Init("minimapVisibilityRadius", "512", tkx::CVAR_INT, tkx::CVAR_NORMAL);
    if (tkx::IConsole* console = tkx::EngineConsole())
        console->RegisterVariable(&m_minimapVisibilityRadius, nullptr);
}

// The maps were built with a reference to this manager, so Clear destroys them while the
// descriptions and the brush texture still exist. The brush reference taken in GetBrushImage is
// given back here, and the variable leaves the console before its memory goes away.
LevelInfoManager::~LevelInfoManager()
{
    Clear();
    m_levelInfos.clear();
    ReleaseUiTexture(m_brushImage);
    if (tkx::IConsole* console = tkx::EngineConsole())
        console->UnregisterVariable(&m_minimapVisibilityRadius);
}

// Instances own their records and maps through unique_ptr; a copy request asserts and yields null.
Object* LevelInfoManager::Clone() const
{
    tkx::Assert(false, "this class must not be copied");
    return nullptr;
}

// Without an interface manager the built-in paths are used. The folder must end with a separator,
// because LoadLevelInfos appends "*.xml" and the file names straight to it.
bool LevelInfoManager::Init()
{
    IUiManager* ui = GetGameUiManager();
    return Init(ui ? ui->GetLevelInfoPath() : CStr("data\\if\\LevelInfo\\"),
                ui ? ui->GetCheckpointInfoPath() : CStr("data\\if\\LevelInfo\\CheckpointInfo.xml"));
}

// Also drops the per-game state, since known and visited names are only valid against the
// descriptions they were checked with. Ids start again from 1.
bool LevelInfoManager::Init(const CStr& folder, const CStr& checkpointFile)
{
    Clear();
    m_levelInfos.clear();
    m_lastLevelId = 0;
    m_levelSizes.clear();
    // Each step runs even if an earlier one failed, so one bad file doesn't keep the rest from
    // loading; that is why the results are stored before being combined. The sizes come last
    // because LoadLevelSizes walks the descriptions just read.
    const bool levels = LoadLevelInfos(folder);
    const bool checkpoints = LoadCheckpointInfos(checkpointFile);
    const bool sizes = LoadLevelSizes();
    const bool result = levels && checkpoints && sizes;
    if (result)
        tkx::LogLine(tkx::LOG_INFO, "LevelInfoManager was inited successfully");
    else
        tkx::LogLine(tkx::LOG_ERROR, "LevelInfoManager was inited with errors");
    return result;
}

// Leaves the descriptions, checkpoints, sizes and brush alone, so a new game can start without
// reading the files again. Pointers to records and maps handed out earlier become invalid here.
void LevelInfoManager::Clear()
{
    m_objectInfos.clear();
    m_visibilityMaps.clear();
    m_knownLevels.clear();
    m_visitedLevels.clear();
}

// Refuses to add to an already filled table. An empty folder counts as success, and a failed file
// turns the result false without stopping the scan.
bool LevelInfoManager::LoadLevelInfos(const CStr& folder)
{
    if (!m_levelInfos.empty())
        return false;
    bool result = true;
    tkx::FileFinder finder;
    tkx::FileFinder::Entry entry;
    for (bool found = finder.FindFirst((folder + "*.xml").c_str(), entry); found; found = finder.FindNext(entry))
        if (!entry.isDirectory)
            result = LoadLevelInfoFile(folder + entry.name) && result;
    return result;
}

bool LevelInfoManager::LoadLevelInfoFile(const CStr& path)
{
    return ReadRecordFile(path, "LevelInfoResource", "LevelInfo", "Level infos", [&](XmlFile* file, XmlNode* node) {
        auto info = std::make_unique<LevelInfo>();
        // The id is advanced only for an accepted record, so ids have no gaps: of three elements
        // with the second rejected, the others get 1 and 2. The counter runs on across files.
        if (info->LoadFromXml(node, file))
            m_levelInfos[++m_lastLevelId] = std::move(info);
    });
}

bool LevelInfoManager::LoadCheckpointInfos(const CStr& path)
{
    return ReadRecordFile(path, "CheckpointInfoResource", "CheckpointInfo", "Checkpoint infos",
                          [&](XmlFile* file, XmlNode* node) {
                              CheckpointInfo info;
                              if (info.LoadFromXml(node, file))
                                  m_checkpointInfos.push_back(info);
                          });
}

bool LevelInfoManager::LoadLevelSizes()
{
    m_levelSizes.clear();
    bool result = true;
    for (const auto& [id, info] : m_levelInfos)
        result = ReadLevelSize(info->file) && result;
    return result;
}

// The size is filed under the LEVELNAME written in the level file, not under the description's
// name. GetLevelSize finds it by the description's name only when the two match exactly.
bool LevelInfoManager::ReadLevelSize(const CStr& levelFile)
{
    ref_ptr<tkx::cmn::IniFile> document(tkx::g_Kernel->CreateIniFile());
    {
        scoped_ptr<tkx::IFile> file(tkx::g_Kernel->GetFileServer()->CreateFile());
        if (!file->Open(levelFile.c_str(), tkx::FILE_READ)) {
            tkx::LogLine(tkx::LOG_INFO, "Error: could't open " + levelFile + " file");
            return false;
        }
        // Load's outcome is checked through GetErrorText below, after the block has closed and
        // released the file.
        document->Load(file.get());
        file->Close();
    }
    if (const char* error = document->GetErrorText()) {
        tkx::LogLine(tkx::LOG_INFO, "Error: Parse error file " + levelFile + " err " + error);
        return false;
    }
    const CStr levelName = document->GetString("LEVEL", "LEVELNAME");
    // try_emplace keeps the first entry, so a second level file with the same LEVELNAME does not
    // replace the size already stored.
    m_levelSizes.try_emplace(levelName, float(document->GetInt("LEVEL", "LEVELSIZE")) * kLevelBlockSize);
    return true;
}

// Walks the ids in ascending order, which is what makes the lowest id win. The -1 for an unknown
// name is never a valid id, so GetLevelInfo by name passes it on and gets null.
int LevelInfoManager::GetLevelId(const CStr& levelName) const
{
    for (const auto& [id, info] : m_levelInfos)
        if (info->name.Equals(levelName))
            return id;
    return -1;
}

const LevelInfo* LevelInfoManager::GetLevelInfo(int id) const
{
    const auto found = m_levelInfos.find(id);
    return found != m_levelInfos.end() ? found->second.get() : nullptr;
}

CStr LevelInfoManager::GetLevelName(int id) const
{
    const LevelInfo* info = GetLevelInfo(id);
    return info ? info->name : CStr();
}

// The two filters are independent. With both set, a level must be single-player and flagged as a
// game level; a description that keeps its default flags passes both.
void LevelInfoManager::GetLevelNames(std::vector<CStr>& out, bool excludeMultiplayer, bool onlyGameLevels) const
{
    out.clear();
    for (const auto& [id, info] : m_levelInfos)
        if (!(excludeMultiplayer && info->multiplayer) && !(onlyGameLevels && !info->gamelevel))
            out.push_back(info->name);
}

// 0 stands for "size unknown", whether the name is not described or its level file could not be
// read.
float LevelInfoManager::GetLevelSize(const CStr& levelName) const
{
    const auto found = m_levelSizes.find(levelName);
    return found != m_levelSizes.end() ? found->second : 0.0f;
}

const CheckpointInfo* LevelInfoManager::GetCheckpointInfo(const CStr& id) const
{
    for (const CheckpointInfo& info : m_checkpointInfos)
        if (info.id.Equals(id))
            return &info;
    return nullptr;
}

// On failure the caller's list is left untouched; on success it is replaced, possibly by an empty
// list.
bool LevelInfoManager::FindLevelMusicBlocks(const CStr& level, tkx::Vector<CStr>& names) const
{
    const LevelInfo* info = GetLevelInfo(level);
    if (!info)
        return false;
    names = info->musicBlocks;
    return true;
}

// Guards both level sets, so each name in them had a description when it was added.
bool LevelInfoManager::IsDescribed(const CStr& levelName, const char* operation) const
{
    if (GetLevelId(levelName) >= 0)
        return true;
    tkx::LogLine(tkx::LOG_INFO, CStr("LevelInfoManager::") + operation + " error - level with name '" + levelName +
                                    "' does not exist");
    return false;
}

// True means the level is known now, not that it was new. The insert's result limits the event to
// the first time: adding the same name twice posts once. Without a window station or host the
// level is still added, just without the event.
bool LevelInfoManager::AddKnownLevel(const CStr& levelName)
{
    if (!IsDescribed(levelName, "AddKnownLevel"))
        return false;
    if (m_knownLevels.insert(levelName).second)
        if (WndStation* station = GetWndStation(); station && station->GetHost())
            station->GetHost()->PostEvent(kLevelKnownMessage, 0, 0, 0, 0, levelName, tkx::AIParam());
    return true;
}

bool LevelInfoManager::AddVisitedLevel(const CStr& levelName)
{
    if (!IsDescribed(levelName, "AddVisitedLevel"))
        return false;
    m_visitedLevels.insert(levelName);
    return true;
}

// The filter also drops names without a description, since their multiplayer flag can't be
// determined.
void LevelInfoManager::ListLevels(const std::set<CStr>& levels, std::vector<CStr>& out, bool excludeMultiplayer) const
{
    out.assign(levels.begin(), levels.end());
    if (excludeMultiplayer)
        std::erase_if(out, [this](const CStr& name) {
            const LevelInfo* info = GetLevelInfo(name);
            return !info || info->multiplayer;
        });
}

int LevelInfoManager::GetBrushImage()
{
    // The separate flag records that the lookup was made, so a missing icon (-1) isn't searched
    // for again on later calls. The added reference keeps the texture until the destructor
    // releases it.
    if (!m_brushFetched) {
        m_brushFetched = true;
        m_brushImage = FindIcon(kBrushIcon);
        AddRefUiTexture(m_brushImage);
    }
    return m_brushImage;
}

// The map is filed only after Init succeeds, so a failure leaves no half-made entry and the next
// call tries again. The returned pointer belongs to this manager and is valid until Clear.
VisibilityMap* LevelInfoManager::GetVisibilityMap(const CStr& levelName)
{
    if (levelName.IsEmpty())
        return nullptr;
    if (VisibilityMap* map = FindVisibilityMap(levelName))
        return map;
    auto map = std::make_unique<VisibilityMap>(*this);
    if (!map->Init(levelName))
        return nullptr;
    return (m_visibilityMaps[levelName] = std::move(map)).get();
}

VisibilityMap* LevelInfoManager::FindVisibilityMap(const CStr& levelName) const
{
    const auto found = m_visibilityMaps.find(levelName);
    return found != m_visibilityMaps.end() ? found->second.get() : nullptr;
}

// 0 covers two cases: no map could be made, which is logged, or ShowArea reported false.
int LevelInfoManager::AddVisibilityCircleForLevel(const CStr& levelName, const CVector& origin, float radius)
{
    VisibilityMap* map = GetVisibilityMap(levelName);
    if (!map) {
        tkx::LogLine(tkx::LOG_INFO,
                     "LevelInfoManager::AddVisibilityRadiusForLevel error - cannot create visibility map for level " +
                         levelName);
        return 0;
    }
    return map->ShowArea(origin, radius) ? 1 : 0;
}

int LevelInfoManager::AddVisibilityRectForLevel(const CStr& levelName, float x0, float y0, float w, float h)
{
    VisibilityMap* map = GetVisibilityMap(levelName);
    if (!map) {
        tkx::LogLine(tkx::LOG_INFO,
                     "LevelInfoManager::AddVisibilityRadiusForLevel error - cannot create visibility map for level " +
                         levelName);
        return 0;
    }
    return map->ShowArea(x0, y0, (x0 + w) - x0, (y0 + h) - y0) ? 1 : 0;
}

// Initialises the existing map again in place, so pointers to it stay valid. It never creates a
// map for a level that has none.
void LevelInfoManager::ClearVisibilityMapForLevel(const CStr& levelName)
{
    if (VisibilityMap* map = FindVisibilityMap(levelName))
        map->Init(levelName);
    else
        tkx::LogLine(tkx::LOG_INFO,
                     "LevelInfoManager::AddVisibilityRadiusForLevel error - cannot find visibility map for level " +
                         levelName);
}

// Checks the record before touching the table, so an invalid one doesn't leave an empty level
// entry behind. On any failure the caller still owns the record; on success its pointer is empty.
bool LevelInfoManager::AddObjectInfo(std::unique_ptr<ObjectInfo>& info)
{
    if (!info || info->m_levelName.IsEmpty() || info->m_name.IsEmpty()) {
        tkx::LogLine(tkx::LOG_INFO, "LevelInfoManager::AddObjectInfo error - invalid param");
        return false;
    }
    ObjectInfos& level = m_objectInfos[info->m_levelName];
    if (level.count(info->m_name)) {
        tkx::LogLine(tkx::LOG_INFO, "LevelInfoManager::AddObjectInfo error - ObjectInfo (m_name = " + info->m_name +
                                        ", m_levelName = " + info->m_levelName + " already exists");
        return false;
    }
    const CStr name = info->m_name;
    level[name] = std::move(info);
    return true;
}

const LevelInfoManager::ObjectInfos* LevelInfoManager::GetObjectInfos(const CStr& levelName) const
{
    const auto found = m_objectInfos.find(levelName);
    return found != m_objectInfos.end() ? &found->second : nullptr;
}

ObjectInfo* LevelInfoManager::GetObjectInfo(const CStr& levelName, const CStr& objectName) const
{
    const ObjectInfos* level = GetObjectInfos(levelName);
    if (!level)
        return nullptr;
    const auto found = level->find(objectName);
    return found != level->end() ? found->second.get() : nullptr;
}

// Files or refreshes the towns and passages of the current level. The name of the current level is
// read again for each object in UpdateObjectInfo, so it must already be the loaded level's name.
void LevelInfoManager::CollectObjectInfos()
{
    const ai::ObjContainer* objects = Objects();
    if (!objects)
        return;
    // The objects are collected first: a record's update may not change the list it walks.
    std::vector<ai::Obj*> collected;
    for (ai::Obj* object : ai::ObjectsOf<ai::Obj>(objects->GetAllObjects()))
        if (IsExactlyTown(object) || IsPassage(object))
            collected.push_back(object);
    for (ai::Obj* object : collected)
        UpdateObjectInfo(object);
}

bool LevelInfoManager::UpdateObjectInfo(ai::Obj* object)
{
    const CStr level = CurrentLevelName();
    // A record from an earlier visit or a saved game is matched by object name and gets only the
    // new object id. Its other fields, such as the ruined and active flags, keep their remembered
    // values.
    if (ObjectInfo* known = GetObjectInfo(level, object->GetName())) {
        known->m_objectId = object->GetId();
        return true;
    }
    // Without a prototype there is nothing to fill the prototype fields from, so the object gets
    // no record.
    const ai::PrototypeInfo* prototype = object->GetPrototypeInfo();
    if (!prototype)
        return false;
    auto info = std::make_unique<ObjectInfo>();
    info->m_name = object->GetName();
    info->m_objectId = object->GetId();
    if (ai::g_GameLogic)
        ai::g_GameLogic->GetObjectModelName(info->m_fullName, object->GetId());
    info->m_prototypeName = prototype->GetName();
    info->m_prototypeId = prototype->GetId();
    info->m_levelName = level;
    // The casts fill only what the object's type offers. A town that is not a Location, for
    // example, keeps the record's default passage address and active flag.
    if (const auto* physic = dynamic_cast<const ai::PhysicObj*>(object))
        info->m_position = physic->GetPosition();
    info->m_belong = object->GetBelong();
    if (const auto* location = dynamic_cast<const ai::Location*>(object)) {
        info->m_passageAddress = location->GetPassageAddress();
        info->m_isActive = IsLocationActive(object);
    }
    // The record's level and name are validated there, so with no current level the object is
    // refused and false is returned.
    return AddObjectInfo(info);
}

// Objects without a record in the current level are ignored. The record's flag is refreshed in
// both directions, but closing a passage does not make its target level unknown again.
void LevelInfoManager::OnLocationActiveChanged(int objectId)
{
    const ai::ObjContainer* objects = Objects();
    const ai::Obj* object = objects ? objects->GetEntityByObjId(objectId) : nullptr;
    if (!object || !object->IsKindOf(ai::Location::StaticClass()))
        return;
    ObjectInfo* info = GetObjectInfo(CurrentLevelName(), object->GetName());
    if (!info)
        return;
    info->m_isActive = IsLocationActive(object);
    if (info->m_isActive && info->IsLocation())
        AddKnownLevel(ai::GetPassageAddressMap(info->m_passageAddress.c_str()));
}

// Ruin drops the town's prices at once. Clearing the ruined state only resets the flag; the prices
// don't come back with it.
void LevelInfoManager::OnTownRuinedChanged(int objectId, bool ruined)
{
    const ai::ObjContainer* objects = Objects();
    const ai::Obj* object = objects ? objects->GetEntityByObjId(objectId) : nullptr;
    if (!object || !object->IsKindOf(ObjectInfo::kTownClass))
        return;
    ObjectInfo* info = GetObjectInfo(CurrentLevelName(), object->GetName());
    if (!info)
        return;
    info->m_isRuined = ruined;
    if (ruined)
        info->ClearPrices();
}

// Has to run while CurrentLevelName still gives the level being left, because that name selects
// the records.
void LevelInfoManager::OnLeaveLevel()
{
    const auto level = m_objectInfos.find(CurrentLevelName());
    if (level == m_objectInfos.end())
        return;
    for (auto& [name, info] : level->second) {
        // Prices survive only in records marked persistent. The id goes to -1 in all of them until
        // UpdateObjectInfo binds the name to a live object on the next visit.
        if (!info->m_isPricesPersistant)
            info->ClearPrices();
        info->m_objectId = -1;
    }
}

// Makes the level itself known along with the targets of its active passages. Inactive ones are
// skipped here and handled by OnLocationActiveChanged once they open. A target without a
// description is logged and passed over.
void LevelInfoManager::AddKnownPassageLevels(const CStr& level)
{
    AddKnownLevel(level);
    if (const ObjectInfos* infos = GetObjectInfos(level))
        for (const auto& [name, info] : *infos)
            if (info->m_isActive && info->IsLocation())
                AddKnownLevel(ai::GetPassageAddressMap(info->m_passageAddress.c_str()));
}

// The order matters: the level is marked visited before the picture loop so that its own image 0
// is loaded as well, and the objects are collected before AddKnownPassageLevels reads their
// records.
void LevelInfoManager::OnLevelLoaded()
{
    const CStr level = CurrentLevelName();
    AddVisitedLevel(level);
    GetVisibilityMap(level);
    for (const auto& [id, info] : m_levelInfos)
        if (IsLevelVisited(info->name))
            info->EnsureImage0Texture();
    CollectObjectInfos();
    AddKnownPassageLevels(level);
}

// Runs on every frame event, so it only looks the map up and never creates one; OnLevelLoaded has
// already tried. Without a player vehicle the map is still updated, with a null position, and its
// pending work is flushed.
void LevelInfoManager::UpdateVisibility()
{
    const CStr level = CurrentLevelName();
    VisibilityMap* map = FindVisibilityMap(level);
    if (!map)
        return;
    CVector position;
    map->Update(level, PlayerVehiclePosition(position) ? &position : nullptr);
    map->FlushPending();
}

void LevelInfoManager::OnInterfaceEvent(int event, const UiEventParam& param)
{
    switch (event) {
    case UIE_APP_66555:
        OnLocationActiveChanged(param.FirstInt());
        break;
    case UIE_APP_66565:
        // An event without a message is taken as "not ruined".
        OnTownRuinedChanged(param.FirstInt(), param.message && param.message->m_payload.i[1] != 0);
        break;
    case UIE_LEVEL_STARTED:
        OnLevelLoaded();
        break;
    // The two ways of leaving differ: this one forgets the records, maps and level sets of all
    // levels, while the next keeps them and only detaches the current level's records from their
    // objects.
    case UIE_LEVEL_LEFT:
        Clear();
        break;
    case UIE_LEVEL_LEFT_KEEP_DATA:
        OnLeaveLevel();
        break;
    case UIE_FRAME:
        UpdateVisibility();
        break;
    default:
        break;
    }
}

// A failing map or record turns the result false but doesn't stop the rest from being written. The
// sections for maps and objects are left out when empty, whereas the two name lists are written
// even then.
bool LevelInfoManager::WriteToXml(XmlFile* file, XmlNode* node) const
{
    if (!file || !node)
        return false;
    bool result = true;
    if (!m_visibilityMaps.empty()) {
        ref_ptr<XmlNode> maps = AppendLevelElement(file, node, "VisibilityMaps");
        for (const auto& [level, map] : m_visibilityMaps)
            result = map->SaveToXml(file, AppendLevelElement(file, maps.get(), "Level").get()) && result;
    }
    node->SetAttribute("KnownLevels", tkx::JoinStrings(tkx::Vector<CStr>(m_knownLevels.begin(), m_knownLevels.end())).c_str());
    node->SetAttribute("VisitedLevels",
                       tkx::JoinStrings(tkx::Vector<CStr>(m_visitedLevels.begin(), m_visitedLevels.end())).c_str());
    if (!m_objectInfos.empty()) {
        ref_ptr<XmlNode> levels = AppendLevelElement(file, node, "LevelObjects");
        for (const auto& [levelName, infos] : m_objectInfos) {
            ref_ptr<XmlNode> level = AppendLevelElement(file, levels.get(), "Level");
            level->SetAttribute("LevelName", levelName.c_str());
            if (infos.empty())
                continue;
            ref_ptr<XmlNode> objects = AppendLevelElement(file, level.get(), "Objects");
            for (const auto& [name, info] : infos)
                result = info->SaveToXml(AppendLevelElement(file, objects.get(), "Object").get(), file) && result;
        }
    }
    if (!result)
        tkx::LogLine(tkx::LOG_INFO, "LevelInfoManager::SaveToXml - errors while saving");
    return result;
}

// Clears first, so even a null file or node leaves an empty state rather than the previous game's.
// Failures are collected, not rolled back: whatever loaded correctly stays in place although the
// result is false.
bool LevelInfoManager::ReadFromXml(XmlFile* file, XmlNode* node)
{
    Clear();
    if (!file || !node)
        return false;
    bool result = true;
    if (const ref_ptr<XmlNode> maps = FirstChildOf(file, node, "VisibilityMaps")) {
        ForEachChild(file, maps.get(), "Level", [&](XmlNode* element) {
            auto map = std::make_unique<VisibilityMap>(*this);
            if (!map->LoadFromXml(file, element)) {
                tkx::LogLine(tkx::LOG_INFO, "LevelInfoManager::LoadFromXml error - cannot load visibility map for level " +
                                                map->GetLevelName());
                result = false;
                return;
            }
            // The level name comes out of the loaded map itself. If two elements name the same
            // level, the later map replaces the earlier one.
            const CStr level = map->GetLevelName();
            m_visibilityMaps[level] = std::move(map);
        });
    } else {
        tkx::LogLine(tkx::LOG_INFO, "LevelInfoManager::LoadFromXml warning - cannot find any visibility maps");
        result = false;
    }
    tkx::Vector<CStr> names;
    tkx::SplitParamList(node->GetAttribute("KnownLevels"), names);
    // Each name goes through the normal add, so one that no longer has a description is dropped
    // and makes the result false. As the set was just cleared, restored levels post the
    // newly-known event again.
    for (const CStr& name : names)
        result = AddKnownLevel(name) && result;
    names.clear();
    tkx::SplitParamList(node->GetAttribute("VisitedLevels"), names);
    for (const CStr& name : names)
        result = AddVisitedLevel(name) && result;
    if (const ref_ptr<XmlNode> levels = FirstChildOf(file, node, "LevelObjects"))
        ForEachChild(file, levels.get(), "Level", [&](XmlNode* level) {
            const ref_ptr<XmlNode> objects = FirstChildOf(file, level, "Objects");
            if (!objects)
                return;
            ForEachChild(file, objects.get(), "Object", [&](XmlNode* element) {
                auto info = std::make_unique<ObjectInfo>();
                // The record is filed under the level name it carries itself; the enclosing
                // element's "LevelName" isn't consulted. For a repeated object the first record
                // stays, the second is refused, and the result becomes false.
                result = info->LoadFromXml(file, element) && AddObjectInfo(info) && result;
            });
        });
    if (!result)
        tkx::LogLine(tkx::LOG_INFO, "LevelInfoManager::LoadFromXml - errors while loading");
    return result;
}

CStr LevelInfoManager::CurrentLevelName() const { return GetCurrentLevelName(); }

// Leaves the position untouched when there is no vehicle, so callers must look at the result
// before using it.
bool LevelInfoManager::PlayerVehiclePosition(CVector& position) const
{
    const ai::Vehicle* vehicle = GetPlayerVehicle();
    if (!vehicle)
        return false;
    position = vehicle->GetPosition();
    return true;
}

int LevelInfoManager::FindIcon(const char* name) const
{
    IUiManager* ui = GetGameUiManager();
    return ui ? ui->GetIcon(name, 0) : -1;
}
