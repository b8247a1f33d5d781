// The application's services: mouse settings and cursor, projections between world and screen,
// the camera accessors' thread rules, camera save and load, music by name and the keyboard layout.
#include "ApplicationDoubles.h"

#include "Core/math/CVector2.h"
#include "Core/xml/XmlNode.h"
#include "Engine/ThreadChecks.h"
#include "Engine/scene/servers/MusicRenderParams.h"
#include "Engine/ui/WndStation.h"
#include "scene/servers/FakeServers.h"
#include "support/AssertRecorder.h"
#include "support/CVarOverride.h"
#include "support/LogCapture.h"
#include "support/XmlTestUtil.h"

#include <cmath>
#include <thread>

namespace apptest {
namespace {

using namespace tkx;

// Calls the application's services one at a time and compares what they return with what reached
// the doubles of the window system, device and music server. Tests that need a window, cursor or
// frame go through a full start, while the rest only construct the application with Make. Console
// variables are replaced by scoped overrides, set before Make where the constructor reads them and
// after it where the service reads them on each call. The projection tests have a fixture of their
// own that fixes the screen size.
class Services : public ApplicationTest {};

TEST_F(Services, MouseSensitivityIsKeptWithinTheConsoleLimits)
{
    TestApplication& application = Make();
    // Values outside 0.5 to 3 are pulled to the nearer limit, so 0.1 is stored as 0.5 and 10 as 3,
    // while 1.7 lies inside and stays as given.
    for (const auto& [given, stored] : {std::pair{0.1f, 0.5f}, {10.0f, 3.0f}, {1.7f, 1.7f}}) {
        application.SetMouseSensitivity(given);
        EXPECT_FLOAT_EQ(application.GetMouseSensitivity(), stored) << given;
    }
}

TEST_F(Services, MousePositionMovesThePointerWithTheSystemCursorElseTheDrawnOne)
{
    TestApplication& application = Started();
    WindowSystemDouble& windows = *application.windows;
    // With the system cursor on, the position is rounded and sent to the window system, 10.6 as 11
    // and 20.4 as 20. The application's own coordinate isn't changed by the call and still reads
    // 100.
    application.SetMousePos(10.6f, 20.4f);
    ASSERT_EQ(windows.warps.size(), 1u);
    EXPECT_EQ(windows.warps[0].left, 11);
    EXPECT_EQ(windows.warps[0].top, 20);
    EXPECT_EQ(application.GetMouseX(), 100);

    EXPECT_TRUE(application.SetSystemCursor(false));
    EXPECT_FALSE(windows.cursorShown);
    // With the drawn cursor no further warp is made and the application's coordinates change at
    // once. Halves at negative positions matter here: -3.5 becomes -4, where truncating or adding
    // a half and flooring would give -3.
    application.SetMousePos(-3.5f, 7.5f);
    EXPECT_EQ(windows.warps.size(), 1u);
    EXPECT_EQ(application.GetMouseX(), -4);
    EXPECT_EQ(application.GetMouseY(), 8);
    EXPECT_TRUE(application.SetSystemCursor(true));
    EXPECT_TRUE(windows.cursorShown);
}

TEST_F(Services, SystemCursorHandsTheDeviceTheShownCursorWithItsHotSpotRounded)
{
    TestApplication& application = Started();
    WndStation* root = application.GetRootWindow();
    ASSERT_NE(root->GetDefaultCursor(), nullptr);
    root->GetDefaultCursor()->Set(CStr("no such face.dds"), {32, 32}, {3.6f, 4.4f});
    // The cursor set on the root window becomes the current one only by way of a frame with the
    // root hovered, so both steps come before the check of the hot spot.
    root->SetHoverWindow(root);
    ASSERT_TRUE(application.Frame());
    ASSERT_EQ(root->GetCurrentCursor().GetSpot().x, 3.6f);

    DeviceDouble& device = *application.device;
    // Switching the cursor off and emptying the double's records leaves only what the next
    // SetSystemCursor(true) hands over. The hot spot 3.6, 4.4 must arrive there as 4, 4.
    application.SetSystemCursor(false);
    device.cursorImages.clear();
    device.cursorShown = false;
    EXPECT_TRUE(application.SetSystemCursor(true));
    ASSERT_EQ(device.cursorImages.size(), 1u);
    EXPECT_EQ(device.cursorImages[0].texture, root->GetCurrentCursor().GetTexture());
    EXPECT_EQ(device.cursorImages[0].hotSpotX, 4);
    EXPECT_EQ(device.cursorImages[0].hotSpotY, 4);
    EXPECT_TRUE(device.cursorShown);
    EXPECT_TRUE(application.windows->cursorShown);
    application.Shutdown();
}

TEST_F(Services, RenderOptionsAreReadFromTheirVariablesWhenTheApplicationIsMade)
{
    // The options are copied out because the application they came from is destroyed below. They
    // are read at construction, so the overrides need a second Make to take effect.
    const TestApplication::RenderOptions defaults = Make().GetRenderOptions();
    EXPECT_TRUE(defaults.shadows);
    EXPECT_EQ(defaults.viewDistanceDivider, 1.0f);
    EXPECT_EQ(defaults.nPatchLevel, 0.0f);
    app.reset();

    test::CVarOverride shadows(CVAR(dsShadows), "no");
    test::CVarOverride divider(CVAR(lsViewDistanceDivider), "2.5");
    test::CVarOverride nPatches(CVAR(NPatchLevel), "3");
    const TestApplication::RenderOptions set = Make().GetRenderOptions();
    EXPECT_FALSE(set.shadows);
    EXPECT_EQ(set.viewDistanceDivider, 2.5f);
    EXPECT_EQ(set.nPatchLevel, 3.0f);
}

TEST_F(Services, AdditionalKeyboardLayoutIsTheLowWordOfTheHexadecimalVariable)
{
    TestApplication& application = Make();
    EXPECT_EQ(application.GetAdditionalKeyboardLayout(), 0x0419);
    // The text is read as hexadecimal and cut to its low 16 bits: 00010409 gives 0x0409, and the
    // upper 0001 is dropped. No new application is needed, as the variable is read on each call.
    test::CVarOverride layout(CVAR(input_additionalKeyboardLayot), "00010409");
    EXPECT_EQ(application.GetAdditionalKeyboardLayout(), 0x0409);
}

// Records each item it is asked to play instead of playing it. The parameters are copied, so a
// test can still look at them after PlayMusic has returned. The cast is unchecked, so this server
// must be given music parameters only.
class MusicServer final : public servertest::FakeDataServer {
public:
    int RenderItem(int item, const void* parameters) override
    {
        played.push_back({item, *static_cast<const MusicRenderParams*>(parameters)});
        return 0;
    }
    std::vector<std::pair<int, MusicRenderParams>> played;
};

TEST_F(Services, MusicByNameLogsAnUnknownNameOnlyWhileMusicIsOn)
{
    TestApplication& application = Make();
    MusicServer music;
    music.AddRuntimeItem("Theme");
    // The index is rebuilt after the item is added, so that the search by name covers it.
    music.RebuildNameIndex();
    application.SetServer(tkxApplication::kMusicServer, &music);
    {
        test::CVarOverride off(CVAR(mus_Enable), "no");
        test::LogCapture log;
        EXPECT_FALSE(application.PlayMusic(CStr("Battle"), true, false));
        EXPECT_TRUE(log.texts().empty());
    }
    {
        test::CVarOverride on(CVAR(mus_Enable), "yes");
        test::LogCapture log;
        EXPECT_FALSE(application.PlayMusic(CStr("Battle"), true, false));
        EXPECT_EQ(log.texts(), (std::vector<std::string>{"Error: invalid music name: 'Battle'"}));
    }
    // Neither call with the unknown name got as far as the server.
    EXPECT_TRUE(music.played.empty());
    // THEME finds the item named Theme, number 0, so case is ignored. The two flags reach the
    // server as the integers 0 and 1, with -1 for the channel.
    EXPECT_TRUE(application.PlayMusic(CStr("THEME"), false, true));
    ASSERT_EQ(music.played.size(), 1u);
    EXPECT_EQ(music.played[0].first, 0);
    EXPECT_EQ(music.played[0].second.loop, 0);
    EXPECT_EQ(music.played[0].second.immediate, 1);
    EXPECT_EQ(music.played[0].second.channel, -1);
}

// Holds a 1024 by 768 screen, whose centre is 512, 384, with rendering on the main thread. That
// lets a test use both cameras without tripping their thread rules.
class Projections : public ApplicationTest {
protected:
    Projections()
        : m_width(CVAR(r_width), "1024"), m_height(CVAR(r_height), "768"),
          m_threaded(CVAR(mt_render_in_separate_thread), "0"), m_application(Make())
    {
    }
    // Members are initialised in the order of declaration, so the overrides must stay above the
    // application reference: Make then runs with them already in force.
    test::CVarOverride m_width, m_height, m_threaded;
    TestApplication& m_application;
};

TEST_F(Projections, ProjectionTakesTheRenderCamerasFieldsOfView)
{
    m_application.GetRenderCamera().FovX = 120.0f;
    m_application.GetRenderCamera().FovY = 90.0f;
    // The main camera gets a different angle to show which one is used. After UpdateProjection it
    // holds 120 as well, so the field of view passes from the render camera to the main one.
    m_application.GetCamera().FovX = 10.0f;
    m_application.UpdateProjection();
    const CMatrix& m = m_application.GetCameraProjection();
    // Each scale is the cotangent of a quarter of the field of view, not of half: 120 degrees
    // gives 1 / tan 30 = 1.732 and 90 gives 1 / tan 22.5 = 2.414. The depth terms map a distance
    // of 1 to 0 and one of 32000 to 1 after the division by w.
    const float expected[16] = {1.0f / std::tan(120 * 0.0174533f / 4), 0, 0, 0,
                                0, 1.0f / std::tan(90 * 0.0174533f / 4), 0, 0,
                                0, 0, 32000.0f / 31999.0f, 1,
                                0, 0, -32000.0f / 31999.0f, 0};
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(m.Data()[i], expected[i]) << i;
    EXPECT_NEAR(m.m11, 1.7320508f, 1e-5f);
    EXPECT_NEAR(m.m22, 2.4142136f, 1e-5f);
    EXPECT_FLOAT_EQ(m_application.GetCamera().FovX, 120.0f);
}

TEST_F(Projections, WorldToScreenAndScreenToRayAgree)
{
    CameraParams& camera = m_application.GetCamera();
    camera.WorldOrigin = {10.0f, 5.0f, -20.0f};
    camera.RotYaw = 0.7f;
    camera.RotPitch = -0.3f;
    camera.RotRoll = 0.2f;
    // The matrices follow the camera only through this call, so it comes after the last field is
    // set. The rotation passes from the main camera to the render camera, the opposite way to the
    // field of view.
    m_application.UpdateProjection();
    EXPECT_FLOAT_EQ(m_application.GetRenderCamera().RotYaw, 0.7f);

    CVector right, up, forward;
    m_application.GetCameraViewMatrix().GetAxes(right, up, forward);
    // WorldToScreen takes an offset from the camera, not a world position: the camera stands at
    // 10, 5, -20, yet forward * 50 lands on the centre of the screen. The z it returns is the
    // depth, here 50.
    const CVector ahead = m_application.WorldToScreen(forward * 50.0f);
    EXPECT_NEAR(ahead.x, 512.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, 384.0f, 1e-3f);
    EXPECT_NEAR(ahead.z, 50.0f, 1e-3f);
    const CVector above = m_application.WorldToScreen(forward * 50.0f + up * 5.0f);
    // Screen y grows downwards, so a point above the axis has the smaller value.
    EXPECT_LT(above.y, 384.0f);

    for (const CVector& offset : {CVector{30.0f, 2.0f, 40.0f}, CVector{-8.0f, 12.0f, 25.0f}, forward * 3.0f + right}) {
        const CVector pixel = m_application.WorldToScreen(offset);
        ASSERT_GT(pixel.z, 0.0f);
        // Going back from the pixel loses the distance, so the ray is compared with the offset's
        // direction at unit length.
        const CVector ray = m_application.ScreenToRay(CVector2{pixel.x, pixel.y});
        const CVector direction = offset.Normalized();
        EXPECT_NEAR(ray.x, direction.x, 1e-4f);
        EXPECT_NEAR(ray.y, direction.y, 1e-4f);
        EXPECT_NEAR(ray.z, direction.z, 1e-4f);
    }
}

TEST_F(Projections, ProjectedSizeIsNonNegativeAheadBehindAndAtTheCamera)
{
    CameraParams& camera = m_application.GetCamera();
    camera.WorldOrigin = {0.0f, 0.0f, 0.0f};
    camera.RotYaw = 0.4f;
    m_application.UpdateProjection();
    CVector right, up, forward;
    m_application.GetCameraViewMatrix().GetAxes(right, up, forward);

    const float near = m_application.GetProjectedSize(forward * 10.0f, 2.0f);
    const float far = m_application.GetProjectedSize(forward * 40.0f, 2.0f);
    EXPECT_GT(near, 0.0f);
    // Size falls in proportion to distance: at 40 it is a quarter of what it is at 10.
    EXPECT_NEAR(near, 4.0f * far, 1e-3f);
    EXPECT_NEAR(m_application.GetProjectedSize(forward * -10.0f, 2.0f), near, 1e-3f);
    // At the camera itself the distance is zero and the size is defined as 0, with no division by
    // it.
    EXPECT_EQ(m_application.GetProjectedSize(CVector{0.0f, 0.0f, 0.0f}, 2.0f), 0.0f);
}

TEST_F(Services, CameraAccessorsAssertTheirThreadRules)
{
    TestApplication& application = Make();
    test::CVarOverride threaded(CVAR(mt_render_in_separate_thread), "1");
    test::AssertRecorder asserts;
    application.GetCamera();
    EXPECT_TRUE(asserts.texts().empty());
    // The join comes before the recorder is read, so the other thread has finished adding its
    // text.
    std::thread([&] { application.GetCamera(); }).join();
    EXPECT_EQ(asserts.texts(), (std::vector<std::string>{"GetCurrentThreadId() == tkx::g_Kernel->GetMainThreadId()"}));

    asserts.clear();
    // No render thread runs: the main thread is not the render thread.
    application.GetRenderCamera();
    // The recorded text is the asserted condition as written in the source, so rewording that
    // condition means changing it here too. All three ways out fail in this test: threading is on,
    // nothing is suspended, and the caller isn't the render thread.
    EXPECT_EQ(asserts.texts(),
              (std::vector<std::string>{"!CVAR( mt_render_in_separate_thread ).GetB() || "
                                        "APP0->GetSyncData()->IsRenderThreadSuspended() || "
                                        "GetCurrentThreadId() == APP0->GetSyncData()->GetRenderThreadId()"}));
}

TEST_F(Services, CameraSavedAndLoadedUnderItsOwnElement)
{
    TestApplication& application = Make();
    CameraParams& camera = application.GetCamera();
    // Numbers are saved with three decimals, and these values fit in them exactly, so the round
    // trip loses nothing.
    camera.WorldOrigin = {1.5f, -2.0f, 300.25f};
    camera.RotYaw = 0.5f;
    camera.RotPitch = -0.25f;
    camera.FovX = 100.0f;
    auto document = test::NewDocument();
    auto section = test::NewHandle(*document, cmn::XML_ELEMENT, "Application");
    document->AppendChild(section.get());
    ASSERT_TRUE(application.SaveCameraToXml(document.get(), section.get()));
    const std::string saved = test::SaveToString(*document);
    for (const char* attribute : {"WorldOrigin=\"1.500 -2.000 300.250\"", "RotYaw=\"0.500\"", "RotPitch=\"-0.250\"",
                                  "RotRoll=\"0.000\"", "FovX=\"100.000\"", "FovY=\"90.000\""})
        EXPECT_NE(saved.find(attribute), std::string::npos) << attribute << "\n" << saved;
    EXPECT_NE(saved.find("<Camera"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<Cinematic"), std::string::npos) << saved;

    // The variable is a reference to the application's own camera, so this wipes the live values
    // and the load has to bring them back.
    camera = CameraParams();
    auto loaded = test::ParseDocument(saved);
    auto root = test::NewHandle(*loaded);
    ASSERT_TRUE(loaded->FirstChild(root.get(), "Application"));
    // Loading takes the element that holds Camera, the same one that was given to the save, not
    // Camera itself.
    ASSERT_TRUE(application.LoadCameraFromXml(loaded.get(), root.get()));
    EXPECT_FLOAT_EQ(camera.WorldOrigin.z, 300.25f);
    EXPECT_FLOAT_EQ(camera.RotPitch, -0.25f);
    EXPECT_FLOAT_EQ(camera.FovX, 100.0f);
}

}  // namespace
}  // namespace apptest
