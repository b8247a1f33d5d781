// The garage's upgrade list: an ItemListWnd of garage rows (GarageItem.h) built once at Init:
// the "Structure" title with SPEED and HEALTH, the "Weapon" title with the four weapons, the
// "Gadgets" title with MINE_PUSHER, THORNS, NITRO and JUMPER. Its dialog node's "ItemInfo"
// element holds the look all rows share (GarageItemDrawInfo.h). While on screen every row
// refreshes on the money and upgrade events; the garage registers the list as window 51.
#pragma once
#include "Game/UiWindows_kq/ItemListWnd.h"

class GarageList : public ItemListWnd {
public:
    // Releases the shared look's textures.
    ~GarageList() override;
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    // The list keys, then the "ItemInfo" element (a missing one is logged and keeps the look).
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // Once: the "max" text and the rows.
    bool Init() override;
    // 90 and 106: every row refreshed, while the list is on screen.
    bool OnInterfaceEvent(const UiEventParam& param, int id) override;
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

protected:
    // The row window's size with the shared space below it.
    UiRect GetItemRect(int index) const override;
    // The row window moves to the scrolled y below the list's client top.
    void PlaceItem(int index, const CVector2& position, const UiDrawContext& context) override;

private:
    void BuildRows();
    void AddTitle(const char* stringId);
    void AddUpgrade(const char* className, int type, int kind);
};
