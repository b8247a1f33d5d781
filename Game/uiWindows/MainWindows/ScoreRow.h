// The row scheme of the score tables and the team-join window. A row is one window made like a
// pattern row of its owner's dialog; its cells are made like the pattern's siblings of fixed names
// (ScoreRowBuilder), moved into the row's coordinates. Cells whose pattern has the id
// kStripeCellId are the row's stripes: white, more transparent on even rows than on odd ones. The
// colour cells are the background "wndColorBg" with "_0".."_2" and the images "wndColor_0".."_2",
// which show a player's or a team's three colours; an image without a pattern (or whose pattern
// is no ImageWnd) is left out silently. With the destroy flag every cell pattern looked at, and
// at the end the pattern row, leave the dialog and go.
#pragma once
#include "Core/stringtkx.h"

#include <cstdint>

class ImageWnd;
class Wnd;

inline constexpr int kStripeCellId = 666;
inline constexpr uint32_t kEvenStripeColour = 0x66ffffff;
inline constexpr uint32_t kOddStripeColour = 0x80ffffff;
inline constexpr int kColourCells = 3;

// Creates the row like the pattern (style, rectangle, id, then the pattern's look); false after
// "<rowClass>::CreateFromPattern error - invalid pattern wnd" for a null pattern, or "... invalid
// parent for pattern wnd" for one without a parent window.
bool CreateScoreRowLike(Wnd& row, Wnd* pattern, const char* rowClass);

class ScoreRowBuilder {
public:
    // The pattern row has a parent window (CreateScoreRowLike succeeded).
    ScoreRowBuilder(Wnd& row, Wnd& pattern, bool destroy);
    ScoreRowBuilder(const ScoreRowBuilder&) = delete;
    ScoreRowBuilder& operator=(const ScoreRowBuilder&) = delete;

    // A required text cell; null after CreateChildFromPattern's lines, and the row fails.
    Wnd* Cell(const char* name);
    // The required backgrounds of the colours.
    void ColourBackgrounds();
    // The colour images of the stem ("wndColor" + "_0".."_2") into the three; a missing one
    // stays null.
    void ColourImages(ImageWnd* (&images)[kColourCells], const char* stem = "wndColor");
    // The pattern row goes with the destroy flag; the row is valid when no required cell failed.
    bool Finish();

private:
    Wnd* MakeCell(Wnd* pattern, const char* className);
    void Release(Wnd* pattern);

    Wnd& m_row;
    Wnd& m_pattern;
    Wnd& m_dialog;
    bool m_destroy;
    bool m_ok = true;
};

// The stripe cells (direct children of id kStripeCellId) in the colour of the row's place.
void PaintScoreRowStripes(Wnd& row, unsigned index);
// Colours the images that exist.
void PaintColourCells(ImageWnd* const (&images)[kColourCells], const uint32_t (&colours)[kColourCells]);
// The number between the prefix and the suffix as the cell's caption, printed into the scratch
// text, which keeps its buffer: a row refreshed every frame allocates nothing once its texts
// have their buffers.
void SetNumberCaption(Wnd& cell, long long value, CStr& scratch, const char* prefix = "", const char* suffix = "");
