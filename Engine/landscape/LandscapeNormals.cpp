// The landscape's normal-map file (NormalMapFile.h).
#include "Core/Log.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/landscape/NormalMapFile.h"

// The normals must be allocated first, as their number tells the reader how many to expect. On
// false, Load computes them from the heights instead.
bool Landscape::LoadNormalMap(const CStr& path)
{
    if (m_normals.empty())
        return false;
    return ReadNormalMapFile(path.c_str(), m_normals.data(), m_normals.size());
}

bool Landscape::SaveNormalMap(const CStr& path) const
{
    if (WriteNormalMapFile(path.c_str(), m_normals.data(), m_normals.size()))
        return true;
    tkx::LogLine(tkx::LOG_INFO, CStr("Couldn't save normal map to file ") + path);
    return false;
}
