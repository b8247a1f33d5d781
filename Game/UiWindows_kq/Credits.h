// The credits (window 55): a modal screen that scrolls the lines of the credits file upwards
// through its clipping rectangle ("scrollRect") and closes itself once the last line has left
// its top edge, or on Escape or its close button (1000). The file (console variable
// "pathToCredits", default data\if\diz\credits.xml) holds "Record" elements in a "Credits" root:
// centred titles (type "TITLE"), two-column lines of a role right-aligned against "text1Right"
// and a name left-aligned from "text2Left" (type "NAME", the default) and gaps (type "EMPTY", or
// a record without text). Closing it while a game runs also leaves the game for the main menu
// (65650). The main menu opens it; scripts call its method Show.
#pragma once
#include "Engine/ui/ModalWnd.h"

#include <vector>

class Credits : public ModalWnd {
public:
    static constexpr int kCloseId = 1000;
    enum RecordType : int { kTitle = 0, kName = 1, kEmpty = 2 };
    struct Record {
        int type = kName;
        CStr text1, text2;
        float height = 0;
        int font1 = 0, font2 = 0;
        uint32_t color1 = 0, color2 = 0;
        // The top of the line below the first line's top.
        float y = 0;
    };

    Credits();
    ~Credits() override;

    // A fresh window that reads its records from the file again.
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // The draw settings of the dialog, then the records of the file.
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The main-menu music; the first line starts at the rectangle's bottom edge.
    bool OnShow() override;
    // The frame tick (112) scrolls.
    bool OnInterfaceEvent(const UiEventParam& param, int id) override;
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;
    // Escape closes.
    bool OnKey(int keyCode, int scanCode, bool down) override;
    bool Draw(const UiDrawContext& context) override;

    using ModalWnd::Show;
    // The script's way in: shows the credits over a running game (pausing it).
    void Show();
    // Hides the window; outside the main menu the game is left for it first.
    void Close();
    // The lines move up by the speed times dt; closes when the last one has left.
    void Scroll(float dt);
    // The records of the file named by "pathToCredits"; none when it can't be read.
    void InitRecords();

    const std::vector<Record>& GetRecords() const { return m_records; }
    int GetFirstVisible() const { return m_firstVisible; }
    int GetLastVisible() const { return m_lastVisible; }
    float GetScrollOffset() const { return m_scrollOffset; }

private:
    Credits(const Credits&) = delete;
    // The default font of a record kind from the face and size attributes.
    struct DefaultFont {
        const char* faceName;
        const char* sizeName;
        int* font;
    };
    void ReadDrawInfo(tkx::cmn::XmlNode* node);
    void ReadDefaultFont(tkx::cmn::XmlNode* node, const DefaultFont& entry);
    bool ReadRecord(tkx::cmn::XmlNode* node, Record& record) const;
    void DrawRecord(const UiDrawContext& context, const Record& record, const UiRect& clip) const;

    std::vector<Record> m_records;
    int m_firstVisible = -1;
    int m_lastVisible = -1;
    float m_scrollOffset = 0;

    float m_scrollSpeed = 0;
    float m_defaultRecordHeight = 0;
    int m_titleFont = 0, m_nameFont1 = 0, m_nameFont2 = 0;
    uint32_t m_titleColor = 0xffffffffu, m_nameColor1 = 0xffffffffu, m_nameColor2 = 0xffffffffu;
    UiRect m_scrollRect;
    float m_text1Right = 0;
    float m_text2Left = 0;
};
