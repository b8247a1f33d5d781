// The prototype record of bat clouds (BatCloud.h): a simple object's record of a box body that
// the cloud never uses, with EffectPrototype and BatPrototype (resolved to ids once every
// prototype is loaded), HeightToAppear (10, of the effect and of new bats above the ground),
// HeightOverPlayer (5) and DistanceToHideBat (20) handed to every launched bat, AttackDistance
// (50, from the cloud's location), MaxBatsNum (2, a wave) and the pause between launches from
// MinTimeToSpawnBat (2 s) to MaxTimeToSpawnBat (7 s).
#pragma once
#include "Core/stringtkx.h"
#include "GameLogic/Objects/Base/SimplePhysicObjPrototypeInfo.h"

namespace ai {

struct BatCloudSettings {
    float heightToAppear = 10.0f;
    float heightOverPlayer = 5.0f;
    float distanceToHideBat = 20.0f;
    int attackDistance = 50;
    int maxBatsNum = 2;
    float maxTimeToSpawnBat = 7.0f;
    float minTimeToSpawnBat = 2.0f;
};

class BatCloudPrototypeInfo : public SimplePhysicObjPrototypeInfo {
public:
    BatCloudPrototypeInfo() { SetBodyType(BODY_BOX); }

    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The parent, then the effect's and the bats' prototype ids (-1 for a name of no prototype).
    int ResolveParent() override;
    Obj* CreateObject() const override;

    const BatCloudSettings& GetSettings() const { return m_settings; }
    int GetEffectPrototypeId() const { return m_effectPrototypeId; }
    int GetBatPrototypeId() const { return m_batPrototypeId; }

private:
    BatCloudSettings m_settings;
    CStr m_effectPrototype;
    CStr m_batPrototype;
    int32_t m_effectPrototypeId = -1;
    int32_t m_batPrototypeId = -1;
};

}  // namespace ai
