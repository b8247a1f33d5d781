/*
 * Fills a combo box and a parallel array of internal names from the global properties or from the
 * map files on disk. Both functions go through AddChoice, which ties each entry to its name by
 * index, so a page can turn the chosen text back into a prototype or map name.
 */
#include "Game/uiWindows/MiscWindows/MultiplayerChoices.h"

#include "Core/file/FileFinder.h"
#include "Engine/ui/ComboBoxWnd.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/UiMisc/LevelInfoManager.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"

namespace {

constexpr const char* kMapsFolder = "data\\maps\\";
constexpr const char* kMapMask = "mp*.ssl";

// The level record's display name; the interface string of the file name without one.
CStr MapCaption(const CStr& fileName, const CStr& mapName)
{
    IUiManager* ui = RunningUiManager();
    const LevelInfoManager* levels = ui ? ui->GetLevelInfoManager() : nullptr;
    const LevelInfo* level = levels ? levels->GetLevelInfo(mapName) : nullptr;
    return level ? level->fullName : GetUiText(fileName);
}

void AddChoice(ComboBoxWnd& list, tkx::Vector<CStr>& names, const CStr& text, const CStr& name)
{
    // The index is taken before the name is added: with 4 names present the entry gets 4, and the
    // name then lands at position 4. The array need not start empty.
    if (const int entry = list.AddString(text); entry >= 0) {
        list.SetItemData(entry, int(names.size()));
        names.push_back(name);
    }
}

}  // namespace

void AddVehicleChoices(ComboBoxWnd& list, tkx::Vector<CStr>& names)
{
    const tkx::Vector<ai::MultiplayerType> types = ai::g_GlobalProperties.m_multiplayerTypes;
    for (const ai::MultiplayerType& type : types)
        for (const CStr& vehicle : type.m_vehiclesPrototypes)
            AddChoice(list, names, GetUiText(vehicle + "_name") + "(" + GetUiText(type.m_name) + ")", vehicle);
}

void AddMapChoices(ComboBoxWnd& list, tkx::Vector<CStr>& names)
{
    tkx::FileFinder finder;
    tkx::FileFinder::Entry file;
    for (bool found = finder.FindFirstIn(kMapsFolder, kMapMask, file); found; found = finder.FindNext(file)) {
        if (file.isDirectory)
            continue;
        // Cuts at the first dot, so "mp_a.b.ssl" becomes "mp_a"; the caption lookup still gets the
        // whole file name as its fallback.
        const int dot = file.name.Find('.');
        const CStr mapName = dot < 0 ? file.name : file.name.SubStr(0, dot);
        AddChoice(list, names, MapCaption(file.name, mapName), mapName);
    }
}
