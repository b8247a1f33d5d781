// The message boxes a script shows by an integer message id ("MsgManager:ShowMsgBox(id,
// pause)", which answers the button that closed the box). The messages are the "string"
// elements of two strings files: the global one (ui_pathToStrings), read at the first level, and
// the loaded level's (its DLGSTRINGS file), read at every level start; a level's message shadows
// a global one of the same id. Every "string" of those files is read as a message, so the files
// hold numeric ids only. The interface manager makes it by its class name, publishes it to the
// scripts as "MsgManager" and clears the level's messages between levels. Main thread only.
#pragma once
#include "Core/Object.h"
#include "Core/stringtkx.h"
#include "Game/UiMisc/MsgInfo.h"

#include <map>
#include <memory>

class MsgManager : public Object {
public:
    using Messages = std::map<int, std::unique_ptr<MsgInfo>>;
    // What ShowMsgBox answers for an id that no loaded message has.
    static constexpr int kUnknownMessage = -1;

    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // The box of the message, run modally: the button that ended it (1 to 3; Escape answers the
    // last one; 3 when no box could be made), or kUnknownMessage with nothing shown.
    int ShowMsgBox(int msgId, bool pause);

    // Which messages Load reads and AddMsg files.
    enum class Source { kGlobal, kLevel };
    // Clears, then reads the global file or the loaded level's; false when any message failed.
    bool Load(Source source);
    bool LoadFromXml(const CStr& path, Source source);
    // Drops the level's messages; all also the global ones.
    void Clear(bool all);
    // Takes the message, replacing one of its id (with a warning); false for none or id -1.
    bool AddMsg(std::unique_ptr<MsgInfo> info, Source source);
    // The level's message of the id, else the global one; null for neither.
    const MsgInfo* GetMsgInfo(int msgId) const;

private:
    Messages m_globalMsgs;
    Messages m_levelMsgs;
};
