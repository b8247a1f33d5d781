/*
 * Fills animation records from console variables or a dialog file's XML node, and writes them back
 * to XML. Types are stored by name, and both sources go through the same lookup, so an unknown
 * name turns into WA_NONE and the record becomes inactive. Reading and writing use the same
 * attribute names and must change together. Only the settings are stored: the current speed, start
 * time and direction belong to a running animation or are set by Wnd.
 */
#include "Engine/ui/WndAnimation.h"

#include "Core/cvar/EngineConfig.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Core/xml/XmlWrite.h"

// A new type needs its place here, in the enum and in the points table of Wnd::StartAnimation, all
// in the same order.
const char* const WndAnimation::kTypeNames[WA_TYPE_COUNT] = {
    "USER",
    "TO_LEFT",
    "TO_BEYOND_LEFT",
    "TO_RIGHT",
    "TO_BEYOND_RIGHT",
    "TO_TOP",
    "TO_BEYOND_TOP",
    "TO_BOTTOM",
    "TO_BEYOND_BOTTOM",
    "TO_LEFTTOP",
    "TO_BEYOND_LEFTTOP",
    "TO_LEFTBOTTOM",
    "TO_BEYOND_LEFTBOTTOM",
    "TO_RIGHTTOP",
    "TO_BEYOND_RIGHTTOP",
    "TO_RIGHTBOTTOM",
    "TO_BEYOND_RIGHTBOTTOM",
};

int WndAnimation::TypeFromName(const CStr& name)
{
    for (int type = 0; type < WA_TYPE_COUNT; ++type)
        if (name == kTypeNames[type])
            return type;
    return WA_NONE;
}

CStr WndAnimation::TypeName(int type)
{
    // WA_NONE equals WA_TYPE_COUNT, so the upper bound rejects it and a record without a type is
    // written with an empty name.
    return type >= 0 && type < WA_TYPE_COUNT ? CStr(kTypeNames[type]) : CStr();
}

void WndAnimation::SetDefaultShow()
{
    enabled = true;
    immediate = false;
    // Only a USER type takes its points from the record; StartAnimation computes the others.
    startPt = {0, 0};
    endPt = {0, 0};
    type = TypeFromName(CVAR(ui_defaultWndAnimationShowType).GetS());
    speed = CVAR(ui_defaultWndAnimationShowSpeed).GetF();
    accel = CVAR(ui_defaultWndAnimationShowAccel).GetF();
    // StartAnimation sets it again from speed.
    curSpeed = 0;
    delay = 0;
    direction = WA_SHOW;
}

void WndAnimation::SetDefaultHide()
{
    enabled = true;
    immediate = false;
    startPt = {0, 0};
    endPt = {0, 0};
    type = TypeFromName(CVAR(ui_defaultWndAnimationHideType).GetS());
    speed = CVAR(ui_defaultWndAnimationHideSpeed).GetF();
    accel = CVAR(ui_defaultWndAnimationHideAccel).GetF();
    delay = 0;
    direction = WA_HIDE;
}

bool WndAnimation::ReadFromXmlNode(tkx::cmn::XmlFile*, tkx::cmn::XmlNode* node)
{
    using namespace tkx::cmn;
    if (!node)
        return false;
    ReadXmlBool(enabled, node, "animationEnabled");
    ReadXmlBool(immediate, node, "Immediate");
    CStr name;
    ReadXmlString(name, node, "animationType");
    type = TypeFromName(name);
    // enabled and immediate may already have changed here, but without a type IsActive is false.
    if (type == WA_NONE)
        return false;
    if (type == WA_USER) {
        ReadXmlVector2(startPt, node, "animationStartPt");
        ReadXmlVector2(endPt, node, "animationEndPt");
    }
    ReadXmlFloat(speed, node, "animationSpeed");
    ReadXmlFloat(accel, node, "animationAccel");
    ReadXmlInt(delay, node, "animationDelayTime");
    ReadXmlString(soundMoveName, node, "soundMoveName");
    ReadXmlString(soundStopName, node, "soundStopName");
    ReadXmlBool(soundMoveEnabled, node, "soundMoveEnabled");
    ReadXmlBool(soundStopEnabled, node, "soundStopEnabled");
    return true;
}

namespace {

bool WritePoint(tkx::cmn::XmlNode* node, const char* name, const CVector2& point)
{
    return node->SetAttribute(name, (CStr(point.x) + " " + CStr(point.y)).c_str());
}

}  // namespace

// Returns true only if every attribute was written.
bool WndAnimation::WriteToXmlNode(tkx::cmn::XmlFile*, tkx::cmn::XmlNode* node) const
{
    using namespace tkx::cmn;
    if (!node)
        return false;
    bool written = WriteXmlAttrBool(node, "animationEnabled", enabled);
    // The call stands before "&& written" so that it runs even after an earlier failure; the other
    // way round, the first failure would skip all the later attributes.
    written = WriteXmlAttrBool(node, "Immediate", immediate) && written;
    written = node->SetAttribute("animationType", TypeName(type).c_str()) && written;
    if (type == WA_USER) {
        written = WritePoint(node, "animationStartPt", startPt) && written;
        written = WritePoint(node, "animationEndPt", endPt) && written;
    }
    written = WriteXmlAttrFloat(node, "animationSpeed", speed) && written;
    written = WriteXmlAttrFloat(node, "animationAccel", accel) && written;
    written = WriteXmlAttrInt(node, "animationDelayTime", delay) && written;
    written = node->SetAttribute("soundMoveName", soundMoveName.c_str()) && written;
    written = node->SetAttribute("soundStopName", soundStopName.c_str()) && written;
    written = WriteXmlAttrBool(node, "soundMoveEnabled", soundMoveEnabled) && written;
    written = WriteXmlAttrBool(node, "soundStopEnabled", soundStopEnabled) && written;
    return written;
}
