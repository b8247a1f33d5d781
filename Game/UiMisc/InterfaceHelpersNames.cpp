// Interface helpers: the rules and display forms of names, colour codes in captions.
#include "Game/UiMisc/InterfaceHelpers.h"

#include "Core/FilePath.h"
#include "Engine/ui/TextLayout.h"
#include "Engine/ui/Wnd.h"
#include "Engine/ui/WndServices.h"
#include "Engine/ui/WndStation.h"

#include <cstring>

namespace {

const char* const kForbiddenNameChars = ".~!@#$%^&*|\\/\"<>?:";
const char* const kBelongPrefix = "Belong_";

// The caption with the alpha digits of every unescaped colour code replaced; false when no code
// changed.
bool SetCodesAlpha(CStr& caption, int alpha)
{
    // Only the low byte of alpha counts, written as two hex digits: 128 gives "80", and 256 wraps
    // to "00".
    const CStr digits = FormatStr("%02x", alpha & 0xFF);
    bool changed = false;
    const char code[] = {tkx::kColourCode, 0};
    int at = caption.FindStr(code);
    // A code character too close to the end to have all its digits after it is not treated as a
    // code, which keeps the SubStr calls below inside the caption.
    while (at >= 0 && at + tkx::kColourDigits < caption.Length()) {
        if (at > 0 && caption[at - 1] == tkx::kEscape) {
            at = caption.FindStr(code, at + 2);
            continue;
        }
        // Two digits replace two digits, so the length stays the same and the positions after this
        // code remain valid for the next search.
        caption = caption.SubStr(0, at + 1) + digits + caption.SubStr(at + 3);
        changed = true;
        at = caption.FindStr(code, at + 1 + tkx::kColourDigits);
    }
    return changed;
}

}  // namespace

CStr GetForbiddenNameChars()
{
    return CStr(kForbiddenNameChars);
}

// Lists the characters separated by spaces for display. Those with a meaning in UI text get an
// escape in front, so that they are drawn instead of being read as codes.
CStr GetForbiddenNameCharsText()
{
    CStr text;
    for (const char* c = kForbiddenNameChars; *c; ++c) {
        if (tkx::IsUiCodeChar(*c))
            text += CStr(tkx::kEscape);
        text += CStr(*c);
        if (c[1])
            text += " ";
    }
    return text;
}

// Cuts at the last dot only: "dir/a.b.txt" gives "a.b", and a name without a dot is returned
// whole.
CStr ExtractFileTitle(const CStr& path)
{
    const CStr name = ExtractFileName(path.c_str());
    const int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.SubStr(0, dot);
}

CStr MakeBelongName(int belong)
{
    return kBelongPrefix + CStr(belong);
}

// The inverse of MakeBelongName: "Belong_12" gives 12. A name without the exact prefix, or with
// nothing after it, gives -1.
int ParseBelongName(const CStr& name)
{
    const int prefix = int(std::strlen(kBelongPrefix));
    if (std::strncmp(name.c_str(), kBelongPrefix, prefix) != 0 || name.Length() == prefix)
        return -1;
    return name.SubStr(prefix).ToInt();
}

// The alpha comes first in the eight digits, which is why SetCodesAlpha replaces the two right
// after the code character.
CStr MakeColourCode(int colourIndex)
{
    return FormatStr("@%08x", StationColour(uint32_t(colourIndex)));
}

void SetWndTextAlpha(Wnd* window, int alpha)
{
    if (!window)
        return;
    // StationColour resolves the stored colour before its low 24 bits are kept and the new alpha
    // is put in the top byte.
    window->SetTextColor(uint32_t(alpha & 0xFF) << 24 | (StationColour(window->GetTextColor()) & 0xFFFFFF));
    CStr caption = window->GetCaption();
    if (SetCodesAlpha(caption, alpha))
        window->SetCaption(caption);
}

bool IsWindowUsable(Wnd* window)
{
    const WndStation* station = GetWndStation();
    // The station is asked about the pointer first, so IsCreated is called only on a window it
    // reports as alive.
    return window && station && station->IsAlive(window) && window->IsCreated();
}

bool IsUnderUiRoot(const Wnd& window)
{
    const WndStation* station = GetWndStation();
    return station && window.IsDescendantOf(station);
}

// A control that already has a parent stays there, even if that parent is not the owner.
// DetachFrom likewise acts only when the owner is the direct parent.
void AttachIfLoose(Wnd& owner, Wnd& control)
{
    if (!control.GetParent())
        owner.AddChild(&control);
}

void DetachFrom(Wnd& owner, Wnd& control)
{
    if (control.GetParent() == &owner)
        owner.RemoveChild(&control);
}
