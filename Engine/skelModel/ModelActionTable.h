// The engine's fixed table of the 32 model actions. A model binds its animations to actions by
// these names and the data names them in descriptors; the index in the table is the action id.
#pragma once

namespace tkx {

constexpr int kModelActionCount = 32;

// Ids 0 to 31 in order, ended by an empty entry.
inline constexpr const char* kModelActionNames[kModelActionCount + 1] = {
    "STAND1",   "STAND2",   "MOVE1",    "MOVE2",    "ATTACK1",  "ATTACK2",  "PAIN1",       "PAIN2",
    "DEATH1",   "DEATH2",   "BLOCK1",   "BLOCK2",   "RESERVED1", "RESERVED2", "RESERVED3",  "RESERVED4",
    "SEL1RUS",  "SEL2RUS",  "SEL3RUS",  "SEL4RUS",  "AT1RUS",   "AT2RUS",   "AT3RUS",      "AT4RUS",
    "WALK1RUS", "WALK2RUS", "WALK3RUS", "WALK4RUS", "MOVE1A",   "MOVE2A",   "UNREACH1RUS", "ALLFRAMES",
    "",
};

// The id of the action with exactly this name (letter case counts); -1 for any other name.
int FindModelAction(const char* name);

}  // namespace tkx
