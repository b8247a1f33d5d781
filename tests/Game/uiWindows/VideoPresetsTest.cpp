// The video choices and presets: the configuration recognised as a preset or as custom, the
// presets written by the detail combo boxes, the device's support in the water and antialiasing
// lists, the shadow records' tolerances, and the write steps that touch only what they must.
#include "Core/ref_ptr.h"
#include "Game/uiWindows/MiscWindows/VideoPresets.h"
#include "VideoOptionsFixture.h"

#include <array>

namespace videooptionstest {

using videopresets::Detail;

// Tests the choice functions on bare combo boxes, one for each detail, with no page around them.
// FillChoices builds the lists from what the targets support, SelectChoice picks an item from a
// preset or the configuration, ApplyChoice writes it to the variables and calls the targets, and
// DetectPreset reads the variables back.
class VideoPresetsTest : public VideoOptionsTest {
protected:
    VideoPresetsTest()
    {
        for (Detail detail : videopresets::kDetails) {
            // The detail's number is the index into the array, so the numbers have to stay below
            // kDetailCount.
            ref_ptr<ComboBoxWnd>& combo = combos[int(detail)];
            combo = new ComboBoxWnd;
            EXPECT_TRUE(combo->CreateEx(0, {0, 0, 200, 0}, 1, 0, 100, 35));
        }
    }
    ComboBoxWnd& Combo(Detail detail) { return *combos[int(detail)]; }
    // The water and antialiasing lists depend on what the targets answer at this moment. A test
    // that limits the device has to do so first, because lists already filled do not follow.
    void Fill()
    {
        for (Detail detail : videopresets::kDetails)
            videopresets::FillChoices(Combo(detail), detail, targets);
    }
    // The preset put into the combo boxes, then written as the apply button writes it.
    void ApplyPreset(int preset)
    {
        // The view distance is not one of the details. A test that needs a preset's distance has
        // to write it separately.
        for (Detail detail : videopresets::kDetails)
            videopresets::SelectChoice(Combo(detail), detail, preset, targets);
        for (Detail detail : videopresets::kDetails)
            videopresets::ApplyChoice(Combo(detail), detail, targets);
    }
    std::vector<std::string> Items(Detail detail)
    {
        std::vector<std::string> texts;
        for (int item = 0; item < Combo(detail).GetCount(); ++item)
            texts.push_back(Combo(detail).GetString(item).c_str());
        return texts;
    }

    SpyTargets targets;
    std::array<ref_ptr<ComboBoxWnd>, videopresets::kDetailCount> combos;
};

TEST_F(VideoPresetsTest, TheDefaultsAreCustomAndGrassShowsItsCustomCaption)
{
    Fill();
    EXPECT_EQ(videopresets::DetectPreset(targets), videopresets::kCustom);
    // kFromConfiguration takes the place of a preset number and makes the function look at the
    // variable. The default of 150 lies between Medium's 100 and Max's 200 and matches no item.
    videopresets::SelectChoice(Combo(Detail::kGrass), Detail::kGrass, videopresets::kFromConfiguration, targets);
    EXPECT_EQ(Combo(Detail::kGrass).GetCurSel(), -1);
    EXPECT_STREQ(Combo(Detail::kGrass).GetCaption().c_str(), "Custom");
}

TEST_F(VideoPresetsTest, EachPresetWrittenIsRecognisedAgain)
{
    // The filter numbers do not rise with quality: Low writes 4, Medium 5 and Max 3. The presets
    // run one after another on the same variables, so Medium also has to switch on the shadows
    // that Low switched off.
    struct Case {
        int preset;
        float view, grass;
        bool shadows;
        int water, filter, bloom;
    } cases[] = {
        {videopresets::kLow, 0.5f, 0.0f, false, 1, 4, 0},
        {videopresets::kMedium, 1.0f, 100.0f, true, 2, 5, 1},
        {videopresets::kMax, 1.0f, 200.0f, true, 3, 3, 2},
    };
    Fill();
    for (const Case& c : cases) {
        // ApplyPreset leaves the distance alone, and without this line Low would keep 1.0 instead
        // of 0.5 and not be recognised.
        CVAR(lsViewDistanceDivider).SetFloat(videopresets::PresetOf(c.preset).viewDistance, true);
        ApplyPreset(c.preset);
        EXPECT_EQ(CVAR(lsViewDistanceDivider).GetF(), c.view) << c.preset;
        EXPECT_EQ(CVAR(g_grassDrawDist).GetF(), c.grass) << c.preset;
        EXPECT_EQ(CVAR(dsShadows).GetB(), c.shadows) << c.preset;
        EXPECT_EQ(CVAR(r_waterQuality).GetI(), c.water) << c.preset;
        EXPECT_EQ(CVAR(r_multiSamplesNum).GetI(), 0) << c.preset;
        EXPECT_EQ(CVAR(g_texturesFilter).GetI(), c.filter) << c.preset;
        EXPECT_EQ(CVAR(g_postEffectBloom).GetI(), c.bloom) << c.preset;
        EXPECT_EQ(videopresets::DetectPreset(targets), c.preset);
    }
    // Max with the bloom of Medium is neither.
    CVAR(g_postEffectBloom).SetInt(1, true);
    EXPECT_EQ(videopresets::DetectPreset(targets), videopresets::kCustom);
}

TEST_F(VideoPresetsTest, WithoutPixelShader20MaxWritesMediumWaterAndIsStillMax)
{
    // Set before Fill, so that "High" never enters the water list.
    targets.ps20 = false;
    Fill();
    EXPECT_EQ(Items(Detail::kWater), (std::vector<std::string>{"Low", "Medium"}));
    EXPECT_EQ(Items(Detail::kAntialiasing), (std::vector<std::string>{"None", "2 samples", "4 samples"}));
    ApplyPreset(videopresets::kMax);
    // Max asks for water 3, which is lowered to 2 on this device. Detection makes the same
    // allowance, so the configuration still counts as Max.
    EXPECT_EQ(CVAR(r_waterQuality).GetI(), 2);
    EXPECT_EQ(videopresets::DetectPreset(targets), videopresets::kMax);

    // A configured quality the device can't show: no selection and no custom caption.
    CVAR(r_waterQuality).SetInt(3, true);
    // The caption is emptied first. If it is still empty afterwards, SelectChoice wrote no
    // "Custom" here, unlike for grass.
    Combo(Detail::kWater).SetCaption(CStr());
    videopresets::SelectChoice(Combo(Detail::kWater), Detail::kWater, videopresets::kFromConfiguration, targets);
    EXPECT_EQ(Combo(Detail::kWater).GetCurSel(), -1);
    EXPECT_STREQ(Combo(Detail::kWater).GetCaption().c_str(), "");

    targets.ps14 = false;
    // Quality 3 falls to 1 when both shader levels are missing. An unknown quality such as 7 gives
    // 1 too.
    EXPECT_EQ(videopresets::ClampWaterQuality(3, targets), 1) << "neither shader level";
    EXPECT_EQ(videopresets::ClampWaterQuality(7, targets), 1) << "an unknown quality";
}

TEST_F(VideoPresetsTest, ShadowRecordsAllowATenthOfDetailRadius)
{
    Fill();
    // Medium writes the shadow record of level 1, and the cases then change only its radius.
    ApplyPreset(videopresets::kMedium);
    // The record's radius is 35. A value of 35.05 is 0.05 away and still level 1, while 35.2 is
    // 0.2 away and becomes level 3, custom.
    struct Case {
        float radius;
        int level;
        const char* caption;
    } cases[] = {{35.0f, 1, "Low"}, {35.05f, 1, "Low"}, {35.2f, 3, "Custom"}};
    for (const Case& c : cases) {
        CVAR(g_shadowDetailRadius).SetFromString(std::to_string(c.radius).c_str(), true);
        EXPECT_EQ(videopresets::DetectShadowLevel(), c.level) << c.radius;
        videopresets::SelectChoice(Combo(Detail::kShadows), Detail::kShadows, videopresets::kFromConfiguration,
                                   targets);
        EXPECT_STREQ(Combo(Detail::kShadows).GetCaption().c_str(), c.caption) << c.radius;
    }
}

TEST_F(VideoPresetsTest, WriteStepsTouchOnlyWhatTheyMust)
{
    Fill();
    // Shadows "None": only the switch.
    videopresets::SelectItemWithData(Combo(Detail::kShadows), 0);
    videopresets::ApplyChoice(Combo(Detail::kShadows), Detail::kShadows, targets);
    EXPECT_FALSE(CVAR(dsShadows).GetB());
    // The texture size and the radius keep their defaults, so the details survive while shadows
    // are off.
    EXPECT_EQ(CVAR(lgtShadowTexSz).GetI(), 512);
    EXPECT_EQ(CVAR(g_shadowDetailRadius).GetF(), 28.0f);
    // The message is evaluated only when the check fails, so front is never called on an empty
    // list.
    EXPECT_TRUE(targets.calls.empty()) << targets.calls.front();

    // The filter already configured: nothing written, nothing reloaded; another one reloads.
    videopresets::SelectItemWithData(Combo(Detail::kFiltration), 0);
    // Choice 0 stands for filter 4, the fixture's default, so there is no change to write.
    videopresets::ApplyChoice(Combo(Detail::kFiltration), Detail::kFiltration, targets);
    EXPECT_TRUE(targets.calls.empty()) << targets.calls.front();
    videopresets::SelectItemWithData(Combo(Detail::kFiltration), 2);
    videopresets::ApplyChoice(Combo(Detail::kFiltration), Detail::kFiltration, targets);
    EXPECT_EQ(CVAR(g_texturesFilter).GetI(), 3);
    EXPECT_EQ(targets.calls, (std::vector<std::string>{"ReloadDetailTextures", "ApplyTextureFilterQuality"}));

    // A supported sample count resets the device; one the device no longer offers (a hand-edited
    // configuration) is written only.
    targets.calls.clear();
    // Fill has already put items in this box, so they are removed before the longer list goes in.
    Combo(Detail::kAntialiasing).ResetContent();
    targets.sampleCounts = {0, 2, 4, 8, 16};
    videopresets::FillChoices(Combo(Detail::kAntialiasing), Detail::kAntialiasing, targets);
    // The list keeps its items for 8 and 16 samples, but the device now refuses them. That gives a
    // choice that can be selected and is no longer supported.
    targets.sampleCounts = {0, 2, 4};
    // The choice is a position among 0, 2, 4, 8 and 16, so choice 2 means 4 samples and choice 4
    // means 16.
    for (const auto& [choice, count] : {std::pair{2, 4}, std::pair{4, 16}}) {
        videopresets::SelectItemWithData(Combo(Detail::kAntialiasing), choice);
        videopresets::ApplyChoice(Combo(Detail::kAntialiasing), Detail::kAntialiasing, targets);
        EXPECT_EQ(CVAR(r_multiSamplesNum).GetI(), count);
    }
    // The single reset comes from the 4 samples. Writing 16 changed the variable without reaching
    // the device.
    EXPECT_EQ(targets.calls, std::vector<std::string>{"ResetDevice"});

    // No selection: nothing.
    Combo(Detail::kGrass).SetCurSel(-1);
    // With no item selected there is no value to write, and the distance stays at the default.
    videopresets::ApplyChoice(Combo(Detail::kGrass), Detail::kGrass, targets);
    EXPECT_EQ(CVAR(g_grassDrawDist).GetF(), 150.0f);
}

}  // namespace videooptionstest
