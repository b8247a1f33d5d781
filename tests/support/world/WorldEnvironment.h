// What a World needs around it in a test or a benchmark: the engine application over a render
// device, by default one on the recording backend (the Landscape takes the device, the profiler
// and the counters from it), and a working folder of its own that holds the landscape's shaders
// and shore effect and the scene graph's pass effects, copied from the repository
// (SKIDRAIL_SOURCE_DIR), registered with the file server for as long as the environment lives.
// Paths of fixtures are absolute, so they load from there.
#pragma once
#include "support/HeadlessApplication.h"
#include "support/TempFolder.h"
#include "support/d3d9gl/RecordingDevice.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace test {

class WorldEnvironment {
public:
    // logName: the application's log when no log is open yet. Without a device the environment
    // makes one on the recording backend; a given device is not owned.
    explicit WorldEnvironment(tkx::CDevice* device = nullptr, const char* logName = "world_test.log");
    ~WorldEnvironment();
    WorldEnvironment(const WorldEnvironment&) = delete;
    WorldEnvironment& operator=(const WorldEnvironment&) = delete;

    tkx::CDevice* Device() const { return m_device; }
    testsupport::DeviceApplication& Application() const { return *m_application; }
    // The call log of the recording backend; null over a given device.
    testsupport::CallLog* Calls() const { return m_recording ? &m_recording->Log() : nullptr; }
    // A folder for the test's own files (not the working folder).
    const TempFolder& Files() const { return m_files; }
    // Whether the shaders were found in the repository.
    bool HasShaders() const { return m_hasShaders; }

private:
    std::unique_ptr<testsupport::RecordingDevice> m_recording;
    tkx::CDevice* m_device = nullptr;
    std::unique_ptr<testsupport::DeviceApplication> m_application;
    TempFolder m_work;
    TempFolder m_files;
    std::filesystem::path m_previousFolder;
    std::vector<std::string> m_registered;
    bool m_hasShaders = false;
};

}  // namespace test
