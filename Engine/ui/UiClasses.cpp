/*
 * Walks a fixed list of window classes and hands the kernel those whose names it does not know
 * yet.
 */
#include "Engine/ui/UiClasses.h"

#include "Core/Kernel.h"
#include "Core/rtClass.h"
#include "Engine/ui/ArtDlg.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/CheckWnd.h"
#include "Engine/ui/ComboBoxWnd.h"
#include "Engine/ui/EditWnd.h"
#include "Engine/ui/GlyphButton.h"
#include "Engine/ui/ImageWnd.h"
#include "Engine/ui/LineWnd.h"
#include "Engine/ui/MenuWnd.h"
#include "Engine/ui/ModelArrayWnd.h"
#include "Engine/ui/ModelWnd.h"
#include "Engine/ui/ModalWnd.h"
#include "Engine/ui/MsgBoxDlg.h"
#include "Engine/ui/ProgressBarWnd.h"
#include "Engine/ui/ScrollWnd.h"
#include "Engine/ui/SgNodeArrayWnd.h"
#include "Engine/ui/SliderWnd.h"
#include "Engine/ui/StringsListBoxWnd.h"
#include "Engine/ui/TabWnd.h"
#include "Engine/ui/TextBoxWnd.h"

// The kernel must exist before this call, since g_Kernel is used without a check.
void RegisterUiClasses()
{
    // A new window class has to be added here to be registered by this call. The test goes by
    // m_name and not by the class object, so of two classes sharing a name only the first to
    // arrive is registered, and a class registered earlier under a listed name keeps its place.
    for (tkx::Class* cl : {Wnd::StaticClass(), ButtonWnd::StaticClass(), CheckWnd::StaticClass(),
                           GlyphButton::StaticClass(), ModalWnd::StaticClass(), ScrollWnd::StaticClass(),
                           StringsListBoxWnd::StaticClass(), FormattedStringsListBoxWnd::StaticClass(),
                           TextBoxWnd::StaticClass(), EditWnd::StaticClass(), ComboBoxBaseWnd::StaticClass(),
                           ComboBoxWnd::StaticClass(), SliderWnd::StaticClass(), ProgressBarWnd::StaticClass(),
                           LineWnd::StaticClass(), TabWnd::StaticClass(), MenuWnd::StaticClass(),
                           ImageWnd::StaticClass(), ModelWnd::StaticClass(), SgNodeArrayWnd::StaticClass(),
                           ModelArrayWnd::StaticClass(), MsgBoxDlg::StaticClass(), ArtDlg::StaticClass()})
        if (!tkx::g_Kernel->FindClass(cl->m_name))
            tkx::g_Kernel->RegisterClass(cl);
}
