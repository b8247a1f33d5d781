// ModelArrayWnd shows several animated models together in one 3D picture over its picture:
// each added model gets its own playback instance, mesh configuration, skin and placement
// matrix (applied before the view's pose), and all are rendered with one camera, light and
// perspective (1 .. 1000) into the shared square target, cropped to the client rectangle's
// shape. The models are posed once when added and are not animated afterwards. The models
// belong to their server and must outlive their place in the view; the view owns the
// instances and the configurations. The models stay when the interface clears its windows.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CMatrix.h"
#include "Engine/ui/ModelViewWnd.h"

#include <memory>

namespace tkx {
class AnimatedModel;
class AnimatedModelInstance;
class ModelConfiguration;
}  // namespace tkx

class ModelArrayWnd : public ModelViewWnd {
public:
    ModelArrayWnd();
    ~ModelArrayWnd() override;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    bool Draw(const UiDrawContext& context) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Appends the model with a new instance in the pose of action 0, configuration 0, skin 0.
    void AddModel(tkx::AnimatedModel* model, const CMatrix& transform);
    void ClearModels();
    int GetModelCount() const { return int(m_models.size()); }
    // Indices out of range change nothing; GetSkin answers -1 for them.
    void SetConfiguration(int index, int configuration);
    int GetSkin(int index) const;
    void SetSkin(int skin, int index);

protected:
    bool InRange(int index) const { return index >= 0 && index < GetModelCount(); }

    // One entry per model, in the order of addition.
    tkx::Vector<tkx::AnimatedModel*> m_models;
    tkx::Vector<tkx::AnimatedModelInstance*> m_instances;
    tkx::Vector<CMatrix> m_placements;
    tkx::Vector<std::unique_ptr<tkx::ModelConfiguration>> m_configurations;
    tkx::Vector<int> m_skins;
};
