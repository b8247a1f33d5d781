// The spawn manager keeps the item pick-ups of a multiplayer level. Every multiplayer respawn
// location with a spawn list (kind 10, not a player spawn point) becomes a spawnee: a turning
// "mpDummyObject" at the location shows what the pick-up gives (a gun, a gadget, a bonus), a
// player's vehicle that enters the location takes it (SpawnManagerPickups.cpp) and it comes back
// one respawn period after it was taken. Without a network game the manager runs in its update
// with a rotate manager of its own; the network server makes one, gives it a server id and runs
// it in its server pass only, the dummies turning under the game's rotate manager and being sent
// to the clients. The spawnees and their timers are saved with the runtime. Objects come only
// from "SpawnManager" prototypes.
#pragma once
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"
#include "GameLogic/components/RatedValue.h"

#include <deque>
#include <memory>

class SgNode;

namespace ai {

class Location;
class Vehicle;

// Application events of the pick-ups: a gun given, health restored, durability restored (the
// local player's vehicle only), a pick-up taken (its prototype id and life time).
constexpr int AE_PICKUP_GUN = 66578;
constexpr int AE_PICKUP_HEALTH = 66581;
constexpr int AE_PICKUP_DURABILITY = 66582;
constexpr int AE_PICKUP_TAKEN = 66583;

class SpawnManagerPrototypeInfo : public PrototypeInfo {
public:
    Obj* CreateObject() const override;
};

// One pick-up point. The timer counts down from the period to 0 and starts again; a dummy is made
// when it reaches 0 while none is out.
struct Spawnee {
    Spawnee();
    // From a respawn location; asserts on a location of another kind, which is taken anyway.
    explicit Spawnee(Location* location);

    ObjId locationId = INVALID_ID;
    Location* location = nullptr;
    SgNode* staticEffect = nullptr;
    ObjId spawneeId = INVALID_ID;
    float timeOutForRespawn = 0.0f;
    int spawneeProtoId = -1;
    float spawneeLifeTime = 0.0f;
    RatedValue timer;
};

class SpawnManager : public Obj {
public:
    explicit SpawnManager(const SpawnManagerPrototypeInfo* prototype);
    ~SpawnManager() override;

    // Asserts "Object cannot be cloned" and gives null.
    Object* Clone() const override;
    // Obj's; an object entering a location may take its pick-up (true).
    bool ProcessEvent(const GameEvent& event) override;
    // Obj's, then the dummies, the standing effects and the own rotate manager go.
    void Remove() override;
    // Without a server id: the timers and dummies, frames under 0.0001 s skipped.
    void Update(float dt, int updateKind) override;
    // The network server's pass.
    void UpdateOnServer(float dt) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    // A loaded manager finds its locations again; a new one registers and subscribes to every
    // respawn location with a spawn list of the level.
    void Build() override;

    // A spawnee of the location, with its standing effect, unless that location is registered
    // already; asserts "loc" for none.
    void AddSpawnee(Location* location);
    // The dummies out, in registration order.
    void GetSpawneeIds(tkx::Vector<int>& ids) const;
    Spawnee* FindSpawneeByLocation(const Obj* location) const;
    void ClearSpawnees();

    const std::deque<std::unique_ptr<Spawnee>>& GetSpawnees() const { return m_spawnees; }
    ObjId GetRotateManagerId() const { return m_rotateManagerId; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    void Step(float dt, bool onServer);
    void PutOut(Spawnee& spawnee, bool onServer);
    // SpawnManagerPickups.cpp.
    void OnObjectEntersLocation(const GameEvent& event);
    bool GiveTo(Vehicle& vehicle, const PrototypeInfo& prototype, const Spawnee& spawnee, bool local) const;
    void TakePickup(Spawnee& spawnee);

    std::deque<std::unique_ptr<Spawnee>> m_spawnees;
    ObjId m_rotateManagerId = INVALID_ID;
};

// The standing effect of the location at the ground below it, null for none.
SgNode* CreateStaticSpawnEffect(const Location& location);
// The effect's node out of the scene.
void RemoveSpawnEffect(SgNode*& effect);

}  // namespace ai
