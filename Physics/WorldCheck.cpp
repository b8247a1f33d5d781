/*
 * Walks a world's enabled and disabled body lists and counts every rule they break, changing
 * nothing in them. WorldCheck builds a Checker for the one call, and Run tests for loops first,
 * then the links, the total and each body. Failures all go through Expect, which counts and
 * reports them and lets the remaining checks go on. Only a loop ends the run early.
 */
#include "Core/Assert.h"
#include "Core/Log.h"
#include "Physics/Records.h"
#include "Physics/World.h"

namespace phys {
namespace {

class Checker {
public:
    explicit Checker(WorldRecord* world) : m_world(world) {}

    int Run()
    {
        const bool enabledLoops = HasLoop(m_world->enabledList);
        const bool disabledLoops = HasLoop(m_world->disabledList);
        Expect(!enabledLoops, "enabled body list has loops");
        Expect(!disabledLoops, "disabled body list has loops");
        // The walks below need lists that end.
        if (enabledLoops || disabledLoops)
            return m_failures;
        Expect(TomesRight(m_world->enabledList), "bad tome pointer in enabled body list");
        Expect(TomesRight(m_world->disabledList), "bad tome pointer in disabled body list");
        Expect(Length(m_world->enabledList) + Length(m_world->disabledList) == m_world->bodyCount,
               "body count incorrect");
        CheckBodies(m_world->enabledList, false);
        CheckBodies(m_world->disabledList, true);
        return m_failures;
    }

private:
    void Expect(bool condition, const char* message)
    {
        if (condition)
            return;
        ++m_failures;
        tkx::LogLine(tkx::LOG_ERROR, message);
        tkx::Assert(false, "!\"Critical error, see log\"");
    }

    // Two walkers, the second advancing every other step: meeting means a loop.
    static bool HasLoop(const BodyRecord* list)
    {
        // The slow walker stays behind the fast one, so they can't meet in a list that ends. In A,
        // B, A the fast one goes B, A, B and the slow one A, B, B: they meet on the third step.
        const BodyRecord* slow = list;
        const BodyRecord* fast = list;
        for (bool advance = false; fast; advance = !advance) {
            fast = fast->next;
            if (advance)
                slow = slow->next;
            if (fast && fast == slow)
                return true;
        }
        return false;
    }

    bool TomesRight(BodyRecord*& head) const
    {
        // Each tome holds the address of the pointer that leads to its body: the list head for the
        // first, the previous body's next for the others. The head comes by reference because a
        // copy would have another address and fail the first comparison.
        BodyRecord** expected = &head;
        for (BodyRecord* body = head; body; body = body->next) {
            if (body->tome != expected)
                return false;
            expected = &body->next;
        }
        return true;
    }

    static int Length(const BodyRecord* list)
    {
        int length = 0;
        for (; list; list = list->next)
            ++length;
        return length;
    }

    void CheckBodies(const BodyRecord* list, bool disabled)
    {
        for (; list; list = list->next) {
            Expect(list->world == m_world && list->origin == m_world, "bad world pointer in body list");
            // The masked flag is turned into a bool first, since the bit's own value need not
            // equal true.
            Expect(((list->flags & BODY_DISABLED) != 0) == disabled, "body in the wrong list for its disabled bit");
            Expect(RecordOf(list->body) == list, "library body does not point at its record");
            Expect(dBodyGetWorld(list->body) == m_world->world, "library body of another world");
        }
    }

    WorldRecord* m_world;
    // Never reset, so a second Run on the same Checker would add to the first one's total.
    int m_failures = 0;
};

}  // namespace

int WorldCheck(dWorldID world) { return Checker(RecordOf(world)).Run(); }

}  // namespace phys
