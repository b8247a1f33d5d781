// Reading the global properties file: one table of keys per section, read by the rule of the
// key's field type, then the list sections and the checks of the loaded values. An absent section
// or attribute leaves its fields as they are.
#include "Core/Assert.h"
#include "Core/CaseMap.h"
#include "Core/Log.h"
#include "Core/math/MathUtil.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "GameLogic/DynamicQuestLists.h"
#include "GameLogic/Objects/Base/CriticalError.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <variant>

namespace ai {

namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;
using GP = GlobalProperties;

// An exclusive bound: a step equal to it is refused as well.
constexpr float kMinPhysicStepTime = 0.0001f;

// Reports a data error in the log and through the critical-error assertion. It does not undo
// anything: callers carry on after it, so what they stored before or store afterwards stays in the
// properties.
void FatalDataError(const CStr& message)
{
    tkx::LogLine(tkx::LOG_ERROR, message);
    tkx::Assert(false, kCriticalError);
}

// A field of one key: its type decides the reading rule; nonNegative marks "int >= 0".
struct Key {
    const char* name;
    // The type of the member pointer picks the alternative, so a field's declared type is also its
    // text format. Changing an int field to uint32_t would compile without touching the table, yet
    // "100" would then be read as hexadecimal and stored as 256.
    std::variant<float GP::*, int GP::*, bool GP::*, uint32_t GP::*, CStr GP::*> field;
    // Looked at only for int fields; on a key of another type it has no effect.
    bool nonNegative = false;
};

// IsWordIn takes arrays of exactly five words, so both lists must keep the same length, and adding
// a word means changing its parameter too.
constexpr const char* kTrueWords[] = {"true", "1", "yes", "yeah", "yep"};
constexpr const char* kFalseWords[] = {"false", "0", "no", "nope", "none"};

// The loop ends at the end of a or at the first difference, and the last comparison is true only
// when both texts end together. "Yes" against "yeah" stops at 's' and 'a' and fails; "ye" against
// "yes" stops at the end of a and fails as well.
bool EqualsNoCase(const char* a, const char* b)
{
    for (; *a && tkx::ToLowerChar(*a) == tkx::ToLowerChar(*b); ++a, ++b) {
    }
    return tkx::ToLowerChar(*a) == tkx::ToLowerChar(*b);
}

bool IsWordIn(const char* text, const char* const (&words)[5])
{
    for (const char* word : words)
        if (EqualsNoCase(text, word))
            return true;
    return false;
}

// Applies one table entry to its section. An absent attribute changes nothing, which is how
// built-in defaults and the values of an earlier load survive; a present one is read by the rule
// of the field's type.
void ReadKey(GP& properties, const XmlNode* section, const Key& key)
{
    const char* text = section->GetAttribute(key.name);
    if (!text)
        return;
    if (auto field = std::get_if<float GP::*>(&key.field)) {
        // atof gives 0 for a text that does not begin with a number, so such a text stores 0
        // rather than keeping the old value.
        properties.*(*field) = static_cast<float>(atof(text));
    } else if (auto field = std::get_if<int GP::*>(&key.field)) {
        // Going through atof lets an int key be written with a fraction, which is then cut off:
        // "12.9" stores 12. The sign test comes after the cut, so "-0.5" becomes 0 and is accepted
        // for a nonNegative key, while "-3" leaves the field as it was.
        const int value = tkx::TruncateToInt(atof(text));
        if (!key.nonNegative || value >= 0)
            properties.*(*field) = value;
    } else if (auto field = std::get_if<bool GP::*>(&key.field)) {
        // Case does not matter, and a word in neither list, such as "on", leaves the field
        // unchanged.
        if (IsWordIn(text, kTrueWords))
            properties.*(*field) = true;
        else if (IsWordIn(text, kFalseWords))
            properties.*(*field) = false;
    } else if (auto field = std::get_if<uint32_t GP::*>(&key.field)) {
        // Hexadecimal, with or without a leading 0x: "FF00FF00" gives 0xFF00FF00. An empty text is
        // skipped because strtoul would turn it into 0.
        if (*text)
            properties.*(*field) = static_cast<uint32_t>(strtoul(text, nullptr, 16));
    } else if (auto field = std::get_if<CStr GP::*>(&key.field)) {
        // Unlike the hexadecimal rule, an empty text is stored too and clears the string.
        properties.*(*field) = text;
    }
}

// The table's length comes from its type, so a table needs neither a count nor an end mark, and a
// new key is just one more row.
template <size_t N> void ReadKeys(GP& properties, const XmlNode* section, const Key (&keys)[N])
{
    for (const Key& key : keys)
        ReadKey(properties, section, key);
}

// The list rule: pieces between "(", ")", ",", blanks, ";" and tabs; empty pieces dropped.
tkx::Vector<CStr> SplitList(const char* text)
{
    // "(Human3, Human4)" gives "Human3" and "Human4". Since a blank separates too, a name with a
    // blank inside it would come out as two pieces.
    tkx::Vector<CStr> pieces;
    const char* separators = "(), ;\t";
    while (*text) {
        const size_t length = strcspn(text, separators);
        if (length)
            pieces.push_back(CStr(text, static_cast<int>(length)));
        // Moves past the piece and then past one separator. Neighbouring separators, as in ", ",
        // produce a zero length on the next turn, which is not stored. The test before the step
        // keeps the pointer from passing the terminating zero.
        text += length;
        if (*text)
            ++text;
    }
    return pieces;
}

bool ReadList(tkx::Vector<CStr>& list, const XmlNode* node, const char* name)
{
    const char* text = node->GetAttribute(name);
    if (!text)
        return false;
    // Replaces the whole list instead of adding to it. An attribute that is present but holds no
    // pieces therefore empties the list and still returns true; only an absent attribute keeps the
    // old contents.
    list = SplitList(text);
    return true;
}

bool ReadNumberList(tkx::Vector<int>& list, const XmlNode* node, const char* name, int base = 10)
{
    const char* text = node->GetAttribute(name);
    if (!text)
        return false;
    // Cleared only once the attribute is known to exist, so a false result leaves the caller's
    // list untouched.
    list.clear();
    // strtoul takes the full 32 bits that a colour such as "FFFF0000" needs, which a 32-bit signed
    // conversion would cap at 7FFFFFFF. The int then holds the same bits as a negative number, and
    // colour readers convert it back to uint32_t. A piece that is no number counts as 0.
    for (const CStr& piece : SplitList(text))
        list.push_back(static_cast<int>(strtoul(piece.c_str(), nullptr, base)));
    return true;
}

// Two decimal numbers separated by blanks; a missing one reads as 0.
bool ReadPair(float (&pair)[2], const XmlNode* node, const char* name)
{
    const char* text = node->GetAttribute(name);
    if (!text)
        return false;
    char* end = nullptr;
    // The second number is read from where the first one stopped, and strtof skips blanks only:
    // "100 50" gives 100 and 50, but "100;50" gives 100 and 0.
    pair[0] = strtof(text, &end);
    pair[1] = strtof(end, nullptr);
    return true;
}

void ReadRoundedPair(int (&pair)[2], const XmlNode* node, const char* name)
{
    // The numbers go to a local pair first, so the sizes change only when the attribute exists.
    // They are rounded before the conversion to int: "13.6 20" gives 14 and 20, where truncation
    // alone would give 13.
    float values[2] = {};
    if (ReadPair(values, node, name))
        for (int i = 0; i < 2; ++i)
            pair[i] = tkx::TruncateToInt(std::rint(values[i]));
}

// The first child element of that name (the last one when last is set) in a new handle, or null.
ref_ptr<XmlNode> FindElement(XmlFile* file, const XmlNode* parent, const char* name, bool last = false)
{
    // An empty node serves as a handle that FirstChild or LastChild points at the match, so each
    // call needs a new one. Sharing a handle would move the section a caller is still reading.
    ref_ptr<XmlNode> node(file->CreateNode(tkx::cmn::XML_EMPTY));
    if (!node)
        return node;
    const bool found = last ? parent->LastChild(node.get(), name) : parent->FirstChild(node.get(), name);
    // Only the one match is tested: when it is not an element the answer is null, with no search
    // among further children of that name. Callers treat null as an absent section.
    if (!found || !node->IsType(tkx::cmn::XML_ELEMENT))
        return ref_ptr<XmlNode>();
    return node;
}

constexpr Key kMultKeys[] = {{"GameTimeMult", &GP::m_gameTimeMult},
                             {"VehicleAIFiringRangeMult", &GP::m_vehicleAIFiringRangeMult}};
// Times may not be negative, so a negative value in the file keeps the earlier one. The order of
// the maximum and the minimum is not checked here.
constexpr Key kBurstKeys[] = {{"MaxBurstTime", &GP::m_maxBurstTime, true},
                              {"MinBurstTime", &GP::m_minBurstTime, true},
                              {"TimeBetweenBursts", &GP::m_timeBetweenBursts, true}};
constexpr Key kDynamicQuestKeys[] = {
    {"ProbabilityToGenerateDynamicQuestInTown", &GP::m_probabilityToGenerateDynamicQuestInTown}};
constexpr Key kTreasureKeys[] = {{"DQ_MaxBeepDistance", &GP::m_dqMaxBeepDistance},
                                 {"DQ_BeepIntervalForMaxDistance", &GP::m_dqBeepIntervalForMaxDistance},
                                 {"DQ_BeepSoundName", &GP::m_dqBeepSoundName}};
// GetConvoyTruckPrototype compares these as unsigned numbers. A negative threshold would become
// huge there and its truck would practically never be chosen, hence the nonNegative mark on all
// three.
constexpr Key kConvoyKeys[] = {{"DQ_schwarzForMilky", &GP::m_dqSchwarzForMilky, true},
                               {"DQ_schwarzForUral", &GP::m_dqSchwarzForUral, true},
                               {"DQ_schwarzForBelaz", &GP::m_dqSchwarzForBelaz, true}};
// These are string fields, so a path is stored exactly as written; nothing here opens the files or
// checks that they exist.
constexpr Key kPathKeys[] = {
    {"Relationship", &GP::m_relationshipPath},   {"GameObjects", &GP::m_gameObjectsPath},
    {"Quests", &GP::m_questsPath},               {"ResourceTypes", &GP::m_resourceTypesPath},
    {"Affixes", &GP::m_affixesPath},             {"VehiclePartTypes", &GP::m_vehiclePartTypesPath},
    {"PerkValues", &GP::m_perkValuesPath},       {"Charisma", &GP::m_charismaPath}};
// PhysicStepTime is read on its own (ReadPhysicStepTime).
constexpr Key kPhysicsKeys[] = {{"DistToTurnOnPhysics", &GP::m_distToTurnOnPhysics},
                                {"DistToTurnOffPhysics", &GP::m_distToTurnOffPhysics},
                                {"DefaultLandscapeFriction", &GP::m_defaultLandscapeFriction},
                                {"DefaultLandscapeResistance", &GP::m_defaultLandscapeResistance},
                                {"RoadFriction", &GP::m_roadFriction},
                                {"DefaultFriction", &GP::m_defaultFriction},
                                {"Gravity", &GP::m_gravity},
                                {"MushroomForceCoeff", &GP::m_mushroomForceCoeff},
                                {"MushroomForceCoeffForPlayer", &GP::m_mushroomForceCoeffForPlayer}};
constexpr Key kNpcKeys[] = {{"BarmanModelName", &GP::m_barmanModelName}};
// The first three fields are also listed in ReadClash, which puts back their earlier values when
// the file gives one that is not above 0. Another coefficient that comes to be used as a divisor
// belongs in that list too.
constexpr Key kClashKeys[] = {{"UnitClashVelocity", &GP::m_unitClashVelocity},
                              {"FrontClashCoeff", &GP::m_frontClashCoeff},
                              {"SideClashCoeff", &GP::m_sideClashCoeff},
                              {"GlobalClashCoeff", &GP::m_globalClashCoeff},
                              {"MinHitVelocity", &GP::m_minHitVelocity},
                              {"StaticClashCoeff", &GP::m_staticClashCoeff},
                              {"EnemiesRammmingDamageCoeff", &GP::m_enemiesRammingDamageCoeff}};
constexpr Key kSplinterKeys[] = {{"LifeTimeAfterDestroy", &GP::m_lifeTimeAfterDestroy},
                                 {"TimeToCollideWithNpcVehicles", &GP::m_timeToCollideWithNpcVehicles}};
// PartOfEnemySchwarzToDropDispersion is read on its own (ReadDropDispersion).
constexpr Key kVehicleKeys[] = {
    {"VehiclesDropChests", &GP::m_vehiclesDropChests},
    {"PartOfEnemySchwarzToDrop", &GP::m_partOfEnemySchwarzToDrop},
    {"MaxWaresToDrop", &GP::m_maxWaresToDrop, true},
    {"WarePriceCoeffForDrop", &GP::m_warePriceCoeffForDrop},
    {"GunPriceCoeffForDrop", &GP::m_gunPriceCoeffForDrop},
    {"GadgetPriceCoeffForDrop", &GP::m_gadgetPriceCoeffForDrop},
    {"ProbToDropMoney", &GP::m_probToDropMoney},
    {"ProbToDropWares", &GP::m_probToDropWares},
    {"ProbToDropGuns", &GP::m_probToDropGuns},
    {"ProbToDropGadgetWeapon", &GP::m_probToDropGadgetWeapon},
    {"ProbToDropGadgetVehicle", &GP::m_probToDropGadgetVehicle},
    {"SteeringBackCoeff", &GP::m_steeringBackCoeff},
    {"WheelSteerDerivativeCoeff", &GP::m_wheelSteerDerivativeCoeff},
    {"WheelSteerIntegralCoeff", &GP::m_wheelSteerIntegralCoeff},
    {"WheelSteerTimeToAccumulateError", &GP::m_wheelSteerTimeToAccumulateError},
    {"TimeOutToResumeHornIfFriendlyVehicleDisturbing", &GP::m_timeOutToResumeHornIfFriendlyVehicleDisturbing},
    {"NumHeadlightFlashesIfFriendlyVehicleDisturbing", &GP::m_numHeadlightFlashesIfFriendlyVehicleDisturbing, true},
    {"TimeToActivateHeadlightsIfFriendlyVehicleDisturbing", &GP::m_timeToActivateHeadlightsIfFriendlyVehicleDisturbing},
    {"TimeBetweenHeadlightsIfFriendlyVehicleDisturbing", &GP::m_timeBetweenHeadlightsIfFriendlyVehicleDisturbing},
    {"TimeBetweenGetOutsOfDifficultPlace", &GP::m_timeBetweenGetOutsOfDifficultPlace}};
// The position in this array is the gear index of m_gearRatios. ReadGearBox walks kGearCount
// entries, so raising that constant calls for another name here.
constexpr const char* kGearRatioKeys[] = {"GearRatio0", "GearRatio1", "GearRatio2", "GearRatio3", "GearRatio4"};
// UnlockRegion is read on its own as a pair.
constexpr Key kSmartCursorKeys[] = {{"InfoAreaRadius", &GP::m_infoAreaRadius},
                                    {"LockTimeout", &GP::m_lockTimeout},
                                    {"InfoObjUpdateTimeout", &GP::m_infoObjUpdateTimeout}};
constexpr Key kCameraKeys[] = {{"BlastWaveCameraShakeRadiusCoeff", &GP::m_blastWaveCameraShakeRadiusCoeff},
                               {"ShakeDamageToDurationCoeff", &GP::m_shakeDamageToDurationCoeff},
                               {"MaxShakeDamage", &GP::m_maxShakeDamage}};
constexpr Key kCaravanKeys[] = {{"DistanceFromPlayerToMoveout", &GP::m_distanceFromPlayerToMoveout}};
constexpr Key kObstacleKeys[] = {{"DefaultLookBoxLength", &GP::m_defaultLookBoxLength},
                                 {"DefaultTargetBoxLength", &GP::m_defaultTargetBoxLength},
                                 {"RepulsiveCoeff", &GP::m_repulsiveCoeff},
                                 {"PredictionTime", &GP::m_predictionTime}};
// UnitsToThrow is read on its own as a list.
constexpr Key kDeathKeys[] = {{"ThrowCoeff", &GP::m_throwCoeff},
                              {"FlowVpVelocity", &GP::m_flowVpVelocity},
                              {"FlowWheelVelocity", &GP::m_flowWheelVelocity},
                              {"QuietVpVelocity", &GP::m_quietVpVelocity},
                              {"QuietWheelVelocity", &GP::m_quietWheelVelocity},
                              {"EnergyBlowDeltaTime", &GP::m_energyBlowDeltaTime},
                              {"EnergyVpBlowProbability", &GP::m_energyVpBlowProbability},
                              {"EnergyWheelBlowProbability", &GP::m_energyWheelBlowProbability},
                              {"CriticalSpotForce", &GP::m_criticalSpotForce},
                              {"UnitThrowForce", &GP::m_unitThrowForce}};
constexpr Key kRepairKeys[] = {{"HealthUnitPrice", &GP::m_healthUnitPrice},
                               {"FuelUnitPrice", &GP::m_fuelUnitPrice, true}};
constexpr Key kArticleKeys[] = {{"DefaultRegenerationTime", &GP::m_defaultRegenerationTime}};
constexpr Key kInfectionKeys[] = {{"ZoneFrontSectorAngle", &GP::m_zoneFrontSectorAngle},
                                  {"ZoneBackSectorAngle", &GP::m_zoneBackSectorAngle},
                                  {"ZoneMaxInfectionRange", &GP::m_zoneMaxInfectionRange}};
// The keys spell the word differently from the fields. The text in quotes is what is looked up in
// the data file, so it must not be changed to match the field names.
constexpr Key kGenerationKeys[] = {{"PartOfSchwartzForCabin", &GP::m_partOfSchwarzForCabin},
                                   {"PartOfSchwartzForBasket", &GP::m_partOfSchwarzForBasket},
                                   {"PartOfSchwartzForGuns", &GP::m_partOfSchwarzForGuns}};
// The two colours are uint32_t and so are read as hexadecimal words, while the width in the same
// section is an ordinary decimal number.
constexpr Key kInterfaceKeys[] = {{"ColorFriend", &GP::m_colorFriend},
                                  {"ColorEnemy", &GP::m_colorEnemy},
                                  {"TargetCapturedContourWidth", &GP::m_targetCapturedContourWidth}};
constexpr Key kPassmapKeys[] = {{"PlayerPassMapUnpassableMu", &GP::m_playerPassMapUnpassableMu},
                                {"PlayerPassMapUnpassableErp", &GP::m_playerPassMapUnpassableErp},
                                {"PlayerPassMapUnpassableCfm", &GP::m_playerPassMapUnpassableCfm},
                                {"PlayerPassMapSoftResistance", &GP::m_playerPassMapSoftResistance}};
// MaxGroupingAngle is read on its own (converted to half radians).
constexpr Key kWeaponKeys[] = {{"TimeOutForReAimGuns", &GP::m_timeOutForReAimGuns}};
constexpr Key kPriceKeys[] = {{"Property2PriceCoeff", &GP::m_property2PriceCoeff}};
constexpr Key kMultiplayerKeys[] = {{"TimeBeforeRespawn", &GP::m_timeBeforeRespawn},
                                    {"SplintersLifeTime", &GP::m_splintersLifeTime},
                                    {"SplintersFadeTime", &GP::m_splintersFadeTime},
                                    {"SpawneeModelsMinSize", &GP::m_spawneeModelsMinSize},
                                    {"QuodDamageTime", &GP::m_quodDamageTime},
                                    {"TimeToShowGameOverStats", &GP::m_timeToShowGameOverStats, true},
                                    {"TimeBetweenAutomaticAddBots", &GP::m_timeBetweenAutomaticAddBots}};
// The bonuses carry no nonNegative mark, so negative numbers are stored as given. Only the reward
// coefficient in the last row is limited afterwards, by ReadBonuses.
constexpr Key kBonusKeys[] = {{"EasyEnemy", &GP::m_bonusEasyEnemy},
                              {"HardEnemy", &GP::m_bonusHardEnemy},
                              {"MiniBoss", &GP::m_bonusMiniBoss},
                              {"Zombie1", &GP::m_bonusZombie1},
                              {"Zombie2", &GP::m_bonusZombie2},
                              {"Mushroom", &GP::m_bonusMushroom},
                              {"Boss", &GP::m_bonusBoss},
                              {"Common", &GP::m_bonusCommon},
                              {"Rare", &GP::m_bonusRare},
                              {"Unique", &GP::m_bonusUnique},
                              {"SecretPlace", &GP::m_bonusSecretPlace},
                              {"MainTask", &GP::m_bonusMainTask},
                              {"Collection", &GP::m_bonusCollection},
                              {"AuxTask", &GP::m_bonusAuxTask},
                              {"CompletionTime", &GP::m_bonusCompletionTime},
                              {"CommonAndRareMinRewardCoeff", &GP::m_commonAndRareMinRewardCoeff}};
// Minimum and maximum probabilities are stored as they stand in the file; neither their range nor
// their order is checked while loading.
constexpr Key kWheelPenetrationKeys[] = {{"MinProbEasy", &GP::m_minProbEasy},
                                         {"MaxProbEasy", &GP::m_maxProbEasy},
                                         {"DistEasy", &GP::m_distEasy},
                                         {"TimeEasy", &GP::m_timeEasy},
                                         {"MinProbHard", &GP::m_minProbHard},
                                         {"MaxProbHard", &GP::m_maxProbHard},
                                         {"DistHard", &GP::m_distHard},
                                         {"TimeHard", &GP::m_timeHard},
                                         {"MinProbMiniBoss", &GP::m_minProbMiniBoss},
                                         {"MaxProbMiniBoss", &GP::m_maxProbMiniBoss},
                                         {"DistMiniBoss", &GP::m_distMiniBoss},
                                         {"TimeMiniBoss", &GP::m_timeMiniBoss},
                                         {"SpeedCoeff", &GP::m_wheelPenetrationSpeedCoeff},
                                         {"ProbabilityCoeff", &GP::m_wheelPenetrationProbabilityCoeff},
                                         {"TimeImmunity", &GP::m_wheelPenetrationTimeImmunity},
                                         {"TimeDecrease", &GP::m_wheelPenetrationTimeDecrease},
                                         {"TimeRestore", &GP::m_wheelPenetrationTimeRestore},
                                         {"TimeMinimum", &GP::m_wheelPenetrationTimeMinimum}};

// Reads the section's keys when the section is there; the result tells whether it was.
template <size_t N>
bool ReadSection(GP& properties, XmlFile* file, const XmlNode* root, const char* name, const Key (&keys)[N])
{
    const ref_ptr<XmlNode> section = FindElement(file, root, name);
    if (section)
        ReadKeys(properties, section.get(), keys);
    // True means that the section exists, even if it held none of the keys. Callers use it to run
    // their follow-up checks only when the file could have changed the values.
    return static_cast<bool>(section);
}

void ReadRepositories(GP& properties, XmlFile* file, const XmlNode* root)
{
    if (const ref_ptr<XmlNode> section = FindElement(file, root, "IzvratRepository"))
        ReadRoundedPair(properties.m_izvratRepositoryMaxSize, section.get(), "MaxSize");
    if (const ref_ptr<XmlNode> section = FindElement(file, root, "GroundRepository"))
        ReadRoundedPair(properties.m_groundRepositorySize, section.get(), "Size");
}

// The set only grows: numbers of an earlier load stay.
void ReadBelongs(GP& properties, XmlFile* file, const XmlNode* root)
{
    const ref_ptr<XmlNode> section = FindElement(file, root, "Belongs");
    tkx::Vector<int> values;
    // ReadNumberList clears its target, so the numbers are collected in a local list and then
    // merged. A load of "1,2" followed by one of "2,3" leaves 1, 2 and 3 in the set.
    if (section && ReadNumberList(values, section.get(), "Values"))
        properties.m_belongs.insert(values.begin(), values.end());
}

void ReadDynamicQuest(GP& properties, XmlFile* file, const XmlNode* root)
{
    const ref_ptr<XmlNode> section = FindElement(file, root, "DynamicQuest");
    if (!section)
        return;
    ReadKeys(properties, section.get(), kDynamicQuestKeys);
    const float probability = properties.m_probabilityToGenerateDynamicQuestInTown;
    // Tests the field rather than the attribute, so it also covers a value kept from before. A
    // value outside 0 to 1 is reported but stays in the field, and the nested sections are still
    // read.
    if (probability < 0.0f || probability > 1.0f)
        FatalDataError(
            FormatStr("Error: invalid ProbabilityToGenerateDynamicQuestInTown in GlobalProperties: %.3f", probability));
    // This list lives outside the properties object, behind GetDrugQuestSucceedingProbabilities,
    // so a load has an effect beyond its own fields. It is replaced only when the attribute is
    // present.
    if (const ref_ptr<XmlNode> drugs = FindElement(file, section.get(), "ProbabilitiesForDQDrugs"))
        ReadNumberList(GetDrugQuestSucceedingProbabilities(), drugs.get(), "SucceedingProbabilities");
    if (const ref_ptr<XmlNode> treasure = FindElement(file, section.get(), "DQ_treasure"))
        ReadKeys(properties, treasure.get(), kTreasureKeys);
    if (const ref_ptr<XmlNode> convoy = FindElement(file, section.get(), "DQ_convoy"))
        ReadKeys(properties, convoy.get(), kConvoyKeys);
}

// A step not above the minimum would never advance the fixed-step loop, nor would an infinite
// one: refused.
void ReadPhysicStepTime(GP& properties, const XmlNode* section)
{
    const char* text = section->GetAttribute("PhysicStepTime");
    if (!text)
        return;
    // The finite test is separate because infinity would pass the comparison with the minimum. It
    // is made on the float, so a number too large for a float is caught too: "0.04" is taken,
    // while "0", "1e50" and a text without a number leave the old step.
    const float step = static_cast<float>(atof(text));
    if (std::isfinite(step) && step > kMinPhysicStepTime)
        properties.m_physicStepTime = step;
    else
        tkx::LogF(tkx::LOG_ERROR, "Error: invalid PhysicStepTime in GlobalProperties: %s (must be above %g), %g kept",
                  text, kMinPhysicStepTime, properties.m_physicStepTime);
}

void ReadPhysics(GP& properties, XmlFile* file, const XmlNode* root)
{
    if (const ref_ptr<XmlNode> section = FindElement(file, root, "Physics")) {
        ReadKeys(properties, section.get(), kPhysicsKeys);
        ReadPhysicStepTime(properties, section.get());
    }
    // Stands outside the section test, so it also runs when the file has no Physics section. The
    // built-in 300 and 320 pass since 300 is below 310; raising only DistToTurnOnPhysics to 310
    // would fail.
    tkx::Assert(properties.m_distToTurnOnPhysics < properties.m_distToTurnOffPhysics - 10.0f,
                "m_distToTurnOnPhysics < m_distToTurnOffPhysics - 10.0f");
}

// The crash damage divides by these three: a value that is not above 0 is refused.
void ReadClash(GP& properties, XmlFile* file, const XmlNode* root)
{
    // Pairs each divisor with its key name, so that the loops below can save, test and restore the
    // field and name it in the log.
    const struct {
        const char* name;
        float GP::*field;
    } divisors[] = {{"UnitClashVelocity", &GP::m_unitClashVelocity},
                    {"FrontClashCoeff", &GP::m_frontClashCoeff},
                    {"SideClashCoeff", &GP::m_sideClashCoeff}};
    // Must be filled before ReadSection, which overwrites the fields. On a reload these are the
    // values of the previous load, not the built-in defaults.
    float kept[std::size(divisors)];
    for (size_t i = 0; i < std::size(divisors); ++i)
        kept[i] = properties.*divisors[i].field;
    ReadSection(properties, file, root, "ClashProperties", kClashKeys);
    for (size_t i = 0; i < std::size(divisors); ++i) {
        float& value = properties.*divisors[i].field;
        // Written as "above 0, go on" so that NaN, which fails every comparison, is restored along
        // with zero and negative values. With SideClashCoeff "0" on a first load, the line logs 0
        // and the field returns to 0.7. As the built-in values are positive, the three fields are
        // positive after each load.
        if (value > 0.0f)
            continue;
        tkx::LogF(tkx::LOG_ERROR, "Error: invalid %s in GlobalProperties: %g (must be above 0), %g kept",
                  divisors[i].name, double(value), double(kept[i]));
        value = kept[i];
    }
}

void ReadVehicles(GP& properties, XmlFile* file, const XmlNode* root)
{
    const ref_ptr<XmlNode> section = FindElement(file, root, "Vehicles");
    if (!section)
        return;
    ReadKeys(properties, section.get(), kVehicleKeys);
    // The file gives percent and the field holds a fraction, so this key cannot go into the table:
    // "5" is stored as 0.05, the same as the built-in value. A number outside 0 to 99 is reported
    // first and then stored all the same.
    if (const char* text = section->GetAttribute("PartOfEnemySchwarzToDropDispersion")) {
        const float percent = static_cast<float>(atof(text));
        if (percent < 0.0f || percent > 99.0f)
            FatalDataError("Error: PartOfEnemySchwarzToDropDispersion in GlobalProperties must be from 0 to 99");
        properties.m_partOfEnemySchwarzToDropDispersion = percent / 100.0f;
    }
    // The price checks and the sum check below run only when the section exists, because the
    // function has already returned otherwise. They follow ReadKeys so that they see the file's
    // values merged with those it left out.
    tkx::Assert(properties.m_warePriceCoeffForDrop > 0.0f, "m_warePriceCoeffForDrop > 0.0f");
    tkx::Assert(properties.m_gunPriceCoeffForDrop > 0.0f, "m_gunPriceCoeffForDrop > 0.0f");
    tkx::Assert(properties.m_gadgetPriceCoeffForDrop > 0.0f, "m_gadgetPriceCoeffForDrop > 0.0f");
    // The sum is the chance that anything drops at a mult of 1, so it has to stay within 0 to 1.
    // The built-in values add up to 0.47. ChooseDropType caps a sum above 1 on its own, but a
    // wrong sum is reported here at load time, with all five keys named.
    const float sum = properties.m_probToDropMoney + properties.m_probToDropWares + properties.m_probToDropGuns +
                      properties.m_probToDropGadgetWeapon + properties.m_probToDropGadgetVehicle;
    if (sum > 1.0f || sum < 0.0f)
        FatalDataError("Error: invalid ProbToDropMoney, ProbToDropWares, ProbToDropGuns, ProbToDropGadgetWeapon, or "
                       "ProbToDropGadgetVehicle  in GlobalProperties: their sum is > 1 or < 0");
}

void ReadGearBox(GP& properties, XmlFile* file, const XmlNode* root)
{
    // Asks for the last section of this name, unlike the other readers here, which take the first.
    // When the file repeats the section, the final one decides and the earlier ones are ignored.
    const ref_ptr<XmlNode> section = FindElement(file, root, "CinderbasinGearBox", true);
    if (!section)
        return;
    // Each gear is read separately, so a file may override a single ratio and keep the others.
    for (int gear = 0; gear < kGearCount; ++gear)
        if (const char* text = section->GetAttribute(kGearRatioKeys[gear]))
            properties.m_gearRatios[gear] = static_cast<float>(atof(text));
}

void ReadVehicleAndInterfaceSections(GP& properties, XmlFile* file, const XmlNode* root)
{
    if (const ref_ptr<XmlNode> section = FindElement(file, root, "SmartCursor")) {
        ReadKeys(properties, section.get(), kSmartCursorKeys);
        // A pair has no alternative in the Key variant, so it is read beside the table. An absent
        // attribute keeps both numbers.
        ReadPair(properties.m_unlockRegion, section.get(), "UnlockRegion");
    }
    // The limit is checked only when the section was there; the built-in 100 satisfies it anyway.
    if (ReadSection(properties, file, root, "CameraController", kCameraKeys))
        tkx::Assert(properties.m_maxShakeDamage > 1.0f, "m_maxShakeDamage > 1.0f");
    ReadSection(properties, file, root, "Caravans", kCaravanKeys);
    ReadSection(properties, file, root, "ObstacleAvoidance", kObstacleKeys);
    if (const ref_ptr<XmlNode> section = FindElement(file, root, "DeathProperties")) {
        ReadKeys(properties, section.get(), kDeathKeys);
        // A list in the file replaces the built-in "Human3" instead of adding to it, so a file
        // that still wants that name must repeat it.
        ReadList(properties.m_unitsToThrow, section.get(), "UnitsToThrow");
    }
    ReadSection(properties, file, root, "Repair", kRepairKeys);
    ReadSection(properties, file, root, "Articles", kArticleKeys);
    ReadSection(properties, file, root, "InfectionZones", kInfectionKeys);
    ReadSection(properties, file, root, "VehiclesGeneration", kGenerationKeys);
    ReadSection(properties, file, root, "InterfaceStuff", kInterfaceKeys);
    ReadSection(properties, file, root, "PlayerPassmap", kPassmapKeys);
    if (const ref_ptr<XmlNode> section = FindElement(file, root, "Weapon")) {
        ReadKeys(properties, section.get(), kWeaponKeys);
        // Converted from degrees to half the angle in radians: "10" is stored as about 0.087. Code
        // that compares with this field must therefore use half angles, not the number seen in the
        // file.
        if (const char* text = section->GetAttribute("MaxGroupingAngle"))
            properties.m_maxGroupingAngle = static_cast<float>(atof(text)) * GP::kDegreesToHalfRadians;
    }
}

void ReadDifficultyLevels(GP& properties, XmlFile* file, const XmlNode* root)
{
    if (const ref_ptr<XmlNode> section = FindElement(file, root, "DifficultyLevels")) {
        properties.m_difficultyLevels.clear();
        // One handle walks the whole list: NextSibling moves it on to the next match, so pointers
        // from GetAttribute are used up before the step.
        ref_ptr<XmlNode> level(file->CreateNode(tkx::cmn::XML_EMPTY));
        for (bool found = section->FirstChild(level.get(), "Level"); found;
             found = level->NextSibling(level.get(), "Level")) {
            // A new record for each level, so an attribute that is left out gives 0 or an empty
            // name and not the value of the level before.
            DifficultyLevel record;
            if (const char* name = level->GetAttribute("Name"))
                record.m_name = name;
            if (const char* text = level->GetAttribute("EnemyWeaponCoeff"))
                record.m_enemyWeaponCoeff = static_cast<float>(atof(text));
            if (const char* text = level->GetAttribute("EnemyShootingDelay"))
                record.m_enemyShootingDelay = static_cast<float>(atof(text));
            if (record.m_enemyWeaponCoeff < 0.0f)
                FatalDataError(
                    FormatStr("Error: invalid EnemyWeaponCoeff in GlobalProperties: %.3f", record.m_enemyWeaponCoeff));
            // The allowed delay runs from 0 to 3, both included: 3 passes and 3.5 is reported.
            if (record.m_enemyShootingDelay < 0.0f || record.m_enemyShootingDelay > 3.0f)
                FatalDataError(FormatStr("Error: invalid EnemyShootingDelay in GlobalProperties: %.3f",
                                         record.m_enemyShootingDelay));
            // A level with a reported value is still added. The difficulty setting is an index
            // into this list, so leaving one out would shift the levels after it.
            properties.m_difficultyLevels.push_back(record);
        }
    }
    if (properties.m_difficultyLevels.empty())
        FatalDataError("Error: no difficulty levels in GlobalProperties");
}

void ReadTeamColorSchemes(GP& properties, XmlFile* file, const XmlNode* multiplayer)
{
    // Emptied before the search, unlike the difficulty levels: once a Multiplayer section exists,
    // schemes of an earlier load are gone even if the new file has no TeamColorSchemes. The count
    // check at the end then reports it.
    properties.m_teamColorSchemes.clear();
    if (const ref_ptr<XmlNode> schemes = FindElement(file, multiplayer, "TeamColorSchemes")) {
        ref_ptr<XmlNode> scheme(file->CreateNode(tkx::cmn::XML_EMPTY));
        for (bool found = schemes->FirstChild(scheme.get(), "Sheme"); found;
             found = scheme->NextSibling(scheme.get(), "Sheme")) {
            tkx::Vector<int> colors;
            if (!ReadNumberList(colors, scheme.get(), "Colors", 16)) {
                FatalDataError("Error: invalid TeamColorScheme in GlobalProperties");
                // Only a missing Colors attribute drops a scheme; the loop still steps on to the
                // next one. Each dropped scheme moves the later ones down by an index.
                continue;
            }
            TeamColorScheme record;
            // With fewer than three colours the record keeps its zeros and is added anyway, so the
            // indices of later schemes hold. Colours beyond the third are ignored.
            if (colors.size() >= NUM_SKIN_COLORS)
                for (int i = 0; i < NUM_SKIN_COLORS; ++i)
                    record.m_colors[i] = static_cast<uint32_t>(colors[i]);
            properties.m_teamColorSchemes.push_back(record);
        }
    }
    if (properties.m_teamColorSchemes.size() < kMinTeamColorSchemes)
        FatalDataError(FormatStr("Error: too little TeamColorSchemes in GlobalProperties. Must be at least %d",
                                 kMinTeamColorSchemes));
}

// Only the first three indices are used: more would pass the three default colours.
void ReadDefaultPlayerColors(GP& properties, const XmlNode* multiplayer)
{
    tkx::Vector<int> defaultPlayerColorIndices;
    if (!ReadNumberList(defaultPlayerColorIndices, multiplayer, "DefaultPlayerColors"))
        return;
    // The count is asserted, and the loop below still bounds itself by both limits, so a shorter
    // list sets only its first colours and a longer one cannot write past the array.
    tkx::Assert(defaultPlayerColorIndices.size() == NUM_SKIN_COLORS,
                "defaultPlayerColorIndices.size() == NUM_SKIN_COLORS");
    for (size_t i = 0; i < defaultPlayerColorIndices.size() && i < NUM_SKIN_COLORS; ++i) {
        // The cast turns a negative index into a very large one, so the single test against the
        // palette size refuses both ends. With 8 player colours, "0,3,9" sets the first two
        // defaults and reports 9, whose slot keeps its former colour.
        const auto index = static_cast<uint32_t>(defaultPlayerColorIndices[i]);
        if (index >= properties.m_playerColors.size())
            FatalDataError(FormatStr("Error: invalid color index: %u for default player color", index));
        else
            properties.m_defaultPlayerColors[i] = properties.m_playerColors[index];
    }
}

// Builds one record from a MultiplayerType element. It reports nothing itself: an absent attribute
// just leaves that name or list empty, because the record starts out new.
MultiplayerType ReadMultiplayerType(const XmlNode* node)
{
    MultiplayerType record;
    if (const char* name = node->GetAttribute("Name"))
        record.m_name = name;
    ReadList(record.m_vehiclesPrototypes, node, "VehiclesPrototypes");
    ReadList(record.m_baseGunsPrototypes, node, "BaseGunsPrototypes");
    ReadList(record.m_auxGunsPrototypes, node, "AuxGunsPrototypes");
    ReadList(record.m_specialGunsPrototypes, node, "SpecialGunsPrototypes");
    // Pairs each attribute with its string member, so one loop reads all three slot names. These
    // are what GetGunSlotName answers for slots 0, 1 and 2.
    const std::pair<const char*, CStr MultiplayerType::*> slots[] = {
        {"BaseSlotName", &MultiplayerType::m_baseSlotName},
        {"AuxSlotName", &MultiplayerType::m_auxSlotName},
        {"SpecialSlotName", &MultiplayerType::m_specialSlotName}};
    for (const auto& [key, field] : slots)
        if (const char* text = node->GetAttribute(key))
            record.*field = text;
    return record;
}

void ReadMultiplayer(GP& properties, XmlFile* file, const XmlNode* root)
{
    properties.m_multiplayerTypes.clear();
    if (const ref_ptr<XmlNode> section = FindElement(file, root, "Multiplayer")) {
        ReadKeys(properties, section.get(), kMultiplayerKeys);
        ReadList(properties.m_botNickNames, section.get(), "BotNickNames");
        ReadTeamColorSchemes(properties, file, section.get());
        // ReadNumberList fills ints, while the palette field holds uint32_t, so the values pass
        // through a local list and assign converts them back to the same 32 bits. Without the
        // attribute the previous palette stays.
        tkx::Vector<int> palette;
        if (ReadNumberList(palette, section.get(), "PlayerColors", 16))
            properties.m_playerColors.assign(palette.begin(), palette.end());
        // Has to follow the palette: the default colours are copied out of m_playerColors by
        // index. Read earlier, they would come from the old palette or, on a first load, find it
        // empty and have their indices refused.
        ReadDefaultPlayerColors(properties, section.get());
        ref_ptr<XmlNode> type(file->CreateNode(tkx::cmn::XML_EMPTY));
        for (bool found = section->FirstChild(type.get(), "MultiplayerType"); found;
             found = type->NextSibling(type.get(), "MultiplayerType"))
            properties.m_multiplayerTypes.push_back(ReadMultiplayerType(type.get()));
    }
    if (properties.m_multiplayerTypes.empty())
        FatalDataError("Error: no multiplayer types in GlobalProperties");
}

void ReadBonuses(GP& properties, XmlFile* file, const XmlNode* root)
{
    // The coefficient is brought into 0 to 1 without a log line: 1.5 becomes 1 and -0.2 becomes 0.
    if (ReadSection(properties, file, root, "Bonuses", kBonusKeys))
        properties.m_commonAndRareMinRewardCoeff = std::clamp(properties.m_commonAndRareMinRewardCoeff, 0.0f, 1.0f);
}

}  // namespace

// Runs the section readers over this object. The sections are looked up by name and fill separate
// fields, so their order in the file does not matter and the order here decides mainly how the
// messages follow one another. Order does matter inside some readers, such as ReadMultiplayer.
// Without a document or a root element nothing is read and nothing is logged.
void GlobalProperties::Load(XmlFile* file, const XmlNode* root)
{
    if (!file || !root)
        return;
    GP& properties = *this;
    ReadRepositories(properties, file, root);
    ReadBelongs(properties, file, root);
    ReadSection(properties, file, root, "Mult", kMultKeys);
    // Checked whether or not the file has a Mult section. Zero and negative multipliers fail it,
    // while the built-in 60 passes.
    tkx::Assert(m_gameTimeMult > 1e-4f, "m_gameTimeMult > 1e-4f");
    ReadSection(properties, file, root, "BurstParameters", kBurstKeys);
    ReadDynamicQuest(properties, file, root);
    ReadSection(properties, file, root, "CommonPaths", kPathKeys);
    ReadPhysics(properties, file, root);
    ReadSection(properties, file, root, "Npc", kNpcKeys);
    ReadClash(properties, file, root);
    ReadSection(properties, file, root, "BreakableObjectSplinters", kSplinterKeys);
    ReadVehicles(properties, file, root);
    ReadGearBox(properties, file, root);
    ReadVehicleAndInterfaceSections(properties, file, root);
    ReadDifficultyLevels(properties, file, root);
    ReadSection(properties, file, root, "Price", kPriceKeys);
    ReadMultiplayer(properties, file, root);
    ReadBonuses(properties, file, root);
    ReadSection(properties, file, root, "WheelPenetration", kWheelPenetrationKeys);
}

}  // namespace ai
