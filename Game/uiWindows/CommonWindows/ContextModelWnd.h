// ContextModelWnd previews whatever it is given inside a dialog through one of three views of
// its own making: a picture (ImageWnd), a single model (ItemModelWnd) or a whole live object
// (ComplexModelWnd). Objects show by their class: vehicles and guns in the complex view, cabins,
// baskets and bodies without a scene node in the item view, anything else by its prototype.
// Prototypes of vehicles and guns show through a temporary object "TempObj", which lives until
// the next clear, detach or Done and is made again on every attach. The views are registered
// with the interface manager (frame ticks, and part changes for the complex view) for the
// window's whole life. Only a window made by CreateFromPattern shows anything. Main thread only.
#pragma once
#include "Core/ref_ptr.h"
#include "Engine/ui/Wnd.h"
#include "GameLogic/Objects/Base/ObjId.h"

class ComplexModelWnd;
class ImageWnd;
class ItemModelWnd;

namespace ai {
class Obj;
}

class ContextModelWnd : public Wnd {
public:
    ContextModelWnd();
    // The temporary object goes and the views leave the interface manager.
    ~ContextModelWnd() override;

    // A fresh window, as the constructor makes it.
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // This window made with the pattern's style, rectangle, id, pane name and flags, added to the
    // pattern's parent (replacing the pattern with replace), then its three views; flagged valid
    // only when all three were made.
    bool CreateFromPattern(Wnd* pattern, bool replace);

    // A prototype shown before is shown again with a new temporary object; then the base's.
    bool OnAttach() override;
    // The base's, then the temporary object goes.
    bool OnDetach() override;
    // As Clear.
    bool Done(int) override;

    // The object in the view that suits it; true for -1 (nothing shown). A reset, or an object
    // other than the temporary one, clears first.
    bool SetObject(bool reset, ai::ObjId id);
    // The prototype of the index in the view that suits its class; true for -1, false for an
    // index outside the list or a class without a view.
    bool ShowPrototype(int prototypeIndex, bool reset);
    bool ShowImage(const CStr& fileName);
    bool ShowTexture(int texture);
    // The temporary object goes, the ids are forgotten and the current view is detached.
    void Clear();

    ai::ObjId GetObjectId() const { return m_objectId; }
    int GetPrototypeIndex() const { return m_prototypeIndex; }
    ai::ObjId GetTempObjectId() const { return m_tempObjectId; }
    Wnd* GetCurrentView() const { return m_currentView.get(); }
    ImageWnd* GetImageView() const { return m_imageView.get(); }
    ItemModelWnd* GetItemView() const { return m_itemView.get(); }
    ComplexModelWnd* GetComplexView() const { return m_complexView.get(); }

private:
    bool IsValid() const { return HasStateFlag(kStateValid); }
    // A view of the class, created on this window's rectangle and registered; null on any failure.
    Wnd* MakeView(const char* className);
    bool ShowView(Wnd* view);
    void DetachCurrentView();
    bool ShowItemModel(const CStr& modelName, int skin);
    // The skin a cabin or basket shows: its vehicle's, else the player's vehicle's, else 0.
    static int PartSkin(const ai::Obj& part);
    bool ShowTempObject(int prototypeIndex);
    void DestroyTempObject();

    ref_ptr<Wnd> m_currentView;
    ref_ptr<ImageWnd> m_imageView;
    ref_ptr<ItemModelWnd> m_itemView;
    ref_ptr<ComplexModelWnd> m_complexView;
    ai::ObjId m_objectId = ai::INVALID_ID;
    int32_t m_prototypeIndex = -1;
    ai::ObjId m_tempObjectId = ai::INVALID_ID;
};
