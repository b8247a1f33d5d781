// The slot names of multi-part objects that game code names (ComplexPhysicObjPartDescription.h):
// any other text may name a slot of a prototype's part tree. Slot names compare byte for byte.
#pragma once

namespace ai {

inline constexpr const char* kSlotChassis = "CHASSIS";
inline constexpr const char* kSlotCabin = "CABIN";
inline constexpr const char* kSlotBasket = "BASKET";
inline constexpr const char* kSlotEngine = "ENGINE";
inline constexpr const char* kSlotCabinSmallGun = "CABIN_SMALL_GUN";
inline constexpr const char* kSlotCabinBigGun = "CABIN_BIG_GUN";
inline constexpr const char* kSlotCabinSpecialWeapon = "CABIN_SPECIAL_WEAPON";
inline constexpr const char* kSlotBasketSmallGun0 = "BASKET_SMALL_GUN_0";
inline constexpr const char* kSlotBasketSmallGun1 = "BASKET_SMALL_GUN_1";
inline constexpr const char* kSlotBasketBigGun0 = "BASKET_BIG_GUN_0";
inline constexpr const char* kSlotBasketBigGun1 = "BASKET_BIG_GUN_1";
inline constexpr const char* kSlotBasketSideGun = "BASKET_SIDE_GUN";

// The load-point name of a slot placed at its parent part's origin.
inline constexpr const char* kNoLoadPoint = "NO_LP";

}  // namespace ai
