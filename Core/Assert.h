// Programming-error checks. A failed check goes to Kernel::Assert with the expression text, the
// source file and the line; the application's handler logs and shows it, and execution goes on
// after the check. Both forms return the condition so the caller can leave safely.
#pragma once
#include <source_location>

namespace tkx {

// Reports text as a failed assertion at the caller's place when condition is false.
bool Assert(bool condition, const char* text, std::source_location where = std::source_location::current());

}  // namespace tkx

// Reports the expression's own text when it is false.
#define TKX_ASSERT(expression) ::tkx::Assert(static_cast<bool>(expression), #expression)
