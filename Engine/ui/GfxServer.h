// The interface toolkit's look and its 2D drawing: the colour scheme, the four standard fonts
// (ids 0..3: title, window, tooltip, misc), the theme's skins (frames, backgrounds, panes,
// scroll bars, glyph buttons), the widget metrics, the named UI sounds, and the primitives every
// widget draws with (rectangles, textures, panes, image tab strips). One instance per
// process (Instance); the window station creates it and fills it with SetReady and Create from
// the schema file (ui_pathToSchema), which also loads the themes file (ui_pathToFrames) and,
// with a sound manager, the sounds.
//
// Colours: a value below 255 with a zero alpha byte is an index into the scheme's colour table,
// any other value is ARGB itself. Coordinates are in the 1024 x 768 interface space. Loading and
// lookups run on the main thread; SelectFont and the drawing where the frame is rendered.
#pragma once
#include "Core/Allocate.h"
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"
#include "Engine/ui/UiDrawContext.h"
#include "Engine/ui/UiSkins.h"

#include <cstdint>
#include <map>
#include <memory>

struct CVector2;

namespace tkx {

namespace cmn {
class XmlFile;
class XmlNode;
}  // namespace cmn

class Font;
class FontManager;
struct Glyph;
struct TextFit;
struct TextLine;
class IDevice;
class ISoundManager;

class GfxServer : public KernelHeap {
public:
    static constexpr int kColorCount = 255;
    static constexpr int kTextureSlots = 14;
    // Slider texture slots.
    static constexpr int kSliderBody = 8, kSliderThumb = 9, kSliderLeft = 10, kSliderRight = 11;
    // Pane flags.
    static constexpr int kPaneBackground = 1, kPaneEdges = 2, kPaneCorners = 4;
    // Pane states.
    static constexpr int kStateNormal = 0, kStatePressed = 1, kStateOver = 2, kStateDisabled = 3;

    // The single instance, made on the first call over the application's render device.
    static GfxServer* Instance();

    // Empty, texture slots -1, colours 0, no current font; the font manager works on the device.
    explicit GfxServer(IDevice* device);
    ~GfxServer();
    GfxServer(const GfxServer&) = delete;
    GfxServer& operator=(const GfxServer&) = delete;

    // Lifetime and loading.
    void SetReady() { m_ready = true; }
    bool IsReady() const { return m_ready; }
    bool Create(const CStr& schemaPath);
    bool LoadThemes();
    void ReleaseThemes();
    bool Destroy();

    // Scheme and lookups.
    uint32_t GetColor(uint32_t colour) const;
    uint32_t SetColor(uint32_t index, uint32_t colour);
    int GetSliderTexture(int slot) const;
    PaneSkin* GetPane(const CStr& name) const;
    bool FindPane(const CStr& name, PaneSkin** pane) const;
    // The first skin of the name, else the first named "Scroll1", else null.
    ScrollSkin* GetScroll(const CStr& name) const;
    int GetGlyphButtonTexture(const CStr& name) const;
    int GetCornerSize() const { return m_cornerSize; }
    int GetBtnWidth() const { return m_btnWidth; }
    int GetBtnHeight() const { return m_btnHeight; }
    int GetSliderHeight() const { return m_sliderHeight; }
    float GetSliderNotchWidthRatio() const { return m_sliderNotchWidthRatio; }
    float GetGlyphHeight() const { return m_glyphHeight; }
    float GetTabBtnMinWidth() const { return m_tabBtnMinWidth; }
    float GetTabBtnMaxWidth() const { return m_tabBtnMaxWidth; }
    float GetTabBtnHeight() const { return m_tabBtnHeight; }
    float GetTabBtnSpace() const { return m_tabBtnSpace; }

    // Fonts.
    int GetFont(const CStr& face, float heightVirtual, bool byName, int style, unsigned codePage);
    Font* GetFontById(int id) const;
    Font* GetCurrentFont() const { return m_currentFont; }
    int GetCurrentFontId() const { return m_currentFontId; }
    FontManager* GetFontManager() const { return m_fonts.get(); }
    // Refreshes the id for the screen size first; false for an invalid id.
    bool SelectFont(int id);
    bool SelectFontByName(const CStr& face, float heightVirtual, bool byName, int style, unsigned codePage);
    void OnDrawWindow(Wnd*) {}
    // The page the text drawer bound to stage 0 last (-1 none).
    int GetBoundTexture() const { return m_boundTexture; }
    void SetBoundTexture(int texture) { m_boundTexture = texture; }

    // UI sounds (main thread).
    bool LoadSoundsFromXml(cmn::XmlFile* file, cmn::XmlNode* sounds);
    // The channel, or -1 when nothing plays; looped null: the sound's own flag.
    int PlaySound(const CStr& name, const bool* looped);
    void ClearSounds();
    const std::map<CStr, std::unique_ptr<SoundInfo>>& GetSounds() const { return m_sounds; }

    // Drawing; rectangles relative to the context's window, clipped to its visible part.
    void DrawQuad(const UiDrawContext& context, const UiRect& rect, uint32_t colour, float u0, float v0, float u1,
                  float v1);
    void FillRect(const UiDrawContext& context, const UiRect& rect, uint32_t colour);
    void DrawTextureEx(const UiDrawContext& context, const UiRect& rect, uint32_t colour, int texture, float u0,
                       float v0, float u1, float v1);
    void DrawTexture(const UiDrawContext& context, const UiRect& rect, uint32_t colour, int texture);
    void DrawPane(const UiDrawContext& context, const UiRect& rect, uint32_t colour, int flags, const CStr& paneName,
                  int state);
    // rowHeight: the height of the tab row above the content area; selected must name a tab.
    void DrawTabImages(const UiDrawContext& context, const UiRect& rect, uint32_t colour, float rowHeight,
                       const Vector<UiRect>& tabs, const Vector<int>& textures, int selected, int flags,
                       const CStr& paneName, int state);
    // rowHeight: the height of the tab row above the content area; selected -1 for none.
    void DrawTabButtons(const UiDrawContext& context, const UiRect& rect, uint32_t colour, float rowHeight,
                        const Vector<UiRect>& tabs, int selected, int flags, const CStr& paneName, int state);

    // Text (GfxServerText.cpp, layout in TextLayout.h). Single-line size in interface units in
    // the font (-1 the current one); the number of measured characters, 0 without the font.
    int GetTextExtent(const CStr& text, CVector2& size, int fontId, const TextFit* fit = nullptr) const;
    // The text laid out with the font at the position relative to the context's client area.
    bool DrawString(const UiDrawContext& context, const CVector2& position, const CStr& text, int fontId, int wrap,
                    int format);
    // With the current font, the pen in interface units; wrap 0 draws one line.
    bool DrawFormattedText(const CVector2& pen, const CStr& text, const UiDrawContext& context, int wrap, int align);
    // One laid-out line into the application's quad batch; false when nothing is visible.
    bool DrawTextLine(const TextLine& line, const UiDrawContext& context);
    // Characters with a drop shadow at (x, y) in pixels, one draw each; flags bit 0 centres the
    // text on the point. 4 x the characters drawn; "\n" starts a line below.
    int DrawText(float x, float y, uint32_t colour, const CStr& text, int flags, int fontId);
    // States around glyph drawing; nothing without a current font.
    void BeginTextDraw();
    void EndTextDraw();
    IDevice* GetDevice() const { return m_device; }

private:
    // Binds the glyph's page when the text drawer bound another one last; false for no page.
    bool BindGlyphPage(const Font& font, const Glyph& glyph);
    bool ReadSchema(cmn::XmlFile* document, cmn::XmlNode* schema);
    void MakeStandardFonts();
    bool ReadThemes(cmn::XmlFile* document, const CStr& path);
    void BeginTexturedDraw();
    void EndTexturedDraw();
    void DrawPanePieces(const UiDrawContext& context, const UiRect& rect, uint32_t colour, int flags,
                        const PaneSkin& pane, int state);
    // Texture size in interface units.
    void TextureSize(int texture, float& width, float& height);

    IDevice* m_device;
    uint32_t m_colors[kColorCount] = {};
    int m_textures[kTextureSlots];
    Vector<BackgroundSkin*> m_backgrounds;
    Vector<FrameSkin*> m_frames;
    std::map<CStr, PaneSkin*> m_paneIndex;
    Vector<PaneSkin*> m_panes;
    Vector<ScrollSkin*> m_scrolls;
    std::map<CStr, int> m_glyphButtons;
    bool m_ready = false;
    std::unique_ptr<FontManager> m_fonts;
    Font* m_currentFont = nullptr;
    int m_currentFontId = -1;
    CStr m_fontFaces[4];
    int m_fontSizes[4] = {12, 12, 12, 12};
    int m_fontFlags[4] = {};
    int m_fontTypes[4] = {};
    int m_boundTexture = -1;
    int m_cornerSize = 32;
    int m_btnWidth = 50;
    int m_btnHeight = 140;
    int m_sliderHeight = 32;
    float m_sliderNotchWidthRatio = 0.75f;
    float m_glyphHeight = 15;
    float m_tabBtnMinWidth = 10, m_tabBtnMaxWidth = 50, m_tabBtnHeight = 30, m_tabBtnSpace = 5;
    std::map<CStr, std::unique_ptr<SoundInfo>> m_sounds;
};

}  // namespace tkx
