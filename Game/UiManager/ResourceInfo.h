// The items of the interface resource lists (root "GuiResourceInfo", one "Item" each): a file
// with its load time ("loadType": AT_APP_START, AT_FIRST_LEVEL_START (the default),
// AT_LEVEL_START or BY_DEMAND); a window item adds its class, its fixed id (an IW_ name) and
// whether it is shown at once, an icon item the level its icons belong to (empty: global).
#pragma once
#include "Core/Object.h"
#include "Game/UiManager/GameUiManager.h"

class ResourceInfo : public Object {
public:
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Reads the item's attributes; false for a null file or node, or an invalid item.
    virtual bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* item);
    virtual bool IsValid() const;

    // The load time of a name; AT_INVALID for one not in the table.
    static int LoadTimeByName(const CStr& name);

    CStr file;
    int loadType = AT_FIRST_LEVEL_START;
};

class WindowResourceInfo : public ResourceInfo {
public:
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // "class", "showImmediate" and "id" (an IW_ name of the window table), then the
    // file and load time.
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* item) override;
    // A known load time, a registered class and an id; the file may be empty.
    bool IsValid() const override;

    int id = -1;
    CStr className;
    bool showImmediate = false;
};

class IcoResourceInfo : public ResourceInfo {
public:
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* item) override;
    // A known load time and a file; a level exactly for AT_LEVEL_START.
    bool IsValid() const override;

    CStr level;
};
