// The vehicles generator of an infection team's prototype (InfectionTeamPrototypeInfo.h): it picks
// vehicles at random from its listed prototypes and, with tuning on, rebuilds each one's cabin,
// basket and guns to fit its share of a schwarz budget, buying them by price from the
// VehicleGeneratorInfoCache (the guns with up to two affixes of the gun affix generator). Its
// bands are set down in one or two groups at the given points, each vehicle on an external path
// of its point; the hunt and destroy quests take the vehicles unplaced and place them themselves.
//
// Prototype keys, after the team's: "DesiredCount" ("2-4", or one number; absent: one vehicle per
// listed prototype), "TuningBySchwartz" (true), "VehiclesPrototypes" (the candidates; with tuning,
// Abstract prototypes without a parent), "GunAffixGeneratorPrototype" (an AffixGenerator).
// The game logic installs VehiclesGeneratorFactory as the objects' generator factory. Main thread
// only; nothing is kept between calls.
#pragma once
#include "GameLogic/Objects/Base/ObjServices.h"

namespace ai {

class Vehicle;
struct VehiclePartsEntry;

class VehiclesGenerator final : public IVehiclesGenerator, public tkx::KernelHeap {
public:
    static constexpr int kMaxVehiclesInTeam = 5;

    // "DesiredCount" with its range checks, then the other three keys.
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The names resolved once every prototype is read; bad ones are logged as critical errors.
    void PostLoad() override;
    // GenerateVehicles by the desired count, then the placing at the first point and, for a
    // split band, its second group at the last one. Nothing without a point or a path list.
    tkx::Vector<ObjId> Generate(const tkx::Vector<CVector>& points, const tkx::Vector<tkx::Vector<CStr>>& paths,
                                int schwarz) override;
    void GenerateVehicles(uint32_t budget, int count, tkx::Vector<ObjId>& out) override;

    int GetDesiredCountLow() const { return m_desiredCountLow; }
    int GetDesiredCountHigh() const { return m_desiredCountHigh; }

private:
    void ReadDesiredCount(tkx::cmn::XmlNode* node);
    int DrawCount() const;
    // The cabin, the basket and the guns for the budget; the prototype's parts where the
    // vehicle's root prototype has no price lists.
    void TuneVehicle(Vehicle& vehicle, float budget) const;
    // Guns in random attachable gun slots until the budget is spent; the last may overshoot it.
    void TuneGuns(Vehicle& vehicle, const VehiclePartsEntry& entry, float budget) const;
    // A new part of the prototype in the slot, the old one removed; its schwarz, 0 when none.
    uint32_t SetGeneratedPart(Vehicle& vehicle, const CStr& slot, int partPrototypeId, int affixGeneratorId) const;
    void Place(Vehicle& vehicle, const CVector& point, const tkx::Vector<CStr>& paths) const;

    int32_t m_desiredCountLow = -1;
    int32_t m_desiredCountHigh = -1;
    bool m_tuningBySchwartz = true;
    tkx::Vector<int32_t> m_vehiclePrototypeIds;
    int32_t m_gunAffixGeneratorId = -1;
    tkx::Vector<CStr> m_vehiclePrototypeNames;
    CStr m_gunAffixGeneratorName;
};

class VehiclesGeneratorFactory final : public IVehiclesGeneratorFactory {
public:
    static VehiclesGeneratorFactory& Instance();
    std::unique_ptr<IVehiclesGenerator> CreateGenerator() override;
};

}  // namespace ai
