// A device on the recording backend with none of the buffers that start-up makes (the global
// streaming buffers, the full-screen quad), for the resource statistics and reports: a report
// is written into a temporary folder and read back whole.
#pragma once
#include "RecordingDeviceFixture.h"
#include "dxrender9/VertexTypes.h"
#include "support/TempFolder.h"

#include <string>

class ResourceReportTest : public RecordingDeviceTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Bring());
        m_device->ReleaseFullScreenQuad();
        for (tkx::VertexType type : tkx::kStreamingTypes) {
            int handle = m_device->GetVbStreaming(type);
            m_device->ReleaseVertexBuffer(handle);
        }
    }
    using Save = bool (tkx::CDevice::*)(const char*);
    // The report's text; empty (and a failed test) when saving failed.
    std::string Report(Save save)
    {
        const std::string path = m_folder / "report.txt";
        EXPECT_TRUE((m_device->*save)(path.c_str()));
        return test::ReadWholeFile(path);
    }
    tkx::ResourceStatistics Statistics()
    {
        tkx::ResourceStatistics statistics{};
        m_device->GetResourceStatistics(&statistics);
        return statistics;
    }
    // The six banner lines and the empty line after them.
    static std::string Banner(const std::string& category)
    {
        const std::string rule = "-==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==-\n";
        return rule + "-==\n-== Log category  : " + category + "\n-== Build         : Dustrover: Skirmish  v1.0\n-==\n" +
               rule + "\n";
    }
    static std::string Dashes(int count) { return std::string(size_t(count), '-'); }

    test::TempFolder m_folder;
};
