/*
 * Fills one message from its XML element and keeps its pictures loaded as textures. LoadFromXml
 * reads the id first, then the other fields, handing each picture name to AddImage, which swaps
 * the texture held in the matching field. A field with no texture holds -1, and the destructor and
 * AddImage rely on that to release just what was loaded.
 */
#include "Game/UiMisc/MsgInfo.h"

#include "Core/Log.h"
#include "Core/NumberText.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/DeviceValues.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/WndServices.h"
#include "dxrender9/IDevice.h"

namespace {

constexpr int kMaxButtons = 3;

// A decimal integer attribute, read as atoi reads it; false when missing, the value 0 when the
// text begins with no number that fits.
bool ReadMessageInt(const tkx::cmn::XmlNode* node, const char* name, int& value)
{
    const char* text = node->GetAttribute(name);
    if (!text)
        return false;
    // Text that is present but unreadable gives 0, not the field's default: time="abc" yields 0,
    // while a missing time stays -1.
    if (tkx::ReadLeadingInt(text, value) != tkx::NumberStatus::Read)
        value = 0;
    return true;
}

void ReleaseMessageTexture(int& texture)
{
    if (texture < 0)
        return;
    if (tkx::IDevice* device = StationDevice())
        device->ReleaseTexture(texture);
    texture = -1;
}

}  // namespace

MsgInfo::~MsgInfo()
{
    // A message without textures is destroyed without waiting for the render thread.
    if (imageTexture < 0 && upOverlayTexture < 0 && downOverlayTexture < 0)
        return;
    tkx::WaitForRenderThread();
    ReleaseMessageTexture(imageTexture);
    ReleaseMessageTexture(upOverlayTexture);
    ReleaseMessageTexture(downOverlayTexture);
}

bool MsgInfo::LoadFromXml(const tkx::cmn::XmlNode* node)
{
    if (!node || node->IsNull()) {
        tkx::LogLine(tkx::LOG_INFO, "MsgInfo::LoadFromXml error - invalid params");
        return false;
    }
    // The id is read before the rest because later log lines name the message by it; -1 is refused
    // since it marks an unset id.
    if (!ReadMessageInt(node, "id", id) || id == -1) {
        tkx::LogLine(tkx::LOG_INFO, "MsgInfo::LoadFromXml error - invalid id");
        return false;
    }
    tkx::cmn::ReadXmlString(value, node, "value");
    tkx::cmn::ReadXmlString(image, node, "image");
    AddImage(imageTexture, image);
    tkx::cmn::ReadXmlString(upOverlay, node, "upOverlay");
    AddImage(upOverlayTexture, upOverlay);
    tkx::cmn::ReadXmlString(downOverlay, node, "downOverlay");
    AddImage(downOverlayTexture, downOverlay);
    tkx::cmn::ReadXmlString(sound, node, "sound");
    ReadMessageInt(node, "time", time);
    // Read into a local so that a count outside 1 to 3 leaves the field alone: on a new message,
    // "5" is logged and 1 button remains.
    int buttons = numButtons;
    if (ReadMessageInt(node, "numButtons", buttons)) {
        if (buttons >= 1 && buttons <= kMaxButtons)
            numButtons = buttons;
        else
            tkx::LogLine(tkx::LOG_INFO, FormatStr("Invalid number of buttons message %d", id));
    }
    tkx::cmn::ReadXmlString(modelName, node, "modelName");
    tkx::cmn::ReadXmlUInt(modelSkin, node, "modelSkin");
    tkx::cmn::ReadXmlUInt(modelCfg, node, "modelCfg");
    ReadMessageInt(node, "modelSlot", modelSlot);
    tkx::cmn::ReadXmlBool(modelAutosized, node, "modelAutosized");
    const char* type = node->GetAttribute("msgType");
    // A missing or empty type keeps the current kind; text other than NORMAL selects kScroll.
    if (type && *type)
        msgType = CStr(type) == "NORMAL" ? kNormal : kScroll;
    tkx::cmn::ReadXmlFloat(fontSize, node, "fontSize");
    tkx::cmn::ReadXmlFloat(scrollSpeed, node, "scrollSpeed");
    return true;
}

void MsgInfo::AddImage(int& texture, const CStr& fileName)
{
    tkx::WaitForRenderThread();
    // Releasing comes before the early return, so an empty name or a missing device leaves the
    // field at -1.
    ReleaseMessageTexture(texture);
    tkx::IDevice* device = StationDevice();
    if (fileName.IsEmpty() || !device)
        return;
    device->LoadTexture(&texture, fileName, tkx::kUncompressedTexture);
    // Any negative result counts as a failed load and is normalised to -1.
    if (texture < 0) {
        texture = -1;
        tkx::LogLine(tkx::LOG_ERROR, FormatStr("MsgInfo::AddImage error - cannot add texture '%s' for MsgInfo id = '%d'",
                                               fileName.c_str(), id));
        return;
    }
    device->SetTextureParam(texture, tkx::kAddressU, tkx::kClamp);
    device->SetTextureParam(texture, tkx::kAddressV, tkx::kClamp);
}
