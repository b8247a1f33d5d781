// One message a script can show in a message box by its integer id: a "string" element of a
// strings file with its text, its number of buttons (1 to 3) and the presentation fields the
// message windows may use (pictures, sound, time, a model, the kind, font size and scroll
// speed). The pictures are loaded as textures, which the message owns.
#pragma once
#include "Core/stringtkx.h"

#include <cstdint>

namespace tkx::cmn {
class XmlNode;
}

class MsgInfo {
public:
    enum MsgType : int32_t { kNormal = 0, kScroll = 1 };

    MsgInfo() = default;
    ~MsgInfo();
    MsgInfo(const MsgInfo&) = delete;
    MsgInfo& operator=(const MsgInfo&) = delete;

    // Reads the element; false (logged) without a node or without a usable "id".
    bool LoadFromXml(const tkx::cmn::XmlNode* node);
    // Replaces the texture of the field by the picture of the file; an empty name leaves none.
    void AddImage(int& texture, const CStr& fileName);

    int32_t id = -1;
    CStr value;
    CStr image;
    CStr upOverlay;
    CStr downOverlay;
    int32_t imageTexture = -1;
    int32_t upOverlayTexture = -1;
    int32_t downOverlayTexture = -1;
    CStr sound;
    int32_t time = -1;
    int32_t numButtons = 1;
    CStr modelName;
    uint32_t modelSkin = 0;
    uint32_t modelCfg = 0;
    int32_t modelSlot = 0;
    bool modelAutosized = false;
    int32_t msgType = kNormal;
    float fontSize = -1.0f;
    float scrollSpeed = 1.0f;
};
