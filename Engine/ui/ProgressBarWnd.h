// ProgressBarWnd shows a value between a minimum and a maximum as the filled part of its client
// area, in one of four directions, in whole steps or smoothly, filled with a colour or a texture
// (stretched, cut at the fill, or repeated), optionally with the value over the maximum as its
// text. The game's HUD and loading displays drive it with SetPos; the setters never notify.
// Dialog files set it up with "barColor", "numOfSteps", "orientation", "barTexture",
// "textStyle" and "textureStyle".
#pragma once
#include "Engine/ui/Wnd.h"

class ProgressBarWnd : public Wnd {
public:
    // Directions of the fill.
    enum Orientation : int { FROM_TOP = 0, FROM_BOTTOM = 1, FROM_LEFT = 2, FROM_RIGHT = 3 };
    // The text drawn over the bar: none, "2/10", "2.500/10.000".
    enum TextStyle : int { TEXT_NONE = 0, TEXT_INTEGERS = 1, TEXT_DECIMALS = 2 };
    // How a texture maps onto the fill: stretched over it, cut at it as if the whole bar were
    // textured, or repeated at its size (once per step with steps).
    enum TextureStyle : int { TEXTURE_STRETCHED = 0, TEXTURE_CUT = 1, TEXTURE_REPEATED = 2 };

    // Texture coordinates of the fill.
    struct TexCoords {
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };

    // Bar colour: the schema's colour 1.
    ProgressBarWnd();
    // Releases the bar texture.
    ~ProgressBarWnd() override;

    // A new bar with the constructor's defaults; nothing is copied.
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The pane, the fill, then the value text when a text style is set (the caption holds the
    // last text drawn: a caption set by the owner is replaced).
    bool Draw(const UiDrawContext& context) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // The filled part of the bar rectangle, at its far end for the reversed directions.
    virtual UiRect GetFillRect() const;
    // The client rectangle.
    virtual UiRect GetBarRect() const;
    // The value text of the text style.
    virtual CStr GetText() const;

    // Each setter keeps the position within [min, max], raising it first.
    void SetPos(float position);
    void SetMin(float minimum);
    void SetMax(float maximum);
    float GetPos() const { return m_position; }
    float GetMin() const { return m_min; }
    float GetMax() const { return m_max; }
    void SetBarColor(uint32_t colour) { m_barColor = colour; }
    uint32_t GetBarColor() const { return m_barColor; }
    void SetOrientation(int orientation) { m_orientation = orientation; }
    int GetOrientation() const { return m_orientation; }
    void SetTextStyle(int style) { m_textStyle = style; }
    int GetTextStyle() const { return m_textStyle; }
    void SetTextureStyle(int style) { m_textureStyle = style; }
    int GetTextureStyle() const { return m_textureStyle; }
    // A count of 0 or less is 1.
    void SetNumOfSteps(int steps) { m_numOfSteps = steps > 0 ? steps : 1; }
    int GetNumOfSteps() const { return m_numOfSteps; }
    int GetBarTexture() const { return m_barTexture; }
    bool IsHorizontal() const { return m_orientation == FROM_LEFT || m_orientation == FROM_RIGHT; }
    bool IsReversed() const { return m_orientation == FROM_BOTTOM || m_orientation == FROM_RIGHT; }

    // The bar takes a reference on the texture (-1 for none), which wraps in both directions.
    void SetBarTexture(int handle);
    // Loads the file (nothing for an empty name) and keeps only the bar's reference; a file
    // that does not load leaves the bar without a texture.
    void SetBarTextureByName(const CStr& fileName);

    // The steps filled when there are steps: 0 for equal bounds or a value within a thousandth
    // of a step of the minimum, else the nearest whole number (halves to even), at least 1.
    int GetFilledSteps() const;
    // The length of the fill along the bar.
    float GetFillLength() const;
    // Where the fill texture starts and ends (TextureStyle); (0, 0, 1, 1) for equal bounds.
    TexCoords GetTexCoords() const;

private:
    float BarLength() const;

    float m_position = 0;
    float m_min = 0;
    float m_max = 0;
    uint32_t m_barColor;
    int m_barTexture = -1;
    int m_orientation = FROM_LEFT;
    int m_textStyle = TEXT_NONE;
    int m_textureStyle = TEXTURE_STRETCHED;
    int m_numOfSteps = 1;
};
