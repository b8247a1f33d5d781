// The profile record: its parameters with their defaults, the levels and the profile element.
#include "GameLogic/Profile.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/TextConvert.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/tkxapp.h"
#include "GameLogic/GameLogicEnums.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/ProfileFile.h"
#include "GameLogic/ProfileLevelNames.h"
#include "GameLogic/ProfileManager.h"
#include "platform/SystemInfo.h"

#include <algorithm>

namespace ai {

namespace {

using tkx::AIParam;
using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

constexpr int kNetTeamCount = 8;

enum class DefaultKind { Id, Float, Text, Special };

// Only the field that the kind selects is read. The rows below are matched to parameters by
// position alone, so a new parameter needs its row at the same index; a row left out at the end
// would silently become an Id default of 0.
struct ParamDefault {
    DefaultKind kind;
    int id;
    float number;
    const char* text;
};

// Indexed by the parameter id; the special ones depend on the machine or the settings.
constexpr ParamDefault kParamDefaults[PP_COUNT] = {
    {DefaultKind::Id, 1, 0, nullptr},          // PP_SAVE_SORT_ARG
    {DefaultKind::Id, 1, 0, nullptr},          // PP_SAVE_SORT_DIR
    {DefaultKind::Id, 0, 0, nullptr},          // PP_NEXT_SAVE_FOLDER_NUM
    {DefaultKind::Id, 7, 0, nullptr},          // PP_QUESTS_FILTER
    {DefaultKind::Float, 0, 1.0f, nullptr},    // PP_MOUSE_SENSITIVITY
    {DefaultKind::Id, 0, 0, nullptr},          // PP_MOUSE_YAXIS_FLIP
    {DefaultKind::Id, 0, 0, nullptr},          // PP_MOUSE_XAXIS_FLIP
    {DefaultKind::Id, 1, 0, nullptr},          // PP_WARELIST_MODE
    {DefaultKind::Special, 0, 0, nullptr},     // kInputLanguageParam
    {DefaultKind::Float, 0, 1.0f, nullptr},    // PP_NUM_RADIO_REPLIES_COEFF
    {DefaultKind::Id, 1, 0, nullptr},          // PP_MINIMAP_ENABLE_OBJECT_NAMES
    {DefaultKind::Text, 0, 0, "no"},           // PP_MOTION_BLUR
    {DefaultKind::Float, 0, 0.0f, nullptr},    // PP_MOTION_BLUR_ALPHA
    {DefaultKind::Text, 0, 0, "no"},           // PP_BLOOM
    {DefaultKind::Id, 1, 0, nullptr},          // PP_AUTOHELP_ENABLED
    {DefaultKind::Id, 1, 0, nullptr},          // PP_DIFFICULTY_LEVEL
    {DefaultKind::Text, 0, 0, ""},             // PP_AVAILABLE_MUSIC_BLOCKS
    {DefaultKind::Text, 0, 0, ""},             // PP_SELECTED_MUSIC_BLOCKS_SINGLE
    {DefaultKind::Text, 0, 0, ""},             // PP_SELECTED_MUSIC_BLOCKS_MULTI
    {DefaultKind::Special, 0, 0, nullptr},     // kManualMusicParam
    {DefaultKind::Id, 0, 0, nullptr},          // PP_HELP_ID_MAIN_GAME_INTERFACE
    {DefaultKind::Special, 0, 0, nullptr},     // kNickNameParam
    {DefaultKind::Text, 0, 0, "Game1"},        // PP_NETOPT_GAME_DESCR
    {DefaultKind::Id, 0, 0, nullptr},          // PP_NETOPT_GAME_TYPE
    {DefaultKind::Text, 0, 0, ""},             // PP_NETOPT_MAP
    {DefaultKind::Text, 0, 0, ""},             // PP_NETOPT_CAR_TYPE
    {DefaultKind::Id, 0, 0, nullptr},          // PP_NETOPT_FRAGLIMIT
    {DefaultKind::Id, 0, 0, nullptr},          // PP_NETOPT_TIMELIMIT
    {DefaultKind::Id, 8, 0, nullptr},          // PP_NETOPT_NUM_PLAYERS
    {DefaultKind::Id, 0, 0, nullptr},          // PP_NETOPT_NUM_BOTS
    {DefaultKind::Id, 1, 0, nullptr},          // PP_NETOPT_FRIENDLY_FIRE
    {DefaultKind::Id, 23456, 0, nullptr},      // PP_NETOPT_PORT
    {DefaultKind::Id, 0, 0, nullptr},          // PP_NETOPT_PLAYER_SHEME
    {DefaultKind::Special, 0, 0, nullptr},     // kPlayerColorsParam
    {DefaultKind::Id, 16, 0, nullptr},         // PP_NETOPT_PLAYER_LOGO
    {DefaultKind::Id, 1, 0, nullptr},          // PP_NETOPT_AUTOCHANGE
};

// These four numbers must equal the indices of the Special rows in the table above. If a row is
// inserted before them, they have to move with it.
constexpr int kInputLanguageParam = 8;
constexpr int kManualMusicParam = 19;
constexpr int kNickNameParam = 21;
constexpr int kPlayerColorsParam = 33;

// Expects a cleared value: an id without a case here leaves it as it came.
void SetSpecialDefault(int id, AIParam& value)
{
    switch (id) {
    case kInputLanguageParam:
        // The setting is stored inverted: true becomes 0 and false becomes 1.
        value.SetId(CVAR(input_defaultInputLanguageBase).GetB() ? 0 : 1);
        break;
    case kManualMusicParam:
        value.SetIdList(AIParam::NumList{0, 0});
        break;
    case kNickNameParam:
        value.SetString(CStr(platform::ComputerName().c_str()));
        break;
    case kPlayerColorsParam: {
        AIParam::NumList colors;
        // The colors are read from the global properties at the time of the call. Each keeps its
        // 32 bits in the cast, so one with the top bit set is stored as a negative number:
        // 0xFF000000 becomes -16777216.
        for (const uint32_t color : g_GlobalProperties.m_defaultPlayerColors)
            colors.push_back(static_cast<int>(color));
        value.SetIdList(colors);
        break;
    }
    default:
        break;
    }
}

Object* NewNetTeams()
{
    Object* teams = NewManager("NetTeamManager");
    // A manager that does not offer the setup interface is returned as it is, without teams being
    // set up.
    if (INetTeamSetup* setup = ManagerAs<INetTeamSetup>(teams))
        setup->SetUpTeams(kNetTeamCount);
    return teams;
}

bool Contains(const tkx::Vector<CStr>& list, const CStr& name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Keeps a level list free of empty names and duplicates, in the order in which levels were first
// added. The operation is only used to name the caller in the log.
void AddLevel(tkx::Vector<CStr>& list, const CStr& level, const char* operation)
{
    if (level.IsEmpty()) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Profile::") + operation + " - empty level name");
        return;
    }
    if (!Contains(list, level))
        list.push_back(level);
}

}  // namespace

tkx::Class Profile::s_class = {"Profile", sizeof(Profile), tkx::CreateInstanceOf<Profile>, &Object::StaticClass};

Profile::Profile()
{
    SetName(CStr());
    // The profile owns this manager from here on and gives it back in the destructor.
    m_netTeams = NewNetTeams();
    SetAllDefaults();
}

Profile::~Profile()
{
    ReleaseManager(m_netTeams);
}

Object* Profile::Clone() const
{
    // Where the assertion lets the program go on, the caller gets null instead of a copy.
    tkx::Assert(false, "!\"this class must not be copied\"");
    return nullptr;
}

void Profile::SetAllDefaults()
{
    bool stored = true;
    for (int id = 0; id < PP_COUNT; ++id) {
        AIParam value;
        SetParamsDefault(id, value);
        // SetParam stands on the left so that it runs for every id; the other way round, the first
        // failure would skip all the parameters after it.
        stored = SetParam(id, value) && stored;
    }
    if (!stored)
        tkx::LogLine(tkx::LOG_INFO, "Profile params inited with errors");
}

void Profile::SetParamsDefault(int id, AIParam& value)
{
    // Clearing first means that an id outside the table yields an empty value, not the caller's
    // old content.
    value.Clear();
    if (id < 0 || id >= PP_COUNT)
        return;
    const ParamDefault& entry = kParamDefaults[id];
    switch (entry.kind) {
    case DefaultKind::Id:
        value.SetId(entry.id);
        break;
    case DefaultKind::Float:
        value.SetFloat(entry.number);
        break;
    case DefaultKind::Text:
        value.SetString(CStr(entry.text));
        break;
    case DefaultKind::Special:
        SetSpecialDefault(id, value);
        break;
    }
}

// On failure the value is left untouched, so a caller can fill in a fallback beforehand. An id
// that is merely not stored fails without a log line.
bool Profile::GetParam(int id, AIParam& value) const
{
    if (id == PP_NONE) {
        tkx::LogLine(tkx::LOG_INFO, "Profile::GetParam error - invalid param");
        return false;
    }
    const auto found = m_params.find(id);
    if (found == m_params.end())
        return false;
    value = found->second;
    return true;
}

bool Profile::SetParam(int id, const AIParam& value)
{
    if (id == PP_NONE) {
        tkx::LogLine(tkx::LOG_INFO, "Profile::SetParam error - invalid param");
        return false;
    }
    // Any id other than PP_NONE is accepted, even one beyond the default table.
    m_params[id] = value;
    // The event carries only the id, so the new value has to be in the map before it is posted. It
    // is posted even if the value is the same as before, but just for the current profile; others
    // change silently.
    if (IsCurrent() && tkx::APP0)
        tkx::APP0->PostEvent(AE_PROFILE_PARAM_CHANGED, id);
    return true;
}

// Compares addresses, so another profile object with the same name does not count as current.
// Without a profile manager no profile is current.
bool Profile::IsCurrent() const
{
    const ProfileManager* manager = GetProfileManager();
    return manager && manager->GetCurProfile() == this;
}

CStr Profile::GetFilePath() const
{
    const ProfileManager* manager = GetProfileManager();
    // A folder "A" and a file name "B" give "A\B". LoadFromXml empties the folder, so it has to be
    // set again before this path is of use.
    return m_folder + "\\" + (manager ? manager->GetProfileFileName() : CStr(kDefaultProfileFileName));
}

void Profile::AddAvailableLevel(const CStr& level)
{
    AddLevel(m_availableLevels, level, "AddAvailableLevel");
}

void Profile::AddVisitedLevel(const CStr& level)
{
    AddLevel(m_visitedLevels, level, "AddVisitedLevel");
}

// The argument check comes before the reset, so a bad node leaves the profile as it was. Once past
// it, the old content is gone: an element without a name returns false with a nameless profile
// that holds only defaults.
bool Profile::LoadFromXml(XmlFile* file, XmlNode* element)
{
    if (!file || !element || element->IsNull()) {
        tkx::LogLine(tkx::LOG_INFO, "Profile::LoadFromXml error - invalid xmlFile or xmlNode");
        return false;
    }
    SetName(CStr());
    m_folder = CStr();
    m_params.clear();
    m_availableLevels.clear();
    m_visitedLevels.clear();
    // The defaults go in before the file is read, so a parameter that the element lacks, or that
    // LoadParams refuses, keeps its default.
    SetAllDefaults();

    const char* name = element->GetAttribute("Name");
    if (!name || !*name) {
        tkx::LogLine(tkx::LOG_INFO, "Profile::LoadFromXml error - empty name");
        return false;
    }
    SetName(CStr(name));

    ref_ptr<XmlNode> params = FirstChildElement(file, element, "Params");
    // A missing Params element is no error; the load goes on with the defaults.
    if (IsProfileElement(params))
        LoadParams(file, params.get());
    // The teams get the whole profile element and find their own part in it.
    if (INetTeamSetup* teams = ManagerAs<INetTeamSetup>(m_netTeams))
        teams->LoadFromXml(file, element);

    ref_ptr<XmlNode> available = FirstChildElement(file, element, "AvailableLevels");
    if (IsProfileElement(available))
        ReadLevelList(file, available.get(), m_availableLevels);

    // The visited levels have no list of their own in the file; they are derived from the children
    // of GameObjects, one level for each.
    ref_ptr<XmlNode> gameObjects = FirstChildElement(file, element, "GameObjects");
    if (IsProfileElement(gameObjects)) {
        ForEachChildElement(file, gameObjects.get(), nullptr,
                            [&](XmlNode* level) { m_visitedLevels.push_back(LevelOfElement(level)); });
        const CStr firstLevel = CVAR(firstLevel).GetS();
        // The first level is added only when some other level was visited. A single element for
        // level B gives B and the first level, while no elements leave the list empty.
        if (!m_visitedLevels.empty() && !Contains(m_visitedLevels, firstLevel))
            m_visitedLevels.push_back(firstLevel);
    }
    return true;
}

// Reads the parameters one by one; a bad entry is logged and skipped without stopping the others.
// When an id occurs twice, the later entry wins.
void Profile::LoadParams(XmlFile* file, XmlNode* params)
{
    bool refused = false;
    ForEachChildElement(file, params, "Param", [&](XmlNode* param) {
        const CStr idText(param->GetAttribute("Id"));
        const int id = GetProfileParamByName(idText);
        if (id == PP_NONE) {
            tkx::LogLine(tkx::LOG_INFO, CStr("Profile::LoadFromXml warning - invalid profile param id ") + idText);
            refused = true;
            return;
        }
        ref_ptr<XmlNode> valueNode = FirstChildElement(file, param, "Value");
        if (!IsProfileElement(valueNode)) {
            tkx::LogLine(tkx::LOG_INFO, CStr("Profile::LoadFromXml warning - invalid value node for param ") + idText);
            refused = true;
            return;
        }
        AIParam value;
        value.LoadFromXml(file, valueNode.get());
        // The result needs no check, since PP_NONE, the one id that SetParam refuses, was sorted
        // out above.
        SetParam(id, value);
    });
    if (refused)
        tkx::LogLine(tkx::LOG_INFO, "Profile::LoadFromXml warning - profile params were loaded with errors");
}

// The element may already hold an earlier save, so its parts are replaced or reused instead of
// being added a second time. Nothing has been written to it when one of the two checks below
// fails.
bool Profile::SaveToXml(XmlFile* file, XmlNode* element)
{
    if (!file || !element || element->IsNull()) {
        tkx::LogLine(tkx::LOG_INFO, "Profile::SaveToXml error - invalid params");
        return false;
    }
    if (!IsValid()) {
        tkx::LogLine(tkx::LOG_INFO, "Profile::SaveToXml - profile is invalid");
        return false;
    }
    element->SetAttribute("Name", GetName().c_str());

    // The old Params must go first: loading takes the first element of that name, so a leftover
    // one would hide the values written now.
    ref_ptr<XmlNode> oldParams = FirstChildElement(file, element, "Params");
    if (IsProfileElement(oldParams))
        element->RemoveChild(oldParams.get());
    ref_ptr<XmlNode> params = NewElement(file, "Params");
    // All stored parameters are written, including those still at their default, so a later change
    // of the default table does not reach profiles saved before it.
    for (const auto& [id, value] : m_params) {
        ref_ptr<XmlNode> param = NewElement(file, "Param");
        param->SetAttribute("Id", GetProfileParamName(id).c_str());
        ref_ptr<XmlNode> valueNode = NewElement(file, "Value");
        value.SaveToXml(file, valueNode.get());
        param->AppendChild(valueNode.get());
        params->AppendChild(param.get());
    }
    element->AppendChild(params.get());

    if (INetTeamSetup* teams = ManagerAs<INetTeamSetup>(m_netTeams))
        teams->SaveToXml(file, element);

    // An existing element is reused, which keeps a single list in the file. The visited levels are
    // not written here, because loading derives them from GameObjects.
    ref_ptr<XmlNode> available = FirstChildElement(file, element, "AvailableLevels");
    if (!IsProfileElement(available)) {
        available = NewElement(file, "AvailableLevels");
        element->AppendChild(available.get());
    }
    WriteLevelList(file, available.get(), m_availableLevels);
    return true;
}

}  // namespace ai
