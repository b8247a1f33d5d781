// The browser of saved games that the save and load windows share (SaveWnd.h, LoadWnd.h): a
// modal window with the current profile's saves (SaveList.h), the screenshot and the level of
// the selected one, and two sort buttons, by name and by time, the active one brighter and with an
// arrow pointing the way it sorts. Clicking the active button turns the direction round; the
// other one sorts by its key the same way round. The order is kept in the current profile, and
// the list follows the profile's change event. Escape or the close button closes it; Enter
// runs the window's action; Up and Down move the selection.
#pragma once
#include "Engine/ui/ModalWnd.h"

class ButtonWnd;
class ImageWnd;
class SaveList;

class LSWnd : public ModalWnd {
public:
    // The controls' ids.
    static constexpr int kSortNameButton = 400000, kSortTimeButton = 400001, kSaveList = 400002,
                         kCloseButton = 400003;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool Init() override;
    // The sort buttons and arrows follow the order at the first draw after it changed.
    bool Draw(const UiDrawContext& context) override;
    bool OnKey(int keyCode, int scanCode, bool down) override;
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;
    // A screenshot about to be replaced (55), the current profile (100) and its parameters (102).
    bool OnInterfaceEvent(const UiEventParam& param, int id) override;

    // The preview of the selected entry.
    virtual void OnSelectionChanged();
    // The order from the profile; the entries again while shown.
    virtual void OnProfileChanged();
    virtual void OnProfileParamChanged(const UiEventParam& param);
    virtual void ClearPreview();
    // The screenshot of the entry; false when it has none.
    virtual bool ShowPreview(int index);
    // Enter's action: nothing here.
    virtual void Activate() {}

    SaveList* GetSaveList() const { return m_saveList; }

protected:
    // The selected entry's index; -1 without one.
    int Selection() const;
    void Close();
    // After a save or a load: the interface leaves the menu mode it entered for the menus.
    static void LeaveMenuMode();

    ImageWnd* m_wndScreenshot = nullptr;
    Wnd* m_wndInfo = nullptr;
    SaveList* m_saveList = nullptr;

private:
    void SortBy(int key);
    void MoveSelection(int step);
    void OnScreenshotReplaced(const UiEventParam& param);
    void RefreshSortControls();
    // The screenshot file of the entry's save as the preview loads it.
    CStr ScreenshotPath(int index) const;

    ButtonWnd* m_btnSortName = nullptr;
    ButtonWnd* m_btnSortTime = nullptr;
    ImageWnd* m_wndSortNameArrow = nullptr;
    ImageWnd* m_wndSortTimeArrow = nullptr;
    bool m_arrowsDirty = true;
};
