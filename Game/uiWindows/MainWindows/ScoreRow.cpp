/*
 * Builds score rows from pattern windows and paints their contents. CreateScoreRowLike comes first
 * and checks the pattern; then a ScoreRowBuilder copies the cells one by one, and Finish closes
 * the work. Failures of required cells gather in m_ok rather than stopping the build, so every
 * requested pattern is still handled and only the last step decides whether the row is valid. The
 * free functions below work on finished rows at each refresh.
 */
#include "Game/uiWindows/MainWindows/ScoreRow.h"

#include "Core/Log.h"
#include "Engine/ui/ImageWnd.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/WindowSkeleton.h"

#include <charconv>
#include <cstring>

namespace {

constexpr const char* kColourBackground = "wndColorBg";
constexpr const char* kColourSuffixes[kColourCells] = {"_0", "_1", "_2"};

}  // namespace

bool CreateScoreRowLike(Wnd& row, Wnd* pattern, const char* rowClass)
{
    const char* failure = !pattern                  ? "invalid pattern wnd"
                          : !pattern->GetParentWnd() ? "invalid parent for pattern wnd"
                                                     : nullptr;
    if (failure) {
        tkx::LogLine(tkx::LOG_INFO, CStr(rowClass) + "::CreateFromPattern error - " + failure);
        return false;
    }
    if (!row.Create(CStr(), pattern->GetStyle(), pattern->GetRect(), pattern->GetId()))
        return false;
    CopyWndLook(*pattern, row);
    return true;
}

ScoreRowBuilder::ScoreRowBuilder(Wnd& row, Wnd& pattern, bool destroy)
    : m_row(row), m_pattern(pattern), m_dialog(*pattern.GetParentWnd()), m_destroy(destroy)
{
}

Wnd* ScoreRowBuilder::MakeCell(Wnd* pattern, const char* className)
{
    Wnd* cell = CreateChildFromPattern(pattern, &m_row, className);
    if (cell) {
        // Row and cell patterns are siblings, so both rectangles are relative to the dialog, while
        // the new cell is a child of the row. With the row at (10, 200), a cell pattern at (50,
        // 204) moves to (40, 4).
        const UiRect row = m_row.GetRect();
        UiRect rect = cell->GetRect();
        rect.x -= row.x;
        rect.y -= row.y;
        cell->SetRect(rect, true);
    }
    return cell;
}

void ScoreRowBuilder::Release(Wnd* pattern)
{
    if (m_destroy && pattern)
        ReleasePattern(pattern);
}

Wnd* ScoreRowBuilder::Cell(const char* name)
{
    Wnd* pattern = dynamic_cast<Wnd*>(m_dialog.FindChild(name));
    Wnd* cell = MakeCell(pattern, "Wnd");
    // Once false, m_ok stays false, whatever later cells do.
    m_ok = m_ok && cell;
    // Released after the copy, as MakeCell still reads the pattern.
    Release(pattern);
    return cell;
}

void ScoreRowBuilder::ColourBackgrounds()
{
    Cell(kColourBackground);
    for (const char* suffix : kColourSuffixes)
        Cell((CStr(kColourBackground) + suffix).c_str());
}

void ScoreRowBuilder::ColourImages(ImageWnd* (&images)[kColourCells], const char* stem)
{
    for (int k = 0; k < kColourCells; ++k) {
        Object* found = m_dialog.FindChild((CStr(stem) + kColourSuffixes[k]).c_str());
        auto* pattern = dynamic_cast<ImageWnd*>(found);
        // A missing image pattern is no failure and leaves images[k] as it was. A pattern that is
        // there but cannot be copied does fail the row.
        if (pattern) {
            images[k] = dynamic_cast<ImageWnd*>(MakeCell(pattern, "ImageWnd"));
            if (images[k])
                images[k]->SetTexture(pattern->GetTexture());
            m_ok = m_ok && images[k];
        }
        // Released through the found object, not through pattern, so a window of another class
        // under this name leaves the dialog too.
        Release(dynamic_cast<Wnd*>(found));
    }
}

bool ScoreRowBuilder::Finish()
{
    // The pattern row goes last and even after a failure; the builder must make no more cells from
    // here on.
    Release(&m_pattern);
    if (m_ok)
        m_row.SetStateFlag(Wnd::kStateValid, true);
    return m_ok;
}

void PaintScoreRowStripes(Wnd& row, unsigned index)
{
    // The index counts from 0, so the row in place 1 gets the even colour.
    const uint32_t colour = index % 2 == 0 ? kEvenStripeColour : kOddStripeColour;
    for (Object* child = row.GetFirstChild(); child; child = child->GetNextSibling())
        if (auto* cell = dynamic_cast<Wnd*>(child); cell && cell->GetId() == kStripeCellId)
            cell->SetWndColor(colour);
}

void PaintColourCells(ImageWnd* const (&images)[kColourCells], const uint32_t (&colours)[kColourCells])
{
    for (int k = 0; k < kColourCells; ++k)
        if (images[k])
            images[k]->SetWndColor(colours[k]);
}

void SetNumberCaption(Wnd& cell, long long value, CStr& scratch, const char* prefix, const char* suffix)
{
    // Enough for any long long: the longest, -9223372036854775808, takes 20 characters, so
    // to_chars cannot run out of room.
    constexpr size_t kDigits = 24;
    const size_t before = std::strlen(prefix), after = std::strlen(suffix);
    // When the buffer cannot be had, the cell keeps its old caption.
    if (!scratch.Reserve(int(before + kDigits + after + 1)))
        return;
    char* text = scratch.GetBuffer();
    std::memcpy(text, prefix, before);
    char* end = std::to_chars(text + before, text + before + kDigits, value).ptr;
    // The extra byte is the suffix's terminating zero, which ends the text even when the suffix is
    // empty. Value 3 with suffix "." gives "3.".
    std::memcpy(end, suffix, after + 1);
    cell.SetCaption(scratch);
}
