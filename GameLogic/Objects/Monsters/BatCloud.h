// A BatCloud sends bats (Bat.h) at the local player's vehicle. It sits at a named location (its
// Location, an object name) and shows a cloud effect (a scene-node object of its EffectPrototype)
// HeightToAppear above it. While a vehicle its side is hostile to stands within AttackDistance of
// the location it launches bats in waves: one per pause until MaxBatsNum fly, then none until
// every bat of the wave is out of play (gone far enough, or dead). It keeps the bats it made in a
// pool and relaunches inactive ones before it makes new ones.
//
// Its class descends from SimplePhysicObj, but the cloud is no physical thing: its box body is
// deactivated and out of collision from construction. A cloud whose location names no object logs
// an error, asserts and stays inert. Saved as "Location" in its element, and in the runtime
// element "BatIds" (the pool), "Launching" and, in saved games, "EffectObjId". Objects come only
// from prototypes (BatCloudPrototypeInfo.h).
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"
#include "Core/stringtkx.h"
#include "GameLogic/Objects/Base/SimplePhysicObj.h"

namespace ai {

class Bat;
class BatCloudPrototypeInfo;
struct BatCloudSettings;

class BatCloud : public SimplePhysicObj {
public:
    explicit BatCloud(const BatCloudPrototypeInfo* prototype);

    // The location by name, then the effect object above it.
    void Build() override;
    // The launches; nothing for a frame shorter than 0.0001 s, without the player's vehicle, for a
    // vehicle of a side that is no enemy, or beyond AttackDistance.
    void Update(float dt, int updateKind) override;
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    void SetLocationName(const CStr& name) { m_locationName = name; }
    const tkx::Vector<ObjId>& GetBatIds() const { return m_batIds; }
    ObjId GetEffectObjId() const { return m_effectObjId; }
    float GetTimeToNextSpawn() const { return m_timeToNextSpawn; }
    bool IsLaunching() const { return m_launching; }
    const CVector& GetSpawnPoint() const { return m_spawnPoint; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    const BatCloudSettings& Settings() const;
    const BatCloudPrototypeInfo* GetCloudPrototype() const;
    const PhysicObj* GetLocation() const;
    Bat* BatOf(ObjId id) const;
    int CountActiveBats() const;
    void SpawnStep(float dt, const CVector& target);
    void LaunchBat(const CVector& target);
    Bat* TakeBat();
    CVector SpawnPointToward(const CVector& target) const;

    tkx::Vector<ObjId> m_batIds;
    ObjId m_effectObjId = INVALID_ID;
    float m_timeToNextSpawn = 0.0f;
    CStr m_locationName;
    ObjId m_locationId = INVALID_ID;
    CVector m_spawnPoint{0.0f, 0.0f, 0.0f};
    bool m_launching = true;
};

}  // namespace ai
