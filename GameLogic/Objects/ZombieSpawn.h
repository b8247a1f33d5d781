// A ZombieSpawn keeps a population of zombies (Monsters/Zombie.h) about a location of the level
// (its attribute "Location", the location's unique name) while the player's vehicle is closer
// than UpdateDistance and the spawn's side is hostile to it: it makes zombies up to ZombieCount
// on the location's disc, revives a dead one after every WakeUpDelay, and kills those farther
// than UpdateDistance x sqrt(2) from the vehicle so that they rise again later. It has no body.
//
// Saved: "Location" in the object element; in saved games "WakeUpDelay" and "ZombiIds" (the ids
// of every zombie it made, joined by ","). Objects come only from prototypes
// (ZombieSpawnPrototypeInfo.h).
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"
#include "GameLogic/Objects/Base/Obj.h"

namespace ai {

class Location;
class Zombie;
class ZombieSpawnPrototypeInfo;

class ZombieSpawn : public Obj {
public:
    explicit ZombieSpawn(const ZombieSpawnPrototypeInfo* prototype);
    // Asserts "Object cannot be cloned" and gives null.
    Object* Clone() const override;

    void Update(float dt, int updateKind) override;
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    // Binds the location and gives the listed zombies its disc as their home; a wrong location
    // is logged and removes the spawn.
    void Build() override;

    void SpawnZombie();
    void WakeUpOne();

    void SetLocationName(const CStr& name) { m_locationName = name; }
    ObjId GetLocationId() const { return m_locationId; }
    const tkx::Vector<ObjId>& GetZombieIds() const { return m_zombieIds; }
    float GetWakeUpDelay() const { return m_wakeUpDelay; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    const ZombieSpawnPrototypeInfo* GetSpawnPrototype() const;
    Location* GetLocation() const;
    static Zombie* ZombieOf(ObjId id);
    void GiveHomeArea(Zombie& zombie, const Location& location) const;

    CStr m_locationName;
    ObjId m_locationId = INVALID_ID;
    tkx::Vector<ObjId> m_zombieIds;
    float m_wakeUpDelay = 0.0f;
};

}  // namespace ai
