// A profile is one player's persistent record: a name, the 36 typed profile parameters (input,
// graphics, difficulty, music, help and network game options, ids of GameLogicEnums.h), the
// levels the player may start and those visited, the network team setup and, per level, the
// player object, a start location and angle and the statistics. The profile manager
// (ProfileManager.h) owns every profile, knows the current one and gives each its folder; the
// profile file is the folder, a backslash and the manager's profileFileName.
//
// The file's root element "Profile" holds "Name", one "Params" element with a "Param" (Id, a
// "Value" child in the AIParam form) per parameter in id order, the "NetTeamManager" element,
// "AvailableLevels" with its blank-joined "levels" and "GameObjects" with one element per level
// ("Object" the player, "startLocation", "startAngle", "Statistics"); level names that would not
// read back so are spelled as GameLogic/ProfileLevelNames.h says. SaveToXml leaves
// "GameObjects" alone and SaveGameObjects everything else, so both write the same file in turn.
// Main thread only.
#pragma once
#include "Core/AIParam.h"
#include "Core/KernelAllocator.h"
#include "Core/Object.h"

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

namespace ai {

// Application event posted when a parameter of the current profile changed (its id first).
constexpr int AE_PROFILE_PARAM_CHANGED = 66574;

class Profile : public Object {
public:
    Profile();
    ~Profile() override;
    // Profiles are not copied: asserts and gives null.
    Object* Clone() const override;

    using Object::GetParam;
    using Object::SetParam;
    // False for PP_NONE and for an id the map lacks.
    bool GetParam(int id, tkx::AIParam& value) const;
    // Stores a copy; a parameter of the current profile posts AE_PROFILE_PARAM_CHANGED.
    bool SetParam(int id, const tkx::AIParam& value);
    static void SetParamsDefault(int id, tkx::AIParam& value);

    // Clears the profile, then reads name, parameters, team setup and levels; false without a
    // name.
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);
    bool SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);

    // Empty names are logged; a name already listed (compared case-sensitively) is left out.
    void AddAvailableLevel(const CStr& level);
    void AddVisitedLevel(const CStr& level);

    // The level's element of "GameObjects" in the profile file, which must exist already.
    // startLocation and startAngle may be null; without a location the saved ones stay.
    bool SaveGameObjects(const CStr& level, const char* startLocation, const int* startAngle);
    // Nothing is loaded (and true) when the file keeps nothing for the level.
    bool LoadGameObjects(const CStr& level);
    // The player and the statistics into the node of another document, as a level's element
    // holds them, and back; what the intermission keeps while a replayed level runs.
    bool WriteGameObjects(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);
    bool ReadGameObjects(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);

    const CStr& GetFolder() const { return m_folder; }
    void SetFolder(const CStr& folder) { m_folder = folder; }
    // The folder, a backslash and the manager's profile file name.
    CStr GetFilePath() const;
    const tkx::Vector<CStr>& GetAvailableLevels() const { return m_availableLevels; }
    const tkx::Vector<CStr>& GetVisitedLevels() const { return m_visitedLevels; }
    bool IsValid() const { return !GetName().IsEmpty() && !m_folder.IsEmpty(); }
    // The player's network team setup (class "NetTeamManager"); null while that class is absent.
    Object* GetNetTeams() const { return m_netTeams; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    void SetAllDefaults();
    void LoadParams(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* params);
    bool IsCurrent() const;
    bool WriteLevelElement(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* level, const char* startLocation,
                           const int* startAngle);
    bool LoadLevelElement(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* level);

    CStr m_folder;
    tkx::Map<int, tkx::AIParam> m_params;
    tkx::Vector<CStr> m_availableLevels;
    tkx::Vector<CStr> m_visitedLevels;
    // Class "NetTeamManager", one count; null while that class is absent.
    Object* m_netTeams = nullptr;
};

}  // namespace ai
