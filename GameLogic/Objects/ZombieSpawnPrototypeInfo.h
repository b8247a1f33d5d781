// The prototype record of zombie spawns (ZombieSpawn.h): ZombiePrototype (the prototype of every
// zombie made, resolved to an id once every prototype is loaded), UpdateDistance (500),
// ZombieCount (10; a negative count keeps the default) and WakeUpDelay (0 s, between two
// revivals).
#pragma once
#include "Core/stringtkx.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"

namespace ai {

class ZombieSpawnPrototypeInfo : public PrototypeInfo {
public:
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    int ResolveParent() override;
    Obj* CreateObject() const override;

    int GetZombiePrototypeId() const { return m_zombiePrototypeId; }
    float GetUpdateDistance() const { return m_updateDistance; }
    int GetZombieCount() const { return m_zombieCount; }
    float GetWakeUpDelay() const { return m_wakeUpDelay; }

private:
    CStr m_zombiePrototype;
    int32_t m_zombiePrototypeId = -1;
    float m_updateDistance = 500.0f;
    int32_t m_zombieCount = 10;
    float m_wakeUpDelay = 0.0f;
};

}  // namespace ai
