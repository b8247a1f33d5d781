/*
 * Parses the paths file into a map from name to points and a one-way flag, then answers lookups
 * from that map. Loading clears the map first and adds a path only after its points have been
 * read, so a document that cannot be used leaves it empty while a bad entry costs only itself.
 * Lookups share one search that logs unknown names, and debug drawing walks the same map, lifting
 * each point above the terrain.
 */
#include "GameLogic/ExternalPaths.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/TextConvert.h"
#include "Core/math/CVector.h"
#include "Core/math/CVector2.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/DebugDraw.h"

#include <cmath>

namespace ai {

// Registers the name and the creation function through which the class can be made by name, with
// Object as its parent.
tkx::Class ExternalPaths::s_class = {"ExternalPaths", sizeof(ExternalPaths), tkx::CreateInstanceOf<ExternalPaths>,
                                     &Object::StaticClass};

namespace {

using tkx::cmn::XmlNode;

constexpr float kDrawLift = 3.0f;
constexpr float kEndCrossHalfLength = 2.0f;
// Opaque green; a path's number 0..127 goes into the red and blue components.
constexpr uint32_t kPathGreen = 0xFF00FF00u;
constexpr uint32_t kPathShades = 128;

void Error(const CStr& text)
{
    tkx::LogLine(tkx::LOG_ERROR, text);
}

// A point of "coord", x then z, missing numbers 0; false for a number that is not finite.
bool ReadPoint(const char* coord, PathPoint& point)
{
    // The vector's second number is the world z, not a height. The finite check keeps NaN and
    // infinity out of the stored routes.
    const CVector2 value = tkx::StrToVector2(coord);
    if (!std::isfinite(value.x) || !std::isfinite(value.y))
        return false;
    point = {value.x, value.y};
    return true;
}

CVector Lifted(const PathPoint& point)
{
    // Without a terrain service the ground counts as 0, so the point is drawn at height 3.
    ITerrainHeights* terrain = GetDebugDrawServices().terrain;
    const float ground = terrain ? terrain->GetHeight(point.x, point.z) : 0.0f;
    return {point.x, ground + kDrawLift, point.z};
}

}  // namespace

bool ExternalPaths::LoadFromFile(const CStr& path)
{
    m_paths.clear();
    const tkx::cmn::XmlDocumentRead read = tkx::cmn::ReadXmlDocument(path.c_str());
    if (read.status == tkx::cmn::XmlDocumentRead::Status::CannotOpen) {
        Error(CStr("Error: ExternalPaths can't read file ") + path);
        return false;
    }
    if (read.status == tkx::cmn::XmlDocumentRead::Status::CannotParse) {
        Error(CStr("Error: ExternalPaths can't read xml ") + path + " ( " + read.parseError + " ) ");
        return false;
    }
    tkx::cmn::XmlFile* document = read.document.get();
    // The nodes here start empty and are pointed at elements by the search calls; one node is
    // reused for all paths and another for all points.
    const ref_ptr<XmlNode> root(document->CreateNode(tkx::cmn::XML_EMPTY));
    if (!document->FirstChild(root.get(), "Paths")) {
        Error(CStr("Error: ExternalPaths can't find root node Paths in file ") + path);
        return false;
    }
    const ref_ptr<XmlNode> entry(document->CreateNode(tkx::cmn::XML_EMPTY));
    const ref_ptr<XmlNode> point(document->CreateNode(tkx::cmn::XML_EMPTY));
    // The step moves the same node on to its next sibling, so a skipped entry still advances the
    // loop.
    for (bool found = root->FirstChild(entry.get(), "Path"); found; found = entry->NextSibling(entry.get(), "Path")) {
        const char* nameText = entry->GetAttribute("Name");
        if (!nameText || !*nameText) {
            Error("Error reading external paths: empty path name");
            continue;
        }
        const CStr name(nameText);
        ExternalPath stored;
        tkx::cmn::ReadXmlBool(stored.oneWay, entry.get(), "OneWay");
        // The first path of a name wins; a repeated one is dropped before its points are read.
        if (m_paths.contains(name)) {
            Error(CStr("Error: duplicate path name '") + name + "' found in ExternalPaths");
            continue;
        }
        for (bool more = entry->FirstChild(point.get(), "Point"); more; more = point->NextSibling(point.get(), "Point")) {
            // This name hides the document result of the outer scope inside the loop.
            PathPoint read;
            const char* coord = point->GetAttribute("coord");
            if (coord && ReadPoint(coord, read))
                stored.points.push_back(read);
            else
                Error(CStr("Error reading path name = '") + name + "'");
        }
        m_paths.emplace(name, std::move(stored));
    }
    return true;
}

// The result points into the map and is good only until the next load clears it.
const ExternalPaths::ExternalPath* ExternalPaths::Find(const CStr& name) const
{
    const auto found = m_paths.find(name);
    if (found != m_paths.end())
        return &found->second;
    tkx::LogLine(tkx::LOG_INFO, CStr("Warning: external path name = '") + name + "' doesn't exist");
    return nullptr;
}

const tkx::Vector<PathPoint>& ExternalPaths::GetPath(const CStr& name) const
{
    const ExternalPath* path = Find(name);
    // The empty member gives the returned reference something lasting to refer to when the name is
    // unknown.
    return path ? path->points : m_empty.points;
}

bool ExternalPaths::IsPathOneWay(const CStr& name) const
{
    const ExternalPath* path = Find(name);
    return path && path->oneWay;
}

void ExternalPaths::GetPathNames(tkx::Vector<CStr>& names) const
{
    names.clear();
    for (const auto& [name, path] : m_paths)
        names.push_back(name);
}

void ExternalPaths::DebugDraw() const
{
    uint32_t number = 0;
    for (const auto& [name, path] : m_paths) {
        // Paths without points are counted too, so a shade depends only on the place in the map;
        // after 128 paths the shades repeat.
        const uint32_t shade = number++ % kPathShades;
        // Shade 5 gives 0xFF05FF05: the same small value in red and blue over full green.
        const uint32_t colour = kPathGreen | (shade << 16) | shade;
        const tkx::Vector<PathPoint>& points = path.points;
        if (points.empty())
            continue;
        AddDebugAxisCross(Lifted(points.front()), kEndCrossHalfLength, colour);
        AddDebugAxisCross(Lifted(points.back()), kEndCrossHalfLength, colour);
        // A path of a single point gets both crosses in one spot and no line, since the loop
        // starts at the second point.
        for (size_t i = 1; i < points.size(); ++i)
            AddDebugLine(Lifted(points[i - 1]), Lifted(points[i]), colour);
    }
}

}  // namespace ai
