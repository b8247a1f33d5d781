// A text window whose caption scrolls up through its client area at a speed in lines per
// second, like closing titles: Restart puts the text just below the visible area and it moves up
// each frame until its last line has left the top edge. The speed in pixels is the lines per
// second times the height of a line of the window's font, so a font change changes it. A dialog
// gets one by replacing a placeholder window of its file (CreateFromPattern).
#pragma once
#include "Engine/ui/Wnd.h"

class AutoScrollTextWnd : public Wnd {
public:
    AutoScrollTextWnd();
    ~AutoScrollTextWnd() override;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // The base's setters, then the text laid out again (an empty pane name is ignored); the font
    // setters also measure the speed again.
    void SetPaneName(const CStr& name) override;
    void SetPaneFlags(int flags) override;
    bool SetCaption(const CStr& text) override;
    void SetRect(const UiRect& rect, bool moveBase) override;
    void SetClientEdges(const float edges[4]) override;
    void SetClientEdges(float left, float top, float right, float bottom) override;
    bool SetBackTexture(int handle) override;
    bool SetBackImage(const CStr& fileName) override;
    void SetFont(int id) override;
    void SetFontByName(const CStr& face, float size, int byName, int style, int codePage) override;
    // The caption at its scroll position, clipped to what is visible.
    void DrawText(const UiDrawContext& context) override;
    // One scroll step of the last frame's time, then the base's drawing.
    bool Draw(const UiDrawContext& context) override;

    // This window made like the pattern (its look, caption, id and place) in the pattern's
    // parent; with replace the pattern leaves and goes. False when there is no pattern, the
    // window can't be made or the pattern has no parent window.
    bool CreateFromPattern(Wnd* pattern, bool replace);
    // Scrolling on; unless keepPosition the text starts again below the client area.
    void Restart(bool keepPosition);
    // The text below the client area; the scrolling flag stays.
    void ResetPosition();
    void Stop() { m_scrolling = false; }
    // Scrolling and some of the text still below the client area's top edge.
    bool IsScrolling() const;
    // The text's last line has passed the client area's top edge.
    bool IsFinished() const;
    void SetLinesPerSecond(float linesPerSecond);
    float GetLinesPerSecond() const { return m_linesPerSecond; }
    void SetTextFormat(int format);
    // Pixels a second.
    float GetSpeed() const { return m_speed; }
    // The y of the text's first line in the window.
    float GetTextTop() const { return m_textTop; }
    float GetTextHeight() const { return m_textHeight; }
    // One scroll step of dt seconds.
    void Advance(float dt);

private:
    AutoScrollTextWnd(const AutoScrollTextWnd&) = delete;
    void UpdateTextExtent();
    void UpdateSpeed();

    float m_linesPerSecond = 2.0f;
    float m_speed = 0;
    bool m_scrolling = true;
    float m_textLeft = 0, m_textTop = 0, m_textWidth = 0, m_textHeight = 0;
};
