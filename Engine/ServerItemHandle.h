// ServerItemHandle: one 32-bit number naming an item of a scene data server or of the current
// world's prefab list. The low 20 bits are the item's index, exactly one kind bit above says
// where it lives; a handle is index + kind bit. It is an index, meaningful only against the
// server contents and prefab list that were loaded when it was made. tkxApplication resolves
// names into handles and creates scene nodes from them (tkxapp_items.cpp).
#pragma once
#include <cstdint>

using ServerItemHandle = uint32_t;

namespace item_handle {

// The item's index; the kind bits lie above it.
constexpr ServerItemHandle kIndexMask = 0xFFFFF;
constexpr ServerItemHandle kProjector = 0x100000;
constexpr ServerItemHandle kAnimatedModel = 0x200000;
constexpr ServerItemHandle kWorldPrefab = 0x400000;
constexpr ServerItemHandle kPointLight = 0x800000;
constexpr ServerItemHandle kSprite = 0x1000000;
// Animated model item 0: what an empty name or a name nothing holds resolves to.
constexpr ServerItemHandle kFallback = kAnimatedModel;
// Item parameter of the animated-model server: the animation number in the first word, its
// length in seconds (float) back in the second.
constexpr int kAnimationLengthParam = 12296;

}  // namespace item_handle
