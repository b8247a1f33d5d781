// A BotPlayer is a computer player of network death-match games: a Player whose vehicle drives
// random walks on the level's bot path graph (BotPathCache.h), a new one whenever the vehicle has
// finished its path or jumped more than 10 units (a respawn), and fires in bursts at the enemy
// it has noticed. A noticed enemy replaces the current one only once TimeoutToChangeEnemy
// seconds have passed since the last was taken; an attack makes the vehicle attack the current
// enemy. A bot that lost its vehicle asks the network object to respawn it. On a server it
// wears a colour scheme of the bots' skin list, handed back when it goes. Bots are never saved
// or loaded. Objects come only from "BotPlayer" prototypes (BotPlayerPrototypeInfo.h).
#pragma once
#include "GameLogic/Objects/Player.h"

namespace ai {

class BotPlayerPrototypeInfo;

class BotPlayer : public Player {
public:
    explicit BotPlayer(const BotPlayerPrototypeInfo* prototype);
    ~BotPlayer() override;

    Object* Clone() const override;
    bool ProcessEvent(const GameEvent& event) override;
    void Update(float dt, int updateKind) override;
    // Each asserts and reads or writes nothing.
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    // The vehicle attacks the enemy when it still is a physic object; else its role is dropped and
    // the result is false. False without a vehicle.
    bool AttackEnemy();

    ObjId GetEnemyId() const { return m_enemyId; }
    float GetChangeEnemyTimer() const { return m_changeEnemyTimer; }
    int GetBotSkinNumber() const { return m_botSkinNumber; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    const BotPlayerPrototypeInfo* BotPrototype() const;
    void DriveAndFire(Vehicle& vehicle, float dt);
    void OnVehicleLost();

    bool m_hadVehicle = true;
    ObjId m_enemyId = INVALID_ID;
    float m_changeEnemyTimer = 0.0f;
    CVector m_lastPosition{0.0f, 0.0f, 0.0f};
    int m_botSkinNumber = -1;
};

}  // namespace ai
