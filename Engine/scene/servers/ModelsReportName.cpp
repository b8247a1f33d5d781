/*
 * Reduces a level path to its bare name: "Maps/A.b.lvl" gives "a.b", and "Town.lvl" gives "Town".
 */
#include "Engine/scene/servers/ModelsReportName.h"

#include "Core/FilePath.h"

CStr ModelsReportLevelName(const CStr& levelFile)
{
    const bool hasFolder = levelFile.FindOneOf("/\\") >= 0;
    const CStr name = hasFolder ? ExtractFileName(levelFile.c_str()) : levelFile;
    const int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.SubStr(0, dot);
}
