// The picture dialog on a station over a recording device and a sound manager double: the
// texts placed and wrapped beside the picture, the answer row below both, the sound created,
// played once or looped and deleted with the dialog, and snd_Enable's part in it.
#include "Core/cvar/EngineConfig.h"
#include "Engine/ui/ArtDlg.h"
#include "Engine/ui/GlyphButton.h"
#include "Engine/ui/ImageWnd.h"
#include "Engine/ui/WndKeys.h"
#include "support/CVarOverride.h"
#include "support/sound/FakeSoundManager.h"
#include "support/sound/SoundApplication.h"
#include "tests/Engine/ui/UiDeviceFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace artdlgtest {
namespace {

// A 210 x 110 picture: its window is 200 x 100 at (10, 10).
constexpr uint32_t kPictureWidth = 210, kPictureHeight = 110;

class ArtDlgTest : public UiDeviceTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(BringWithTexture("art.dds", kPictureWidth, kPictureHeight));
        ui.host.sendTo = &ui.station;
        ui.gfx.charWidth = 2;
        ui.gfx.wrapAtWidth = true;
    }
    // Runs the dialog until Escape; its text window's rectangle and its first button's top as
    // they were during the run.
    void Run(MsgBoxDlg& dialog)
    {
        ui.host.nestedRun = [&] {
            textRect = dlgtest::RectValues(dialog.GetTextWnd()->GetRect());
            rowTop = dialog.GetButton(0)->GetRect().y;
            ui.station.OnEvent(dlgtest::KeyEvent(kKeyEscape, true));
            ui.host.DeliverPosted();
        };
        ui.station.DoModal(&dialog);
    }

    test::FakeSoundManager sound;
    test::SoundApplication application {&sound, nullptr};
    std::vector<float> textRect;
    float rowTop = 0;
};

// A long message wraps at 1000 in a message box and at 1000 - 200 beside a 200-wide picture,
// starting 200 further right; a picture that does not load changes nothing.
TEST_F(ArtDlgTest, TheTextsWrapBesideThePicture)
{
    const CStr message(std::string(600, 'm').c_str());
    MsgBoxDlg plain;
    ASSERT_TRUE(plain.Create(CStr(), message, {0, 0, 300, 200}, 1, 1000));
    Run(plain);
    EXPECT_EQ(textRect, (std::vector<float> {20, 0, 1005, 17}));

    const struct {
        std::string picture;
        std::vector<float> pictureRect, textRect;
        float rowTop;
    } cases[] = {
        {image, {10, 10, 200, 100}, {220, 0, 805, 17}, 120},
        {folder / "absent.dds", {}, {20, 0, 1005, 17}, 27},
    };
    for (const auto& c : cases) {
        ArtDlg dialog;
        ASSERT_TRUE(dialog.Create(CStr(), message, CStr(c.picture.c_str()), CStr(), {0, 0, 300, 200}, 1, 1000));
        const ImageWnd* picture = dialog.GetPictureWnd();
        EXPECT_EQ(picture ? dlgtest::RectValues(picture->GetRect()) : std::vector<float>(), c.pictureRect);
        EXPECT_EQ(dialog.GetPictureTexture() >= 0, !c.pictureRect.empty());
        Run(dialog);
        EXPECT_EQ(textRect, c.textRect) << c.picture;
        EXPECT_EQ(rowTop, c.rowTop) << "10 below the lower of the picture and the message";
    }
}

TEST_F(ArtDlgTest, TheDialogHoldsThePictureUntilItIsDestroyed)
{
    int texture = -1;
    {
        ArtDlg dialog;
        ASSERT_TRUE(dialog.Create(CStr("t"), CStr("m"), CStr(image.c_str()), CStr(), {0, 0, 300, 200}, 1, 1000));
        texture = dialog.GetPictureTexture();
        ASSERT_GE(texture, 0);
        EXPECT_EQ(References(texture), 2) << "the dialog's and its picture window's";
        m_device->AddRefTexture(texture);
    }
    EXPECT_EQ(References(texture), 1) << "only the test's own";
    m_device->ReleaseTexture(texture);
}

// The sound: made in the 2D group when snd_Enable is on, played when the run starts (looped
// with flag 16), deleted with the dialog whatever snd_Enable says by then.
TEST_F(ArtDlgTest, TheSoundPlaysWhileOpenAndGoesWithTheDialog)
{
    const struct {
        int flags;
        bool enabledAtCreate, enabledAtDestroy;
        std::vector<std::pair<int, bool>> played;
        std::vector<int> deleted;
    } cases[] = {
        {1 | MsgBoxDlg::kLoopSound, true, true, {{1, true}}, {1}},
        {1, true, true, {{1, false}}, {1}},
        {1 | MsgBoxDlg::kLoopSound, true, false, {{1, true}}, {1}},
        {1 | MsgBoxDlg::kLoopSound, false, false, {}, {}},
    };
    for (const auto& c : cases) {
        sound.created.clear();
        sound.played.clear();
        sound.deleted.clear();
        auto enabled = std::make_unique<test::CVarOverride>(CVAR(snd_Enable), c.enabledAtCreate ? "1" : "0");
        auto dialog = std::make_unique<ArtDlg>();
        ASSERT_TRUE(dialog->Create(CStr(), CStr("m"), CStr(), CStr("data\\if\\art\\horn.wav"), {0, 0, 300, 200},
                                   c.flags, 1000));
        Run(*dialog);
        EXPECT_EQ(sound.played, c.played) << "flags " << c.flags << ", on at " << c.enabledAtCreate;
        enabled.reset();
        enabled = std::make_unique<test::CVarOverride>(CVAR(snd_Enable), c.enabledAtDestroy ? "1" : "0");
        dialog.reset();
        EXPECT_EQ(sound.deleted, c.deleted) << "flags " << c.flags << ", on at " << c.enabledAtCreate;
        ASSERT_EQ(sound.created.size(), c.enabledAtCreate ? 1u : 0u);
        for (const test::FakeSoundManager::Created& created : sound.created) {
            EXPECT_EQ(created.file, "data\\if\\art\\horn.wav");
            EXPECT_EQ((std::vector<int> {created.type, created.group, created.maxPlaybacks, created.priority}),
                      (std::vector<int> {0, 1, 1, 255}));
        }
    }
}

}  // namespace
}  // namespace artdlgtest
