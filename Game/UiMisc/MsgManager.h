// The messages the game shows the player (global ones and the level's). The interface manager
// makes it by its class name, loads the global messages at the first level and the level's at
// every level start, and clears the level's between levels. The messages come with the message
// windows; until then it holds none.
#pragma once
#include "Core/Object.h"

class MsgManager : public Object {
public:
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Which messages Load reads.
    enum class Messages { kGlobal, kLevel };
    bool Load(Messages) { return true; }
    // Drops the level's messages; all also the global ones.
    void Clear(bool) {}
};
