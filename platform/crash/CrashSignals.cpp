/*
 * Turns a fatal signal into a CrashContext, passes it to the one registered handler and then lets
 * the default action end the process. InstallCrashHandler stores the handler, sets up the
 * alternate stack and routes the fatal signals to OnFatalSignal, which copies the registers and
 * tells sent signals from faults before it fills in the code and access. The handler pointer and
 * the stack's memory are shared by the process, but sigaltstack applies only to the thread that
 * calls it. CaptureContext fills the same record without a signal.
 */
#include "platform/crash/CrashSignals.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <ucontext.h>
#include <unistd.h>

namespace platform {

namespace {
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT};
// The handler walks the stack and names frames on this stack; the unwinder needs room.
constexpr size_t kAlternateStackBytes = 256 * 1024;
// A fault this close to the stack pointer hit the guard page below the stack.
constexpr uintptr_t kStackGuardReach = 64 * 1024;
// Page-fault error bits the kernel reports for x86-64.
constexpr uint64_t kFaultWrite = 0x2, kFaultInstructionFetch = 0x10;

constexpr uint32_t kAccessViolation = 0xC0000005, kInPageError = 0xC0000006, kIllegalInstruction = 0xC000001D,
                   kStackOverflow = 0xC00000FD, kBreakpoint = 0x80000003;

struct FpeCode {
    int signalCode;
    uint32_t exceptionCode;
};
constexpr FpeCode kFpeCodes[] = {
    {FPE_INTDIV, 0xC0000094}, {FPE_INTOVF, 0xC0000095}, {FPE_FLTDIV, 0xC000008E}, {FPE_FLTOVF, 0xC0000091},
    {FPE_FLTUND, 0xC0000093}, {FPE_FLTRES, 0xC000008F}, {FPE_FLTINV, 0xC0000090},
};

// Atomic because the signal handler may read it on another thread than the one that set it.
std::atomic<CrashHandler> g_handler {nullptr};
void* g_alternateStack = nullptr;

void ReadRegisters(const mcontext_t& machine, CrashRegisters& out)
{
    const greg_t* r = machine.gregs;
    out.rip = r[REG_RIP], out.rsp = r[REG_RSP], out.rbp = r[REG_RBP], out.rdi = r[REG_RDI], out.rsi = r[REG_RSI];
    out.rax = r[REG_RAX], out.rbx = r[REG_RBX], out.rcx = r[REG_RCX], out.rdx = r[REG_RDX];
    out.r8 = r[REG_R8], out.r9 = r[REG_R9], out.r10 = r[REG_R10], out.r11 = r[REG_R11];
    out.r12 = r[REG_R12], out.r13 = r[REG_R13], out.r14 = r[REG_R14], out.r15 = r[REG_R15];
    out.flags = r[REG_EFL];
    // REG_CSGSFS packs cs, gs, fs and (on kernels that save it) ss in 16-bit fields.
    const uint64_t segments = static_cast<uint64_t>(r[REG_CSGSFS]);
    // For example, 0x002B000000000033 gives cs 0x33 and ss 0x2B, with gs and fs 0.
    out.cs = static_cast<uint16_t>(segments), out.gs = static_cast<uint16_t>(segments >> 16);
    out.fs = static_cast<uint16_t>(segments >> 32), out.ss = static_cast<uint16_t>(segments >> 48);
    // The saved x86-64 context has no ds or es.
    out.ds = out.es = 0;
}

uint32_t ExceptionCode(int signal, int code, uintptr_t faultAddress, uintptr_t stackPointer)
{
    switch (signal) {
    case SIGSEGV: {
        // The distance counts in both directions. With the stack pointer at 0x7ffc1000, a fault at
        // 0x7ffc0ff8 is 8 bytes away and reads as a stack overflow, while one at address 0 is far
        // off and reads as an access violation.
        const uintptr_t distance = faultAddress > stackPointer ? faultAddress - stackPointer : stackPointer - faultAddress;
        return distance < kStackGuardReach ? kStackOverflow : kAccessViolation;
    }
    case SIGBUS: return kInPageError;
    case SIGILL: return kIllegalInstruction;
    case SIGTRAP: return kBreakpoint;
    case SIGFPE:
        for (const FpeCode& entry : kFpeCodes)
            if (entry.signalCode == code)
                return entry.exceptionCode;
        return static_cast<uint32_t>(signal);
    default: return static_cast<uint32_t>(signal);
    }
}

AccessKind AccessOf(int signal, uint64_t faultError)
{
    if (signal != SIGSEGV && signal != SIGBUS)
        return AccessKind::None;
    // Tested before the write bit, since a failed instruction fetch would otherwise be reported as
    // a data read.
    if (faultError & kFaultInstructionFetch)
        return AccessKind::None;
    return (faultError & kFaultWrite) ? AccessKind::Write : AccessKind::Read;
}

void OnFatalSignal(int signal, siginfo_t* info, void* rawContext)
{
    const auto* context = static_cast<const ucontext_t*>(rawContext);
    CrashContext crash;
    crash.signal = signal;
    crash.signalCode = info->si_code;
    crash.threadId = static_cast<uint32_t>(gettid());
    ReadRegisters(context->uc_mcontext, crash.registers);
    crash.exceptionAddress = crash.registers.rip;
    // A code of zero or below means a process sent the signal; si_addr then holds no address.
    crash.sent = info->si_code <= 0;
    if (crash.sent) {
        crash.senderProcess = static_cast<uint32_t>(info->si_pid);
        crash.exceptionCode = signal == SIGTRAP ? kBreakpoint : static_cast<uint32_t>(signal);
    } else {
        crash.faultAddress = reinterpret_cast<uintptr_t>(info->si_addr);
        crash.exceptionCode = ExceptionCode(signal, info->si_code, crash.faultAddress, crash.registers.rsp);
        crash.access = AccessOf(signal, static_cast<uint64_t>(context->uc_mcontext.gregs[REG_ERR]));
    }
    if (CrashHandler handler = g_handler.load())
        handler(crash);
    // The signal is blocked while this handler runs: with the default action back in place it
    // ends the process as soon as the handler returns.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    // The default action must be in place before the raise, or the pending signal would enter this
    // function again.
    sigaction(signal, &fallback, nullptr);
    raise(signal);
}

bool SetAlternateStack()
{
    // Allocated on the first call and then kept, because the kernel goes on holding its address.
    if (!g_alternateStack)
        g_alternateStack = std::malloc(kAlternateStackBytes);
    if (!g_alternateStack)
        return false;
    stack_t stack {};
    stack.ss_sp = g_alternateStack;
    stack.ss_size = kAlternateStackBytes;
    return sigaltstack(&stack, nullptr) == 0;
}
}  // namespace

bool InstallCrashHandler(CrashHandler handler)
{
    // Stored before the signals are routed, so one that arrives during the set-up already finds
    // the handler.
    g_handler.store(handler);
    bool installed = SetAlternateStack();
    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    // While one fatal signal is handled the others are blocked too: a sent one waits, and a fault
    // inside the handler ends the process instead of nesting.
    for (int signal : kFatalSignals)
        sigaddset(&action.sa_mask, signal);
    // sigaction stands before the && so that it still runs for the remaining signals after one has
    // failed.
    for (int signal : kFatalSignals)
        installed = sigaction(signal, &action, nullptr) == 0 && installed;
    return installed;
}

void RemoveCrashHandler()
{
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    for (int signal : kFatalSignals)
        sigaction(signal, &fallback, nullptr);
    // Cleared last, so a signal caught before its default action is back still has a handler.
    g_handler.store(nullptr);
}

void CaptureContext(CrashContext& context)
{
    // Zeroed first, so registers that getcontext does not save read as 0. The address captured
    // lies in this function, not in its caller.
    ucontext_t current {};
    getcontext(&current);
    context = CrashContext {};
    context.threadId = static_cast<uint32_t>(gettid());
    ReadRegisters(current.uc_mcontext, context.registers);
    context.exceptionAddress = context.registers.rip;
}

}  // namespace platform
