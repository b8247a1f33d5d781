// What the animated models server keeps for one item: the model and its level-of-detail
// variants, the per-action sounds, attack frames, skins, configurations and link-point effects
// of the descriptor, and the item's impostor resources on the device.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/ModelActions.h"
#include "dxrender9/DeviceTypes.h"

#include <array>
#include <cstdint>
#include <memory>

// An effect shown at a node of the model while an action plays: one "lp" element.
struct LinkPointEffect {
    CStr nodeId;
    CStr effectId;            // the scene server item shown there
    int32_t nodeIndex = -1;   // the named node's index in the model; -1 when it has none
    int32_t effectHandle = -1;  // the effect's scene server item handle once resolved
    bool restart = false;     // restarted when the action changes while the effect stays
    bool immediateRemove = true;  // removed at once when it goes, else left to finish
};

struct ModelActionInfo {
    tkx::Vector<LinkPointEffect> effects;
    int32_t startAttackFrame = -1;
    int32_t endAttackFrame = -1;
    int32_t skin = -1;
    int32_t cfg = -1;
};

struct ModelEntry : tkx::KernelHeap {
    // The model and its level-of-detail models 1 to 4.
    static constexpr int kModelSlots = 5;

    std::array<CStr, tkx::kModelActionCount> soundIds;  // per action id, empty without a sound
    std::array<int32_t, tkx::kModelActionCount> soundLooped{};
    // Slot 0 is the model; the slots below modelCount are filled, the others null.
    std::array<std::unique_ptr<tkx::AnimatedModel>, kModelSlots> models;
    uint8_t modelCount = 0;
    bool useImpostors = false;
    tkx::TexHandle impostorTexture = -1;
    int32_t impostorVertexBuffer = -1;
    int32_t impostorIndexBuffer = -1;
    float impostorBaseHeight = 0.0f;  // the model box's minimum y
    bool impostorFilled = false;      // the nine views are in the impostor texture
    std::array<ModelActionInfo, tkx::kModelActionCount> actions;
};
