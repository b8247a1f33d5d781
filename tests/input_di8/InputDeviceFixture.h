// A started input device on a test clock, fed with platform input events, with the kernel's log
// and assertions captured so that tests can read what the device reported.
#pragma once
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "input_di8/IInput.h"
#include "platform/input/InputEvent.h"
#include "support/AssertRecorder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {

// The kernel's log, opened once per test program in a temporary folder; Since() gives the text
// written after the mark.
class LogSince {
public:
    LogSince() : m_mark(Text().size()) {}
    std::string Since() const { return Text().substr(m_mark); }
    bool Contains(const std::string& line) const { return Since().find(line) != std::string::npos; }

private:
    static const std::string& Path()
    {
        static TempFolder folder;
        static const std::string path = [] {
            const std::string file = folder / "Skidrail.log";
            if (!tkx::g_Kernel->m_log)
                tkx::g_Kernel->OpenLog(file.c_str());
            return file;
        }();
        return path;
    }
    static std::string Text() { return ReadWholeFile(Path()); }

    size_t m_mark;
};

// A console variable set for one test and restored afterwards.
class ScopedSetting {
public:
    ScopedSetting(tkx::CVar& variable, const char* text) : m_variable(variable), m_saved(variable.GetS())
    {
        m_variable.SetFromString(text, true);
    }
    ~ScopedSetting() { m_variable.SetFromString(m_saved.c_str(), true); }

private:
    tkx::CVar& m_variable;
    CStr m_saved;
};

struct KeyRecord {
    uint16_t keyWord;
    int scanCode;
    int pressed;
    double time;
    bool operator==(const KeyRecord&) const = default;
};

inline void PrintTo(const KeyRecord& record, std::ostream* out)
{
    *out << "{word 0x" << std::hex << record.keyWord << std::dec << ", scan " << record.scanCode
         << ", pressed " << record.pressed << ", time " << record.time << "}";
}

class InputDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s_now = 1000.0;
        m_savedWindow = tkx::g_Kernel->GetEngineCfg()->m_mainWnd;
        tkx::g_Kernel->GetEngineCfg()->m_mainWnd = &m_window;
        Start();
    }
    void TearDown() override
    {
        Stop();
        tkx::g_Kernel->GetEngineCfg()->m_mainWnd = m_savedWindow;
    }

    // A fresh device, for tests that change the settings Init reads.
    void Start()
    {
        device = tkx::CreateInputDevice(&Now);
        ASSERT_NE(device, nullptr);
        device->AddRef();
        device->Init();
    }
    void Stop()
    {
        if (device)
            device->Release();
        device = nullptr;
    }

    static double Now() { return s_now; }

    void Key(int scanCode, bool pressed)
    {
        platform::InputEvent event;
        event.kind = platform::InputEventKind::Key;
        event.scanCode = scanCode;
        event.pressed = pressed;
        device->OnInputEvent(event);
    }
    // Presses, then releases the key.
    void Tap(int scanCode)
    {
        Key(scanCode, true);
        Key(scanCode, false);
    }
    void MouseMotion(int dx, int dy)
    {
        platform::InputEvent event;
        event.kind = platform::InputEventKind::MouseMotion;
        event.dx = dx;
        event.dy = dy;
        device->OnInputEvent(event);
    }
    void MouseButton(int button, bool pressed)
    {
        platform::InputEvent event;
        event.kind = platform::InputEventKind::MouseButton;
        event.button = button;
        event.pressed = pressed;
        device->OnInputEvent(event);
    }
    void Wheel(int units)
    {
        platform::InputEvent event;
        event.kind = platform::InputEventKind::MouseWheel;
        event.wheel = units;
        device->OnInputEvent(event);
    }
    // Moves the clock on and runs one pass of the main loop's Update.
    void Advance(double milliseconds)
    {
        s_now += milliseconds;
        device->Update();
    }

    std::vector<KeyRecord> TakeEvents()
    {
        std::vector<KeyRecord> events;
        KeyRecord record{};
        while (device->GetLastKbdEvent(record.keyWord, record.scanCode, record.pressed, record.time, true))
            events.push_back(record);
        return events;
    }
    // The character that a single press of the key gives, with the keys in held already down.
    uint8_t CharacterOf(int scanCode)
    {
        TakeEvents();
        Tap(scanCode);
        const std::vector<KeyRecord> events = TakeEvents();
        return events.empty() ? 0 : static_cast<uint8_t>(events.front().keyWord & 0xFF);
    }

    static inline double s_now = 0.0;
    tkx::IInput* device = nullptr;

private:
    int m_window = 0;
    void* m_savedWindow = nullptr;
};

}  // namespace test
