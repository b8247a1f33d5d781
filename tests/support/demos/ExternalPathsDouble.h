// A stand-in for the level's external paths in the headless checks: the class "ExternalPaths"
// that the game logic makes at the level start and fills from the level's external paths file
// ("Paths" with "Path" elements named by "Name", their "Point" elements' "coord" x z), answering
// the vehicles' GetPath by name. Registered while a ScopedExternalPaths lives.
#pragma once
#include "Core/Object.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/LevelManagers.h"
#include "GameLogic/PathRequest.h"

#include <map>
#include <string>

namespace testsupport {

class ExternalPathsDouble : public Object, public ai::ILevelDataFile, public ai::IExternalPaths {
public:
    Object* Clone() const override { return new ExternalPathsDouble(*this); }
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class* StaticClass() { return &s_class; }
    static tkx::Class s_class;

    void LoadFromFile(const CStr& path) override;
    const tkx::Vector<ai::PathPoint>& GetPath(const CStr& name) const override;

private:
    std::map<std::string, tkx::Vector<ai::PathPoint>> m_paths;
    tkx::Vector<ai::PathPoint> m_empty;
};

class ScopedExternalPaths {
public:
    ScopedExternalPaths();
    ~ScopedExternalPaths();
    ScopedExternalPaths(const ScopedExternalPaths&) = delete;
    ScopedExternalPaths& operator=(const ScopedExternalPaths&) = delete;
};

}  // namespace testsupport
