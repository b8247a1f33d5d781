// The expectations of a headless check: each printed as "ok: ..." or "FAIL: ...", the check
// passing while none failed.
#pragma once
#include <cstdio>
#include <string>

namespace testsupport {

class CheckList {
public:
    void Expect(bool holds, const std::string& what)
    {
        std::printf("%s: %s\n", holds ? "ok" : "FAIL", what.c_str());
        m_ok = m_ok && holds;
    }
    bool Passed() const { return m_ok; }

private:
    bool m_ok = true;
};

}  // namespace testsupport
