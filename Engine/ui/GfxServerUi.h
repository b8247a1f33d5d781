// The UI server as the application's interface drawing (IUiDrawing) and as the windows' view
// of it (IWndGfx): one object over one GfxServer and the window station it renders. The
// application installs it with tkxApplication::SetUiDrawing and the station with
// WndStation::SetGfx once the server is created; it owns neither.
#pragma once
#include "Engine/ui/IUiDrawing.h"
#include "Engine/ui/IWndGfx.h"

class WndStation;

namespace tkx {

class Font;
class GfxServer;

class GfxServerUi final : public IUiDrawing, public IWndGfx {
public:
    explicit GfxServerUi(GfxServer& server, WndStation* station = nullptr) : m_server(server), m_station(station) {}
    void SetStation(WndStation* station) { m_station = station; }

    // IUiDrawing.
    void RenderWindows() override;
    int SelectFontByName(const char* face, float size, int option0, int option1, int option2) override;
    int GetCurrentFontId() override;
    // In pixels, the unit DrawText places text in.
    void GetTextExtent(const CStr& text, float size[2], int fontId) override;
    bool DrawText(float x, float y, uint32_t colour, const CStr& text, int flags, int fontId) override;
    // The box is the client area; the formats are the font id, the wrap mode and the alignment.
    void DrawString(const CStr& text, float x, float y, float width, float height, int fontId, int wrap,
                    int align) override;
    void DrawTexturedRect(float x, float y, float width, float height, uint32_t colour) override;
    void DrawUiRect(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                    uint32_t colour) override;
    void DrawSpriteRect(float x0, float y0, float x1, float y1, uint32_t colour) override;
    void DrawSpriteRectUV(float x0, float y0, float u0, float v0, float x1, float y1, float u1, float v1,
                          uint32_t colour) override;

    // IWndGfx.
    CVector2 GetTextExtent(const CStr& text, int fontId, int wrap, float width) override;
    bool BuildTextLines(Vector<TextLine>& lines, const CVector2& pen, const CStr& text, const UiRect& area,
                        int fontId, int wrap, int align) override;
    float GetCornerSize() override;
    float GetPaneFrameSize(const CStr& paneName) override;
    uint32_t GetColor(uint32_t colour) override;
    int GetFont(const CStr& face, float size, int byName, int style, int codePage) override;
    void FillRect(const UiDrawContext& context, const UiRect& rect, uint32_t colour) override;
    void DrawTexture(const UiDrawContext& context, const UiRect& rect, uint32_t colour, int texture) override;
    void DrawTextureEx(const UiDrawContext& context, const UiRect& rect, uint32_t colour, int texture, float u0,
                       float v0, float u1, float v1) override;
    void DrawPane(const UiDrawContext& context, const UiRect& rect, uint32_t colour, int flags, const CStr& paneName,
                  int state) override;
    void DrawTabButtons(const UiDrawContext& context, const UiRect& rect, uint32_t colour, float rowHeight,
                        const Vector<UiRect>& tabs, int selected, int flags, const CStr& paneName,
                        int state) override;
    void DrawTabImages(const UiDrawContext& context, const UiRect& rect, uint32_t colour, float rowHeight,
                       const Vector<UiRect>& tabs, const Vector<int>& textures, int selected, int flags,
                       const CStr& paneName, int state) override;
    void DrawString(const UiDrawContext& context, const CVector2& position, const CStr& text, int fontId, int wrap,
                    int format) override;
    void OnDrawWindow(Wnd* window) override;
    PaneSkin* GetPane(const CStr& name) const override;
    ScrollSkin* GetScroll(const CStr& name) const override;
    int GetGlyphButtonTexture(const CStr& name) const override;
    float GetGlyphHeight() const override;
    int GetSliderTexture(int slot) const override;
    float GetSliderHeight() const override;
    float GetSliderNotchWidthRatio() const override;
    float GetTabBtnMinWidth() const override;
    float GetTabBtnMaxWidth() const override;
    float GetTabBtnHeight() const override;
    float GetTabBtnSpace() const override;
    int GetBtnWidth() const override;
    int GetBtnHeight() const override;

private:
    // The font of the id; -1 is the current one.
    const Font* FontOf(int fontId) const;

    GfxServer& m_server;
    WndStation* m_station;
};

}  // namespace tkx
