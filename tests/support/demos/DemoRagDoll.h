// The demo rag doll as the rag doll checks drop it: made from the game's prototype "RagDoll" of
// the model "demo_ragdoll" at 80 kg, 1.5 above the middle of flat_test's box top, tipped forward
// by 30 degrees across the box, queued for its deferred activation and pushed by a blow of 3 from
// 2 behind it.
#pragma once

namespace ai {
class RagDollObj;
}

namespace testsupport {

// Null when the prototype makes no rag doll.
ai::RagDollObj* DropDemoRagDoll();

}  // namespace testsupport
