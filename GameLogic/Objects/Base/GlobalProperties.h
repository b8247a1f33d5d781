// The game-wide tuning values: paths of the other game data files, physics constants, collision
// and drop settings, vehicle, AI and interface constants, difficulty levels, multiplayer types
// with their colours, and bonus tables. There is one instance, g_GlobalProperties, holding its
// built-in defaults until the game logic loads the properties file (root element "Properties")
// into it with Load; a reload overwrites what the file gives and keeps the rest. Game code reads
// the fields directly.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

#include <cstdint>

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}

namespace ai {

constexpr int NUM_SKIN_COLORS = 3;
// The gearbox's gears, first to top: a gear is an index of the ratios below.
constexpr int kGearCount = 5;
constexpr int kMinTeamColorSchemes = 8;

struct DifficultyLevel {
    CStr m_name;
    float m_enemyWeaponCoeff = 0.0f;
    float m_enemyShootingDelay = 0.0f;
};

struct TeamColorScheme {
    uint32_t m_colors[NUM_SKIN_COLORS] = {};
};

struct MultiplayerType {
    CStr m_name;
    tkx::Vector<CStr> m_vehiclesPrototypes;
    tkx::Vector<CStr> m_baseGunsPrototypes;
    tkx::Vector<CStr> m_auxGunsPrototypes;
    tkx::Vector<CStr> m_specialGunsPrototypes;
    CStr m_baseSlotName;
    CStr m_auxSlotName;
    CStr m_specialSlotName;

    // The three network gun slots by index: 0 base, 1 aux, 2 special (beyond: the special one).
    const CStr& GetGunSlotName(int slot) const;
    const tkx::Vector<CStr>& GetGunSlotPrototypes(int slot) const;
};

// What the queries need of the running game: the current profile's difficulty and the network
// game's multiplayer type. While none is installed both indices are 0.
class ICurrentGameSettings {
public:
    virtual int GetDifficultyLevel() const = 0;
    virtual int GetMultiplayerTypeIndex() const = 0;

protected:
    ~ICurrentGameSettings() = default;
};

// Drop kinds answered by ChooseDropType.
enum DropType : int {
    DROP_MONEY = 0,
    DROP_WARES = 1,
    DROP_GUN = 2,
    DROP_GADGET_WEAPON = 3,
    DROP_GADGET_VEHICLE = 4,
    DROP_NOTHING = 5,
};

class GlobalProperties {
public:
    // Reads every section below the "Properties" element; errors go to the log and to the
    // critical-error assertion, and reading goes on.
    void Load(tkx::cmn::XmlFile* file, const tkx::cmn::XmlNode* properties);

    // Never null: a built-in record stands in while the list is empty.
    const DifficultyLevel* GetCurrentDifficultyLevel() const;
    const MultiplayerType* GetCurrentMultiplayerType() const;
    // A drop kind 0 to 5; mult scales every chance, ratio splits money from wares.
    int ChooseDropType(float mult, float moneyToWaresRatio) const;
    // The prototype id of the convoy truck for that schwarz, -1 for none.
    int GetConvoyTruckPrototype(uint32_t schwarz) const;
    bool IsBelong(int belong) const;
    // "Belong_" and each number of the set, ascending.
    tkx::Vector<CStr> GetBelongNames() const;

    void SetCurrentGameSettings(const ICurrentGameSettings* settings) { m_currentSettings = settings; }

    // Repository sizes (width, height).
    int m_izvratRepositoryMaxSize[2] = {13, 13};
    int m_groundRepositorySize[2] = {14, 300};

    // CommonPaths.
    CStr m_relationshipPath;
    CStr m_gameObjectsPath;
    CStr m_questsPath;
    CStr m_resourceTypesPath;
    CStr m_affixesPath;
    CStr m_vehiclePartTypesPath;
    CStr m_perkValuesPath;
    CStr m_charismaPath;

    // Mult.
    float m_gameTimeMult = 60.0f;
    float m_vehicleAIFiringRangeMult = 1.0f;

    // BurstParameters, milliseconds. A span MaxBurstTime - MinBurstTime not above 0 means bursts
    // of exactly MinBurstTime.
    int m_minBurstTime = 0;
    int m_maxBurstTime = 0;
    int m_timeBetweenBursts = 0;

    tkx::Set<int> m_belongs;

    // Physics.
    float m_distToTurnOnPhysics = 300.0f;
    float m_distToTurnOffPhysics = 320.0f;
    float m_physicStepTime = 0.04f;
    float m_defaultLandscapeFriction = 0.7f;
    float m_defaultLandscapeResistance = 0.6f;
    float m_roadFriction = 0.9f;
    float m_defaultFriction = 0.9f;
    float m_gravity = -10.0f;
    float m_mushroomForceCoeff = 100.0f;
    float m_mushroomForceCoeffForPlayer = 1.0f;

    // Npc.
    CStr m_barmanModelName{"mask1"};

    // ClashProperties.
    float m_unitClashVelocity = 28.0f;
    float m_frontClashCoeff = 1.0f;
    float m_sideClashCoeff = 0.7f;
    float m_globalClashCoeff = 1.0f;
    float m_minHitVelocity = 1.0f;
    float m_staticClashCoeff = 1.0f;
    float m_enemiesRammingDamageCoeff = 1.0f;

    // BreakableObjectSplinters.
    float m_lifeTimeAfterDestroy = 30.0f;
    float m_timeToCollideWithNpcVehicles = 1.0f;

    // Vehicles.
    bool m_vehiclesDropChests = true;
    float m_partOfEnemySchwarzToDrop = 0.5f;
    float m_partOfEnemySchwarzToDropDispersion = 0.05f;  // a fraction; the file gives percent
    int m_maxWaresToDrop = 1;
    float m_warePriceCoeffForDrop = 1.0f;
    float m_gunPriceCoeffForDrop = 1.0f;
    float m_gadgetPriceCoeffForDrop = 1.0f;
    float m_probToDropMoney = 0.15f;
    float m_probToDropWares = 0.15f;
    float m_probToDropGuns = 0.1f;
    float m_probToDropGadgetWeapon = 0.05f;
    float m_probToDropGadgetVehicle = 0.02f;
    float m_steeringBackCoeff = 2.0f;
    float m_wheelSteerDerivativeCoeff = 0.0f;
    float m_wheelSteerIntegralCoeff = 0.0f;
    float m_wheelSteerTimeToAccumulateError = 0.5f;
    float m_timeOutToResumeHornIfFriendlyVehicleDisturbing = 0.5f;
    int m_numHeadlightFlashesIfFriendlyVehicleDisturbing = 1;
    float m_timeToActivateHeadlightsIfFriendlyVehicleDisturbing = 0.1f;
    float m_timeBetweenHeadlightsIfFriendlyVehicleDisturbing = 0.1f;
    float m_timeBetweenGetOutsOfDifficultPlace = 1.0f;

    // CinderbasinGearBox.
    float m_gearRatios[kGearCount] = {4.0f, 2.5f, 1.5f, 1.0f, 0.7f};

    // DynamicQuest and its children.
    float m_probabilityToGenerateDynamicQuestInTown = 1.0f;
    float m_dqMaxBeepDistance = 100.0f;
    float m_dqBeepIntervalForMaxDistance = 30.0f;
    CStr m_dqBeepSoundName;
    int m_dqSchwarzForMilky = 100;
    int m_dqSchwarzForUral = 1000;
    int m_dqSchwarzForBelaz = 10000;

    // SmartCursor.
    int m_infoAreaRadius = 10;
    float m_lockTimeout = 5.0f;
    float m_unlockRegion[2] = {100.0f, 100.0f};
    float m_infoObjUpdateTimeout = 0.5f;

    // CameraController.
    float m_blastWaveCameraShakeRadiusCoeff = 2.0f;
    float m_shakeDamageToDurationCoeff = 2.0f;
    float m_maxShakeDamage = 100.0f;

    // Caravans.
    float m_distanceFromPlayerToMoveout = 300.0f;

    // ObstacleAvoidance.
    float m_defaultLookBoxLength = 50.0f;
    float m_defaultTargetBoxLength = 50.0f;
    float m_repulsiveCoeff = 1.0f;
    float m_predictionTime = 1.0f;

    // DeathProperties.
    float m_throwCoeff = 3.0f;
    float m_flowVpVelocity = 6.0f;
    float m_flowWheelVelocity = 4.0f;
    float m_quietVpVelocity = 2.0f;
    float m_quietWheelVelocity = 1.0f;
    float m_energyBlowDeltaTime = 1.2f;
    int m_energyVpBlowProbability = 5;
    int m_energyWheelBlowProbability = 2;
    float m_criticalSpotForce = 3.0f;
    tkx::Vector<CStr> m_unitsToThrow{CStr("Human3")};
    float m_unitThrowForce = 60.0f;

    // Repair, Articles, Price.
    float m_healthUnitPrice = 1.0f;
    int m_fuelUnitPrice = 1;
    float m_defaultRegenerationTime = 100.0f;
    float m_property2PriceCoeff = 1.0f;

    // InfectionZones.
    float m_zoneFrontSectorAngle = 40.0f;
    float m_zoneBackSectorAngle = 120.0f;
    float m_zoneMaxInfectionRange = 1000.0f;

    // VehiclesGeneration.
    float m_partOfSchwarzForCabin = 0.1f;
    float m_partOfSchwarzForBasket = 0.1f;
    float m_partOfSchwarzForGuns = 0.1f;

    // InterfaceStuff, colours as ARGB words.
    uint32_t m_colorFriend = 0xFF00FF00u;
    uint32_t m_colorEnemy = 0xFFFF0000u;
    float m_targetCapturedContourWidth = 0.7f;

    // PlayerPassmap.
    float m_playerPassMapUnpassableMu = 0.3f;
    float m_playerPassMapUnpassableErp = 0.1f;
    float m_playerPassMapUnpassableCfm = 0.01f;
    float m_playerPassMapSoftResistance = 0.5f;

    // Weapon.
    float m_maxGroupingAngle = 5.0f * kDegreesToHalfRadians;  // half the angle, in radians
    float m_timeOutForReAimGuns = 0.5f;

    tkx::Vector<DifficultyLevel> m_difficultyLevels;

    // Multiplayer.
    float m_timeBeforeRespawn = 1.0f;
    float m_splintersLifeTime = 2.0f;
    float m_splintersFadeTime = 1.0f;
    float m_spawneeModelsMinSize = 5.0f;
    float m_quodDamageTime = 10.0f;
    int m_timeToShowGameOverStats = 5000;
    float m_timeBetweenAutomaticAddBots = 2.0f;
    tkx::Vector<CStr> m_botNickNames;
    tkx::Vector<TeamColorScheme> m_teamColorSchemes;
    tkx::Vector<uint32_t> m_playerColors;
    uint32_t m_defaultPlayerColors[NUM_SKIN_COLORS] = {};
    tkx::Vector<MultiplayerType> m_multiplayerTypes;

    // Bonuses.
    int m_bonusEasyEnemy = 10;
    int m_bonusHardEnemy = 100;
    int m_bonusMiniBoss = 250;
    int m_bonusZombie1 = 5;
    int m_bonusZombie2 = 10;
    int m_bonusMushroom = 1;
    int m_bonusBoss = 5000;
    int m_bonusCommon = 10;
    int m_bonusRare = 50;
    int m_bonusUnique = 0;
    int m_bonusSecretPlace = 500;
    int m_bonusMainTask = 1000;
    int m_bonusCollection = 1000;
    int m_bonusAuxTask = 500;
    int m_bonusCompletionTime = 1;
    float m_commonAndRareMinRewardCoeff = 0.5f;

    // WheelPenetration.
    int m_minProbEasy = 0;
    int m_maxProbEasy = 0;
    float m_distEasy = 0.0f;
    float m_timeEasy = 60.0f;
    int m_minProbHard = 0;
    int m_maxProbHard = 0;
    float m_distHard = 0.0f;
    float m_timeHard = 60.0f;
    int m_minProbMiniBoss = 0;
    int m_maxProbMiniBoss = 0;
    float m_distMiniBoss = 0.0f;
    float m_timeMiniBoss = 60.0f;
    float m_wheelPenetrationSpeedCoeff = 1.0f;
    float m_wheelPenetrationProbabilityCoeff = 1.0f;
    float m_wheelPenetrationTimeImmunity = 0.0f;
    float m_wheelPenetrationTimeDecrease = 5.0f;
    float m_wheelPenetrationTimeRestore = 5.0f;
    float m_wheelPenetrationTimeMinimum = 5.0f;

    // Degrees to half the angle in radians, the stored form of MaxGroupingAngle.
    static constexpr float kDegreesToHalfRadians = 0.017453292f * 0.5f;

private:
    const ICurrentGameSettings* m_currentSettings = nullptr;
};

extern GlobalProperties g_GlobalProperties;

}  // namespace ai
