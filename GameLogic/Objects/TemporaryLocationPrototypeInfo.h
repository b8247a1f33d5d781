// The prototype records of the temporary locations (TemporaryLocation.h): a location's record with
// the seconds "TTL" the zone stays on after switching on, the seconds "ActivateTime" from its
// drop to switching on, and the "Effect" played where it is dropped. The base record makes no
// objects; the records of the three kinds make theirs.
#pragma once
#include "GameLogic/Objects/LocationPrototypeInfo.h"

namespace ai {

class TemporaryLocationPrototypeInfo : public LocationPrototypeInfo {
public:
    // The location's attributes first (false when they refuse); then "TTL", "ActivateTime" and
    // "Effect".
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override { return nullptr; }

    float GetTimeToLive() const { return m_timeToLive; }
    float GetActivateTime() const { return m_activateTime; }
    const CStr& GetEffect() const { return m_effect; }

private:
    float m_timeToLive = 0.0f;
    float m_activateTime = 0.0f;
    CStr m_effect;
};

class EngineOilLocationPrototypeInfo : public TemporaryLocationPrototypeInfo {
public:
    Obj* CreateObject() const override;
};

class SmokeScreenLocationPrototypeInfo : public TemporaryLocationPrototypeInfo {
public:
    Obj* CreateObject() const override;
};

class NailLocationPrototypeInfo : public TemporaryLocationPrototypeInfo {
public:
    Obj* CreateObject() const override;
};

}  // namespace ai
