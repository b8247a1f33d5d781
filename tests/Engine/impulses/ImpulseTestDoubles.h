// An impulse class with the game's names and an application double for the impulse tests. The
// impulse records it receives and the events the host is asked to post are kept in order.
#pragma once
#include "Core/Kernel.h"
#include "Engine/impulses/GameImpulse.h"
#include "Engine/impulses/IImpulseHost.h"
#include "tests/Engine/impulses/GameNames.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace test {

class ImpulseHostDouble : public tkx::IImpulseHost {
public:
    int GetControlMode() override { return m_mode; }
    void PostEvent(int type, int i0) override { m_posted.emplace_back(type, i0); }
    Wnd* GetUiRoot() override { return Root(); }
    bool HasModal() override { return m_hasModal; }

    // A window pointer that is only ever compared.
    static Wnd* Root() { return reinterpret_cast<Wnd*>(&s_root); }
    static Wnd* Window() { return reinterpret_cast<Wnd*>(&s_window); }

    int m_mode = 0;
    bool m_hasModal = false;
    std::vector<std::pair<int, int>> m_posted;

private:
    static inline char s_root = 0;
    static inline char s_window = 0;
};

class TestImpulse : public tkx::GameImpulse {
public:
    struct Dispatched {
        tkx::ImpulseRecord m_record;
        Wnd* m_context;
    };

    int ImpulseFromName(const CStr& name) override { return Find(kGameImpulses, name); }
    CStr ImpulseName(int impulse) override { return Name(kGameImpulses, impulse); }
    int ModeFromName(const CStr& name) override { return Find(kGameModes, name); }
    CStr ModeName(int mode) override { return Name(kGameModes, mode); }
    int OnImpulse(const tkx::ImpulseRecord& record, Wnd* context) override
    {
        m_dispatched.push_back({record, context});
        return 1;
    }
    CStr GetProfilePath() override { return CStr(m_profilePath.c_str()); }

    // The dispatched records as "impulse+" and "impulse-", and forgets them.
    std::vector<std::string> TakeSwitches()
    {
        std::vector<std::string> switches;
        for (const Dispatched& item : m_dispatched)
            switches.push_back(std::string(ImpulseName(item.m_record.m_impulse).c_str()) +
                               (item.m_record.m_on ? "+" : "-"));
        m_dispatched.clear();
        return switches;
    }

    std::vector<Dispatched> m_dispatched;
    std::string m_profilePath;

private:
    template <size_t N> static int Find(const char* const (&names)[N], const CStr& name)
    {
        for (size_t i = 0; i < N; ++i)
            if (std::strcmp(names[i], name.c_str()) == 0)
                return static_cast<int>(i);
        return -1;
    }
    template <size_t N> static CStr Name(const char* const (&names)[N], int id)
    {
        return id >= 0 && id < static_cast<int>(N) ? CStr(names[id]) : CStr();
    }
};

// Scripts find the impulses' methods through the registered class.
inline void RegisterImpulseClass()
{
    if (!tkx::g_Kernel->FindClass("GameImpulse"))
        tkx::g_Kernel->RegisterClass(tkx::GameImpulse::StaticClass());
}

}  // namespace test
