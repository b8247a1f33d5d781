// The prototype record of bot players (BotPlayer.h): a player's record with the seconds before a
// bot may take another noticed enemy and the number of points of each path it drives (a
// negative number keeps the default 3).
#pragma once
#include "GameLogic/Objects/PlayerPrototypeInfo.h"

namespace ai {

class BotPlayerPrototypeInfo : public PlayerPrototypeInfo {
public:
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    float GetTimeoutToChangeEnemy() const { return m_timeoutToChangeEnemy; }
    int GetNumPointsInPath() const { return m_numPointsInPath; }

private:
    float m_timeoutToChangeEnemy = 0.0f;
    int32_t m_numPointsInPath = 3;
};

}  // namespace ai
