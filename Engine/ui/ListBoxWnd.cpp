// The two list boxes of the toolkit: plain texts and laid-out lines.
#include "Engine/ui/ListBoxWndTemplate.h"

template class ListBoxWnd<CStr>;
template class ListBoxWnd<tkx::TextLine>;
