// The credits: the dialog's draw settings, the records of the credits file, the scroll and the
// drawing of the lines inside the clipping rectangle.
#include "Game/UiWindows_kq/Credits.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/console/IConsole.h"
#include "Core/cvar/CVar.h"
#include "Core/script/ScriptContext.h"
#include "Core/script/ScriptMethod.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/EngineConsole.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/IWndGfx.h"
#include "Engine/ui/TextLayout.h"
#include "Engine/ui/WndKeys.h"
#include "Engine/ui/WndServices.h"
#include "Game/Application/CTessark3d.h"
#include "Game/Natives/NativeTargets.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/WindowSkeleton.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kPathVariable = "pathToCredits";
constexpr const char* kDefaultPath = "data\\if\\diz\\credits.xml";
constexpr const char* kRoot = "Credits";
constexpr const char* kRecordElement = "Record";
// The width a title is centred in, counted from the window's left edge. The second column of a
// name line gets the rest of it: with m_text2Left at 600, 1024 - 600 = 424.
constexpr float kLineWidth = 1024;
// Font sizes past this are no font a line can show.
constexpr float kMaxFontSize = 256;

// The path variable of every credits window, alive while one is: the first window makes it and
// registers it with the console (unless the console has one of that name already), the last one
// takes it out again.
struct CreditsPath {
    tkx::CVar variable;
    int windows = 0;
    bool registered = false;
};
CreditsPath* g_creditsPath = nullptr;

// Runs once in each constructor, so that the count pairs with the one ReleasePath in each
// destructor.
void AcquirePath()
{
    if (g_creditsPath) {
        ++g_creditsPath->windows;
        return;
    }
    g_creditsPath = new CreditsPath;
    g_creditsPath->windows = 1;
    g_creditsPath->variable.Init(kPathVariable, kDefaultPath, tkx::CVAR_STRING, tkx::CVAR_NORMAL);
    tkx::IConsole* console = tkx::EngineConsole();
    if (console && !console->FindVariable(kPathVariable)) {
        console->RegisterVariable(&g_creditsPath->variable, nullptr);
        // Remembered because ReleasePath may take out only the variable put in here, not another
        // owner's of the same name.
        g_creditsPath->registered = true;
    }
}

void ReleasePath()
{
    if (!g_creditsPath || --g_creditsPath->windows > 0)
        return;
    // The console was handed the variable's address, so it has to give it up before the delete.
    if (tkx::IConsole* console = tkx::EngineConsole(); console && g_creditsPath->registered)
        console->UnregisterVariable(&g_creditsPath->variable);
    delete g_creditsPath;
    g_creditsPath = nullptr;
}

// The console's value of the path; the default without a console.
CStr CreditsFilePath()
{
    tkx::IConsole* console = tkx::EngineConsole();
    // A variable of this name that someone else registered counts as well: its value then names
    // the file.
    const tkx::CVar* variable = console ? console->FindVariable(kPathVariable) : nullptr;
    return variable ? variable->GetS() : CStr(kDefaultPath);
}

int GameMode()
{
    return tkx::APP0 ? tkx::APP0->GetGameMode() : -1;
}

// A float attribute that reads as a finite number.
bool ReadFiniteFloat(float& value, const tkx::cmn::XmlNode* node, const char* name)
{
    // Read into a local first, so that a missing, malformed or infinite number leaves the caller's
    // value as it was.
    float read = 0;
    if (!tkx::cmn::ReadXmlFloat(read, node, name) || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

// Accepts sizes above 0 and up to 256. A rejected number may already stand in size, so callers
// must go by the result.
bool ReadFontSize(float& size, const tkx::cmn::XmlNode* node, const char* name)
{
    return ReadFiniteFloat(size, node, name) && size > 0 && size <= kMaxFontSize;
}

// Gives -1 when there is no drawing interface; both callers then stay with the font they already
// have.
int FontOfFace(const CStr& face, float size)
{
    IWndGfx* gfx = StationGfx();
    const int codePage = tkx::APP0 ? int(tkx::APP0->GetCodePageInfo().codePage) : 0;
    return gfx ? gfx->GetFont(face, size, 1, 0, codePage) : -1;
}

// A record's font from its face and size attributes: both give that face, the size alone the
// default's face at that size; a face without a size keeps the default.
int ReadRecordFont(const tkx::cmn::XmlNode* node, const char* faceName, const char* sizeName, int defaultFont)
{
    CStr face;
    float size = 0;
    const bool hasFace = tkx::cmn::ReadXmlString(face, node, faceName);
    const bool hasSize = ReadFontSize(size, node, sizeName);
    if (hasFace && !hasSize) {
        tkx::LogLine(tkx::LOG_INFO,
                     CStr("Credits::Record::ReadFromXmlNode - cannot find attribute \"") + sizeName + "\"");
        return defaultFont;
    }
    if (!hasSize)
        return defaultFont;
    // A size without a face is cut to a whole number, 14.5 to 14, while a named face gets the size
    // as read.
    const int font = hasFace ? FontOfFace(face, size) : MakeUiFont(defaultFont, int(size));
    return font != -1 ? font : defaultFont;
}

Credits* CreditsSelf(ScriptContext& context) { return static_cast<Credits*>(context.GetObject(0, "Credits")); }

int CreditsShow(ScriptContext& context)
{
    CreditsSelf(context)->Show();
    return 0;
}

// The class is given only the table's address and no count, so the row of nulls marks the end.
const ScriptMethod kCreditsMethods[] = {
    {"Show", SCRIPT_METHOD_CONTEXT, {CreditsShow}, 0, "void", "void",
     "Shows the credits screen. Eexits to main menu on close."},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

}  // namespace

tkx::Class Credits::s_class = {"Credits", sizeof(Credits), tkx::CreateInstanceOf<Credits>, &ModalWnd::StaticClass,
                               -1, kCreditsMethods};

Credits::Credits() { AcquirePath(); }

Credits::~Credits()
{
    m_records.clear();
    ReleasePath();
}

Object* Credits::Clone() const
{
    return FreshInstance<Credits>();
}

bool Credits::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!ModalWnd::ReadFromXmlNode(file, node))
        return false;
    // The settings come first because ReadRecord copies the default height, fonts and colours into
    // the records as it reads them. Changing a default later does not reach records already in the
    // list.
    ReadDrawInfo(node);
    InitRecords();
    return true;
}

// Each setting is read on its own: one that fails is logged and the others still load.
void Credits::ReadDrawInfo(tkx::cmn::XmlNode* node)
{
    const auto missing = [](const char* name) {
        tkx::LogLine(tkx::LOG_INFO,
                     CStr("Credits::ReadFromXmlNode - cannot find attribute \"") + name + "\" or invalid format");
    };
    const std::pair<const char*, float*> floats[] = {{"scrollSpeed", &m_scrollSpeed},
                                                      {"defaultRecordHeight", &m_defaultRecordHeight},
                                                      {"text1Right", &m_text1Right},
                                                      {"text2Left", &m_text2Left}};
    for (const auto& [name, value] : floats)
        if (!ReadFiniteFloat(*value, node, name))
            missing(name);
    const std::pair<const char*, uint32_t*> colours[] = {{"titleRecordTextColor", &m_titleColor},
                                                          {"nameRecordTextColor1", &m_nameColor1},
                                                          {"nameRecordTextColor2", &m_nameColor2}};
    for (const auto& [name, value] : colours)
        if (!tkx::cmn::ReadXmlHex(*value, node, name))
            missing(name);
    // Goes through a local, so a rectangle with one unusable number is dropped whole instead of
    // being half applied.
    UiRect rect;
    if (ReadXmlRect(node, "scrollRect", rect) && std::isfinite(rect.x) && std::isfinite(rect.y) &&
        std::isfinite(rect.width) && std::isfinite(rect.height))
        m_scrollRect = rect;
    else
        missing("scrollRect");
    const DefaultFont fonts[] = {{"titleRecordFont", "titleRecordFontSize", &m_titleFont},
                                 {"nameRecordFont1", "nameRecordFontSize1", &m_nameFont1},
                                 {"nameRecordFont2", "nameRecordFontSize2", &m_nameFont2}};
    for (const DefaultFont& entry : fonts)
        ReadDefaultFont(node, entry);
}

// Needs both the face and a valid size. The target font is written only once a font has been made,
// so a failure at any step leaves the previous number and -1 is not stored.
void Credits::ReadDefaultFont(tkx::cmn::XmlNode* node, const DefaultFont& entry)
{
    CStr face;
    float size = 0;
    if (!tkx::cmn::ReadXmlString(face, node, entry.faceName) || face.IsEmpty()) {
        tkx::LogLine(tkx::LOG_INFO,
                     CStr("Credits::ReadDrawInfoFromXml - cannot find attribute \"") + entry.faceName + "\"");
        return;
    }
    if (!ReadFontSize(size, node, entry.sizeName)) {
        tkx::LogLine(tkx::LOG_INFO,
                     CStr("Credits::ReadDrawInfoFromXml - cannot find attribute \"") + entry.sizeName + "\"");
        return;
    }
    if (const int font = FontOfFace(face, size); font != -1)
        *entry.font = font;
}

void Credits::InitRecords()
{
    // Cleared before anything can fail, so an unreadable file leaves an empty list and not the
    // records of an earlier read. An empty list does not scroll, and the window then stays up
    // until it is closed by its button or Escape.
    m_records.clear();
    const CStr path = CreditsFilePath();
    tkx::cmn::XmlDocumentRead read = tkx::cmn::ReadXmlDocument(path.c_str());
    if (read.status == tkx::cmn::XmlDocumentRead::Status::CannotOpen) {
        tkx::LogLine(tkx::LOG_INFO, "Credits::InitRecords: cannot open file \"" + path + "\" for read");
        return;
    }
    if (read.status == tkx::cmn::XmlDocumentRead::Status::CannotParse) {
        tkx::LogLine(tkx::LOG_INFO,
                     "Credits::InitRecords: cannot parse \"" + path + "\"; error: \"" + read.parseError + "\"");
        return;
    }
    tkx::cmn::XmlFile* document = read.document.get();
    // Two nodes, because the search for records starts from the root while the other node steps
    // along the records in place.
    ref_ptr<tkx::cmn::XmlNode> root(document->CreateNode(tkx::cmn::XML_EMPTY));
    ref_ptr<tkx::cmn::XmlNode> node(document->CreateNode(tkx::cmn::XML_EMPTY));
    if (!document->FirstChild(root.get(), kRoot) || !root->FirstChild(node.get(), kRecordElement)) {
        tkx::LogLine(tkx::LOG_INFO, "Credits::InitRecords: file \"" + path + "\" is empty");
        return;
    }
    float y = 0;
    for (bool found = true; found; found = node->NextSibling(node.get(), kRecordElement)) {
        Record record;
        // A rejected record takes up no height, and the continue still runs the step to the next
        // sibling.
        if (!ReadRecord(node.get(), record))
            continue;
        // Each record starts where the one before it ends: heights of 20, 30 and 20 give y values
        // of 0, 20 and 50.
        record.y = y;
        y += record.height;
        m_records.push_back(std::move(record));
    }
}

// Fails only on a type name outside the table. A record with no type attribute keeps the type that
// Record starts with, and other missing attributes fall back on the defaults of that type.
bool Credits::ReadRecord(tkx::cmn::XmlNode* node, Record& record) const
{
    CStr type;
    if (tkx::cmn::ReadXmlString(type, node, "type")) {
        struct TypeName {
            const char* name;
            int type;
        };
        static constexpr TypeName kTypes[] = {{"TITLE", kTitle}, {"NAME", kName}, {"EMPTY", kEmpty}};
        const auto* match = std::find_if(std::begin(kTypes), std::end(kTypes),
                                         [&](const TypeName& entry) { return type == entry.name; });
        if (match == std::end(kTypes)) {
            tkx::LogLine(tkx::LOG_INFO, "Credits::Record::ReadFromXmlNode: invalid type - \"" + type + "\"");
            return false;
        }
        record.type = match->type;
    }
    record.height = m_defaultRecordHeight;
    // A negative height is refused as well: it would put the next record above this one and break
    // the downward order that Scroll relies on.
    if (float height = 0; ReadFiniteFloat(height, node, "height") && height >= 0)
        record.height = height;
    if (record.type == kTitle) {
        record.font1 = ReadRecordFont(node, "fontName", "fontSize", m_titleFont);
        // The default goes in first, then the record's own attribute may replace it.
        record.color1 = m_titleColor;
        tkx::cmn::ReadXmlHex(record.color1, node, "color");
        tkx::cmn::ReadXmlString(record.text1, node, "text");
    } else if (record.type == kName) {
        record.font1 = ReadRecordFont(node, "fontName1", "fontSize1", m_nameFont1);
        record.font2 = ReadRecordFont(node, "fontName2", "fontSize2", m_nameFont2);
        record.color1 = m_nameColor1;
        record.color2 = m_nameColor2;
        tkx::cmn::ReadXmlHex(record.color1, node, "color1");
        tkx::cmn::ReadXmlHex(record.color2, node, "color2");
        tkx::cmn::ReadXmlString(record.text1, node, "text1");
        tkx::cmn::ReadXmlString(record.text2, node, "text2");
    }
    // A line with neither text becomes a gap but keeps its height, so the lines after it stay
    // where the file puts them. A name line with just one of its two texts is still drawn.
    if (record.text1.IsEmpty() && record.text2.IsEmpty())
        record.type = kEmpty;
    return true;
}

bool Credits::OnShow()
{
    if (CTessark3d* game = GetGame(); game && game->GetMusicIndex() != CTessark3d::kMainMenuMusicIndex)
        game->SetMusicIndex(CTessark3d::kMainMenuMusicIndex);
    // Every showing starts from the top again, with the first record as the whole visible range.
    // Without records the range is left alone.
    if (!m_records.empty()) {
        m_firstVisible = m_lastVisible = 0;
        m_scrollOffset = m_scrollRect.y + m_scrollRect.height;
    }
    return ModalWnd::OnShow();
}

bool Credits::OnInterfaceEvent(const UiEventParam& param, int id)
{
    // Scroll must not run on an empty list: it would close the window at once or index a record
    // that is not there.
    if (id == UIE_FRAME_SHOWN && !m_records.empty())
        Scroll(param.FrameTime());
    return true;
}

bool Credits::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    // The modal window gets the event first, and the close button is looked at only if it was not
    // handled there.
    if (ModalWnd::OnEvent(sender, senderId, type, param))
        return true;
    if (type != WE_CLICK || senderId != kCloseId)
        return false;
    Close();
    return true;
}

bool Credits::OnKey(int keyCode, int scanCode, bool down)
{
    // Only the press closes; the release of Escape goes on to the modal window like other keys.
    if (keyCode != kKeyEscape || !down)
        return ModalWnd::OnKey(keyCode, scanCode, down);
    Close();
    return true;
}

void Credits::Show()
{
    // A window already on screen is left alone, so a second call from a script does not restart
    // the scroll.
    if (IsUnderUiRoot(*this))
        return;
    const int gameMode = GameMode();
    tkx::Assert(gameMode == CTessark3d::kGameModeGame || gameMode == CTessark3d::kGameModeCinematic,
                "gameMode == GS_GAME || gameMode == GS_CINEMATIC");
    if (IUiManager* manager = GetGameUiManager())
        manager->ShowWindow(GetRegistryId(), true, true, true, true, nullptr);
}

void Credits::Close()
{
    // GameMode gives -1 without an application, which also differs from the main menu, hence the
    // separate test of the pointer before the post.
    if (GameMode() != CTessark3d::kGameModeMainMenu && tkx::APP0)
        tkx::APP0->PostEvent(CTessark3d::AE_MAIN_MENU);
    HideSelf(this);
}

// Keeps m_firstVisible to m_lastVisible as the range that Draw goes through. Both ends only move
// forward, so a frame looks at few records however long the file is; this holds as long as the
// lines move up.
void Credits::Scroll(float dt)
{
    m_scrollOffset -= m_scrollSpeed * dt;
    const int count = int(m_records.size());
    const auto bottom = [&](int index) {
        return m_records[index].y + m_records[index].height + m_scrollOffset;
    };
    // For a rectangle from 100 to 500 the offset starts at 500. A first record of height 20 has
    // its bottom at 520, the second joins once the offset is below 480, and the first leaves when
    // the offset reaches 80. Past the final record the index becomes -1.
    while (m_firstVisible != -1 && bottom(m_firstVisible) <= m_scrollRect.y)
        m_firstVisible = m_firstVisible + 1 < count ? m_firstVisible + 1 : -1;
    if (m_firstVisible == -1) {
        // Both ends are -1 before Close, so a Draw that still follows finds nothing to draw.
        m_lastVisible = -1;
        Close();
        return;
    }
    // After a long frame m_firstVisible may have overtaken m_lastVisible. The records passed have
    // their bottoms above the rectangle, so this loop carries m_lastVisible past them too.
    while (m_lastVisible + 1 < count && bottom(m_lastVisible) < m_scrollRect.Bottom())
        ++m_lastVisible;
}

bool Credits::Draw(const UiDrawContext& context)
{
    if (!(m_style & WS_NOPANE))
        Wnd::DrawPane(context, 0xffffffffu);
    // Covers a window not yet shown with records as well as one that has scrolled out; the pane is
    // drawn in either case.
    if (m_firstVisible < 0 || m_lastVisible < m_firstVisible)
        return true;
    const CVector2 origin = ClientToScreen({m_scrollRect.x, m_scrollRect.y});
    // Lines are cut to the scroll rectangle and also to the part of the window that is itself
    // visible.
    const UiRect clip =
        IntersectRects({origin.x, origin.y, m_scrollRect.width, m_scrollRect.height}, context.visibleRect);
    if (IsRectEmpty(clip))
        return true;
    for (int index = m_firstVisible; index <= m_lastVisible; ++index)
        DrawRecord(context, m_records[index], clip);
    return true;
}

void Credits::DrawRecord(const UiDrawContext& context, const Record& record, const UiRect& clip) const
{
    const float top = record.y + m_scrollOffset;
    const auto drawColumn = [&](float left, float width, const CStr& text, int font, uint32_t colour, int format) {
        const CVector2 corner = ClientToScreen({left, top});
        UiDrawContext line = context;
        // The full cell stays in rect so that the text is aligned by it, and only visibleRect is
        // cut. A line half outside the rectangle thus keeps its place and loses the outer part.
        // The context is copied because each column needs its own rectangles.
        line.rect = line.clientRect = {corner.x, corner.y, width, record.height};
        line.visibleRect = line.visibleClientRect = IntersectRects(line.rect, clip);
        if (!IsRectEmpty(line.visibleRect) && !text.IsEmpty())
            DrawTextInRect(line, text, font, colour, format);
    };
    if (record.type == kTitle) {
        drawColumn(0, kLineWidth, record.text1, record.font1, record.color1, tkx::kAlignCentre);
    } else if (record.type == kName) {
        // The role's cell ends at m_text1Right, so right alignment puts the end of the text there
        // whatever its length.
        drawColumn(0, m_text1Right, record.text1, record.font1, record.color1, tkx::kAlignRight);
        drawColumn(m_text2Left, kLineWidth - m_text2Left, record.text2, record.font2, record.color2, tkx::kAlignLeft);
    }
}
