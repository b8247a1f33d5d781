// Records failed assertions (their expression texts) while it lives, in place of the
// application's handler, so tests can check which assertion a call raised.
#pragma once
#include "Core/Kernel.h"

#include <string>
#include <vector>

namespace test {

class AssertRecorder {
public:
    AssertRecorder()
    {
        Texts().clear();
        m_previous = tkx::g_Kernel->m_assertHandler;
        tkx::g_Kernel->m_assertHandler = &Record;
    }
    ~AssertRecorder() { tkx::g_Kernel->m_assertHandler = m_previous; }
    AssertRecorder(const AssertRecorder&) = delete;
    AssertRecorder& operator=(const AssertRecorder&) = delete;

    const std::vector<std::string>& texts() const { return Texts(); }
    void clear() { Texts().clear(); }

private:
    static std::vector<std::string>& Texts()
    {
        static std::vector<std::string> texts;
        return texts;
    }
    static void Record(const char* expression, const char*, int) { Texts().push_back(expression); }

    tkx::Kernel::AssertHandler m_previous;
};

}  // namespace test
