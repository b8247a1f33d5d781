// The prototype record of quest items: things a player carries by prototype name (Player.h) that
// never become game objects. It keeps the model file the interface shows.
#pragma once
#include "GameLogic/Objects/Base/PrototypeInfo.h"

namespace ai {

class QuestItemPrototypeInfo : public PrototypeInfo {
public:
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // Asserts "0": quest items have no objects.
    Obj* CreateObject() const override;

    const CStr& GetModelFile() const { return m_modelFile; }

private:
    CStr m_modelFile;
};

}  // namespace ai
