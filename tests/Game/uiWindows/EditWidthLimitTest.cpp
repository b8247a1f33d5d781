// The name fields' width limit: characters go from the end until the text fits the field's
// client width, escaped code characters with their escape, and the caret stays within the text.
#include "Engine/ui/EditWnd.h"
#include "Game/uiWindows/EditWidthLimit.h"
#include "support/ui/UiDoubles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct WidthCase {
    const char* caption;
    int caret;  // -1: at the end
    const char* kept;
    int caretAfter;
    bool removed;
};

// Every byte measures 10 units; the field is 50 wide.
constexpr WidthCase kCases[] = {
    {"", -1, "", 0, false},
    {"abcde", -1, "abcde", 5, false},
    {"abcdef", -1, "abcde", 5, true},        // typed past the edge: the character goes again
    {"abcdefghij", -1, "abcde", 5, true},    // pasted: cut until it fits
    {"abcdef", 2, "abcde", 2, true},         // the caret inside the text stays
    {"abcd#@", -1, "abcd", 4, true},         // the escaped "@" goes with its "#"
    {"ab#@cd", -1, "ab#@c", 4, true},
};

}  // namespace

TEST(EditWidthLimit, RemovesFromTheEndUntilTheTextFits)
{
    dlgtest::UiBench bench;
    bench.gfx.charWidth = 10;
    for (const WidthCase& c : kCases) {
        EditWnd edit;
        ASSERT_TRUE(edit.Create(CStr(c.caption), EditWnd::kEditStyle, UiRect{0, 0, 50, 20}, 1));
        if (c.caret >= 0)
            edit.SetCursorPos(c.caret);
        EXPECT_EQ(LimitEditTextWidth(&edit), c.removed) << c.caption;
        EXPECT_EQ(std::string(edit.GetCaption().c_str()), c.kept) << c.caption;
        EXPECT_EQ(edit.GetCursorPos(), c.caretAfter) << c.caption;
    }
}

TEST(EditWidthLimit, NothingWithoutAFieldOrAServer)
{
    EXPECT_FALSE(LimitEditTextWidth(nullptr));
    dlgtest::UiBench bench;
    bench.station.SetGfx(nullptr);
    EditWnd edit;
    ASSERT_TRUE(edit.Create(CStr("abcdefghij"), EditWnd::kEditStyle, UiRect{0, 0, 50, 20}, 1));
    EXPECT_FALSE(LimitEditTextWidth(&edit));
    EXPECT_EQ(std::string(edit.GetCaption().c_str()), "abcdefghij");
}
