// Reading and releasing the theme records of the UI server.
#include "Engine/ui/UiSkins.h"

#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/DeviceValues.h"
#include "dxrender9/IDevice.h"

#include <algorithm>
#include <cstdio>

namespace tkx {

namespace {


// The named file as a texture with the addressing; -1 for an empty name or a failed load.
int LoadSkinTexture(IDevice& device, const cmn::XmlNode* item, const char* key, bool wrapU, bool wrapV)
{
    const char* file = item->GetAttribute(key);
    if (!file || !*file)
        return -1;
    // Stays -1 if the load sets no handle, and the addressing is then skipped.
    int handle = -1;
    device.LoadTexture(&handle, CStr(file), kUncompressedTexture);
    if (handle >= 0) {
        device.SetTextureParam(handle, kAddressU, wrapU ? kWrap : kClamp);
        device.SetTextureParam(handle, kAddressV, wrapV ? kWrap : kClamp);
    }
    return handle;
}

// Resetting the handle to -1 makes a second release do nothing.
void ReleaseHandle(IDevice& device, int& handle)
{
    if (handle >= 0)
        device.ReleaseTexture(handle);
    handle = -1;
}

// The name is the key by which panes find their frames and backgrounds, so a record with a missing
// or empty one is refused.
bool ReadName(CStr& name, const cmn::XmlNode* item)
{
    return cmn::ReadXmlString(name, item, "name") && name.Length() > 0;
}

// A missing attribute keeps the value already there. A present one replaces both parts, and what
// cannot be read becomes 0, so "12" gives {12, 0}.
void ReadPair(CVector2& value, const cmn::XmlNode* item, const char* key)
{
    const char* text = item->GetAttribute(key);
    if (!text)
        return;
    float x = 0, y = 0;
    std::sscanf(text, "%f %f", &x, &y);
    value = {x, y};
}

// The search runs to the end, so a later record overrides an earlier one of the same name. The
// result is null for a null or unknown name, and the list's owner keeps the record.
template <typename Skin>
Skin* LastNamed(const Vector<Skin*>& skins, const char* name)
{
    Skin* found = nullptr;
    if (name)
        for (Skin* skin : skins)
            if (skin->name == name)
                found = skin;
    return found;
}

}  // namespace

bool BackgroundSkin::Read(const cmn::XmlNode* item, IDevice& device)
{
    if (!ReadName(name, item))
        return false;
    cmn::ReadXmlInt(repeatU, item, "bgRepeatU");
    cmn::ReadXmlInt(repeatV, item, "bgRepeatV");
    // The repeat flags are read first because they choose the texture's addressing. A texture that
    // fails to load leaves -1, and the record still counts as read.
    texture = LoadSkinTexture(device, item, "file", repeatU != 0, repeatV != 0);
    return true;
}

void BackgroundSkin::Release(IDevice& device)
{
    ReleaseHandle(device, texture);
}

bool FrameSkin::Read(const cmn::XmlNode* item, IDevice& device)
{
    if (!ReadName(name, item))
        return false;
    cmn::ReadXmlInt(barRepeat, item, "barRepeat");
    cmn::ReadXmlInt(barTexWidth, item, "barTexWidth");
    float usedRatio = 1.0f;
    cmn::ReadXmlFloat(usedRatio, item, "barUsedWidthRatio");
    // Needs barTexWidth from above; the fraction is cut off, so 16 with a ratio of 0.75 gives 12
    // and 10 with 0.75 gives 7. Without the attribute the full width is used.
    barUsedWidth = int(float(barTexWidth) * usedRatio);
    cmn::ReadXmlInt(cornerSize, item, "cornerSize");
    cmn::ReadXmlInt(roundCornerSize, item, "roundCornerSize");
    const bool repeat = barRepeat != 0;
    // Bars repeat only along their length: the left and right ones in V, the top and bottom ones
    // in U.
    bar_l = LoadSkinTexture(device, item, "bar_l", false, repeat);
    bar_r = LoadSkinTexture(device, item, "bar_r", false, repeat);
    bar_t = LoadSkinTexture(device, item, "bar_t", repeat, false);
    bar_b = LoadSkinTexture(device, item, "bar_b", repeat, false);
    struct Corner {
        int FrameSkin::*field;
        const char* key;
    };
    // Pairs each handle with its attribute. A corner added here must also join the list in
    // Release, or its texture is never given back.
    static constexpr Corner kCorners[] = {
        {&FrameSkin::corner_tl, "corner_tl"},
        {&FrameSkin::corner_tr, "corner_tr"},
        {&FrameSkin::corner_bl, "corner_bl"},
        {&FrameSkin::corner_br, "corner_br"},
        {&FrameSkin::tabbtn_corner_tl, "tabbtn_corner_tl"},
        {&FrameSkin::tabbtn_corner_tr, "tabbtn_corner_tr"},
        {&FrameSkin::tabbtn_corner_bl, "tabbtn_corner_bl"},
        {&FrameSkin::tabbtn_corner_br, "tabbtn_corner_br"},
    };
    for (const Corner& corner : kCorners)
        this->*corner.field = LoadSkinTexture(device, item, corner.key, false, false);
    return true;
}

void FrameSkin::Release(IDevice& device)
{
    for (int* handle : {&bar_l, &bar_t, &bar_r, &bar_b, &corner_tl, &corner_tr, &corner_bl, &corner_br,
                        &tabbtn_corner_tl, &tabbtn_corner_tr, &tabbtn_corner_bl, &tabbtn_corner_br})
        ReleaseHandle(device, *handle);
}

// The frames and backgrounds must have been read before the panes, since names are turned into
// pointers here. The pane only borrows these records, so they have to outlive its use of them.
bool PaneSkin::Read(const cmn::XmlNode* item, const Vector<FrameSkin*>& allFrames,
                    const Vector<BackgroundSkin*>& allBackgrounds)
{
    if (!ReadName(name, item))
        return false;
    // The order of the keys fixes which state each index means and has to be the same in both
    // tables.
    static constexpr const char* kFrameKeys[kStates] = {"frameOut", "frameDown", "frameOver", "frameDisable"};
    static constexpr const char* kBackgroundKeys[kStates] = {"bgOut", "bgDown", "bgOver", "bgDisable"};
    for (int state = 0; state < kStates; ++state) {
        // A state with no attribute, or with an unknown name, gets null.
        frames[state] = LastNamed(allFrames, item->GetAttribute(kFrameKeys[state]));
        backgrounds[state] = LastNamed(allBackgrounds, item->GetAttribute(kBackgroundKeys[state]));
    }
    cmn::ReadXmlBool(innerBg, item, "innerBg");
    return true;
}

bool ScrollSkin::Read(const cmn::XmlNode* item, IDevice& device)
{
    if (!ReadName(name, item))
        return false;
    // The thumb is the one texture held here; the bar and button panes are kept as names and are
    // not looked up.
    thumb = LoadSkinTexture(device, item, "scrollThumb", false, false);
    cmn::ReadXmlString(barPane, item, "scrollBarPane");
    cmn::ReadXmlString(prevButtonPane, item, "scrollBtnPrevPane");
    cmn::ReadXmlString(nextButtonPane, item, "scrollBtnNextPane");
    cmn::ReadXmlFloat(barWidth, item, "scrollBarWidth");
    ReadPair(thumbSize, item, "scrollThumbSize");
    ReadPair(buttonSize, item, "scrollBtnSize");
    cmn::ReadXmlFloat(space, item, "scrollSpace");
    return true;
}

void ScrollSkin::Release(IDevice& device)
{
    ReleaseHandle(device, thumb);
}

// The widest part decides: a button of 16, a thumb of 12 and a bar of 10 give 16.
float ScrollSkin::GetWidth() const
{
    return std::max({buttonSize.x, thumbSize.x, barWidth});
}

}  // namespace tkx
