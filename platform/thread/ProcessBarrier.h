// A memory barrier on every running thread of the process at once, issued by one thread: the
// slow side of a lock whose fast side orders nothing but the compiler's accesses. When the
// call returns, each thread has passed a full barrier, so a store any thread made before that
// point is visible to the caller and the caller's earlier stores are visible to every load a
// thread makes after it.
#pragma once

namespace platform {

// Whether the system offers the barrier (it is registered for the process on the first call).
// Where it does not, both sides of such a lock must order their accesses with full fences.
bool HasProcessBarrier();

// Issues the barrier; only after HasProcessBarrier answered true.
void ProcessBarrier();

}  // namespace platform
