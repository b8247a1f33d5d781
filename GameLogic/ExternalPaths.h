// The level's hand-made routes: named polylines on the ground plane, each one-way or not, read
// from the level's external paths file. The game logic makes one by class name at the level
// start, fills it from the file the level key SERVEREXTERNALPATHS names during the load and
// deletes it at the level end; teams, bot players and vehicles ask it for a route by name and
// copy its points into a PathRequest. Nothing changes the paths after the load, and saved games
// do not hold them.
//
// The file: a root "Paths" with "Path" children ("Name" required and unique, "OneWay" a flag
// word, false by default), each with "Point" children in driving order ("coord": world x then
// world z). Names are kept in plain byte order, so names that differ in letter case are two
// paths and upper-case names come first. Main thread only.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/Object.h"
#include "Core/stringtkx.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/LevelManagers.h"
#include "GameLogic/PathRequest.h"

namespace ai {

class ExternalPaths final : public Object, public ILevelDataFile, public IExternalPaths {
public:
    struct ExternalPath {
        tkx::Vector<PathPoint> points;
        bool oneWay = false;
    };

    // Replaces every path with the file's; false (and no paths) when the file does not open or
    // parse or has no "Paths" element. Unnamed and repeated paths and points without "coord" are
    // logged and skipped.
    bool LoadFromFile(const CStr& path) override;
    // The named path's points; a name that is not stored logs a warning and gives no points.
    const tkx::Vector<PathPoint>& GetPath(const CStr& name) const override;
    // False, with the same warning, for a name that is not stored.
    bool IsPathOneWay(const CStr& name) const;
    // Emptied, then every name in byte order.
    void GetPathNames(tkx::Vector<CStr>& names) const;
    // Every path 3 above the ground: crosses at its ends, lines between its points, each path in
    // its own shade of green.
    void DebugDraw() const;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    const ExternalPath* Find(const CStr& name) const;

    tkx::Map<CStr, ExternalPath> m_paths;
    const ExternalPath m_empty;
};

}  // namespace ai
