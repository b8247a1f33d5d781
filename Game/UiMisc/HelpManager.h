// The help windows of the game. The interface manager makes it by its class name and has it hide
// its windows between levels. The help windows come with their own issue; until then it has
// none to hide.
#pragma once
#include "Core/Object.h"

class HelpManager : public Object {
public:
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    void HideHelpWindows() {}
};
