// Global natives that add formatted messages to the interface's two fading lists (the fading
// list and the important one): the first argument is the message pattern or the string id of
// one, every further argument a parameter of the pattern (GetFadingMsgParams). Without the
// interface manager there is no list to add to, which is logged as the manager logs a missing
// list.
#pragma once
#include "Core/AIParam.h"
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

struct sArgStack;

// The pattern (or string id) and the parameters of the arguments; -1, logged, for no argument,
// a first argument that is no string or a parameter of no parameter kind, else 1.
int GetFadingMsgParams(sArgStack& stack, CStr& pattern, tkx::Vector<tkx::AIParam>& params);

int n_AddFadingMsgFormatted(sArgStack& stack);
int n_AddFadingMsgByStrIdFormatted(sArgStack& stack);
int n_AddImportantFadingMsgFormatted(sArgStack& stack);
int n_AddImportantFadingMsgByStrIdFormatted(sArgStack& stack);
