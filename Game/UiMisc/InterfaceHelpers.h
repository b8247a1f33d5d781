// Free functions the interface windows share. They read game state for display (the local
// player's vehicle, the current level, gun and upgrade state), change it where a menu acts
// directly (repairing and refilling the player's vehicle in the garage), build display texts
// (grouped numbers, key bindings, colour codes, name rules) and do window chores (cloning a
// window from a pattern, fonts, centred text, projecting a world point to the screen, picking a
// model animation). They keep no state: each finds what it needs through the game logic, the
// object container, the prototype and resource managers, the interface manager, the window
// station and the render device, and gives its empty or failure value while one is missing.
//
// The local player is the first entry of the game logic's players list; without one the
// functions that need it give their empty value. Main thread only.
#pragma once
#include "Core/math/CVector.h"
#include "Core/math/CVector2.h"
#include "Core/stringtkx.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class SgNode;
class Wnd;
struct UiDrawContext;
struct UiRect;
namespace tkx {
class AnimatedModel;
class AnimatedModelInstance;
}  // namespace tkx
namespace tkx::cmn {
class XmlNode;
}
namespace ai {
class Bar;
class GeomRepository;
class Town;
class Workshop;
class Obj;
class Vehicle;
class VehiclePart;
struct GadgetModification;
}  // namespace ai

// The window colour of no tint.
inline constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

// Local player, level and objects (InterfaceHelpersGame.cpp).
ai::Vehicle* GetPlayerVehicle();
// -1 without a vehicle.
int GetPlayerVehicleId();
// The name of the level loaded in the world; empty when none is loaded.
CStr GetCurrentLevelName();
// The frame's real time in seconds, which runs on while the game is paused (its frame time
// stands then): the clock of what the interface animates over a paused game.
float GetRealFrameSeconds();

// Vehicle parts and trade-list rows (InterfaceHelpersParts.cpp); ids are object ids, -1 none.
// The items of the repository whose object's resource type is resourceId or below it, appended.
void CollectRepositoryItemsOfResource(const ai::GeomRepository& repository, int resourceId, std::vector<int>& ids);
// Some slot of the vehicle can take a part now and its parts' resource type is the object's or
// above it.
bool CanMountOnVehicle(int vehicleId, int objectId);
// The slots where a part can be attached now; the second keeps those of a type below "GUN".
void GetFreeVehicleSlots(int vehicleId, std::vector<CStr>& slots);
void GetFreeVehicleGunSlots(int vehicleId, std::vector<CStr>& slots);
// A vehicle part that CanMountOnVehicle takes, or a gadget the vehicle's cabin has a place for;
// false for anything else.
bool CanUseOnVehicle(int vehicleId, int objectId);
// Every part but the one in "CHASSIS" taken off and removed.
void RemoveAllPartsButChassis(ai::Vehicle* vehicle);
// The object's scene node, a multi-part object's first part's; null otherwise.
SgNode* GetObjectSceneNode(int objectId);
// A new vehicle of the prototype named "VehicleToSell", without parent or belong; null when the
// prototype makes no vehicle or is -1.
ai::Vehicle* CreateVehicleToSell(int prototypeId);
// Removes the vehicle; true also for -1, false for an id that is no vehicle.
bool RemoveVehicle(int vehicleId);
// "CABIN" or "BASKET" for a resource type below either, else empty.
CStr GetCabinOrBasketSlot(int resourceId);
// The slot's parts are guns / the object is a boss (their resource types below "GUN", "BOSS").
bool IsGunResource(const CStr& slot);
bool IsBossResource(const ai::Obj* object);
// The modification changes the object's property: it names the property and targets a vehicle,
// the object's resource type or its firing type.
bool ModificationApplies(int propertyId, const ai::Obj* object, const ai::GadgetModification& modification);
// The parts that carry a vehicle property: 10, 11, 27, 28 the chassis; 20, 21 the cabin and the
// basket; 23, 24, 26 the cabin; 13 the vehicle itself; none for other ids.
void GetPropertyCarriers(int propertyId, ai::Vehicle* vehicle, std::vector<ai::Obj*>& carriers);
// The items of the workshop's repositories of the resource type (below "VEHICLE_PART") that
// CanMountOnVehicle takes, appended; nothing for ids that are no workshop and no vehicle
// (InterfaceHelpersGadgets.cpp).
void GetMountablePartsInWorkshop(int resourceId, int workshopId, int vehicleId, std::vector<int>& ids);
// The object's float property less what the vehicle's gadgets add to it (a percentage of the
// property's default, or a value); false when the property or its default is no float.
bool GetPropertyWithoutGadgets(int propertyId, ai::Obj* object, ai::Vehicle* vehicle, float& value);
// The same summed over the parts that carry the vehicle property (GetPropertyCarriers).
bool GetVehiclePropertyWithoutGadgets(int propertyId, ai::Vehicle* vehicle, float& value);
// The object's price with no price modifier / the prototype's value; -1 for a bad id.
int GetObjectPrice(int objectId);
int GetPrototypePrice(int prototypeId);
// Half of them rounded, at least 1 (a bad id too).
int GetObjectHalfPrice(int objectId);
int GetPrototypeHalfPrice(int prototypeId);
// The relation of the object's belong to the local player's vehicle's; 5 when either is missing.
int GetRelationToPlayer(int objectId);
// State values of the quest rows: 0 and 1 kept, anything else 2; 1 to 0, 2 to 4 to 1, anything
// else 2; a dynamic quest's 1, 2, 3 to 0, 1, 2, anything else 3.
int MapQuestCompleteStatus(int state);
int MapQuestLogStatus(int state);
int MapDynamicQuestState(int state);

// Towns (InterfaceHelpersTowns.cpp); ids are object ids, -1 none. A price is -1 for a bad id.
// The first building of the type Shop / Workshop when it is a workshop; null otherwise.
ai::Workshop* GetTownShop(const ai::Town* town);
ai::Workshop* GetTownWorkshop(const ai::Town* town);
// The first bar of the town whose prototype wants a barman / does not.
ai::Bar* GetTownBarWithBarman(const ai::Town* town);
ai::Bar* GetTownBarWithoutBarman(const ai::Town* town);
// The town's workshop for the prototype has it on sale.
bool IsArticleOnSale(int townId, int prototypeId);
// What the player pays for a unit; -3 when the town has no workshop for it or it is not on sale.
int GetTownBuyPrice(int prototypeId, int townId);
// What the town pays for a unit; -2 when it has no workshop for it.
int GetTownSellPrice(int townId, int prototypeId);
// The same for one object (-3 / -2 without a workshop for it).
int GetTownObjectBuyPrice(int townId, int objectId);
int GetTownObjectSellPrice(int townId, int objectId);
// Goods prototype id to (buy price, sell price).
using TownGoodsPrices = std::map<int, std::pair<int, int>>;
// Every goods prototype's two prices, emptied first; false for no town or a town without a shop.
bool GetTownGoodsPrices(const ai::Town* town, TownGoodsPrices& prices);

// Quests (InterfaceHelpersQuests.cpp): kind 0 a quest definition's id, 1 a dynamic quest's
// object id.
constexpr int kStaticQuestKind = 0, kDynamicQuestKind = 1;
// The quest state's complete status (0 open, 1 complete, 2 failed) / the dynamic quest's status
// mapped by MapDynamicQuestState; 3 for none or another kind.
int GetQuestStatusKind(int kind, int id);
// An open quest whose description has a point on the loaded level.
bool HasQuestInfoOnCurrentLevel(int kind, int id);
// Both are dynamic quests and the first was taken later.
bool CompareDynamicQuests(int firstId, int secondId);
// The local player is friendly with the side and a peace with it is offered or running.
bool HasPeaceQuestForBelong(int belong);

// Guns (InterfaceHelpersGuns.cpp). A gun argument is any vehicle part: a gun answers itself, a
// compound gun with its own operation (reading its first sub-gun, writing all of them), any
// other part or null with the default in brackets.
bool GunIsWithCharging(const ai::VehiclePart* part);              // (false)
bool GunIsWithShellsPoolLimit(const ai::VehiclePart* part);       // (false)
bool GunIsWithChargingAndPoolLimit(const ai::VehiclePart* part);  // (false)
int GunGetChargeState(const ai::VehiclePart* part);               // (0)
void GunSetChargeState(ai::VehiclePart* part, int state);
int GunGetChargeSize(const ai::VehiclePart* part);  // (0)
int GunGetShellsInCurrentCharge(const ai::VehiclePart* part);  // (0)
void GunSetShellsInCurrentCharge(ai::VehiclePart* part, int shells);
int GunGetShellsInPool(const ai::VehiclePart* part);  // (0)
void GunSetShellsInPool(ai::VehiclePart* part, int shells);
int GunGetShellsPoolSize(const ai::VehiclePart* part);      // (0)
float GunGetRechargeDuration(const ai::VehiclePart* part);  // (0)
// The time spent recharging so far.
float GunGetRechargeTime(const ai::VehiclePart* part);  // (0)
// A compound sums its sub-guns.
float GunGetDamage(const ai::VehiclePart* part);  // (0)
int GunGetDamageType(const ai::VehiclePart* part);  // (4, no damage type)
int GunGetFiringType(const ai::VehiclePart* part);  // (16, no firing type)
// A bullet launcher's accuracy; a compound asks its first sub-gun.
float GunGetAccuracy(const ai::VehiclePart* part);  // (0)
// The prototype id of the shells.
int GunGetBulletPrototypeId(const ai::VehiclePart* part);  // (-1)
// The durability + 0.001 and the maximum durability rounded.
float GunGetDurability(const ai::VehiclePart* part);  // (0)
int GunGetMaxDurability(const ai::VehiclePart* part);  // (0)
bool GunCanFire(const ai::VehiclePart* part);          // (false)
// The durability rounded is above 0; a sub-gun of a compound asks the compound.
bool GunIsIntact(const ai::VehiclePart* part);  // (false)
// The gun's line of fire reaches the live object the local player's vehicle targets.
bool GunCanHitPlayerTarget(const ai::VehiclePart* part);  // (false)
// "Piercing", "Blast", "Energy", "Water"; empty for another type.
CStr GetDamageTypeName(int type);
// A full charge, a full pool and charge state 0; a compound refills every sub-gun.
void RefillGun(ai::VehiclePart* part);

// Repair (InterfaceHelpersGuns.cpp): the values set to their maximum through their hooks.
// The chassis health, then every attached part.
void RepairVehicle(ai::Vehicle* vehicle);
// The durability (a compound's spread over its sub-parts), then a gun's refill.
void RepairVehiclePart(ai::VehiclePart* part);

// Upgrades (InterfaceHelpersUpgrades.cpp). Types 0 to 9: health, speed, thorns, mines, jumper,
// nitro, then the weapons base gun, rocket gun, flame thrower and anti-air gun.
// "Upgrade_Health" ... "Upgrade_ZenithGun"; empty for another type.
const char* GetUpgradeTypeName(int type);
// The weapon prototype the type mounts at the level (1 to 3) in the local player's upgrades:
// the thorns' Base part at level 1 and their Extra part above; the Base, Extra and Superior parts
// of types 3 to 9. Empty for any other case and without a local player.
const char* GetUpgradeWeaponName(int level, int type);
// icon = the icon of the type's weapon at the local player's level of it (0 counts as 1; the
// thorns at level 3 have "pilaKq3"); -1 when unknown or without a local player.
int& GetUpgradeWeaponIcon(int type, int& icon);

// Animation actions of model views (InterfaceHelpersUpgrades.cpp): the first set {10, 11, 8, 9},
// the second set {0, 1, 2}.
constexpr int kNoAction = 32;
// ChainNextAction's modes: from the second set, from the first set, from the current action's set.
constexpr int kChainSecondSet = 0, kChainFirstSet = 1, kChainSameSet = 2;
// A random action of the first set; kNoAction for no model.
int PickRandomAction(const tkx::AnimatedModel* model);
bool IsActionOfFirstSet(int action);
bool IsActionOfSecondSet(int action);
// The action of the playing animation; kNoAction when none plays.
int GetCurrentAction(const tkx::AnimatedModelInstance& instance);
// The playing animation is within two frames of its end.
bool IsActionNearEnd(const tkx::AnimatedModelInstance& instance);
// Once the current action is near its end: the action that follows it, a random one of the set
// the mode names (kChainSameSet: nothing when the current action is in neither set), kNoAction
// for another mode. Nothing while no action plays.
void ChainNextAction(const tkx::AnimatedModelInstance& instance, tkx::AnimatedModel& model, int mode);

// Texts (InterfaceHelpersTexts.cpp).
// The interface string of the id (the window station's table); the id itself without a station.
CStr GetUiText(const CStr& id);
// The interface string of the name followed by "_abb".
CStr GetAbbreviationText(const CStr& name);
// The keys bound to the impulse in the first binding mode, each key name in double quotes, keys
// of one combination joined by " + ", combinations by ", "; empty without bindings.
CStr GetImpulseKeysText(int impulse);
// The interface string "KeySet", ": ", then the impulse's keys.
CStr GetKeySetText(int impulse);

// The interface string of the id added to the fading messages (window 7), when that window is a
// fading-message list.
void AddFadingMsgById(const CStr& stringId);
// The icon's texture of the variant (IUiManager::GetIcon); -1 without it.
int GetIconByName(const CStr& name, int variant);

// Names and display texts (InterfaceHelpersNames.cpp).
// The forbidden characters of profile and saved-game names, in the order of the rule:
// .~!@#$%^&*|\/ then the double quote, then <>?:
CStr GetForbiddenNameChars();
// Those characters for display: blank-separated, "#" before each of |@$#& so that it shows.
CStr GetForbiddenNameCharsText();
// The file name of the path without its extension, lower-cased.
CStr ExtractFileTitle(const CStr& path);
// "Belong_" and the number; ParseBelongName gives -1 for a text that is no such name.
CStr MakeBelongName(int belong);
int ParseBelongName(const CStr& name);
// "@" and the eight hexadecimal digits of the interface scheme's colour.
CStr MakeColourCode(int colourIndex);
// The window's text colour and every colour code of its caption with the alpha; escaped codes
// ("#@") stay.
void SetWndTextAlpha(Wnd* window, int alpha);
// The window lies below the window station, the interface's root: it is on screen.
bool IsUnderUiRoot(const Wnd& window);
// Nothing null, still known to the window station and created.
bool IsWindowUsable(Wnd* window);
// A control its owner holds while it is off the screen: put under the owner when it has no parent,
// taken off when the owner holds it.
void AttachIfLoose(Wnd& owner, Wnd& control);
void DetachFrom(Wnd& owner, Wnd& control);

// Numbers (InterfaceHelpersNumbers.cpp).
// The value in groups of three digits separated by blanks ("1 234 567"); a negative value gets
// a minus before the groups of its absolute value.
void FormatGroupedNumber(int value, CStr& out);
// The value with decimals in [0, 10]; -1 takes the interface's precision.
CStr FormatFloat(float value, int decimals);
// 0 for x <= 0, 1 below 1, else x rounded.
int RoundAmount(float x);
// A percentage in [0, 100] to a power of two steps and back: 100 / 2^power down to 50 %, then
// linear to 0 % at power 2; PowerToPercent rounds to whole percents. PercentToPower(0) gives the
// power of a quarter percent, which PowerToPercent rounds back to 0.
float PercentToPower(float percent);
float PowerToPercent(float power);
// The attribute's first count numbers (separated by blanks or commas) into values; false, values
// untouched, when it is missing or holds fewer that read.
bool ReadXmlFloats(const tkx::cmn::XmlNode* node, const char* name, float* values, int count);
// The attribute's "x y width height" into rect; false, rect untouched, as ReadXmlFloats.
bool ReadXmlRect(const tkx::cmn::XmlNode* node, const char* name, UiRect& rect);
// The angle reduced by whole turns into [0, 2 pi).
float WrapAngle(float angle);
// An angle outside [-pi, pi] reduced by whole turns into it; one inside stays as it is.
float WrapAngleSigned(float angle);

// A window reader's line for an attribute it can't read:
// "<reader> - cannot find attribute "<name>"", with " or invalid format" unless told otherwise.
void LogMissingAttribute(const char* reader, const char* name, bool invalidFormat = true);
// The readers above with that line logged for the reader when the attribute doesn't read (the
// rectangle's under logName when given); whether it read, the value untouched otherwise.
bool ReadXmlRect(const tkx::cmn::XmlNode* node, const char* name, UiRect& rect, const char* reader,
                 const char* logName = nullptr);
bool ReadXmlColour(const tkx::cmn::XmlNode* node, const char* name, uint32_t& colour, const char* reader);
// "width height" into the two values.
bool ReadXmlSize(const tkx::cmn::XmlNode* node, const char* name, float& width, float& height, const char* reader);
// Seconds: finite and not negative.
bool ReadXmlSeconds(const tkx::cmn::XmlNode* node, const char* name, float& seconds, const char* reader);
// The font of the face name and the size name + "Size": a missing face is logged without the
// format words, a size that is missing, not finite or not above 0 with them.
bool ReadXmlFont(const tkx::cmn::XmlNode* node, const char* name, int& font, const char* reader);

// Windows and drawing (InterfaceHelpersWindows.cpp).
// Gives copy the pattern's look: style, caption, name, rectangle, font, wrap, format, colours,
// edges, panes, back texture, tooltip and animations, in that order.
void CopyWndLook(Wnd& pattern, Wnd& copy);
// Creates target as a copy of the pattern and of its direct children (their classes, captions,
// rectangles, fonts, colours, panes, textures and animations; a button's images, an image's
// texture). False for a null window, a target already created, a child that is not a window or
// can't be made; the children copied before such a child stay.
bool CloneWndFromPattern(Wnd* pattern, Wnd* target);
// The interface server's font of the description fontId at the size; -1 for an unknown id.
int MakeUiFont(int fontId, int size);
// The text in the font and colour, wrapped to the context's width and centred vertically in it;
// format 0 centres it horizontally, 1 and 3 align it left, 2 right.
void DrawTextInRect(const UiDrawContext& context, const CStr& text, int font, uint32_t colour, int format);
// The world point in the 1024 x 768 interface space, through the render device's camera.
CVector2 ProjectToScreen(const CVector& worldPoint);
// The texture of the icon (variant 0) the attribute names, holding one reference; -1 when the
// attribute is missing or names no icon.
int ReadIconAttribute(const tkx::cmn::XmlNode* node, const char* name);
// Draws the texture over the rectangle of the window's coordinates; nothing for -1 or without
// the interface server.
void DrawUiTexture(const UiDrawContext& context, const UiRect& rect, uint32_t colour, int texture);
void DrawUiTextureEx(const UiDrawContext& context, const UiRect& rect, uint32_t colour, int texture, float u0, float v0,
                     float u1, float v1);
// The texture's width in texels; 0 for -1 or without a device.
float UiTextureWidth(int texture);
