// Records failed kernel assertions while it lives, instead of the application's handler.
#pragma once
#include "Core/Kernel.h"

#include <string>
#include <vector>

namespace test {

class AssertRecorder {
public:
    AssertRecorder() : m_previous(tkx::g_Kernel->m_assertHandler)
    {
        Expressions().clear();
        tkx::g_Kernel->m_assertHandler = &Record;
    }
    ~AssertRecorder() { tkx::g_Kernel->m_assertHandler = m_previous; }
    AssertRecorder(const AssertRecorder&) = delete;
    AssertRecorder& operator=(const AssertRecorder&) = delete;

    const std::vector<std::string>& expressions() const { return Expressions(); }

private:
    static std::vector<std::string>& Expressions()
    {
        static std::vector<std::string> expressions;
        return expressions;
    }
    static void Record(const char* expression, const char*, int) { Expressions().push_back(expression); }

    tkx::Kernel::AssertHandler m_previous;
};

}  // namespace test
