// Interface helpers: interface strings and the texts of key bindings.
#include "Game/UiMisc/InterfaceHelpers.h"

#include "Core/AIParam.h"
#include "Engine/impulses/GameImpulse.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/WndStation.h"
#include "Game/Natives/NativeTargets.h"
#include "Game/UiManager/IUiManager.h"

namespace {

constexpr int kFirstBindingMode = 0;

}  // namespace

// Without a window station the id itself comes back, so callers still have something to show.
CStr GetUiText(const CStr& id)
{
    const WndStation* station = GetWndStation();
    return station ? station->GetStringValue(id) : id;
}

CStr GetAbbreviationText(const CStr& name)
{
    return GetUiText(name + "_abb");
}

// Keys within a combination are joined by " + " and combinations by ", ", each key name in quotes.
// Bindings {{a, b}, {c}} give "A" + "B", "C" if those are the keys' texts. The text is empty when
// there are no impulses or no bindings.
CStr GetImpulseKeysText(int impulse)
{
    tkx::GameImpulse* impulses = tkx::APP0 ? tkx::APP0->GetImpulses() : nullptr;
    if (!impulses)
        return CStr();
    tkx::Vector<tkx::Vector<int>> bindings;
    impulses->GetBindings(bindings, impulse, kFirstBindingMode);
    CStr text;
    for (size_t combination = 0; combination < bindings.size(); ++combination) {
        if (combination > 0)
            text += ", ";
        for (size_t key = 0; key < bindings[combination].size(); ++key) {
            if (key > 0)
                text += " + ";
            text += "\"" + GetUiText(impulses->KeyName(bindings[combination][key])) + "\"";
        }
    }
    return text;
}

CStr GetKeySetText(int impulse)
{
    return GetUiText("KeySet") + ": " + GetImpulseKeysText(impulse);
}

void AddFadingMsgById(const CStr& stringId)
{
    // Without an interface manager the message is dropped silently.
    if (IUiManager* manager = GetGameUiManager())
        manager->AddFadingMsg(GetUiText(stringId), tkx::Vector<tkx::AIParam>());
}

// The -1 given without a manager is a handle that DrawUiTexture and UiTextureWidth skip, so it can
// be passed on unchecked.
int GetIconByName(const CStr& name, int variant)
{
    IUiManager* manager = GetGameUiManager();
    return manager ? manager->GetIcon(name, variant) : -1;
}
