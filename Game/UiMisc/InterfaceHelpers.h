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

class Wnd;
struct UiDrawContext;
namespace ai {
class Vehicle;
class VehiclePart;
}

// Local player, level and objects (InterfaceHelpersGame.cpp).
ai::Vehicle* GetPlayerVehicle();
// -1 without a vehicle.
int GetPlayerVehicleId();
// The name of the level loaded in the world; empty when none is loaded.
CStr GetCurrentLevelName();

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
// Nothing null, still known to the window station and created.
bool IsWindowUsable(Wnd* window);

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
// The angle reduced by whole turns into [0, 2 pi).
float WrapAngle(float angle);
// An angle outside [-pi, pi] reduced by whole turns into it; one inside stays as it is.
float WrapAngleSigned(float angle);

// Windows and drawing (InterfaceHelpersWindows.cpp).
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
