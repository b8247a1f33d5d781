// The UI server's lifetime, schema, fonts, themes and lookups.
#include "Engine/ui/GfxServer.h"

#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/DeviceValues.h"
#include "Engine/ThreadChecks.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/Font.h"
#include "Engine/ui/FontManager.h"
#include "dxrender9/IDevice.h"

#include <cstdio>
#include <cstring>

namespace tkx {

namespace {


// Builds the interface's look from two XML files and hands it out by name, index or id. Create
// opens the schema and passes it to ReadSchema, which takes in slider textures, colours, metrics
// and font settings, then makes the fonts, loads the themes and, with a sound manager, the sounds.
// The named lookups then read the tables filled here and answer a miss with -1, null or false.
// ReleaseThemes gives textures and skins back through m_device, so it has to run while the device
// still exists; Destroy goes through it, and so does the destructor when the server is ready.
struct SchemeColour {
    const char* key;
    uint32_t fallback;
};
// The position in this table is the colour's index in m_colors, so entries can't be reordered
// without changing what GetColor returns: GetColor(5) is clrTextDefault, 0xffffffff unless the
// schema overrides it.
constexpr SchemeColour kSchemeColours[] = {
    {"clrDefault", 0x90808080u},    {"clrSelected", 0x90f0f0f0u},    {"clrMouseover", 0x90a0a0a0u},
    {"clrWndDisable", 0x80808080u}, {"clrTextDisable", 0xff7f7f7fu}, {"clrTextDefault", 0xffffffffu},
};

// Entry i loads into texture slot kSliderBody + i, so the order must match slots 8 to 11.
constexpr const char* kSliderKeys[] = {"sliderBody", "sliderThumb", "sliderLeft", "sliderRight"};

// Title, window, tooltip, misc.
constexpr const char* kFontFaceKeys[] = {"titleFontFace", "wndFontFace", "tooltipFontFace", "miscFontFace"};
// This and the other font tables run parallel to kFontFaceKeys: one index picks the four
// attributes of one font and is also that font's id.
constexpr const char* kFontSizeKeys[] = {"titleFontSize", "wndFontSize", "tooltipFontSize", "miscFontSize"};
constexpr const char* kFontFlagKeys[] = {"titleFontFlag", "wndFontFlag", "tooltipFontFlag", "miscFontFlag"};
constexpr const char* kFontTypeKeys[] = {"titleFontType", "wndFontType", "tooltipFontType", "miscFontType"};

// Case is ignored, so "BOLD" and "bold" give the same flag.
int FontFlag(const char* word)
{
    // The buffer starts zeroed and the loop copies at most 31 characters, so the text stays
    // terminated however long the word is.
    char lower[32] = {};
    for (size_t i = 0; word[i] && i + 1 < sizeof lower; ++i)
        lower[i] = char(word[i] >= 'A' && word[i] <= 'Z' ? word[i] - 'A' + 'a' : word[i]);
    if (std::strcmp(lower, "normal") == 0)
        return 0;
    if (std::strcmp(lower, "bold") == 0)
        return kFontBold;
    if (std::strcmp(lower, "italic") == 0)
        return kFontItalic;
    // Every other word, the empty one included, means bold and italic together.
    return kFontBold | kFontItalic;
}

// A null device frees the objects without touching their device resources. Clearing the list at
// the end lets a second call find nothing, which the destructor relies on after ReleaseThemes.
template <typename Skin>
void DeleteSkins(Vector<Skin*>& skins, IDevice* device)
{
    for (Skin* skin : skins) {
        if (device)
            skin->Release(*device);
        delete skin;
    }
    skins.clear();
}

}  // namespace

GfxServer* GfxServer::Instance()
{
    // The device is captured once, on the first call, so APP0 must have its device by then:
    // loading uses m_device without a null check. The object is never deleted here, so its release
    // at shutdown comes from Destroy and not from a static destructor.
    static GfxServer* instance = new GfxServer(APP0 ? APP0->GetDevice() : nullptr);
    return instance;
}

GfxServer::GfxServer(IDevice* device) : m_device(device), m_fonts(std::make_unique<FontManager>(device))
{
    // 0 counts as a loaded texture in the >= 0 tests, so an empty slot has to be -1.
    for (int& slot : m_textures)
        slot = -1;
    for (CStr& face : m_fontFaces)
        face = "Arial";
}

GfxServer::~GfxServer()
{
    // Destroy clears m_ready, so this full release is skipped after it. If SetReady was never
    // called, the lines below free the skins' memory without calling the device.
    if (m_ready) {
        ReleaseThemes();
        m_fonts.reset();
    }
    DeleteSkins(m_frames, nullptr);
    DeleteSkins(m_backgrounds, nullptr);
    DeleteSkins(m_scrolls, nullptr);
    for (PaneSkin* pane : m_panes)
        delete pane;
}

// A failure here leaves the current look untouched, because nothing is stored before ReadSchema
// runs. Success doesn't set m_ready; that is SetReady's job.
bool GfxServer::Create(const CStr& schemaPath)
{
    if (schemaPath.Length() == 0)
        return false;
    CStr error;
    ref_ptr<cmn::XmlFile> document(cmn::ReadXmlFile(schemaPath.c_str(), &error));
    if (!document) {
        LogLine(LOG_INFO, CStr("SetSchema: ") + error);
        return false;
    }
    // FirstChild needs a node to fill, so an empty one is created from the document and then
    // pointed at the element found.
    ref_ptr<cmn::XmlNode> resource(document->CreateNode(cmn::XML_EMPTY));
    if (!document->FirstChild(resource.get(), "resource")) {
        LogLine(LOG_INFO, CStr("GfxServer:: Create cannot find resources in ") + schemaPath);
        return false;
    }
    ref_ptr<cmn::XmlNode> schema(document->CreateNode(cmn::XML_EMPTY));
    if (!resource->FirstChild(schema.get(), "schema")) {
        LogLine(LOG_INFO, CStr("GfxServer:: Create cannot find schema in ") + schemaPath);
        return false;
    }
    return ReadSchema(document.get(), schema.get());
}

// The result is true even if the themes or sounds fail to load; only the steps in Create can make
// loading fail.
bool GfxServer::ReadSchema(cmn::XmlFile* document, cmn::XmlNode* schema)
{
    for (int i = 0; i < 4; ++i) {
        const char* file = schema->GetAttribute(kSliderKeys[i]);
        if (!file || !*file)
            continue;
        int& slot = m_textures[kSliderBody + i];
        m_device->LoadTexture(&slot, CStr(file), kUncompressedTexture);
        if (slot >= 0) {
            // The body texture repeats outside the 0 to 1 range, while the thumb and the two end
            // pieces clamp at their borders.
            const int address = i == 0 ? kWrap : kClamp;
            m_device->SetTextureParam(slot, kAddressU, address);
            m_device->SetTextureParam(slot, kAddressV, address);
        }
    }
    for (size_t i = 0; i < std::size(kSchemeColours); ++i) {
        // The fallback is written first, so a missing, empty or unreadable attribute gives it. The
        // text is hexadecimal with or without 0x: "ff102030" gives 0xff102030.
        m_colors[i] = kSchemeColours[i].fallback;
        const char* text = schema->GetAttribute(kSchemeColours[i].key);
        unsigned value = 0;
        if (text && *text && std::sscanf(text, "%x", &value) == 1)
            m_colors[i] = value;
    }
    cmn::ReadXmlInt(m_cornerSize, schema, "cornerSize");
    cmn::ReadXmlInt(m_btnWidth, schema, "btnWidth");
    cmn::ReadXmlInt(m_btnHeight, schema, "btnHeight");
    cmn::ReadXmlInt(m_sliderHeight, schema, "sliderHeight");
    cmn::ReadXmlFloat(m_sliderNotchWidthRatio, schema, "sliderNotchWidthRatio");
    for (int i = 0; i < 4; ++i) {
        cmn::ReadXmlString(m_fontFaces[i], schema, kFontFaceKeys[i]);
        cmn::ReadXmlInt(m_fontSizes[i], schema, kFontSizeKeys[i]);
        if (const char* flag = schema->GetAttribute(kFontFlagKeys[i]))
            m_fontFlags[i] = FontFlag(flag);
        cmn::ReadXmlInt(m_fontTypes[i], schema, kFontTypeKeys[i]);
    }
    // The fonts are built from the faces, sizes, flags and types read just above, so this call has
    // to follow that loop.
    MakeStandardFonts();
    LoadThemes();
    if (APP0 && APP0->GetSoundManager()) {
        ref_ptr<cmn::XmlNode> sounds(document->CreateNode(cmn::XML_EMPTY));
        if (schema->FirstChild(sounds.get(), "Sounds"))
            LoadSoundsFromXml(document, sounds.get());
    }
    cmn::ReadXmlFloat(m_glyphHeight, schema, "glyphHeight");
    cmn::ReadXmlFloat(m_tabBtnMinWidth, schema, "tabBtnMinWidth");
    cmn::ReadXmlFloat(m_tabBtnMaxWidth, schema, "tabBtnMaxWidth");
    cmn::ReadXmlFloat(m_tabBtnHeight, schema, "tabBtnHeight");
    cmn::ReadXmlFloat(m_tabBtnSpace, schema, "tabBtnSpace");
    return true;
}

void GfxServer::MakeStandardFonts()
{
    m_fonts->LoadFonts();
    const unsigned codePage = APP0 ? unsigned(APP0->GetCodePageInfo().codePage) : 0u;
    for (int i = 0; i < 4; ++i) {
        // Type 1 asks for the font by name with a fixed style 2 and code page 0, ignoring the
        // schema's flag; other types pass the flag and the application's code page.
        const bool byName = m_fontTypes[i] == 1;
        const int id = m_fonts->GetFont(m_fontFaces[i], float(m_fontSizes[i]), byName,
                                        byName ? 2 : m_fontFlags[i], byName ? 0u : codePage);
        // Callers use the fixed ids 0 to 3. If GetFont answers 0 for i = 1, PlaceFont(0, 1) makes
        // the font available under id 1.
        if (id != i)
            m_fonts->PlaceFont(id, i);
    }
    m_currentFontId = 0;
    m_currentFont = m_fonts->GetFontById(0);
}

bool GfxServer::LoadThemes()
{
    const CStr& path = CVAR(ui_pathToFrames).GetS();
    CStr error;
    ref_ptr<cmn::XmlFile> document(cmn::ReadXmlFile(path.c_str(), &error));
    if (!document) {
        LogLine(LOG_INFO, CStr("cannot load ") + path + " err: " + error);
        return false;
    }
    return ReadThemes(document.get(), path);
}

// Sections are read in a fixed order, and a missing one ends the read with false while the earlier
// ones stay loaded. Panes come after frames and backgrounds because PaneSkin::Read is given both
// lists. Items are appended to the lists, so a reload belongs after ReleaseThemes.
bool GfxServer::ReadThemes(cmn::XmlFile* document, const CStr& path)
{
    ref_ptr<cmn::XmlNode> themes(document->CreateNode(cmn::XML_EMPTY));
    ref_ptr<cmn::XmlNode> section(document->CreateNode(cmn::XML_EMPTY));
    ref_ptr<cmn::XmlNode> item(document->CreateNode(cmn::XML_EMPTY));
    const auto open = [&](const char* name) {
        if (themes->FirstChild(section.get(), name))
            return true;
        LogLine(LOG_INFO, CStr("cannot parse ") + path + " err: ");
        return false;
    };
    // One node is reused for the whole walk: NextSibling moves item on to its own next sibling, so
    // read must not keep the pointer.
    const auto items = [&](auto read) {
        for (bool found = section->FirstChild(item.get(), "Item"); found; found = item->NextSibling(item.get(), "Item"))
            read(item.get());
    };
    if (!document->FirstChild(themes.get(), "Themes")) {
        LogLine(LOG_INFO, CStr("cannot parse ") + path + " err: ");
        return false;
    }
    if (!open("Frames"))
        return false;
    items([this](const cmn::XmlNode* node) {
        auto* frame = new FrameSkin;
        if (frame->Read(node, *m_device))
            m_frames.push_back(frame);
        else
            delete frame;
    });
    if (!open("Backgrounds"))
        return false;
    items([this](const cmn::XmlNode* node) {
        auto* background = new BackgroundSkin;
        if (background->Read(node, *m_device))
            m_backgrounds.push_back(background);
        else
            delete background;
    });
    if (!open("Panes"))
        return false;
    items([this](const cmn::XmlNode* node) {
        auto* pane = new PaneSkin;
        if (!pane->Read(node, m_frames, m_backgrounds)) {
            delete pane;
            return;
        }
        // m_panes owns the skin and m_paneIndex only points to it. With a repeated name the index
        // leads to the later pane, while the earlier one is still deleted through m_panes.
        m_panes.push_back(pane);
        m_paneIndex[pane->name] = pane;
    });
    if (!open("Scrolls"))
        return false;
    items([this](const cmn::XmlNode* node) {
        auto* scroll = new ScrollSkin;
        if (scroll->Read(node, *m_device))
            m_scrolls.push_back(scroll);
        else
            delete scroll;
    });
    if (!open("GlyphButtons"))
        return false;
    // One reference per glyph texture, given back in ReleaseThemes (also for a replaced name).
    items([this](const cmn::XmlNode* node) {
        const char* name = node->GetAttribute("name");
        if (!name || !*name)
            return;
        int handle = -1;
        if (const char* file = node->GetAttribute("file"))
            m_device->LoadTexture(&handle, CStr(file), kUncompressedTexture);
        // emplace leaves an existing entry alone, so a repeated name still shows its old handle
        // here: with 5 stored and 9 loaded, 5 is released and 9 kept. An item without a file is
        // stored as -1.
        auto [entry, added] = m_glyphButtons.emplace(CStr(name), handle);
        if (!added) {
            if (entry->second >= 0)
                m_device->ReleaseTexture(entry->second);
            entry->second = handle;
        }
    });
    return true;
}

// Slider textures and sounds go too. They come from the schema, so LoadThemes alone doesn't bring
// them back.
void GfxServer::ReleaseThemes()
{
    if (m_device) {
        for (int& slot : m_textures)
            if (slot >= 0)
                m_device->ReleaseTexture(slot);
    }
    // Resetting the slots keeps a second call from releasing the same handles again.
    for (int& slot : m_textures)
        slot = -1;
    DeleteSkins(m_frames, m_device);
    DeleteSkins(m_backgrounds, m_device);
    DeleteSkins(m_scrolls, m_device);
    for (PaneSkin* pane : m_panes)
        delete pane;
    // The index holds pointers to the panes just deleted, so both containers are emptied together.
    m_panes.clear();
    m_paneIndex.clear();
    for (auto& [name, handle] : m_glyphButtons)
        if (m_device && handle >= 0)
            m_device->ReleaseTexture(handle);
    m_glyphButtons.clear();
    ClearSounds();
}

bool GfxServer::Destroy()
{
    ReleaseThemes();
    // The current font is looked up from the manager, so the pointer is dropped before the manager
    // is destroyed.
    m_currentFont = nullptr;
    m_currentFontId = -1;
    m_fonts.reset();
    m_ready = false;
    return true;
}

uint32_t GfxServer::GetColor(uint32_t colour) const
{
    // 254 is the last index; 255 (0x000000ff) already passes through as a colour. Entries past the
    // scheme's six are 0 until SetColor fills them.
    return colour < uint32_t(kColorCount) ? m_colors[colour] : colour;
}

uint32_t GfxServer::SetColor(uint32_t index, uint32_t colour)
{
    if (index < uint32_t(kColorCount))
        m_colors[index] = colour;
    // An index outside the table stores nothing and is still returned unchanged.
    return index;
}

int GfxServer::GetSliderTexture(int slot) const
{
    // The slot is the absolute one, 8 to 11 for the slider pieces, not 0 to 3.
    return slot >= 0 && slot < kTextureSlots ? m_textures[slot] : -1;
}

PaneSkin* GfxServer::GetPane(const CStr& name) const
{
    const auto found = m_paneIndex.find(name);
    return found == m_paneIndex.end() ? nullptr : found->second;
}

// The output is written on a miss too, as null, so pane must point to a real variable.
bool GfxServer::FindPane(const CStr& name, PaneSkin** pane) const
{
    *pane = GetPane(name);
    return *pane != nullptr;
}

ScrollSkin* GfxServer::GetScroll(const CStr& name) const
{
    for (ScrollSkin* scroll : m_scrolls)
        if (scroll->name == name)
            return scroll;
    for (ScrollSkin* scroll : m_scrolls)
        if (scroll->name == "Scroll1")
            return scroll;
    return nullptr;
}

int GfxServer::GetGlyphButtonTexture(const CStr& name) const
{
    // -1 stands both for an unknown name and for a glyph whose texture has no handle.
    const auto found = m_glyphButtons.find(name);
    return found == m_glyphButtons.end() ? -1 : found->second;
}

int GfxServer::GetFont(const CStr& face, float heightVirtual, bool byName, int style, unsigned codePage)
{
    return m_fonts ? m_fonts->GetFont(face, heightVirtual, byName, style, codePage) : -1;
}

Font* GfxServer::GetFontById(int id) const
{
    return m_fonts ? m_fonts->GetFontById(id) : nullptr;
}

bool GfxServer::SelectFont(int id)
{
    AssertRenderSide();
    // The refresh comes before the lookup, so the pointer stored is the one valid after it. On any
    // failure the previous font stays selected.
    if (!m_fonts || !m_fonts->RefreshFont(id))
        return false;
    Font* font = m_fonts->GetFontById(id);
    if (!font)
        return false;
    m_currentFont = font;
    m_currentFontId = id;
    return true;
}

bool GfxServer::SelectFontByName(const CStr& face, float heightVirtual, bool byName, int style, unsigned codePage)
{
    const int id = GetFont(face, heightVirtual, byName, style, codePage);
    return id != -1 && SelectFont(id);
}

}  // namespace tkx
