// The vocabulary of the video options page: the items of its quality combo box and of its six
// detail combo boxes (grass, shadows, water, antialiasing, filtering, bloom), the value of the
// configuration that each item stands for, the presets Low, Medium and Max, and the way the
// configuration is recognised as a preset again, and the screen sizes of the resolution combo
// box. A detail combo box's item data is the index of
// its choice in the table; the quality combo's is the preset (kCustom when the configuration
// matches none). The page fills its combo boxes with FillChoices, shows a preset or the
// configuration with SelectChoice and writes a choice with ApplyChoice, which also pushes it to
// the device, the scene and the landscape. Item texts are interface string ids. Every change of
// a combo box made here is silent (no notification to its parent).
#pragma once

class ComboBoxWnd;
class IVideoTargets;

namespace videopresets {

enum class Detail : int { kGrass, kShadows, kWater, kAntialiasing, kFiltration, kBloom };
inline constexpr int kDetailCount = 6;
inline constexpr Detail kDetails[kDetailCount] = {Detail::kGrass,        Detail::kShadows,    Detail::kWater,
                                                  Detail::kAntialiasing, Detail::kFiltration, Detail::kBloom};

// The screen sizes offered, in the order of the resolution combo's item data.
inline constexpr int kResolutionCount = 6;
inline constexpr int kResolutions[kResolutionCount][2] = {{800, 600},   {1024, 768},  {1152, 864},
                                                         {1280, 960}, {1280, 1024}, {1600, 1200}};

// The presets, and the quality combo's items in this order.
inline constexpr int kLow = 0, kMedium = 1, kMax = 2, kCustom = 3;
inline constexpr int kQualityItems = 4;
// SelectChoice's source that reads the configuration (0..2 are the presets).
inline constexpr int kFromConfiguration = 4;

inline constexpr int kMaxChoices = 5;
struct DetailChoices {
    int count;
    const char* textIds[kMaxChoices];
    // The variable's value of each choice; for shadows the level (the index itself).
    float values[kMaxChoices];
    // The combo's caption when the configuration matches no choice.
    const char* customCaption;
};
const DetailChoices& ChoicesOf(Detail detail);

struct Preset {
    float viewDistance;  // lsViewDistanceDivider
    int choices[kDetailCount];  // the choice of each detail, in kDetails order
};
const Preset& PresetOf(int preset);
const char* QualityTextId(int item);

// The highest water quality the device can show that is not above value (1 without support).
int ClampWaterQuality(int value, IVideoTargets& targets);
// 0 shadows off; 1 or 2 the shadow record that the shadow variables hold; 3 none matches.
int DetectShadowLevel();
// The first preset whose values the configuration holds; kCustom when none.
int DetectPreset(IVideoTargets& targets);

// The resolution combo's items "<width> x <height>".
void FillResolutionList(ComboBoxWnd& combo);
// Selects the configured size (r_desiredWidth x r_desiredHeight); a size outside the table
// shows as the caption with no selection.
void SelectConfiguredResolution(ComboBoxWnd& combo);
// The console switches to the selected size ("/r_videomode" with the configured full-screen
// flag); nothing with no selection.
void ApplyResolution(const ComboBoxWnd& combo);

// The quality combo's four items.
void FillQualityList(ComboBoxWnd& combo);
// The detail's items in table order; water only with the qualities the device can show,
// antialiasing only with the sample counts it supports.
void FillChoices(ComboBoxWnd& combo, Detail detail, IVideoTargets& targets);
// Selects the item of the preset's value (source 0..2) or of the configured value (source
// kFromConfiguration); a configured value that no choice has shows the custom caption with no
// selection, a value whose item the device left out of the list no selection and no caption.
// Other sources change nothing.
void SelectChoice(ComboBoxWnd& combo, Detail detail, int source, IVideoTargets& targets);
// Writes the selected choice to the configuration (forced) and pushes it on; nothing with no
// selection or an item data outside the table. A filter that is already configured writes and
// reloads nothing.
void ApplyChoice(const ComboBoxWnd& combo, Detail detail, IVideoTargets& targets);
// Writes the detail's choice (an index of its table) as ApplyChoice does; nothing for an index
// outside the table.
void WriteChoice(Detail detail, int choice, IVideoTargets& targets);
// The configuration holds the detail's value of the preset (water as the device can show it).
bool HoldsPresetChoice(Detail detail, int preset, IVideoTargets& targets);
// Silently clears the selection, then selects the first item whose data is data (none: no
// selection).
void SelectItemWithData(ComboBoxWnd& combo, int data);

}  // namespace videopresets
