// What the profile and save windows tell the player: message boxes with an empty title and a text
// of the interface strings, and the rule of the names a player types (no character of
// GetForbiddenNameChars) with its message, which lists those characters.
#pragma once
#include "Core/stringtkx.h"

// Button sets of the boxes and the answer that counts as consent.
constexpr int kOneButtonBox = 1, kYesNoBox = 2;
constexpr int kYesAnswer = 1;

// The box with the interface string of the id; its answer, 3 without the interface manager.
int ShowStringMsgBox(const char* stringId, int buttons);
// The box with the text itself.
int ShowTextMsgBox(const CStr& text, int buttons);

// The name holds a character of the forbidden set.
bool HasForbiddenNameChar(const CStr& name);
// "ServiceSymbolsUsed" with the forbidden characters for display in its "%s".
CStr ForbiddenNameCharsMessage();
