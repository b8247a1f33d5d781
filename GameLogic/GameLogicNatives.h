// The game logic's global script natives: AddToCinematic (object, [with children]),
// EndCinematic () and CreateObjectByClassName (class name). A native answers 1 when it ran, 0
// when it ran without reaching its result and -1 for wrong arguments.
#pragma once

struct sArgStack;

namespace ai {

// Registers the three natives with the kernel's script server (again: no change).
void RegisterGameLogicNatives();

int AddToCinematicNative(sArgStack& stack);
int EndCinematicNative(sArgStack& stack);
int CreateObjectByClassNameNative(sArgStack& stack);

}  // namespace ai
