// The difficulty levels as the game options and the difficulty request list them: one combo-box
// item per level of the global properties (their "DifficultyLevels"), in level order, showing
// the interface string of the level's name, with the level as the item's data.
#pragma once

class ComboBoxWnd;

bool HasDifficultyLevels();
// Appends the levels' items; an item the box refuses gets no data.
void AddDifficultyLevels(ComboBoxWnd& combo);
// The first item whose data is the level; -1 when none has it.
int FindDifficultyItem(const ComboBoxWnd& combo, int level);
