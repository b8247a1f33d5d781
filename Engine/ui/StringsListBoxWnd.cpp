/*
 * Gives the list box of texts its font and a checked read of one item.
 */
#include "Engine/ui/StringsListBoxWnd.h"

#include "Core/Assert.h"

tkx::Class StringsListBoxWnd::s_class = {"StringsListBoxWnd", sizeof(StringsListBoxWnd),
                                         tkx::CreateInstanceOf<StringsListBoxWnd>, &Wnd::StaticClass};

StringsListBoxWnd::StringsListBoxWnd() { m_font = 1; }

Object* StringsListBoxWnd::Clone() const
{
    tkx::Assert(false, "this class must not be copied");
    return nullptr;
}

CStr StringsListBoxWnd::GetString(int index) const
{
    // With three items the indices 0 to 2 pass; an empty list refuses every index.
    if (!TKX_ASSERT(index >= 0 && index < GetCount()))
        return CStr();
    return m_items[index].value;
}
