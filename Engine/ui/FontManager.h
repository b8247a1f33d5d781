// The list of every interface font, owned by the UI server. A font id is a position in the
// list (-1 none); fonts are appended, swapped into place by PlaceFont and deleted only by
// Clear. Fonts are asked for by face and virtual height (the height in the 1024 x 768
// interface space): GetFont returns a font of that size, a scaled copy of the nearest font of
// the face, or a system font rasterised for it. LoadFonts reads the fonts file
// (ui_pathToFonts); RefreshFont moves an id to a font of the right pixel height after the
// screen width changed.
#pragma once
#include "Core/Allocate.h"
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

#include <memory>

namespace tkx {

class Font;
class IDevice;

class FontManager : public KernelHeap {
public:
    explicit FontManager(IDevice* device);
    ~FontManager();
    FontManager(const FontManager&) = delete;
    FontManager& operator=(const FontManager&) = delete;

    bool LoadFonts();
    // With byName the face names a font of the fonts file and mode is the fallback (0 exact
    // only, 1 also another size of the font, other values also any font); otherwise the face is
    // a system face, mode its style bits and the code page selects the charset.
    int GetFont(const CStr& face, float heightVirtual, bool byName, int mode, unsigned codePage);
    int FindFont(const CStr& key, float heightVirtual, bool exactName, bool exactSize);
    bool RefreshFont(int& id);
    void PlaceFont(int from, int to);
    void Clear();

    // Null for an id outside the list.
    Font* GetFontById(int id) const;
    int GetFontCount() const { return int(m_fonts.size()); }

    // Charset translation; 1 and 0 with a log line for numbers outside the table.
    static unsigned GetCharsetByCodePage(unsigned codePage);
    static unsigned GetCodePageByCharset(unsigned charset);

private:
    int Append(std::unique_ptr<Font> font);

    IDevice* m_device;
    Vector<std::unique_ptr<Font>> m_fonts;
};

}  // namespace tkx
