// flat_test's box for the headless checks and demos, whose level loads no scene nodes: the statics
// of the demo crate "demo_crate" placed and scaled as the level's world.xml places its node "box",
// made in the main collision space and freed with the object, and the crate's node at the same
// place and scale to draw it.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"

class GeomObjectStatics;
class SgNode;

namespace testsupport {

class LevelBox {
public:
    // The demo crate at (256, ground, 320) scaled 4 x 2 x 1.
    static CVector Spot(float ground) { return {256.0f, ground, 320.0f}; }
    static CVector Scale() { return {4.0f, 2.0f, 1.0f}; }

    LevelBox() = default;
    ~LevelBox();
    LevelBox(const LevelBox&) = delete;
    LevelBox& operator=(const LevelBox&) = delete;

    // The statics at the spot on the ground; false when the crate model is not loaded.
    bool Make(float ground);
    SgNode* GetNode() const { return m_node; }

private:
    tkx::Vector<GeomObjectStatics*> m_statics;
    SgNode* m_node = nullptr;
};

}  // namespace testsupport
