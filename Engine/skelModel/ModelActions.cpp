/*
 * Holds the action table and the two lookups by name over it. GetActionIdByName builds on
 * FindModelAction and differs only in its answer for unknown names.
 */
#include "Engine/skelModel/ModelActions.h"

#include <algorithm>
#include <cstring>

namespace tkx {

// Each id must equal the entry's position. The last number is the follower: MOVE1 (2) repeats
// itself, ATTACK1 goes on to 10, BLOCK1.
const ModelAction g_ModelActions[] = {
    {"STAND1", 0, 0},       {"STAND2", 1, -1},     {"MOVE1", 2, 2},       {"MOVE2", 3, 3},
    {"ATTACK1", 4, 10},     {"ATTACK2", 5, 10},    {"PAIN1", 6, 10},      {"PAIN2", 7, 0},
    {"DEATH1", 8, -1},      {"DEATH2", 9, -1},     {"BLOCK1", 10, 10},    {"BLOCK2", 11, 11},
    {"RESERVED1", 12, -1},  {"RESERVED2", 13, 0},  {"RESERVED3", 14, -1}, {"RESERVED4", 15, -1},
    {"SEL1RUS", 16, 0},     {"SEL2RUS", 17, 0},    {"SEL3RUS", 18, 0},    {"SEL4RUS", 19, 0},
    {"AT1RUS", 20, 0},      {"AT2RUS", 21, 0},     {"AT3RUS", 22, 0},     {"AT4RUS", 23, 0},
    {"WALK1RUS", 24, 0},    {"WALK2RUS", 25, 0},   {"WALK3RUS", 26, 0},   {"WALK4RUS", 27, 0},
    {"MOVE1A", 28, 0},      {"MOVE2A", 29, 0},     {"UNREACH1RUS", 30, 0}, {"ALLFRAMES", 31, 0},
    {nullptr, -1, -1},
};
static_assert(sizeof(g_ModelActions) / sizeof(g_ModelActions[0]) == kModelActionCount + 1);

int FindModelAction(const char* name)
{
    if (!name)
        return -1;
    // Stops at the closing entry's null name, which must therefore stay last.
    for (const ModelAction* action = g_ModelActions; action->name; ++action)
        if (std::strcmp(action->name, name) == 0)
            return action->id;
    return -1;
}

int GetActionIdByName(const char* name)
{
    // Turns -1 into 0, so callers can't tell an unknown name from STAND1.
    return std::max(FindModelAction(name), 0);
}

}  // namespace tkx
