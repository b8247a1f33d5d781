// The video choices, the presets and their recognition; the detail combo boxes' selection and
// write steps.
#include "Game/uiWindows/MiscWindows/VideoPresets.h"

#include "Core/console/IConsole.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/EngineConsole.h"
#include "Engine/ui/ComboBoxWnd.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/MiscWindows/VideoTargets.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "dxrender9/DeviceTypes.h"

#include <cmath>

namespace videopresets {

namespace {

// The rows follow the order of Detail, because Index turns the enum value straight into the row
// number, and a text shares its index with its value. Slots past count are zero-filled, so every
// loop has to stop at count: a configured water quality of 0 would otherwise match the empty
// fourth slot.
constexpr DetailChoices kChoices[kDetailCount] = {
    {3, {"None", "Near", "Far"}, {0.0f, 100.0f, 200.0f}, "CustomQuality"},
    {3, {"None", "LowQuality", "HighQuality"}, {0, 1, 2}, "CustomQuality"},
    {3, {"LowQuality", "MediumQuality", "HighQuality"}, {1, 2, 3}, "CustomQuality"},
    {5,
     {"None", "Antialiasing_x2", "Antialiasing_x4", "Antialiasing_x8", "Antialiasing_x16"},
     {0, 2, 4, 8, 16},
     "CustomAntialiasing"},
    {3, {"BilinearFiltration", "TrilinearFiltration", "AnisotropFiltration"}, {4, 5, 3}, "CustomFiltration"},
    {3, {"None", "LowQuality", "HighQuality"}, {0, 1, 2}, "CustomQuality"},
};

// Grass, shadows, water, antialiasing, filtering, bloom.
constexpr Preset kPresets[3] = {
    {0.5f, {0, 0, 0, 0, 0, 0}},
    {1.0f, {1, 1, 1, 0, 1, 1}},
    {1.0f, {2, 2, 2, 0, 2, 2}},
};

constexpr const char* kQualityTextIds[kQualityItems] = {"LowQuality", "MediumQuality", "MaxQuality",
                                                        "CustomQuality"};

// The shadow variables of a level; record 0 is only recognised.
struct ShadowRecord {
    int lightTextureSize;
    int detailTextureSize;
    float blurCoefficient;
    float detailRadius;
};
constexpr ShadowRecord kShadowRecords[3] = {{0, 0, 0.0f, 0.0f}, {256, 512, 15.0f, 35.0f}, {512, 1024, 8.0f, 35.0f}};
constexpr int kShadowFarDistance = 3;
constexpr float kBlurTolerance = 0.00001f, kRadiusTolerance = 0.1f;
// One past the last record, so no shadow choice has this value: FindChoice gives -1 for it and the
// combo box shows its custom caption.
constexpr int kNoShadowLevel = 3;

int Index(Detail detail)
{
    return int(detail);
}

// The configured value of the detail: grass as a float, the shadow level, the others as
// integers.
float ConfiguredValue(Detail detail)
{
    // Shadows have no single variable, so their level is worked out from several. The integers
    // compare exactly as floats at these sizes, which FindChoice and HoldsPresetChoice depend on.
    switch (detail) {
    case Detail::kGrass:
        return CVAR(g_grassDrawDist).GetF();
    case Detail::kShadows:
        return float(DetectShadowLevel());
    case Detail::kWater:
        return float(CVAR(r_waterQuality).GetI());
    case Detail::kAntialiasing:
        return float(CVAR(r_multiSamplesNum).GetI());
    case Detail::kFiltration:
        return float(CVAR(g_texturesFilter).GetI());
    case Detail::kBloom:
        break;
    }
    return float(CVAR(g_postEffectBloom).GetI());
}

float PresetValue(Detail detail, int preset, IVideoTargets& targets)
{
    // A preset holds a choice index, not a value: for water, Max gives choice 2, whose value is 3.
    // Clamping turns that into 2 on a device with only FEATURE_PS14, so the preset is still
    // recognised there after the lower quality was written.
    const float value = kChoices[Index(detail)].values[kPresets[preset].choices[Index(detail)]];
    return detail == Detail::kWater ? float(ClampWaterQuality(int(value), targets)) : value;
}

// The index of the value's choice (exact equality); -1 when none has it.
int FindChoice(Detail detail, float value)
{
    const DetailChoices& choices = kChoices[Index(detail)];
    for (int i = 0; i < choices.count; ++i)
        if (choices.values[i] == value)
            return i;
    return -1;
}

// The selected item's choice; -1 with no selection or a data outside the table.
int SelectedChoice(const ComboBoxWnd& combo, Detail detail)
{
    const int item = combo.GetCurSel();
    if (item < 0)
        return -1;
    const int choice = combo.GetItemData(item);
    return choice >= 0 && choice < kChoices[Index(detail)].count ? choice : -1;
}

// Water is listed when clamping leaves its value unchanged: with FEATURE_PS14 alone, 1 and 2 stay
// but 3 becomes 2 and is left out. Gaps like this make item positions differ from choice indices,
// hence the item data.
bool IsListed(Detail detail, int choice, IVideoTargets& targets)
{
    const int value = int(kChoices[Index(detail)].values[choice]);
    if (detail == Detail::kWater)
        return ClampWaterQuality(value, targets) == value;
    if (detail == Detail::kAntialiasing)
        return targets.IsMultiSampleSupported(value);
    return true;
}

bool MatchesShadowRecord(const ShadowRecord& record)
{
    // The sizes must be equal, while the two floats may differ slightly: a radius of 35.05 still
    // matches 35, one of 35.2 does not.
    return CVAR(lgtShadowTexSz).GetI() == record.lightTextureSize &&
           CVAR(detShadowTexSz).GetI() == record.detailTextureSize &&
           std::fabs(CVAR(g_shadowBlurCoeff).GetF() - record.blurCoefficient) <= kBlurTolerance &&
           std::fabs(CVAR(g_shadowDetailRadius).GetF() - record.detailRadius) <= kRadiusTolerance;
}

bool MatchesPreset(int preset, IVideoTargets& targets)
{
    // Antialiasing counts too: every preset has choice 0 there, so 4 configured samples make the
    // quality custom even when all else matches Max.
    if (CVAR(lsViewDistanceDivider).GetF() != kPresets[preset].viewDistance)
        return false;
    for (Detail detail : kDetails)
        if (!HoldsPresetChoice(detail, preset, targets))
            return false;
    return true;
}

void ApplyShadows(int level, IVideoTargets& targets)
{
    // Level 0 leaves the sizes and blur as they were and rebuilds nothing; DetectShadowLevel looks
    // at dsShadows first, so the old values don't disturb it.
    if (level == 0) {
        CVAR(dsShadows).SetFromString("0", true);
        return;
    }
    // The level must be 1 or 2 here; WriteChoice's range check keeps kNoShadowLevel, which has no
    // record, from arriving.
    const ShadowRecord& record = kShadowRecords[level];
    CVAR(dsShadows).SetFromString("1", true);
    CVAR(lgtShadowTexSz).SetInt(record.lightTextureSize, true);
    CVAR(detShadowTexSz).SetInt(record.detailTextureSize, true);
    CVAR(g_shadowBlur).SetFromString("1", true);
    CVAR(g_shadowBlurCoeff).SetFloat(record.blurCoefficient, true);
    CVAR(g_shadowDetailRadius).SetFloat(record.detailRadius, true);
    CVAR(g_shadowFarDist).SetInt(kShadowFarDistance, true);
    // Comes last because the render targets are made at the sizes just written.
    targets.InitShadowTextures();
}

void ApplyFiltration(int filter, IVideoTargets& targets)
{
    if (filter == CVAR(g_texturesFilter).GetI())
        return;
    // The variable is written before both calls, since they take the filter from the
    // configuration.
    CVAR(g_texturesFilter).SetInt(filter, true);
    targets.ReloadDetailTextures();
    targets.ApplyTextureFilterQuality();
}

}  // namespace

const DetailChoices& ChoicesOf(Detail detail)
{
    return kChoices[Index(detail)];
}

const Preset& PresetOf(int preset)
{
    return kPresets[preset];
}

const char* QualityTextId(int item)
{
    return kQualityTextIds[item];
}

int ClampWaterQuality(int value, IVideoTargets& targets)
{
    // Quality 3 needs the r_allowPS20 switch as well as the device's support. Without either it
    // falls to the next test and becomes 2 with FEATURE_PS14, otherwise 1. Values outside 1..3,
    // such as 0 or 7, also give 1, so the result stays within the water choices.
    if (value == 3 && CVAR(r_allowPS20).GetB() && targets.IsCapSupported(tkx::FEATURE_PS20))
        return 3;
    if (value == 2 || value == 3)
        return targets.IsCapSupported(tkx::FEATURE_PS14) ? 2 : 1;
    return 1;
}

bool HoldsPresetChoice(Detail detail, int preset, IVideoTargets& targets)
{
    return ConfiguredValue(detail) == PresetValue(detail, preset, targets);
}

int DetectShadowLevel()
{
    if (!CVAR(dsShadows).GetB())
        return 0;
    // Record 0 takes part as well, so shadows that are switched on with all four variables at zero
    // also give level 0.
    for (int level = 0; level < 3; ++level)
        if (MatchesShadowRecord(kShadowRecords[level]))
            return level;
    return kNoShadowLevel;
}

int DetectPreset(IVideoTargets& targets)
{
    // No two presets can match at once, even where the device clamps their water to the same
    // quality, because their grass distances are 0, 100 and 200.
    for (int preset = kLow; preset <= kMax; ++preset)
        if (MatchesPreset(preset, targets))
            return preset;
    return kCustom;
}

namespace {

CStr SizeText(const int* size)
{
    return FormatStr("%d x %d", size[0], size[1]);
}

}  // namespace

void FillResolutionList(ComboBoxWnd& combo)
{
    SilentChange silent(combo);
    // The item data is the row in kResolutions, which ApplyResolution reads back; an item that
    // could not be added (-1) gets none.
    for (int i = 0; i < kResolutionCount; ++i)
        if (const int item = combo.AddString(SizeText(kResolutions[i])); item != -1)
            combo.SetItemData(item, i);
}

void SelectConfiguredResolution(ComboBoxWnd& combo)
{
    const int size[2] = {CVAR(r_desiredWidth).GetI(), CVAR(r_desiredHeight).GetI()};
    int index = 0;
    while (index < kResolutionCount && (kResolutions[index][0] != size[0] || kResolutions[index][1] != size[1]))
        ++index;
    SelectItemWithData(combo, index < kResolutionCount ? index : -1);
    // Asks the combo box rather than index, so a size from the table whose item is absent from the
    // list is also shown as text. A configured 1366 by 768 appears as "1366 x 768".
    if (combo.GetCurSel() < 0) {
        SilentChange silent(combo);
        combo.SetCaption(SizeText(size));
    }
}

void ApplyResolution(const ComboBoxWnd& combo)
{
    const int item = combo.GetCurSel();
    const int size = item >= 0 ? combo.GetItemData(item) : -1;
    tkx::IConsole* console = tkx::EngineConsole();
    // The item data is checked before it indexes kResolutions. For 1024 by 768 in full screen the
    // command becomes "/r_videomode 1024 768 1".
    if (size < 0 || size >= kResolutionCount || !console)
        return;
    console->ExecuteCommand(FormatStr("/r_videomode %d %d %d", kResolutions[size][0], kResolutions[size][1],
                                      CVAR(r_fullScreen).GetB() ? 1 : 0));
}

void FillQualityList(ComboBoxWnd& combo)
{
    SilentChange silent(combo);
    for (int item = 0; item < kQualityItems; ++item)
        if (const int added = combo.AddString(GetUiText(kQualityTextIds[item])); added != -1)
            combo.SetItemData(added, item);
}

void FillChoices(ComboBoxWnd& combo, Detail detail, IVideoTargets& targets)
{
    SilentChange silent(combo);
    const DetailChoices& choices = kChoices[Index(detail)];
    for (int choice = 0; choice < choices.count; ++choice) {
        if (!IsListed(detail, choice, targets))
            continue;
        if (const int added = combo.AddString(GetUiText(choices.textIds[choice])); added != -1)
            combo.SetItemData(added, choice);
    }
}

void SelectChoice(ComboBoxWnd& combo, Detail detail, int source, IVideoTargets& targets)
{
    const bool fromConfiguration = source == kFromConfiguration;
    // kCustom (3) is refused here, before the selection is cleared, so it leaves the detail's
    // combo box as it stands.
    if (!fromConfiguration && (source < kLow || source > kMax))
        return;
    const float value = fromConfiguration ? ConfiguredValue(detail) : PresetValue(detail, source, targets);
    const int choice = FindChoice(detail, value);
    // A choice of -1 only clears the selection. The caption is then set after it and for the
    // configuration alone.
    SelectItemWithData(combo, choice);
    if (choice < 0 && fromConfiguration)
        combo.SetCaption(GetUiText(kChoices[Index(detail)].customCaption));
}

void ApplyChoice(const ComboBoxWnd& combo, Detail detail, IVideoTargets& targets)
{
    const int choice = SelectedChoice(combo, detail);
    if (choice >= 0)
        WriteChoice(detail, choice, targets);
}

void WriteChoice(Detail detail, int choice, IVideoTargets& targets)
{
    if (choice < 0 || choice >= kChoices[Index(detail)].count)
        return;
    const float value = kChoices[Index(detail)].values[choice];
    switch (detail) {
    case Detail::kGrass:
        CVAR(g_grassDrawDist).SetFloat(value, true);
        break;
    case Detail::kShadows:
        // Passes the index instead of the value; for shadows the two are equal.
        ApplyShadows(choice, targets);
        break;
    case Detail::kWater:
        CVAR(r_waterQuality).SetInt(int(value), true);
        // The water is built from the configured quality, so the variable has to be written first.
        targets.InitWater();
        break;
    case Detail::kAntialiasing:
        CVAR(r_multiSamplesNum).SetInt(int(value), true);
        // The reset reads the sample count just stored. A count that the device does not support
        // is stored without a reset.
        if (targets.IsMultiSampleSupported(int(value)))
            targets.ResetDevice();
        break;
    case Detail::kFiltration:
        ApplyFiltration(int(value), targets);
        break;
    case Detail::kBloom:
        CVAR(g_postEffectBloom).SetInt(int(value), true);
        break;
    }
}

void SelectItemWithData(ComboBoxWnd& combo, int data)
{
    SilentChange silent(combo);
    // Clearing first means that data found in no item leaves nothing selected instead of the
    // previous item.
    combo.SetCurSel(-1);
    if (data < 0)
        return;
    for (int item = 0; item < combo.GetCount(); ++item) {
        if (combo.GetItemData(item) == data) {
            combo.SetCurSel(item);
            return;
        }
    }
}

}  // namespace videopresets
