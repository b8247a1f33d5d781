// The fatal signals of the process, turned into one crash record for the crash reporter.
// InstallCrashHandler catches SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP and SIGABRT on an
// alternate stack of the calling thread (so a stack overflow still reports), hands the handler
// the record and then lets the signal end the process as it would have without the handler.
// Each signal is named by the exception code the report uses (0xC0000005 access violation and
// so on); a signal without such a code carries its own number as the code. A signal that a
// process sent (kill, raise, abort) is no fault: it carries its number and its sender, and
// only the breakpoint signal keeps its code, as the engine's own debug break raises it.
#pragma once
#include <cstdint>

namespace platform {

enum class AccessKind { None, Read, Write };

struct CrashRegisters {
    uint64_t rip, rsp, rbp, rdi, rsi, rax, rbx, rcx, rdx;
    uint64_t r8, r9, r10, r11, r12, r13, r14, r15, flags;
    uint16_t cs, ss, ds, es, fs, gs;
};

struct CrashContext {
    uint32_t exceptionCode = 0;
    int signal = 0;                  // 0 for a context captured on demand
    int signalCode = 0;              // si_code
    uintptr_t exceptionAddress = 0;  // the instruction that failed
    uintptr_t faultAddress = 0;      // the memory address of an access violation
    AccessKind access = AccessKind::None;
    uint32_t threadId = 0;
    bool sent = false;               // sent by a process (kill, raise, abort), not raised by a fault
    uint32_t senderProcess = 0;      // the sender's process id when sent
    CrashRegisters registers {};
};

using CrashHandler = void (*)(const CrashContext& crash);

// Catches the fatal signals; false when the alternate stack or a handler cannot be set up.
bool InstallCrashHandler(CrashHandler handler);
// Restores the default actions.
void RemoveCrashHandler();

// The calling thread's registers, as a context without a signal (code 0).
void CaptureContext(CrashContext& context);

}  // namespace platform
