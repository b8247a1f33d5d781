/*
 * Fills a combo box from the global difficulty levels and finds an item again by the level kept as
 * its data, so that callers need not equate an item's position with its level.
 */
#include "Game/uiWindows/MiscWindows/DifficultyLevels.h"

#include "Engine/ui/ComboBoxWnd.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"

bool HasDifficultyLevels()
{
    return !ai::g_GlobalProperties.m_difficultyLevels.empty();
}

void AddDifficultyLevels(ComboBoxWnd& combo)
{
    const auto& levels = ai::g_GlobalProperties.m_difficultyLevels;
    // The data goes to the position AddString returned, which can differ from the level.
    for (int level = 0; level < int(levels.size()); ++level)
        if (const int item = combo.AddString(GetUiText(levels[level].m_name)); item >= 0)
            combo.SetItemData(item, level);
}

int FindDifficultyItem(const ComboBoxWnd& combo, int level)
{
    for (int item = 0; item < combo.GetCount(); ++item)
        if (combo.GetItemData(item) == level)
            return item;
    return -1;
}
