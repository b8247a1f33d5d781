// The 3D sound listener follows the device's camera after a frame drawn on the main thread.
#include "ApplicationDoubles.h"

#include "sound/ISoundManager.h"
#include "support/CVarOverride.h"
#include "support/sound/FixedSoundGroups.h"
#include "support/sound/RecordingSoundLibrary.h"

namespace apptest {
namespace {

using test::RecordingSoundLibrary;

// An application given a device and a started sound manager directly.
class ListenerApplication final : public tkx::tkxApplication {
public:
    ListenerApplication() : tkxApplication("Skidrail.log") {}
    ~ListenerApplication() override
    {
        ReleaseDevices();
    }
    bool InitMedia() override { return true; }
    void DoneMedia() override {}
    void RenderDebugInfo(bool) override {}
    void UpdateGame() override {}
    void OnLoopPass() override {}

    void Give(tkx::IDevice* device, tkx::ISoundManager* sound)
    {
        m_device = device;
        m_device->AddRef();
        m_sound = sound;
        m_sound->AddRef();
    }
};

class SoundListener : public ApplicationTest {
protected:
    test::CVarOverride m_mainThread{CVAR(mt_render_in_separate_thread), "no"};
};

TEST_F(SoundListener, FollowsTheDevicesCameraWithZeroVelocity)
{
    RecordingSoundLibrary::Instance().Reset();
    tkx::ISoundManager* sound = tkx::CreateSoundManager(RecordingSoundLibrary::Table());
    ASSERT_NE(sound, nullptr);
    ListenerApplication application;
    application.Give(new DeviceDouble, sound);
    ASSERT_TRUE(sound->Init(22050, 16, 8, m_folder.Write("SoundGroups.xml", test::kFixedSoundGroups).c_str()));

    // A camera at (1, 2, 3) turned a quarter to the right about the vertical axis.
    CameraParams camera;
    camera.WorldOrigin = {1.0f, 2.0f, 3.0f};
    camera.RotYaw = -1.5707964f;
    CMatrix view;
    camera.GetViewMatrix(view);
    tkx::IDevice* device = application.GetDevice();
    device->SetViewMatrix(&view);
    device->SetCameraMatrix(&view);
    RecordingSoundLibrary::Instance().TakeCalls();

    application.UpdateSoundListener();
    // Forward is +x and up +y, in the library's axes as the manager maps them: (x, z, -y).
    EXPECT_EQ(RecordingSoundLibrary::Instance().TakeCalls(),
              (std::vector<std::string>{"setListener 1,3,-2 0,0,-0 1,-4.37114e-08,-0 0,0,-1"}));
}

}  // namespace
}  // namespace apptest
