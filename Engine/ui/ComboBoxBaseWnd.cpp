#include "Engine/ui/ComboBoxBaseWnd.h"

tkx::Class ComboBoxBaseWnd::s_class = {"ComboBoxBaseWnd", sizeof(ComboBoxBaseWnd), nullptr, &Wnd::StaticClass};
