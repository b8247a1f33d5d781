/*
 * Joins the headless level and its box into one fixture, which is started once and then stepped
 * frame by frame.
 */
#include "support/demos/FlatTestBox.h"

#include "Core/Kernel.h"
#include "GameLogic/GameLogic.h"

#include <cstdio>

namespace testsupport {

FlatTestBox::FlatTestBox(ai::GameLogic& logic, World& world) : m_level(logic, world) {}

bool FlatTestBox::Start(const char* program, float ground)
{
    if (!m_level.Load("flat_test", program))
        return false;
    m_level.Start(ground);
    // Made after the level start, at the height its terrain was given.
    if (!m_box.Make(ground)) {
        std::printf("FAIL: no statics of the demo crate for the box\n");
        return false;
    }
    return true;
}

void FlatTestBox::Step(float dt)
{
    m_level.Step(dt);
}

}  // namespace testsupport
