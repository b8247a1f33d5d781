// The extra text lines of one frame: statistics and debug texts that game and engine code add
// while a frame is prepared, drawn by the frame's overlay under the counters and emptied when
// the frame has been drawn. The list has a fixed room of 50 lines; a line added to a full list
// is dropped, so a runaway caller cannot grow it.
#pragma once
#include "Core/stringtkx.h"

namespace tkx {

class FrameTextLines {
public:
    static constexpr int kCapacity = 50;

    // False (and nothing kept) when the list is full.
    bool Add(const CStr& line);
    void Clear();
    int GetCount() const { return m_count; }
    // Line index of 0..GetCount() - 1; the empty text for any other index.
    const CStr& GetLine(int index) const;

    // Empties the list when it leaves its scope, whichever way the frame's drawing ends.
    class ClearAtExit {
    public:
        explicit ClearAtExit(FrameTextLines& lines) : m_lines(lines) {}
        ~ClearAtExit() { m_lines.Clear(); }
        ClearAtExit(const ClearAtExit&) = delete;
        ClearAtExit& operator=(const ClearAtExit&) = delete;

    private:
        FrameTextLines& m_lines;
    };

private:
    CStr m_lines[kCapacity];
    int m_count = 0;
};

}  // namespace tkx
