// The logo materials the animated models server holds: the logos model, whose first skin row
// has one material per logo, and the table of which logo each belong shows. The server loads
// them when it is activated, drops the model when it is deactivated and everything when it is
// destroyed; the renderer asks which material a mesh of a node is drawn with.
#pragma once

class CStr;

class IMeshMaterialManager {
public:
    virtual ~IMeshMaterialManager() = default;
    // Loads the logos model and then the belongs table; both log their own failures.
    virtual void Load(const CStr& modelPath, const CStr& tablePath) = 0;
    // Clears and deletes the logos model; the table stays.
    virtual void ReleaseModel() = 0;
    // Releases the model and empties the table.
    virtual void Clear() = 0;
};
