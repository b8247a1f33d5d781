// ModelWnd shows one animated model (Engine/skelModel) in 3D over its picture: each draw
// advances the model's own playback by the time since the previous draw, renders it with the
// view's camera, light and 0.1 .. 100 perspective into the shared square target and draws that
// into the client rectangle. The model belongs to its server; the window owns the playback
// instance (made by SetModel) and the mesh configuration. With auto size the translation is
// fitted to the model's box (FitModel) and the target is shown as a centred square; otherwise
// the translation given by the dialog file or SetModelTranslation is used and the target is
// cropped to the rectangle's shape. The game's item previews derive from it.
#pragma once
#include "Engine/skelModel/ModelConfiguration.h"
#include "Engine/ui/ModelViewWnd.h"

namespace tkx {
class AnimatedModel;
class AnimatedModelInstance;
}  // namespace tkx

class ModelWnd : public ModelViewWnd {
public:
    ModelWnd();
    ~ModelWnd() override;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    // The view's keys; the translation read becomes the stored one.
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool Draw(const UiDrawContext& context) override;
    // Back to the empty state (no model, configuration 0, skin 0); the target stays.
    bool Done(int) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool HasModel() const { return m_model && m_instance; }
    // A new instance bound to the model (null too) and the configuration bound and set to 0.
    bool SetModel(tkx::AnimatedModel* model);
    // The configuration number, clamped by the model; nothing without a model.
    void SetConfiguration(int configuration);
    // The translation that puts the model's box in view; nothing without a model.
    void FitModel(CVector& translation) const;
    // The flag; applied to the translation only while the window is attached.
    void SetAutoSize(bool autoSize);
    bool IsAutoSize() const { return m_autoSize; }
    // The stored translation, then the same update as SetAutoSize.
    void SetModelTranslation(const CVector& translation);
    const CVector& GetStoredTranslation() const { return m_storedTranslation; }
    int GetSkin() const { return m_skin; }

protected:
    void ReleaseInstance();
    // The playback step, the light, the camera and the states around the model's meshes.
    void RenderModel(tkx::IDevice& device);

    tkx::AnimatedModel* m_model = nullptr;
    tkx::AnimatedModelInstance* m_instance = nullptr;
    tkx::ModelConfiguration m_configuration;
    int m_skin = 0;
    int m_lastUpdateMs = 0;
    bool m_autoSize = false;
    CVector m_storedTranslation {0.0f, 0.0f, 0.0f};
};
