// The descriptions of the levels (titles, music blocks, checkpoints) that the interface and the
// music read. The interface manager makes it by its class name; it takes the level-cycle and
// frame events and keeps its part of a saved game under the "LevelInfoManager" node. The
// descriptions come with the level-knowledge windows; until then no level is described.
#pragma once
#include "Core/Object.h"
#include "Engine/ui/UiEventParam.h"
#include "Game/music/GameMusicServices.h"

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

class LevelInfoManager : public Object, public ILevelInfoManager {
public:
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool Init() { return true; }
    void OnInterfaceEvent(int, const UiEventParam&) {}
    bool WriteToXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode*) { return true; }
    bool ReadFromXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode*) { return true; }
    bool FindLevelMusicBlocks(const CStr&, tkx::Vector<CStr>&) const override { return false; }
};
