// A window animation record: how a window slides between a start and an end point inside its
// parent (speed, acceleration, delay, sounds). Every window holds three: the one played when it
// is shown (added to an attached parent), the one played when it is hidden (removed), and a copy
// of the one running (Wnd::StartAnimation .. Wnd::StopAnimation). Dialog files store the first
// two under "AnimationOnShow" and "AnimationOnHide".
#pragma once
#include "Core/math/CVector2.h"
#include "Core/stringtkx.h"

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

// The plain kinds slide in from outside the parent to the base origin, the BEYOND kinds from the
// base origin out of the parent; USER goes between the record's own points.
enum WndAnimationType : int {
    WA_USER = 0,
    WA_TO_LEFT = 1,
    WA_TO_BEYOND_LEFT = 2,
    WA_TO_RIGHT = 3,
    WA_TO_BEYOND_RIGHT = 4,
    WA_TO_TOP = 5,
    WA_TO_BEYOND_TOP = 6,
    WA_TO_BOTTOM = 7,
    WA_TO_BEYOND_BOTTOM = 8,
    WA_TO_LEFTTOP = 9,
    WA_TO_BEYOND_LEFTTOP = 10,
    WA_TO_LEFTBOTTOM = 11,
    WA_TO_BEYOND_LEFTBOTTOM = 12,
    WA_TO_RIGHTTOP = 13,
    WA_TO_BEYOND_RIGHTTOP = 14,
    WA_TO_RIGHTBOTTOM = 15,
    WA_TO_BEYOND_RIGHTBOTTOM = 16,
    WA_NONE = 17,
    WA_TYPE_COUNT = 17,
};

enum WndAnimationDirection : int {
    WA_HIDE = 0,
    WA_SHOW = 1,
    WA_IDLE = 2,
};

class WndAnimation {
public:
    // The file value of "animationType" of each type, indexed by the type.
    static const char* const kTypeNames[WA_TYPE_COUNT];

    WndAnimation() = default;
    WndAnimation(const WndAnimation&) = default;
    WndAnimation& operator=(const WndAnimation&) = default;

    // Enabled and of a type other than WA_NONE.
    bool IsActive() const { return enabled && type != WA_NONE; }
    bool HasType() const { return type != WA_NONE; }
    // No type, idle direction; the other fields stay.
    void Clear()
    {
        type = WA_NONE;
        direction = WA_IDLE;
    }
    // The defaults of the console variables ui_defaultWndAnimationShow* / Hide*.
    void SetDefaultShow();
    void SetDefaultHide();

    // WA_NONE for a name outside the table.
    static int TypeFromName(const CStr& name);
    // Empty for a type outside the table.
    static CStr TypeName(int type);

    // The attributes of a dialog file's animation element. An unknown type name gives WA_NONE
    // and false, the keys after it unread; the points are read for USER only.
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);
    bool WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) const;

    bool enabled = true;
    bool immediate = false;
    CVector2 startPt {0, 0};
    CVector2 endPt {0, 0};
    int type = WA_NONE;
    // Units per second and units per second per second.
    float speed = 0;
    float accel = 0;
    float curSpeed = 0;
    // Milliseconds between the start and the first movement.
    int delay = 0;
    // Real time in milliseconds of the frame the animation started in.
    int startTime = 0;
    int direction = WA_IDLE;
    CStr soundMoveName;
    CStr soundStopName;
    bool soundMoveEnabled = false;
    bool soundStopEnabled = false;
};
