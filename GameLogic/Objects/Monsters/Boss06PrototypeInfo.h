// The prototype record of the radar boss (Boss06.h): the base fields, then ThrowingVelocity (50,
// the launch speed), AccuracyDelta (1, the height error the launch angle may leave at the
// target), ThrowingInterval (8 s between two vehicles), HeightToAppear (30) and HeightToThrow
// (40, the heights above the location where a vehicle appears and is thrown), TimeBeforeThrow
// (3 s of rising), TimeToPoison (10 s a poisoning phase lasts), ThrowingPrototypes (the
// prototypes of the thrown vehicles, resolved to ids once every prototype is loaded; -1 for a
// name of no prototype) and LocationNames (the objects they rise at); both lists are separated
// by "(), ;\t". The body (Boss06Body2.h) has the multi-part object's record.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"
#include "GameLogic/Objects/Base/ComplexPhysicObjPrototypeInfo.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"

namespace ai {

struct Boss06Settings {
    float throwingVelocity = 50.0f;
    float accuracyDelta = 1.0f;
    float throwingInterval = 8.0f;
    float heightToAppear = 30.0f;
    float heightToThrow = 40.0f;
    float timeBeforeThrow = 3.0f;
    float timeToPoison = 10.0f;
};

class Boss06PrototypeInfo : public PrototypeInfo {
public:
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    int ResolveParent() override;
    Obj* CreateObject() const override;

    const Boss06Settings& GetSettings() const { return m_settings; }
    const tkx::Vector<int32_t>& GetThrowingPrototypeIds() const { return m_throwingPrototypeIds; }
    const tkx::Vector<CStr>& GetLocationNames() const { return m_locationNames; }

private:
    Boss06Settings m_settings;
    tkx::Vector<CStr> m_throwingPrototypes;
    tkx::Vector<int32_t> m_throwingPrototypeIds;
    tkx::Vector<CStr> m_locationNames;
};

class Boss06Body2PrototypeInfo : public ComplexPhysicObjPrototypeInfo {
public:
    Obj* CreateObject() const override;
};

}  // namespace ai
