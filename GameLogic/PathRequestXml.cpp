// A path request in a saved game: a search under way is kept as its set-up and started again
// on loading; a finished request or a point list is kept as its points, "x,z;x,z;...".
#include "Core/Log.h"
#include "Core/NumberText.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/Map.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/PathRequest.h"

#include <cstring>
#include <utility>

namespace ai {

namespace {

CStr PointText(const PathPoint& point, const char* separator)
{
    return tkx::FormatFixed(point.x, 3) + separator + tkx::FormatFixed(point.z, 3);
}

// Two finite numbers, the second after the first separator.
bool ParsePoint(const char* text, char separator, PathPoint& point)
{
    const char* second = std::strchr(text + std::strspn(text, " \t"), separator);
    PathPoint read;
    if (!second || tkx::ReadLeadingFloat(text, read.x) != tkx::NumberStatus::Read ||
        tkx::ReadLeadingFloat(second + 1, read.z) != tkx::NumberStatus::Read)
        return false;
    point = read;
    return true;
}

// A missing attribute keeps the point; false after the error line of one that is no point.
bool ReadPoint(const tkx::cmn::XmlNode* node, const char* name, PathPoint& point)
{
    const char* text = node->GetAttribute(name);
    if (!text || ParsePoint(text, ' ', point))
        return true;
    tkx::LogLine(tkx::LOG_ERROR, CStr("Error: bad path point: ") + name + "=\"" + text + "\"");
    return false;
}

// The points of the list in order; an entry that is no point is left out after an error line.
tkx::Vector<PathPoint> ParsePointList(const char* text)
{
    tkx::Vector<PathPoint> points;
    while (*text) {
        const char* end = std::strchr(text, ';');
        const int length = end ? int(end - text) : int(std::strlen(text));
        const CStr entry(text, length);
        PathPoint point;
        if (ParsePoint(entry.c_str(), ',', point))
            points.push_back(point);
        else
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: bad path point in PathPoints: \"") + entry + "\"");
        if (!end)
            break;
        text = end + 1;
    }
    return points;
}

}  // namespace

void PathRequest::SaveToXml(tkx::cmn::XmlNode* node) const
{
    node->SetAttribute("Map", "GLOBAL");
    node->SetAttribute("InSearching", m_searching ? "1" : "0");
    if (m_searching) {
        node->SetAttribute("Start", PointText(m_start, " ").c_str());
        node->SetAttribute("End", PointText(m_end, " ").c_str());
        node->SetAttribute("radius", CStr(m_radius).c_str());
        node->SetAttribute("BV", CStr(int(m_blockValue)).c_str());
        node->SetAttribute("RectLeft", CStr(m_rectLeft).c_str());
        node->SetAttribute("RectTop", CStr(m_rectTop).c_str());
        node->SetAttribute("RectRight", CStr(m_rectRight).c_str());
        node->SetAttribute("RectBottom", CStr(m_rectBottom).c_str());
        return;
    }
    if (m_points.empty())
        return;
    CStr list;
    for (const PathPoint& point : m_points) {
        if (!list.IsEmpty())
            list += ";";
        list += PointText(point, ",");
    }
    node->SetAttribute("PathPoints", list.c_str());
}

void PathRequest::LoadFromXml(const tkx::cmn::XmlNode* node, Map* map)
{
    int searching = 0;
    ReadIntAttribute(searching, node, "InSearching");
    m_points.clear();
    if (searching != 0) {
        m_map = map;
        if (LoadSearch(node))
            BeginSearch();
        else
            EndWith(PATH_NOT_FOUND);
        return;
    }
    EndWith(PATH_PENDING);
    if (const char* list = node->GetAttribute("PathPoints"))
        m_points = ParsePointList(list);
    if (!m_points.empty()) {
        m_start = m_points.front();
        m_end = m_points.back();
    }
}

// The saved set-up; false after an error line when it does not fit the map's grid.
bool PathRequest::LoadSearch(const tkx::cmn::XmlNode* node)
{
    int radius = m_radius, blockValue = m_blockValue;
    bool read = ReadPoint(node, "Start", m_start) && ReadPoint(node, "End", m_end);
    const std::pair<const char*, int*> numbers[] = {{"radius", &radius},         {"BV", &blockValue},
                                                    {"RectLeft", &m_rectLeft},   {"RectTop", &m_rectTop},
                                                    {"RectRight", &m_rectRight}, {"RectBottom", &m_rectBottom}};
    // A missing number keeps its value; one out of range has logged its error.
    for (const auto& [name, value] : numbers)
        read = (ReadIntAttribute(*value, node, name) || !node->GetAttribute(name)) && read;
    if (!read)
        return false;
    if (blockValue < 0 || blockValue > 255 || radius < -Map::kMaxCellsPerSide || radius > Map::kMaxCellsPerSide) {
        tkx::LogF(tkx::LOG_ERROR, "Error: saved path search with block value %d and radius %d", blockValue, radius);
        return false;
    }
    m_blockValue = uint8_t(blockValue);
    m_radius = radius;
    if (!IsWindowInGrid()) {
        tkx::LogF(tkx::LOG_ERROR, "Error: saved path search window %d %d %d %d outside the navigation map",
                  m_rectLeft, m_rectTop, m_rectRight, m_rectBottom);
        return false;
    }
    return true;
}

bool PathRequest::IsWindowInGrid() const
{
    return m_map && m_map->HasGrid() && m_rectLeft >= 0 && m_rectTop >= 0 && m_rectLeft < m_rectRight &&
           m_rectTop < m_rectBottom && m_rectRight <= m_map->GetWidth() && m_rectBottom <= m_map->GetHeight();
}

}  // namespace ai
