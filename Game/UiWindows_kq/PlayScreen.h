// The play screen (window 43), where the player chooses what to play: the missions the current
// profile has opened, in the order they were opened, each followed by the checkpoint saves made
// on it (older first), then a locked row for every further mission of the game. The picture and
// text of the selected row show beside the list ("image", "diz"). Launching (double click, Enter,
// the launch button 1000) opens the intermission for a mission and loads a checkpoint's save;
// Escape or "Back" (1001) closes the screen and, during a game, asks for the escape menu again.
// The main menu shows it by id; interface event 53 (a load asked for by the in-game menus)
// toggles it.
//
// LoadList (1002) holds the rows (LoadItem.h) while it is shown: they are made afresh on every
// showing and deleted on hiding, so each opening reflects the profile and the saves as they are.
#pragma once
#include "Engine/ui/ModalWnd.h"
#include "Game/UiWindows_kq/ItemListWnd.h"

class LoadItem;
struct SaveInfoRecord;

class LoadList : public ItemListWnd {
public:
    // The notifications the list sends its parent: Enter on a row, Escape.
    static constexpr int kLaunchNotice = 21, kBackNotice = 22;

    // Releases the rows' shared textures.
    ~LoadList() override;
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    // The list keys, then the rows' "ItemInfo" element and the two texts.
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The rows made, the focus taken and the last row above the first locked one selected.
    bool OnShow() override;
    // The rows deleted; the focus goes to the main menu when it is open.
    bool OnDetach() override;
    // Passed on only on one row that is not locked.
    bool OnDoubleClick(const CVector2& first, const CVector2& point) override;
    bool OnKey(int keyCode, int scanCode, bool down) override;
    // A locked row is never selected.
    void SelectItem(int index) override;
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    void Fill();
    LoadItem* GetRow(int index) const;
    LoadItem* GetSelectedRow() const { return GetRow(GetSelected()); }
    // Hides the menus and loads the checkpoint's save; a failed load brings the menus back.
    void LaunchCheckpoint(const CStr& checkpointId);

protected:
    UiRect GetItemRect(int index) const override;
    void PlaceItem(int index, const CVector2& position, const UiDrawContext& context) override;

private:
    void AddRow(int position, const CStr& data, int kind);
    bool IsLocked(int index) const;
};

class PlayScreen : public ModalWnd {
public:
    static constexpr int kLaunchButton = 1000, kBackButton = 1001, kListId = 1002;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    // No pane over the main menu.
    void DrawPane(const UiDrawContext& context, uint32_t colour) override;
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;
    // 53 toggles the screen.
    bool OnInterfaceEvent(const UiEventParam& param, int id) override;
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    void Launch();
    void Back();
    // The row's picture and text; null clears them.
    void ShowItemInfo(const LoadItem* row);
    LoadList* GetList() const;
};
