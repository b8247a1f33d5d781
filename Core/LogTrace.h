// Scope traces in the log: a trace writes a begin block when it is made and the matching end
// block when it goes out of scope, both as function lines (type F), so the lines written in
// between are indented under it. FunctionTrace names a function, BlockTrace a block inside one:
//
//     FunctionTrace trace("LoadLevel");
//
// The trace lines keep the source file and line of the log line written before them. Without a
// log they write nothing.
#pragma once
#include "Core/stringtkx.h"

namespace tkx {

class ScopeTrace {
public:
    ScopeTrace(const ScopeTrace&) = delete;
    ScopeTrace& operator=(const ScopeTrace&) = delete;

protected:
    ScopeTrace(const char* enter, const char* exit, const char* name);
    ~ScopeTrace();

private:
    const char* m_exit;
    CStr m_name;
};

class FunctionTrace : public ScopeTrace {
public:
    explicit FunctionTrace(const char* name) : ScopeTrace("Enter function: ", "Exit function: ", name) {}
};

class BlockTrace : public ScopeTrace {
public:
    explicit BlockTrace(const char* name) : ScopeTrace("Enter block: ", "Exit block: ", name) {}
};

}  // namespace tkx
