// The mission results (window 54), the intermission's first tab: the title with the finished
// level's full name and eight rows of an amount and the money earned, read from the named
// statistics of the level (vehicles, humanoids, items destroyed and collected, quests, the time
// spent, the level's bonus and the whole game's bonus). When the intermission's splash ends the
// rows fade in one after the other: each from alpha 1 to 255 in animationTime seconds, then
// animationPause seconds before the next; any key or button shows them all at once.
//
// Without every row child and "title" the window stays inert and shows its dialog as designed.
#pragma once
#include "Engine/ui/Wnd.h"

#include <array>

class Results : public Wnd {
public:
    static constexpr int kRowCount = 8;

    Object* Clone() const override;
    // The window keys, the colours and times, then the row children and "title".
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    tkx::Class* GetClass() const override { return &s_class; }
    // The title and the values refreshed (the alpha stays), then the window's.
    bool OnShow() override;
    // The presentation skipped, then the window's.
    bool OnDetach() override;
    // 112 advances the presentation by the frame time.
    bool OnInterfaceEvent(const UiEventParam& param, int id) override;
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Every row nearly invisible (alpha 1), row 0 starts.
    void StartPresentation();
    // Every row fully visible at once.
    void SkipPresentation();
    void AdvancePresentation(float dt);
    void UpdateTitle();
    void FillStatistics();

    bool IsPresenting() const { return m_presenting; }
    int GetCurrentRow() const { return m_currentRow; }
    Wnd* GetAmountWindow(int row) const { return m_rows[size_t(row)].amount; }
    Wnd* GetScoreWindow(int row) const { return m_rows[size_t(row)].score; }

private:
    struct Row {
        Wnd* amount = nullptr;
        Wnd* score = nullptr;
    };
    void SetAmount(int row, int value);
    void SetScore(int row, int value);
    void SetRowAlpha(int row, int alpha);
    void SetAllRowsAlpha(int alpha);
    bool HasControls() const { return HasStateFlag(kStateValid); }

    uint32_t m_dollarColor = 0xffffffffu, m_scoreColor = 0xffffffffu, m_titleLblColor = 0xffffffffu,
             m_titleLevelNameColor = 0xffffffffu;
    float m_animationTime = 0;
    float m_animationPause = 0;
    std::array<Row, kRowCount> m_rows {};
    Wnd* m_title = nullptr;
    bool m_presenting = false;
    int m_currentRow = 0;
    float m_elapsed = 0;
};
