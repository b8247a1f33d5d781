// ItemModelWnd shows one named model of the animated-model server, turning about its own centre
// with the turning of the complex model view (ModelTurner.h): 10 degrees per real second on the
// interface's frame tick (event 112), dragged with the left button. The model's box centre stays
// at the base point: the fitted translation with auto size (on by default), else the stored one
// (the pattern's translation). Made from a ModelWnd pattern of a dialog. Main thread only.
#pragma once
#include "Engine/ui/ModelWnd.h"
#include "Game/uiWindows/CommonWindows/ModelTurner.h"

class ItemModelWnd : public ModelWnd {
public:
    ItemModelWnd();
    ~ItemModelWnd() override;

    // A fresh window, as the constructor makes it.
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // This window made like the pattern (a ModelWnd with a parent): its textures, look and model
    // parameters, the pattern's translation as the stored one; added to the pattern's parent, and
    // with replace the pattern leaves and goes. Flagged valid on success.
    bool CreateFromPattern(Wnd* pattern, bool replace);

    // Ends a drag, resets the pitch with vertical dragging, fits or restores the translation,
    // then the base's.
    bool OnAttach() override;
    bool OnDetach() override;
    bool OnMouseMove(const CVector2& point, const CVector2& delta) override;
    bool OnLeftButton(int state, const CVector2& point) override;
    // 112: the frame's turn.
    bool OnInterfaceEvent(const UiEventParam& param, int event) override;

    using ModelWnd::SetModel;
    // The server's model of the name (any case) with the configuration (none: -1) and the skin;
    // false, the model dropped, for an empty or unknown name or a model without an instance.
    bool SetModel(const CStr& name, int skin, int configuration);
    void SetSkin(int skin) { m_skin = skin; }
    // The model's rotation, its box centre kept at the base point; nothing without a model.
    void SetModelRotation(const Quaternion& rotation);
    tkx::AnimatedModel* GetModel() const { return m_model; }
    tkx::AnimatedModelInstance* GetInstance() const { return m_instance; }

    ModelTurner& GetTurner() { return m_turner; }
    const ModelTurner& GetTurner() const { return m_turner; }

private:
    // The rotation of the turner, and the translation that keeps the box centre at the base point.
    void PlaceCamera();
    // The translation that keeps the box centre at the base point under the current rotation.
    void PlaceModel();
    void FrameStep();

    ModelTurner m_turner;
};
