/*
 * Keeps the interface fonts in one list and answers requests for a size with an id into it. A
 * request goes from GetFont to FindFont, which scans the list and may append a scaled copy of the
 * nearest match; a system face that isn't found is rasterised and appended. Pixel heights follow
 * r_width, so RefreshFont sends a font's own name and virtual height through GetFont again after a
 * width change. The list holds pointers, so a reference to a Font stays good while the list grows.
 */
#include "Engine/ui/FontManager.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/Font.h"
#include "input_di8/CodePage.h"
#include "platform/CodePages.h"

#include <cmath>
#include <utility>

namespace tkx {

namespace {

bool SameFloat(float a, float b) { return std::fabs(a - b) <= 0.001f; }

// Converts a height of the 1024-wide interface space into pixels: at r_width 1280 a virtual height
// of 16 becomes 20.
float RealHeight(float heightVirtual) { return float(CVAR(r_width).GetI()) * heightVirtual / 1024.0f; }

// The interface code page of the application, or of its setting while none runs.
unsigned InterfaceCodePage()
{
    if (APP0)
        return unsigned(APP0->GetCodePageInfo().codePage);
    return unsigned(CodePageFromName(CVAR(ui_codePageName).GetS()));
}

// Whether a candidate font of real height `height` beats the current one for the target.
bool IsBetter(float height, float best, float target)
{
    // A font above the target beats one below it; on the same side the nearer wins. For target 20,
    // 26 replaces 19, 24 replaces 26, and 18 doesn't replace 24.
    if (height > target)
        return best < target || height - target < best - target;
    return best < target && target - height < target - best;
}

}  // namespace

FontManager::FontManager(IDevice* device) : m_device(device) {}

FontManager::~FontManager() { Clear(); }

void FontManager::Clear() { m_fonts.clear(); }

Font* FontManager::GetFontById(int id) const
{
    return id >= 0 && id < int(m_fonts.size()) ? m_fonts[size_t(id)].get() : nullptr;
}

int FontManager::Append(std::unique_ptr<Font> font)
{
    m_fonts.push_back(std::move(font));
    return int(m_fonts.size()) - 1;
}

bool FontManager::LoadFonts()
{
    const CStr& path = CVAR(ui_pathToFonts).GetS();
    CStr error;
    ref_ptr<cmn::XmlFile> document(cmn::ReadXmlFile(path.c_str(), &error));
    if (!document) {
        LogLine(LOG_INFO, CStr("cannot load ") + path + " err: " + error);
        return false;
    }
    ref_ptr<cmn::XmlNode> root(document->CreateNode(cmn::XML_EMPTY));
    if (!document->FirstChild(root.get(), "Fonts")) {
        LogLine(LOG_ERROR, "FontManager: error while loading fonts");
        return false;
    }
    bool loaded = true;
    ref_ptr<cmn::XmlNode> item(document->CreateNode(cmn::XML_EMPTY));
    // One node object walks the siblings. An item that fails is dropped while the rest still load,
    // so a false result can leave the good fonts in the list.
    for (bool found = root->FirstChild(item.get(), "Item"); found; found = item->NextSibling(item.get(), "Item")) {
        auto font = std::make_unique<Font>(m_device);
        if (font->CreateFromXmlNode(document.get(), item.get()))
            Append(std::move(font));
        else
            loaded = false;
    }
    if (!loaded) {
        LogLine(LOG_ERROR, "FontManager: error while loading fonts");
        return false;
    }
    LogLine(LOG_INFO, "FontManager: fonts are loaded successfully");
    return true;
}

int FontManager::GetFont(const CStr& face, float heightVirtual, bool byName, int mode, unsigned codePage)
{
    if (face.IsEmpty() || !(heightVirtual > 0))
        return -1;
    // Must match the key CreateFromSystemFont builds (face_style_codePage), or a repeated request
    // would rasterise the face again.
    const CStr key = byName ? face : face + "_" + CStr(unsigned(mode)) + "_" + CStr(codePage);
    int id = FindFont(key, heightVirtual, true, true);
    if (id >= 0)
        return id;
    if (!byName) {
        const unsigned charset = GetCharsetByCodePage(codePage);
        // 1 is also the answer for an unknown code page, so it is accepted only when the caller
        // passed code page 0.
        if (charset == 1 && codePage != 0)
            return -1;
        auto font = std::make_unique<Font>(m_device);
        if (!font->CreateFromSystemFont(face, heightVirtual, mode, int(charset), 0, 0, 0))
            return -1;
        return Append(std::move(font));
    }
    if (mode == 0)
        return -1;
    // The exact size failed, so another size of the named font is scaled; a mode other than 1 then
    // lets any font stand in.
    id = FindFont(face, heightVirtual, true, false);
    if (id < 0 && mode != 1)
        id = FindFont(face, heightVirtual, false, false);
    return id;
}

int FontManager::FindFont(const CStr& key, float heightVirtual, bool exactName, bool exactSize)
{
    const float target = RealHeight(heightVirtual);
    const Font* candidate = nullptr;
    bool sameVirtualFound = false;
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        const Font& font = *m_fonts[i];
        if (exactName && font.GetKey() != key)
            continue;
        if (exactSize && !SameFloat(font.GetHeight(), target))
            continue;
        const bool sameVirtual = SameFloat(font.GetHeightVirtual(), heightVirtual);
        // A font of the right pixel height ends the scan. If its virtual height differs, it
        // becomes the source of a copy made for the requested one.
        if (SameFloat(font.GetHeight(), target)) {
            if (sameVirtual)
                return int(i);
            candidate = &font;
            break;
        }
        // The first font of the requested virtual height takes over as candidate, however near an
        // earlier one was; from then on only fonts sharing that virtual height compete.
        if (sameVirtualFound) {
            if (!sameVirtual)
                continue;
        } else if (sameVirtual) {
            candidate = &font;
            sameVirtualFound = true;
            continue;
        }
        if (!candidate || IsBetter(font.GetHeight(), candidate->GetHeight(), target))
            candidate = &font;
    }
    if (!candidate)
        return -1;
    auto scaled = std::make_unique<Font>(m_device);
    if (!scaled->CreateScaled(candidate, heightVirtual))
        return -1;
    return Append(std::move(scaled));
}

bool FontManager::RefreshFont(int& id)
{
    const Font* font = GetFontById(id);
    if (!font)
        return false;
    if (SameFloat(font->GetHeight(), RealHeight(font->GetHeightVirtual())))
        return true;
    const bool fromFile = font->IsFromFile();
    // The id is overwritten even on failure, with -1. Mode 1 keeps a file font to its own name; a
    // system font is asked for in the current interface code page.
    id = GetFont(font->GetName(), font->GetHeightVirtual(), fromFile, fromFile ? 1 : font->GetStyle(),
                 fromFile ? 0 : InterfaceCodePage());
    return id >= 0;
}

void FontManager::PlaceFont(int from, int to)
{
    if (from < 0 || from >= int(m_fonts.size()) || from == to || to < 0)
        return;
    if (to < from) {
        std::swap(m_fonts[size_t(from)], m_fonts[size_t(to)]);
        return;
    }
    // At least one copy, so that the entry swapped into place is the font of `from` also when
    // the list already reaches past `to`.
    do {
        auto copy = std::make_unique<Font>(m_device);
        const Font& source = *m_fonts[size_t(from)];
        if (!copy->CreateScaled(&source, source.GetHeightVirtual()))
            return;
        Append(std::move(copy));
    } while (int(m_fonts.size()) <= to);
    // With 3 fonts, from 1 and to 5, copies fill 3, 4 and 5 and the swap changes nothing; with 8
    // fonts one copy lands at 8 and trades places with 5.
    std::swap(m_fonts.back(), m_fonts[size_t(to)]);
}

unsigned FontManager::GetCharsetByCodePage(unsigned codePage)
{
    int charset = 0;
    if (platform::GetCharsetOfCodePage(int(codePage), charset))
        return unsigned(charset);
    LogF(LOG_INFO, "FontManager::GetCharsetByCodePage error: cannot find charset for code page %u", codePage);
    return 1;
}

unsigned FontManager::GetCodePageByCharset(unsigned charset)
{
    int codePage = 0;
    if (platform::GetCodePageOfCharset(int(charset), codePage))
        return unsigned(codePage);
    LogF(LOG_INFO, "FontManager::GetCharsetByCodePage error: cannot find code page for charset %u", charset);
    return 0;
}

}  // namespace tkx
