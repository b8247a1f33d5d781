// One quest's description as the interface shows it: its short, full and literary texts, two
// images, the hirer's name and, per level, where the quest points the player (a fixed coordinate,
// a named target object, or the level alone). A description is read from a "QuestInfo" element of
// a description file; a saved game keeps only the level entries of descriptions a script changed.
// The names of the dynamic quest types (DynamicQuestTypeName) name the templates of the dynamic
// descriptions. Main thread only.
#pragma once
#include "Core/math/CVector.h"
#include "Core/stringtkx.h"

#include <map>
#include <optional>
#include <vector>

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

// "Dynamic_Destroy" ... "Dynamic_Treasure" for the types 0 to 8; empty for any other type.
CStr DynamicQuestTypeName(int type);
// The type of the exact name; false for any other name.
bool DynamicQuestTypeFromName(const CStr& name, int& type);

class QuestInfo {
public:
    // Where the quest points on one level.
    struct AuxLevelInfo {
        enum Kind { kCoordinate = 0, kTargetObject = 1, kLevelOnly = 2, kUndefined = 3 };

        CStr name;
        std::optional<CVector> coordinate;
        CStr targetObjName;
        int kind = kUndefined;

        bool IsValid() const;
        // A fixed coordinate; a target object's position when the level is loaded now (kept as the
        // last one seen), else the last one seen or zero; none for the level alone.
        const CVector* GetCoordinate();
        // Cleared first; false (logged) for a bad entry.
        bool LoadFromXml(tkx::cmn::XmlFile* file, const tkx::cmn::XmlNode* node);
        bool SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) const;
    };

    const CStr& GetQuestName() const { return m_questName; }
    int GetQuestId() const { return m_questId; }
    // 1 for a dynamic type's name, 0 for another, 2 before loading.
    int GetDynamicKind() const { return m_dynamicKind; }
    const CStr& GetBriefDiz() const { return m_briefDiz; }
    const CStr& GetFullDiz() const { return m_fullDiz; }
    const CStr& GetLiteraryDiz() const { return m_literaryDiz; }
    const CStr& GetSmallImage() const { return m_smallImage; }
    const CStr& GetLargeImage() const { return m_largeImage; }
    const CStr& GetHirerName() const { return m_hirerName; }
    bool IsMain() const { return m_isMain; }
    bool IsModified() const { return m_isModified; }
    bool IsHarvesting() const { return m_isHarvesting; }
    void SetTexts(const CStr& brief, const CStr& full, const CStr& literary);
    void SetHirerName(const CStr& name) { m_hirerName = name; }

    // The level's point; null when the level is not listed or has none.
    const CVector* GetCoordinate(const CStr& levelName);
    bool HasLevel(const CStr& levelName) const { return m_levels.count(levelName) != 0; }
    // The listed levels in their order, names emptied first.
    void GetLevelNames(std::vector<CStr>& names) const;
    // The listed level's entry becomes that fixed point and the description modified; an unlisted
    // level is logged and changes nothing.
    void SetCoordinate(const CStr& levelName, const CVector& coordinate);
    // Adds the entry unless its level is listed; false then.
    bool AddLevel(const AuxLevelInfo& entry);
    // The quest definition's id of the name (-1 for none).
    void ResolveQuestId();

    // False (logged) for an element that is no description.
    bool LoadFromXml(tkx::cmn::XmlFile* file, const tkx::cmn::XmlNode* node);
    // The level entries replaced by the element's "Map" children; false without file or element.
    bool LoadCoordinatesFromXml(tkx::cmn::XmlFile* file, const tkx::cmn::XmlNode* node);
    // The saved form: the name and the level entries; the description becomes modified on reading.
    bool SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) const;
    void SetModified() { m_isModified = true; }

private:
    CStr m_questName;
    int m_questId = -1;
    int m_dynamicKind = 2;
    CStr m_briefDiz, m_fullDiz, m_literaryDiz;
    CStr m_smallImage, m_largeImage;
    std::map<CStr, AuxLevelInfo> m_levels;
    CStr m_hirerName;
    bool m_isMain = false;
    bool m_isModified = false;
    bool m_isHarvesting = false;
};
