// The options window's tests: a window station of doubles inside the game application with the
// strings of the settings, the video variables put back after each test, and targets of the
// video settings that record what applying reaches and answer what the device supports.
#pragma once
#include "Core/cvar/EngineConfig.h"
#include "Core/ref_ptr.h"
#include "Engine/ui/ComboBoxWnd.h"
#include "Engine/ui/DialogFile.h"
#include "Game/GameFixture.h"
#include "Game/GameNames.h"
#include "Game/uiWindows/MiscWindows/VideoOptionsWnd.h"
#include "Game/uiWindows/MiscWindows/VideoTargets.h"
#include "support/CVarOverride.h"
#include "support/RepositoryFile.h"
#include "support/ui/UiDoubles.h"
#include "dxrender9/DeviceTypes.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace videooptionstest {

class SpyTargets final : public IVideoTargets {
public:
    bool IsCapSupported(int feature) override { return feature == tkx::FEATURE_PS20 ? ps20 : ps14; }
    bool IsMultiSampleSupported(int samples) override
    {
        for (int supported : sampleCounts)
            if (supported == samples)
                return true;
        return false;
    }
    void ResetDevice() override { calls.push_back("ResetDevice"); }
    void SetGammaRamp(float gamma, float brightness, float contrast) override
    {
        calls.push_back("SetGammaRamp " + std::to_string(gamma) + " " + std::to_string(brightness) + " " +
                        std::to_string(contrast));
    }
    void InitShadowTextures() override { calls.push_back("InitShadowTextures"); }
    void InitWater() override { calls.push_back("InitWater"); }
    void ReloadDetailTextures() override { calls.push_back("ReloadDetailTextures"); }
    void ApplyTextureFilterQuality() override { calls.push_back("ApplyTextureFilterQuality"); }

    bool ps14 = true, ps20 = true;
    std::vector<int> sampleCounts = {0, 2, 4};
    std::vector<std::string> calls;
};

// Every variable of the video page at its default, as it was again afterwards.
class VideoVariables {
public:
    VideoVariables()
    {
        const std::pair<tkx::CVar*, const char*> defaults[] = {
            {&CVAR(lsViewDistanceDivider), "1.0"}, {&CVAR(g_grassDrawDist), "150.0"},
            {&CVAR(dsShadows), "yes"},             {&CVAR(lgtShadowTexSz), "512"},
            {&CVAR(detShadowTexSz), "512"},        {&CVAR(g_shadowBlur), "yes"},
            {&CVAR(g_shadowBlurCoeff), "0.0015"},  {&CVAR(g_shadowDetailRadius), "28"},
            {&CVAR(g_shadowFarDist), "3"},         {&CVAR(r_waterQuality), "3"},
            {&CVAR(r_allowPS20), "yes"},           {&CVAR(r_multiSamplesNum), "0"},
            {&CVAR(g_texturesFilter), "4"},        {&CVAR(g_postEffectBloom), "1"},
            {&CVAR(gammaGamma), "1.0"},            {&CVAR(gammaBrightness), "1.0"},
            {&CVAR(gammaContrast), "1.0"},         {&CVAR(r_desiredWidth), "1024"},
            {&CVAR(r_desiredHeight), "768"},       {&CVAR(r_fullScreen), "yes"},
        };
        for (const auto& [variable, text] : defaults)
            m_overrides.emplace_back(*variable, text);
    }

private:
    std::deque<test::CVarOverride> m_overrides;
};

class VideoOptionsTest : public gametest::GameTest {
protected:
    VideoOptionsTest()
    {
        EXPECT_TRUE(StartMedia());
        host.sendTo = &station;
        station.SetGfx(&gfx);
        station.InitDefaultStrings();
        EXPECT_TRUE(station.Create(CStr(test::RepositoryFile("data/if/strings/ui_settings.xml").c_str())));
    }
    ~VideoOptionsTest() override
    {
        ui->windows.clear();
        game.DoneMedia();
    }

    // The window of the class read from the repository's dialog and initialised as the interface
    // manager does it, registered under the id.
    template <class T> ref_ptr<T> LoadWindow(const std::string& dialog, int id)
    {
        ref_ptr<T> window(new T);
        EXPECT_TRUE(LoadExistingDialog(window.get(), CStr(test::RepositoryFile(dialog).c_str())));
        window->Init();
        window->SetStateFlag(Wnd::kStateInitialised, true);
        ui->windows[id] = window;
        return window;
    }
    // The video page, registered as window 11.
    ref_ptr<VideoOptionsWnd> LoadVideoPage(const std::string& dialog = "data/if/dialogs/options_video.xml")
    {
        return LoadWindow<VideoOptionsWnd>(dialog, IW_WND_OPTIONS_VIDEO);
    }
    bool Logged(const std::string& text) const
    {
        const std::vector<std::string> texts = log.texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // The notifications the controls posted reach their windows.
    void Deliver() { EXPECT_TRUE(host.DeliverPosted()); }
    // A choice made as a person makes it: the combo box tells its window.
    void Choose(Wnd& page, const char* combo, int data)
    {
        auto* box = dynamic_cast<ComboBoxWnd*>(page.FindChild(combo));
        ASSERT_NE(box, nullptr) << combo;
        for (int item = 0; item < box->GetCount(); ++item)
            if (box->GetItemData(item) == data)
                box->SetCurSel(item);
        Deliver();
    }

    VideoVariables variables;
    // Notifications sent at once reach the station; posted ones with DeliverPosted.
    dlgtest::HostDouble host;
    dlgtest::GfxDouble gfx;
    dlgtest::TestStation station{&host};
};

}  // namespace videooptionstest
