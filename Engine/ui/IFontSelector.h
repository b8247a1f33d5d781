// The interface server's font selection as the application reaches it: finds or creates a font
// in the font manager, makes it the current drawing font and returns its id (0 when the font
// manager gives none). The interface server implements it and hands it to the application
// (tkxApplication::SetFontSelector); without one the application answers 0.
#pragma once
#include "Core/stringtkx.h"

class IFontSelector {
public:
    virtual ~IFontSelector() = default;
    virtual int SelectFontByName(const CStr& face, float size, int option0, int option1, int option2) = 0;
};
