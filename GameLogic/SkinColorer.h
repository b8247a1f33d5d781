// The skin colourer paints custom skins (CustomSkinInfo.h) onto vehicle models. A model that can
// wear one has mask materials: a texture of kind 5 whose name holds "_mw" (the war mask) or "_mt"
// (the trade mask), and a colour matrix (the shader parameter MASK_COLORS, id 38, a matrix)
// whose first three rows are the three colours. CollectSkinMasks finds a model's mask materials,
// checks that every skin names its masks alike, and has nine copies of skin 0 added to the model
// (once) as the rows custom skins are painted into. Vehicle parts and wheels keep the records in
// their prototypes; ApplyCustomSkin paints a skin into the row of its id on a part's node and
// gives the row for the part to show; ReadCustomSkin reads a row's colours and mask back.
#pragma once
#include "GameLogic/CustomSkinInfo.h"
#include "GameLogic/Objects/Base/ObjServices.h"

class SgNode;

namespace tkx {
class AnimatedModel;
}

namespace ai {

class SkinColorer : public ISkinColorer {
public:
    // The skin rows a model keeps for custom skins past its own; the last own row is skin 0.
    static constexpr int kCustomSkinRows = 9;

    void CollectSkinMasks(int modelItem, SkinMasks& records) override;
    // The records of the model, which gets its custom skin rows when it has any.
    static void CollectModelSkinMasks(tkx::AnimatedModel& model, SkinMasks& records);
    // The mask names of the texture of the material in every skin but the last; false with both
    // names empty, after the lines that say why, when they disagree or are missing.
    static bool ValidateMasks(const tkx::AnimatedModel& model, int material, int texture, CStr& war, CStr& trade);
    // False, leaving every row as it was, without node, model or records, or for a skin id whose
    // row is not the model's; false after the first record that can't be painted.
    static bool ApplyCustomSkin(SgNode* node, const CustomSkinInfo& info, const SkinMasks& records, int& row);
    static bool ApplyCustomSkin(tkx::AnimatedModel& model, const CustomSkinInfo& info, const SkinMasks& records,
                                int& row);
    // The colours and mask of the row's first record; nothing without node, model, records or row.
    static void ReadCustomSkin(SgNode* node, int row, const SkinMasks& records, CustomSkinInfo& info);
    static void ReadCustomSkin(const tkx::AnimatedModel& model, int row, const SkinMasks& records,
                               CustomSkinInfo& info);

    // The one the game logic installs as the objects' skin colourer.
    static SkinColorer& Instance();
};

}  // namespace ai
