// The network's messages, each written twice: to the log with "net: " (information or error)
// and to the console with "net: " or "net_err: " and a line break.
#pragma once
#include "Core/stringtkx.h"

namespace ai {

void NetReportInfo(const CStr& text);
void NetReportError(const CStr& text);

}  // namespace ai
