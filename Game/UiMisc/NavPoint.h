// A navigation point: the place on one level the player is guided to, for the main quest, one
// side quest or a fixed location. A quest's point finds its position through the quest's
// description (QuestInfoManager); a location's is its own coordinate. Saved as a "NavPoint"
// element with its kind and object names from the game's name tables.
#pragma once
#include "Core/math/CVector.h"
#include "Core/stringtkx.h"

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

struct NavPoint {
    enum Type { MAIN_QUEST = 0, USER_QUEST = 1, USER_LOCATION = 2, kNoType = 3 };
    enum ObjectKind { STATIC_QUEST = 0, DYNAMIC_QUEST = 1, kNoObject = 2 };

    int navPointType = kNoType;
    int objectType = kNoObject;
    // A quest definition's id or a dynamic quest's object id.
    int objectId = -1;
    // The manager's key; not saved.
    int id = -1;
    CStr levelName;
    // The point of a location.
    CVector coordinate {0, 0, 0};

    // The quest's point on the level, or the coordinate; null when the quest or its point is gone.
    const CVector* GetPosition() const;
    bool IsValid() const;
    bool SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) const;
    // Names through the tables (an unknown name gives no type or no object); the id and the
    // coordinate only when present and in range.
    bool LoadFromXml(tkx::cmn::XmlFile* file, const tkx::cmn::XmlNode* node);
};
