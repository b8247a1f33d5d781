/*
 * Instantiates the list box members here for plain texts and laid-out lines, which the header
 * declares extern.
 */
#include "Engine/ui/ListBoxWndMembers.h"

template class ListBoxWnd<CStr>;
template class ListBoxWnd<tkx::TextLine>;
