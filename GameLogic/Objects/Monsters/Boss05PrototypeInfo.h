// The prototype record of the ship boss (Boss05.h): the vehicle's keys, then BasketRotatingTime
// (1 s, a half turn of the basket), NumHitsToDie (1), Acceleration (1 km/h a second),
// DistFromPlayerToSlowDown (100) and DistFromPlayerToAccelerate (10, the lead over the player's
// vehicle beyond which the boss slows down and below which it speeds up), ShootTime (1 s),
// MinSpeed (1 km/h) and HitRadioSampleIds (one radio sample per counted hit, separated by
// "(), ;\t"); speeds are kept in m/s. A sample list whose length is not NumHitsToDie is an error
// line and the critical assertion. The second pass makes the basket model's gun actions stop at
// their last frame.
#pragma once
#include "Core/KernelAllocator.h"
#include "GameLogic/Objects/VehiclePrototypeInfo.h"

namespace ai {

struct Boss05Settings {
    float basketRotatingTime = 1.0f;
    int numHitsToDie = 1;
    float acceleration = 0.2777778f;
    float distFromPlayerToSlowDown = 100.0f;
    float distFromPlayerToAccelerate = 10.0f;
    float shootTime = 1.0f;
    float minSpeed = 0.2777778f;
};

class Boss05PrototypeInfo : public VehiclePrototypeInfo {
public:
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    void RefreshFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    const Boss05Settings& GetSettings() const { return m_settings; }
    const tkx::Vector<int>& GetHitRadioSampleIds() const { return m_hitRadioSampleIds; }

private:
    Boss05Settings m_settings;
    tkx::Vector<int> m_hitRadioSampleIds;
};

}  // namespace ai
