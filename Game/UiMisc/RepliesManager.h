// The dialogue replies of the talks with the game's characters, re-read at every level start.
// The interface manager makes it by its class name; the replies come with the talk windows.
#pragma once
#include "Core/Object.h"

class RepliesManager : public Object {
public:
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool Init() { return true; }
};
