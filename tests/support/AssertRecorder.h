// Failed assertions in tests. Every test program installs FailTestOnAssertion as the kernel's
// handler before each test (tests/TestMain.cpp), so an assertion that a test does not expect
// fails that test, naming the expression, its file and line. A test that expects an assertion
// says so with an AssertRecorder over the calls that raise it: while the recorder lives it
// takes the handler's place and records the expression texts, which the test checks through
// texts(). An assertion recorded after the last look at texts() fails the test when the
// recorder goes or is cleared, so a recorder never silences what nobody checks.
#pragma once
#include "Core/Kernel.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace test {

inline void FailTestOnAssertion(const char* expression, const char* file, int line)
{
    ADD_FAILURE_AT(file ? file : "", line) << "assertion failed: " << (expression ? expression : "");
}

inline void InstallFailingAssertionHandler()
{
    tkx::g_Kernel->m_assertHandler = &FailTestOnAssertion;
}

class AssertRecorder {
public:
    AssertRecorder() : m_previous(tkx::g_Kernel->m_assertHandler), m_outer(Current())
    {
        Current() = this;
        tkx::g_Kernel->m_assertHandler = &Record;
    }
    ~AssertRecorder()
    {
        tkx::g_Kernel->m_assertHandler = m_previous;
        Current() = m_outer;
        clear();
    }
    AssertRecorder(const AssertRecorder&) = delete;
    AssertRecorder& operator=(const AssertRecorder&) = delete;

    // The expressions recorded so far, in order; looking at them checks them.
    const std::vector<std::string>& texts() const
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_checked = m_texts.size();
        return m_texts;
    }
    // Forgets what was recorded; what was never checked fails the test.
    void clear()
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        for (size_t i = m_checked; i < m_texts.size(); ++i)
            ADD_FAILURE() << "assertion recorded and never checked: " << m_texts[i];
        m_texts.clear();
        m_checked = 0;
    }

private:
    // The innermost recorder alive.
    static AssertRecorder*& Current()
    {
        static AssertRecorder* current = nullptr;
        return current;
    }
    // Assertions may fail on the render thread or a worker.
    static void Record(const char* expression, const char*, int)
    {
        AssertRecorder* recorder = Current();
        const std::lock_guard<std::mutex> guard(recorder->m_lock);
        recorder->m_texts.push_back(expression ? expression : "");
    }

    tkx::Kernel::AssertHandler m_previous;
    AssertRecorder* m_outer;
    mutable std::mutex m_lock;
    std::vector<std::string> m_texts;
    mutable size_t m_checked = 0;
};

}  // namespace test
