// The engine's console is made here; callers see it only as IConsole.
#pragma once

namespace tkx {

class IConsole;

// A new console (count 0), not yet initialised.
IConsole* CreateConsole();

}  // namespace tkx
