// The stack walk that crash reports and LogCurrentStack write: the time, the machine's and the
// memory manager's memory figures, then one entry per frame (symbol, module and the frame's
// offset in its module, which addr2line turns into a source line), at most kMaxWalkFrames.
// Most lines start with the walk's number. Stackwalker owns the numbering and the locking;
// this is only the text.
#pragma once
#include <cstdint>

namespace tkx {

constexpr int kMaxWalkFrames = 200;

struct StackWalk {
    int fd = 1;              // where the text goes
    uint32_t number = 0;     // the walk's number
    int detailLevel = 1;     // 1 verbose, 0 one line per frame
    bool inCrash = false;    // inside a fatal-signal handler: raw names only, nothing that allocates
};

// Writes the walk of frames (return addresses, the innermost first).
void WriteStackWalk(const StackWalk& walk, const uintptr_t* frames, int count);

// The line a walk writes when stack capture is not available.
void WriteWalkUnavailable(int fd, uint32_t number);

}  // namespace tkx
