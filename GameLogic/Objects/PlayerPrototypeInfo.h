// The prototype record of players (Player.h): the model file, the skin number and the
// configuration number; a negative number in the file keeps the default 0.
#pragma once
#include "GameLogic/Objects/Base/PrototypeInfo.h"

namespace ai {

class PlayerPrototypeInfo : public PrototypeInfo {
public:
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    const CStr& GetModelFile() const { return m_modelFile; }
    int GetSkinNumber() const { return m_skinNumber; }
    int GetConfigurationNumber() const { return m_configurationNumber; }

private:
    CStr m_modelFile;
    int32_t m_skinNumber = 0;
    int32_t m_configurationNumber = 0;
};

}  // namespace ai
