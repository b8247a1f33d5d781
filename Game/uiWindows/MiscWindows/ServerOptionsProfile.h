// The profile parameters of the server page, and the current profile's reads and writes that the
// page's files share.
#pragma once
#include "Core/AIParam.h"
#include "Core/stringtkx.h"

namespace ai {
class Profile;
}

namespace serveroptions {

enum Param : int {
    kDescriptionParam = 22,
    kGameTypeParam = 23,
    kMapParam = 24,
    kCarParam = 25,
    kFragLimitParam = 26,
    kTimeLimitParam = 27,
    kPlayersParam = 28,
    kBotsParam = 29,
    kFriendlyFireParam = 30,
    kPortParam = 31,
};

// The current profile; null without one.
ai::Profile* CurrentProfile();
// Nothing without a current profile.
void StoreInt(int param, int value);
void StoreText(int param, const CStr& text);

}  // namespace serveroptions
