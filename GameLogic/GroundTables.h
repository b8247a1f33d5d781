// The live world's ground records and impact-effect name tables (DynamicScene.h builds and reads
// them). Every effect name starts with "ET_PS_"; rows are indexed as the lookups of
// DynamicScene say.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"
#include "GameLogic/SoilProps.h"

#include <cstdint>

namespace ai {

using NameRow = tkx::Vector<CStr>;

struct GroundTables {
    // One per landscape tile texture, and the record of ground the grid does not know.
    tkx::Vector<SoilProps> m_soilProps;
    SoilProps m_defaultSoil;
    // A record index per 32-unit ground tile, row by row.
    tkx::Vector<tkx::Vector<uint16_t>> m_tileIndexGrid;
    // Sorted distinct splash words: the soil kinds.
    NameRow m_soilKinds;
    // Per record: "ET_PS_" + splash + "SPARKLE".
    NameRow m_sparkleNames;

    NameRow m_splashPrefixes;
    // Per prefix: SPLASH and SPLASH_BRAKE per soil kind.
    tkx::Vector<NameRow> m_splashNames;
    // ROADSMOKE and ROADSMOKE_BRAKE per prefix.
    NameRow m_roadSmokeNames;

    NameRow m_explosionKinds;
    // Per explosion kind: a name per soil kind, the row as long as the records.
    tkx::Vector<NameRow> m_explosionNames;
    NameRow m_waterSplashNames;
    NameRow m_roadExplosionNames;
    NameRow m_staticsExplosionNames;
    NameRow m_unitExplosionNames;
    NameRow m_vehicleExplosionNames;

    NameRow m_vehicleHitKinds;
    NameRow m_vehicleHitNames;
    // Per vehicle-hit kind: a name per explosion kind.
    tkx::Vector<NameRow> m_hitNames;
};

}  // namespace ai
