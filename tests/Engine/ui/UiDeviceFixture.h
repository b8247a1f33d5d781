// A station of doubles over a render device on the recording backend, for the widgets that hold
// textures: one A8R8G8B8 texture file of the size asked for, and the references a handle has.
#pragma once
#include "dxrender9/RecordingDeviceFixture.h"
#include "support/TempFolder.h"
#include "support/ui/UiDoubles.h"
#include "tools/texgen/DdsWriter.h"

#include <string>
#include <vector>

class UiDeviceTest : public RecordingDeviceTest {
protected:
    // The device under the station and the texture file name, width x height; false when the
    // device does not come up.
    bool BringWithTexture(const std::string& name, uint32_t width, uint32_t height)
    {
        if (!Bring())
            return false;
        ui.host.device = m_device;
        texgen::DdsLayout layout;
        layout.width = width;
        layout.height = height;
        image = folder.Write(name, texgen::MakeDds(layout, std::vector<uint8_t>(size_t(width) * height * 4, 0x80)));
        return true;
    }
    // The texture's references, read by taking one more and giving it back.
    int References(int handle)
    {
        const int count = m_device->AddRefTexture(handle);
        int copy = handle;
        m_device->ReleaseTexture(copy);
        return count - 1;
    }

    dlgtest::UiBench ui;
    test::TempFolder folder;
    std::string image;
};
