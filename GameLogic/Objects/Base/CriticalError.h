// The assertion text of a failure that the log line written before it explains.
#pragma once

namespace ai {

inline constexpr const char* kCriticalError = "!\"Critical error, see log\"";

}  // namespace ai
